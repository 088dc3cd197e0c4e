/*
 * Builds the shared frame of a tool window from its row in the tool-window table, then handles its
 * unload and its drag. The constructor creates four border strips, a title label and an optional
 * close image inside the top strip. LayOutStrips places them and asks the host to paint the
 * current border frame into them. Unload runs the subclass's step once, then defers deletion until
 * no StayAlive guard is held. A press on any strip starts a drag: BeginToolWindowDrag clips the
 * cursor and enables the timer. Each timer tick, TrackToolWindowDrag moves the window by the
 * cursor's change until the left button is released.
 */
#include "toolwin/ToolWindow.h"

#include "controls/Accessible.h"
#include "controls/CloseImage.h"
#include "controls/FaceLabel.h"
#include "controls/PictureBox.h"
#include "core/BorderAnimation.h"
#include "platform/Cursor.h"
#include "platform/Fonts.h"
#include "platform/KeyState.h"
#include "platform/Screen.h"
#include "platform/VirtualKeys.h"
#include "toolwin/ToolWindowDrag.h"
#include "toolwin/ToolWindowHost.h"
#include "toolwin/ToolWindowTable.h"

#include <QLabel>

namespace quilo {

namespace {
// Thickness in pixels of every border strip; the side strips fill only the height left between the
// top and bottom strips.
constexpr int StripSize = 16;
}

// The timer calls TrackToolWindowDrag; BeginToolWindowDrag enables it, and a released button or
// Unload disables it.
ToolWindow::ToolWindow(ToolWindowHost& host, ToolWindowId id)
    : QWidget(host.HostWidget()), host_(host), stayInsideQuilo_(1, [this] { TrackToolWindowDrag(); })
{
    const ToolWindowRow& row = RowOf(id);
    // The row's name is a string_view with no terminator, so its size is passed explicitly.
    setObjectName(QString::fromLatin1(row.name.data(), row.name.size()));
    setAutoFillBackground(true);
    // The black window background shows wherever the strips and controls do not cover it.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    resize(row.size);

    // Every strip drags the window, as its title bar does.
    const QString title = QString::fromLatin1(row.title.data(), row.title.size());
    // Suffixes follow the strip index order used by LayOutStrips: 0 top, 1 bottom, 2 left, 3
    // right. For example, row title "About" names strip 0 "About" and strip 2 "About: left edge".
    const char* edges[] = {"", ": bottom edge", ": left edge", ": right edge"};
    for (int i = 0; i < 4; ++i) {
        strips_[i] = new PictureBox(this, "TitleBar");
        // The index is captured by value so each strip reports its own position for the grab
        // point.
        connect(strips_[i], &PictureBox::MouseDown, this, [this, i](QPointF at) { BeginToolWindowDrag(at, i); });
        NameControl(strips_[i], title + QLatin1String(edges[i]), QAccessible::TitleBar);
    }
    // Presses on the title reach strip 0 at the title's offset within it.
    titleLabel_ = new FaceLabel(title, strips_[0]);
    titleLabel_->setObjectName("TitleLabel");
    titleLabel_->setFont(MsSansSerif(true));
    titleLabel_->adjustSize();
    // titleLeft is 0 unless the row sets it, as SaveSlots does with 5.
    titleLabel_->move(row.titleLeft, 0);
    if (row.hasClose) {
        // Rows without a close image leave closeButton_ null, which LayOutStrips checks.
        closeButton_ = new CloseImage(strips_[0]);
        connect(closeButton_, &CloseImage::Clicked, this, [this] { CloseClicked(); });
    }
    // Common load steps: placed at the table's offset; laying out the strips
    // paints the current frame on them.
    move(row.offset);
    // Called explicitly so the strips have geometry and a painted border before the window is
    // first shown.
    LayOutStrips();
}

ToolWindow::~ToolWindow() = default;

void ToolWindow::Unload()
{
    // A second call returns here, so OnUnload runs once and only one deleteLater is scheduled.
    if (unloaded_)
        return;
    unloaded_ = true;
    // Stops drag tracking so no tick moves a window that is being unloaded.
    stayInsideQuilo_.SetEnabled(false);
    OnUnload();
    hide();
    // While a guard is held, the deletion is left to the last guard's destructor.
    if (stayAlive_ == 0)
        deleteLater();
}

ToolWindow::StayAlive::StayAlive(ToolWindow& window) : window_(window) { ++window_.stayAlive_; }

ToolWindow::StayAlive::~StayAlive()
{
    // Only the last guard to leave after an unload schedules deletion; without an unload it does
    // nothing.
    if (--window_.stayAlive_ == 0 && window_.unloaded_)
        window_.deleteLater();
}

void ToolWindow::resizeEvent(QResizeEvent*) { LayOutStrips(); }

// A hidden window's border is not stepped (nobody sees it): it shows the
// current frame again as it comes back.
void ToolWindow::showEvent(QShowEvent*) { PaintBorders(); }

void ToolWindow::LayOutStrips()
{
    const int w = width();
    const int h = height();
    // For a 347x269 window: top strip at y 0, bottom at y 253, side strips at y 16 with height
    // 237, right strip at x 331.
    strips_[0]->setGeometry(0, 0, w, StripSize);
    strips_[1]->setGeometry(0, h - StripSize, w, StripSize);
    strips_[2]->setGeometry(0, StripSize, StripSize, std::max(0, h - 2 * StripSize));
    strips_[3]->setGeometry(w - StripSize, StripSize, StripSize, std::max(0, h - 2 * StripSize));
    if (closeButton_)
        closeButton_->move(w - closeButton_->width(), 0);
    PaintBorders();
}

void ToolWindow::PaintBorders(bool stepOnly)
{
    host_.PaintBorderStrips(strips_[0]->Drawing(), strips_[1]->Drawing(), strips_[2]->Drawing(), strips_[3]->Drawing());
    strips_[0]->update();
    strips_[1]->update();
    // After a step, only the area SideStripChange gives for a side strip's height is repainted; a
    // full paint updates it all.
    for (PictureBox* side : {strips_[2], strips_[3]}) {
        if (stepOnly)
            side->update(BorderAnimation::SideStripChange(side->height()));
        else
            side->update();
    }
}

// pos() is relative to the host widget, so the host's screen corner is added.
QRect ToolWindow::ScreenRect() const { return QRect(host_.HostRect().topLeft() + pos(), size()); }

void ToolWindow::BeginToolWindowDrag(QPointF xy, int strip)
{
    // The grab point is converted to window coordinates: a press at (3, 40) in the left strip at
    // (0, 16) gives (3, 56).
    const QPoint grab = strips_[strip]->pos() + xy.toPoint();
    const FrameGeometry::ClipRect clip = ToolWindowDrag::BeginClip(host_.HostRect(), size(), grab);
    Cursor::ClipCursor(clip.left, clip.top, clip.right, clip.bottom);
    dragAnchor_ = Cursor::GetCursorPos();
    stayInsideQuilo_.SetEnabled(true);
}

void ToolWindow::TrackToolWindowDrag()
{
    // On button release, the timer stops and the cursor clip is widened back to the whole screen.
    if (GetAsyncKeyState(VK_LBUTTON) == 0) {
        stayInsideQuilo_.SetEnabled(false);
        const QSize screen = Screen::Size();
        Cursor::ClipCursor(0, 0, screen.width(), screen.height());
        return;
    }
    const QPoint cursor = Cursor::GetCursorPos();
    // Clamping works in screen pixels; subtracting the host's corner turns the result back into
    // the child position.
    const QPoint place = ToolWindowDrag::Track(ScreenRect(), host_.HostRect(), cursor - dragAnchor_);
    move(place - host_.HostRect().topLeft());
    // The anchor takes the raw cursor even when the window was clamped, so the next step moves by
    // the cursor's new change only.
    dragAnchor_ = cursor;
}

} // namespace quilo
