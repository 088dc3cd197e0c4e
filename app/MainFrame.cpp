/*
 * Builds the main window's frame as children of the window. The header holds the game name, a
 * green separator, the menu captions and the message line; the title bar holds the close image;
 * the resize grip sits in the bottom-right corner. Build places everything at the design size, and
 * LayOut then refits widths and corner positions to the window's real size. The running, no-GUI
 * and shortcut switches only show, hide, move or enable these widgets and the menu bar. Three
 * timers live here: the border animation, the drag and the keyboard poll, whose tick is supplied
 * later through SetKeyboardPoll.
 */
#include "app/MainFrame.h"

#include "controls/Accessible.h"
#include "controls/CloseImage.h"
#include "controls/FaceLabel.h"
#include "controls/PictureBox.h"
#include "controls/PictureStore.h"
#include "core/BorderAnimation.h"
#include "core/FrameGeometry.h"
#include "platform/Colors.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"

#include <QLabel>

namespace quilo {
namespace G = FrameGeometry;

namespace {
constexpr QPoint messageHome{216, 16};
constexpr QPoint messageRunning{0, 16};

} // namespace

// Build runs in the constructor body, after every member including the timers exists; guiButtons_
// gets no handler here.
MainFrame::MainFrame(QWidget& window, Handlers handlers)
    : changeBorders_(200, handlers.borderTick), stayInsideQuilo_(1, handlers.dragTick),
      guiButtons_(100) // the keyboard poll is given later
{
    Build(window, handlers);
}

MainFrame::~MainFrame() = default;

void MainFrame::Build(QWidget& window, const Handlers& handlers)
{
    const int w = G::DesignSize.width();
    holdItemsFrame_ = new PictureBox(&window, "HoldItemsFrame");
    holdItemsFrame_->setGeometry(0, 0, w, G::HeaderHeight);

    const std::uint32_t green = Rgb(0, 192, 0);
    theGameName_ = Label(holdItemsFrame_, "TheGameName", {}, {0, 0}, green);
    menuSepLine_ = new QWidget(holdItemsFrame_);
    menuSepLine_->setObjectName("MenuSepLine");
    menuSepLine_->setAutoFillBackground(true);
    QPalette linePal = menuSepLine_->palette();
    linePal.setColor(QPalette::Window, ColorFromBgr(green));
    menuSepLine_->setPalette(linePal);
    // A 1-pixel line across the header at y 32; LayOut keeps its width equal to the window's
    // width.
    menuSepLine_->setGeometry(0, 32, w, 1);

    struct Caption {
        const char* name;
        const char* text;
        int x;
    };
    // The captions sit in one row at y 16, at x 5, 32, 90, 128 and 176; the message line's home at
    // x 216 lies to their right.
    const Caption captions[MenuBar::MenuCount] = {{"FileMenuOpen", "File", 5},
                                                  {"EmulationMenuOpen", "Emulation", 32},
                                                  {"ViewMenuOpen", "View", 90},
                                                  {"SettingsMenuOpen", "Settings", 128},
                                                  {"MiscMenuOpen", "Misc", 176}};
    for (int m = 0; m < MenuBar::MenuCount; ++m) {
        const Caption& c = captions[m];
        menuCaptions_[m] = Label(holdItemsFrame_, c.name, QString::fromLatin1(c.text), {c.x, 16}, green);
        // At these places our wider face leaves a single blank between captions.
        menuCaptions_[m]->setFont(Narrow(menuCaptions_[m]->font()));
        menuCaptions_[m]->adjustSize();
        // The captions stay hidden until ShowCaptions is called at start-up.
        menuCaptions_[m]->hide();
        // The pointer over a caption opens its menu.
        NameControl(menuCaptions_[m], QString::fromLatin1(c.text), QAccessible::ButtonMenu);
    }
    messages_ = Label(holdItemsFrame_, "Messages", QStringLiteral("Messages"), messageHome, Rgb(255, 0, 0));
    // The menu bar is a child of the window, not of the header, and works from these caption
    // labels.
    menuBar_ = new MenuBar(&window, menuCaptions_);

    titleBar_ = new PictureBox(&window, "TitleBar");
    titleBar_->setGeometry(0, 0, w, G::TitleHeight);
    QObject::connect(titleBar_, &PictureBox::MouseDown, &window, handlers.beginMove);
    NameControl(titleBar_, QStringLiteral("Quilo"), QAccessible::TitleBar);
    // Presses on the label reach the title bar at the label's offset.
    titleLabel_ = Label(titleBar_, "TitleLabel", QStringLiteral("Quilo"), {17, 0}, 0, true);
    titleLabel_->resize(49, 17);
    closeButton_ = new CloseImage(titleBar_);
    // The close image starts at the design width minus 16; LayOut later uses the image's real
    // width instead.
    closeButton_->move(w - 16, 0);
    QObject::connect(closeButton_, &CloseImage::Clicked, &window, handlers.close);

    resizeWindow_ = new PictureBox(&window, "ResizeWindow");
    resizeWindow_->setGeometry(w - G::GripSize, G::DesignSize.height() - G::GripSize, G::GripSize, G::GripSize);
    QObject::connect(resizeWindow_, &PictureBox::MouseDown, &window, handlers.beginResize);
    NameControl(resizeWindow_, QStringLiteral("Resize"), QAccessible::Grip);
    resizePic_ = new QLabel(resizeWindow_);
    resizePic_->setObjectName("ResizePic");
    resizePic_->setPixmap(QPixmap(PictureStore::Path("grip")));
    resizePic_->setGeometry(0, 0, G::GripSize, G::GripSize);
}

void MainFrame::SetGameName(const QString& text)
{
    theGameName_->setText(text);
    theGameName_->adjustSize();
}

void MainFrame::PaintIcon(const PictureStore& pictures)
{
    // Scales the 32 by 32 icon into the top-left 16 by 16 square of the title bar.
    StretchBlt(titleBar_->Drawing(), 0, 0, 16, 16, pictures.Icon, 0, 0, 32, 32);
}

void MainFrame::ShowCaptions()
{
    for (QLabel* caption : menuCaptions_)
        caption->show();
}

// With null pictures the widgets are still refitted and the title bar is updated, but its band is
// not repainted.
void MainFrame::LayOut(QSize size, const BorderAnimation& border, const PictureStore* pictures)
{
    holdItemsFrame_->resize(size.width(), G::HeaderHeight);
    resizeWindow_->move(size.width() - G::GripSize, size.height() - G::GripSize);
    titleBar_->resize(size.width(), G::TitleHeight);
    closeButton_->move(titleBar_->width() - closeButton_->width(), 0);
    // The widened title bar shows the current frame at once, not at the next tick.
    if (pictures)
        border.PaintTitleBar(titleBar_->Drawing(), pictures->BorderImages);
    titleBar_->update();
    menuSepLine_->resize(size.width(), 1);
}

void MainFrame::PaintTitleBand(const BorderAnimation& border, const PictureStore& pictures)
{
    border.PaintTitleBar(titleBar_->Drawing(), pictures.BorderImages);
    // The band changes from its left end to the close image, which covers the rest.
    const int left = BorderAnimation::TitleBandLeft;
    // Example: if the close image stands at x 624, only the columns from TitleBandLeft up to 623
    // are repainted.
    titleBar_->update(QRect(left, 0, closeButton_->x() - left, G::TitleHeight));
}

void MainFrame::CaptureGripBackground(const Picture& drawing, QSize size)
{
    // Copies the GripSize square at the bottom-right corner of the given drawing into the grip's
    // own drawing.
    BitBlt(resizeWindow_->Drawing(), 0, 0, G::GripSize, G::GripSize, &drawing, size.width() - G::GripSize,
           size.height() - G::GripSize, RasterOp::SrcCopy);
    resizeWindow_->update();
}

void MainFrame::SetRunning(bool running)
{
    // Menus close before the captions that open them are hidden, and the message line moves from x
    // 216 to x 0 to take the captions' place.
    if (running)
        menuBar_->CloseAll();
    for (QLabel* caption : menuCaptions_)
        caption->setVisible(!running);
    resizeWindow_->setVisible(!running);
    titleBar_->setVisible(!running);
    messages_->move(running ? messageRunning : messageHome);
}

// Hiding the header hides everything in it, including the message line.
void MainFrame::SetNoGui(bool on) { holdItemsFrame_->setVisible(!on); }

void MainFrame::SetIdleTimers(bool on)
{
    changeBorders_.SetEnabled(on);
    guiButtons_.SetEnabled(on);
    // Switching on leaves the drag timer alone; only SetDragging starts it.
    if (!on)
        stayInsideQuilo_.SetEnabled(false);
}

void MainFrame::SetShortcutsEnabled(bool on)
{
    guiButtons_.SetEnabled(on);
    // An open menu is closed before the captions are disabled.
    if (on)
        menuBar_->SetCaptionsEnabled(true);
    else {
        menuBar_->CloseAll();
        menuBar_->SetCaptionsEnabled(false);
    }
}

} // namespace quilo
