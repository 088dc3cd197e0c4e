/*
 * Draws a menu whose layout and state live in MenuModel, which works in twips. The widget converts
 * each pointer position from pixels to twips before asking the model, and converts the model's
 * rectangles back to pixels for painting. Each call here that changes the model ends in
 * RepaintIfChanged, which schedules a paint only when the model's revision has moved. Painting
 * walks the model's paint order of backdrops, bars and captions. A press and release on the same
 * row emits ClickedMenu, and both on the bare surface emit MakeInvisible.
 */
#include "menu/CustomMenu.h"

#include "menu/MenuAccessible.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace quilo {

namespace {

QString FromModel(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

int ToPixels(int twips) { return static_cast<int>(std::lround(TwipsToPixels(twips))); }

// This direction is exact: one pixel is TwipsPerPixel twips, with no rounding.
int ToTwips(int pixels) { return pixels * TwipsPerPixel; }

// Each edge rounds on its own, so rectangles that meet in twips meet in pixels.
QRect PixelRect(const MenuModel::Rect& rect)
{
    const int left = ToPixels(rect.left);
    const int top = ToPixels(rect.top);
    // Width and height are differences of rounded edges, not rounded sizes.
    return {left, top, ToPixels(rect.left + rect.width) - left, ToPixels(rect.top + rect.height) - top};
}

} // namespace

CustomMenu::CustomMenu(QWidget* parent, const char* objectName)
    : QWidget(parent), model_([metrics = QFontMetrics(MsSansSerif())](std::string_view caption) {
          return ToTwips(metrics.horizontalAdvance(FromModel(caption)));
      }),
      backdropPicture_(QStringLiteral(":/images/backdrop.png"))
{
    setObjectName(QString::fromLatin1(objectName));
    setFont(MsSansSerif());
    setMouseTracking(true);
    InstallMenuAccessibility();
}

QRect CustomMenu::RowRect(int item) const { return PixelRect(model_.Item(item).barRect); }

int CustomMenu::ItemAt(QPoint at) const { return model_.ItemAt(ToTwips(at.x()), ToTwips(at.y())); }

void CustomMenu::StartUp()
{
    const bool built = model_.StartUp(listItems_.toStdString());
    // The repaint is requested before the error message, so whatever the model now holds is drawn
    // whether or not the build succeeded.
    RepaintIfChanged();
    if (!built)
        MessageBox::Show(this, FromModel(MenuModel::MenuListErrorText), FromModel(MenuModel::MenuListErrorTitle));
}

void CustomMenu::RefreshBackGround(double, double)
{
    // The two coordinates are ignored; the model's own RefreshBackGround decides what changes.
    model_.RefreshBackGround();
    RepaintIfChanged();
}

void CustomMenu::SetValue(int item, bool value)
{
    model_.SetValue(item, value);
    RepaintIfChanged();
}

bool CustomMenu::GetValue(int item) const { return model_.GetValue(item); }

void CustomMenu::ChangeNameOfMenu(int panel, int item, const QString& text)
{
    model_.ChangeNameOfMenu(panel, item, text.toStdString());
    RepaintIfChanged();
}

// A sub-panel opens beside its parent panel at its parent row's top, so the open
// positions follow from the panels in build order (a parent is built before its child).
QSize CustomMenu::PanelsExtent() const
{
    // origin is indexed by panel number from 1; entry 0 is unused, and panel 1 stays at (0,0).
    std::vector<QPoint> origin(model_.PanelCount() + 1);
    int right = 0;
    int bottom = 0;
    for (int p = 1; p <= model_.PanelCount(); ++p) {
        const MenuModel::Rect& panel = model_.Panel(p).rect;
        // right and bottom grow to cover every panel at its open position; they stay in twips
        // until the final conversion.
        right = std::max(right, origin[p].x() + panel.width);
        bottom = std::max(bottom, origin[p].y() + panel.height);
        for (int n = 1; n <= model_.ListCount(); ++n) {
            const MenuModel::ItemState& item = model_.Item(n);
            if (item.panelNumber != p)
                continue;
            const int rowTop = origin[p].y() + item.panelTop;
            // A bar is a little taller than its row, and a sub-panel's bar stands lower.
            const int barTop = rowTop + (p == 1 ? 0 : MenuModel::SubBarOffset);
            bottom = std::max(bottom, barTop + MenuModel::BarHeight);
            if (item.childPanel != 0)
                origin[item.childPanel] = {origin[p].x() + panel.width - MenuModel::SubPanelOverlap, rowTop};
        }
    }
    return {ToPixels(right), ToPixels(bottom)};
}

void CustomMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Elements are drawn in the model's order, so later ones cover earlier ones.
    for (const MenuModel::Element& element : model_.PaintOrder()) {
        switch (element.kind) {
        case MenuModel::ElementKind::Backdrop: {
            const QRect rect = PixelRect(model_.Panel(element.index).backdropRect);
            painter.drawPixmap(rect.topLeft(), Backdrop(rect.size()));
            break;
        }
        case MenuModel::ElementKind::Bar:
            painter.fillRect(PixelRect(model_.Item(element.index).barRect), QColor(0, 0, 255));
            break;
        case MenuModel::ElementKind::Caption: {
            const MenuModel::ItemState& item = model_.Item(element.index);
            // Each caption starts from the widget's font; only the italic flag changes per row,
            // and the pen is white or black according to the row's flag.
            QFont captionFont = font();
            captionFont.setItalic(item.italic);
            painter.setFont(captionFont);
            painter.setPen(item.captionWhite ? QColor(255, 255, 255) : QColor(0, 0, 0));
            DrawFaceText(painter, PixelRect(item.captionRect), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         FromModel(item.caption));
            break;
        }
        }
    }
}

void CustomMenu::mouseMoveEvent(QMouseEvent* event) { ReportPointer(event->position().toPoint()); }

void CustomMenu::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // A press where no move came first (the menu appeared under a still pointer)
    // must still leave ListIndex naming the row under it.
    ReportPointer(at);
    // The pressed row and the surface flag are kept until release, where a click counts only when
    // both ends agree.
    pressedItem_ = model_.ItemAt(ToTwips(at.x()), ToTwips(at.y()));
    pressedOnSurface_ = IsOnSurface(at);
}

void CustomMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // A release on a different row from the press, or a press on no row (item 0), never counts as
    // a row click.
    const bool clickedItem = pressedItem_ != 0 && model_.ItemAt(ToTwips(at.x()), ToTwips(at.y())) == pressedItem_;
    const bool clickedSurface = pressedOnSurface_ && IsOnSurface(at);
    // The press state is cleared before emitting, so a slot that hides or rebuilds the menu finds
    // no leftover press.
    pressedItem_ = 0;
    pressedOnSurface_ = false;
    if (clickedItem)
        emit ClickedMenu();
    else if (clickedSurface)
        emit MakeInvisible();
}

// The control's own surface: inside it, but on no row and no open panel.
bool CustomMenu::IsOnSurface(QPoint at) const
{
    const int x = ToTwips(at.x());
    const int y = ToTwips(at.y());
    // rect().contains rules out releases outside the widget, which still arrive here after a press
    // made inside it.
    return rect().contains(at) && model_.ItemAt(x, y) == 0 && !model_.IsOnBackdrop(x, y);
}

void CustomMenu::ReportPointer(QPoint at)
{
    model_.PointerMoved(ToTwips(at.x()), ToTwips(at.y()));
    RepaintIfChanged();
}

const QPixmap& CustomMenu::Backdrop(QSize size)
{
    // try_emplace adds an entry only for a size not seen before, so each distinct size is scaled
    // once and reused on later paints.
    auto [stretched, added] = stretchedBackdrops_.try_emplace({size.width(), size.height()});
    if (added)
        stretched->second = backdropPicture_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return stretched->second;
}

void CustomMenu::RepaintIfChanged()
{
    // An unchanged revision means no update call, so reporting the same state again costs no
    // repaint.
    if (model_.Revision() == paintedRevision_)
        return;
    paintedRevision_ = model_.Revision();
    update();
}

} // namespace quilo
