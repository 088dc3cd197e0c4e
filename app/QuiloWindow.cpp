#include "app/QuiloWindow.h"

#include "core/FrameGeometry.h"
#include "app/MessageForm.h"
#include "app/RomWiring.h"
#include "app/NetWiring.h"
#include "app/PlayWiring.h"
#include "app/RunWiring.h"
#include "app/StateWiring.h"
#include "app/DialogWiring.h"
#include "app/SaverWiring.h"
#include "input/KeyLists.h"
#include "controls/MagnifiedText.h"
#include "controls/PictureBox.h"
#include "platform/Fonts.h"
#include "platform/Colors.h"
#include "platform/Cursor.h"
#include "platform/DoEvents.h"
#include "platform/KeyState.h"
#include "platform/Screen.h"
#include "platform/VirtualKeys.h"
#include "menu/MenuBar.h"
#include "menu/CustomMenu.h"
#include "menu/MenuRows.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "toolwin/ToolWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QWindow>
#include <cstdlib>

namespace quilo {
namespace G = FrameGeometry;

namespace {
std::function<void()> processEnder = [] { std::quick_exit(0); };

bool WaylandSession() { return QGuiApplication::platformName() == QLatin1String("wayland"); }
} // namespace

QuiloWindow::QuiloWindow(std::filesystem::path appPath)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), appPath_(std::move(appPath)), config_(appPath_),
      menuCommands_(*this, state_), startUp_(100, [this] { StartUpTick(); }), messageAway_(3000, [this] {
          messageAway_.SetEnabled(false);
          SetMessage(QString());
      })
{
    // The style keeps the pictures it draws of buttons, boxes and scroll bars
    // in the pixmap cache under keys that hold the control's palette, and
    // each opening of a tool window builds its controls, palettes included,
    // afresh: so every opening added a set of pictures (about 18 KB), and
    // Qt 6.4 keeps each key it was given even after its picture is dropped.
    // Our few controls are cheap to draw again, so nothing is cached.
    QPixmapCache::setCacheLimit(0);
    MagnifyDesignTextOnScaledScreens();
    setObjectName("Quilo");
    setWindowTitle(QStringLiteral("Quilo"));
    setWindowIcon(QIcon(PictureStore::Path("icon")));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(QRect(G::DesignPos, G::DesignSize));
    drawing_ = Picture(G::DesignSize.width(), G::DesignSize.height());
    frame_ = std::make_unique<MainFrame>(
        *this,
        MainFrame::Handlers{[this] { BorderTick(); }, [this] { DragTick(); }, [this] { Unload(); },
                            [this](QPointF at) { BeginMove(at); }, [this](QPointF at) { BeginResize(at); }});
    RegisterToolWindows();
    WireCommands();
    const auto pictures = [this] { return Pictures(); };
    roms_ = std::make_unique<RomWiring>(RomWiring::Links{.windows = registry_,
                                                         .host = *this,
                                                         .state = state_,
                                                         .config = config_,
                                                         .poster = *this,
                                                         .commands = router_,
                                                         .showGameName = [this] { ShowGameName(); }});
    run_ =
        std::make_unique<RunWiring>(RunWiring::Links{.window = *this,
                                                     .shell = *this,
                                                     .screen = *this,
                                                     .state = state_,
                                                     .commands = router_,
                                                     .windows = registry_,
                                                     .frame = *frame_,
                                                     .game = game_,
                                                     .config = config_,
                                                     .openToolWindows = [this] { return OpenToolWindows(); },
                                                     .pictures = pictures,
                                                     .setAlwaysOnTop = [this](bool on) { SetAlwaysOnTop(this, on); }});
    states_ = std::make_unique<StateWiring>(StateWiring::Links{.windows = registry_,
                                                               .host = *this,
                                                               .poster = *this,
                                                               .state = state_,
                                                               .config = config_,
                                                               .frame = *frame_,
                                                               .run = *run_,
                                                               .game = game_});
    net_ = std::make_unique<NetWiring>(NetWiring::Links{.state = state_,
                                                        .config = config_,
                                                        .shell = *this,
                                                        .game = game_,
                                                        .run = *run_,
                                                        .engineOn = [this] { return play_ && play_->SwitchedOn(); },
                                                        .loadOpenedRom = [this] { play_->LoadOpenedRom(); },
                                                        .showGameName = [this] { ShowGameName(); }});
    run_->Poll().SetKeysOwner([this] { return net_->TypingAddress(); });
    dialogs_ = std::make_unique<DialogWiring>(DialogWiring::Links{.windows = registry_,
                                                                  .host = *this,
                                                                  .shell = *this,
                                                                  .state = state_,
                                                                  .config = config_,
                                                                  .appPath = appPath_,
                                                                  .firstStart = [this] { return firstStart_; },
                                                                  .game = game_,
                                                                  .net = *net_});
    savers_ = std::make_unique<SaverWiring>(SaverWiring::Links{
        .windows = registry_,
        .host = *this,
        .area = *this,
        .state = state_,
        .config = config_,
        .pictures = pictures,
        .background = [this]() -> const Picture* { return backgroundCopy_ ? &*backgroundCopy_ : nullptr; }});
    play_ = std::make_unique<PlayWiring>(PlayWiring::Links{
        .state = state_, .config = config_, .shell = *this, .game = game_, .beforeGameChanges = [this] {
            net_->GameChanging();
        }});
    BindCommands();
    // "(0)" from program start, before the game name follows the slot.
    state_.SetCurrentSlotLabel(QStringLiteral("(0)"));
    // What follows the shared state. Releasing the ROM ends any saver, then
    // the layout brings the logo back; a run state change lays out. The game
    // follows RomChanged and VolumeChanged (PlayWiring), and an open Sound
    // window VolumeChanged; the other values are read where they are used.
    connect(&state_, &SharedState::RunStarting, this, [this] { savers_->RunStarting(); });
    connect(&state_, &SharedState::RunPaused, this, [this] { savers_->RunPaused(); });
    connect(&state_, &SharedState::RunStateChanged, this, [this](RunState s) { savers_->RunStateChanged(s); });
    connect(&state_, &SharedState::RunStateChanged, this, [this] { Layout(); });
    connect(&state_, &SharedState::FrameSkipChanged, this, [this](int skip) { menuCommands_.ShowFrameSkip(skip); });
    connect(&state_, &SharedState::CurrentSlotLabelChanged, this, [this] { ShowGameName(); });
    startUp_.SetEnabled(true);
}

void QuiloWindow::RegisterToolWindows()
{
    registry_.Register(ToolWindowId::MessageForm, [this] { return new MessageForm(*this, state_, *this); });
}

void QuiloWindow::WireCommands()
{
    connect(&Menus(), &MenuBar::Clicked, this, [this](MenuBar::Menu menu, int item) {
        if (router_.Run(CommandOf(static_cast<MenuId>(menu), item)))
            Menus().Close(menu);
    });
}

QuiloWindow::~QuiloWindow() = default;

void QuiloWindow::SetProcessEnder(std::function<void()> ender) { processEnder = std::move(ender); }

void QuiloWindow::Load()
{
    // The window stays invisible throughout; its taskbar entry keeps the
    // toolkit's system menu, so nothing is needed for that here.
    firstStart_ = config_.CreateDefaultConfig();
    config_.RepairConfig();
    FolderSettings folders;
    folders.LoadAndCreate(config_);
    state_.SetFolders(std::move(folders));
    SetMessage(QString());
    LoadPlayerKeys(config_, state_.EditKeys());
    savers_->ApplyGuiOptions();
    LoadGameKeys(config_, state_.EditKeys());
    dialogs_->AfterLoad();
    play_->AfterLoad();
}

void QuiloWindow::StartUpTick()
{
    startUp_.SetEnabled(false);
    pictures_ = PictureStore::Load();
    // The standard arrow is the toolkit's own; nothing to save before hiding it.
    if (state_.CustomCursorOn())
        Cursor::ShowInvisibleArrow();
    for (int i = 0; i < 100; ++i)
        DoEvents();

    frame_->PaintIcon(*pictures_);
    DoEvents();
    PaintToolWindowBorders();
    Menus().StartUp();
    menuCommands_.SetInitialMarks();

    // Keys pressed during start-up must trigger nothing.
    DiscardKeyPresses();
    frame_->ShowCaptions();
    frame_->SetIdleTimers(true);
    frame_->CaptureGripBackground(drawing_, size());
    show();
    Screen::SetMainWindow(windowHandle());
    Layout();
}

void QuiloWindow::Unload()
{
    play_->Shutdown();
    pictures_.reset();
    backgroundCopy_.reset();
    Cursor::ShowNormalArrow();
    processEnder();
}

void QuiloWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload();
}

void QuiloWindow::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    for (const QRect& r : event->region())
        p.drawImage(r, drawing_.Image(), r);
}

void QuiloWindow::resizeEvent(QResizeEvent*)
{
    drawing_.Resize(width(), height());
    Layout();
}

void QuiloWindow::ClearScreenArea() { BitBlt(drawing_, 0, 32, width(), height() - 32, nullptr, 0, 0, RasterOp::Black); }

void QuiloWindow::Layout()
{
    if (startUp_.Enabled())
        return;
    if (state_.GetRunState() == RunState::None) {
        ClearScreenArea();
        DrawLogo();
    }
    frame_->LayOut(size(), border_, pictures_ ? &*pictures_ : nullptr);
    update();
    PaintToolWindowBorders();
    run_->LayOut();
    savers_->LayOut();
    Menus().CloseAll();
}

void QuiloWindow::DrawLogo()
{
    if (!pictures_)
        return;
    const QPoint at = G::LogoPosition(size());
    BitBlt(drawing_, at.x(), at.y(), G::LogoSize.width(), G::LogoSize.height(), &pictures_->LogoImage, 0, 0,
           RasterOp::SrcCopy);
}

void QuiloWindow::ClearDrawing() { drawing_.Fill(0); }

void QuiloWindow::RestoreBackgroundCopy()
{
    if (backgroundCopy_)
        BitBlt(drawing_, 0, G::HeaderHeight, backgroundCopy_->Width(), backgroundCopy_->Height(), &*backgroundCopy_, 0,
               0, RasterOp::SrcCopy);
}

void QuiloWindow::RemakeBackgroundCopy()
{
    Picture copy(width(), height() - 32);
    BitBlt(copy, 0, 0, copy.Width(), copy.Height(), &drawing_, 0, G::HeaderHeight, RasterOp::SrcCopy);
    backgroundCopy_ = std::move(copy);
}

void QuiloWindow::BorderTick()
{
    state_.SetBusy(&BusyFlags::border, true);
    border_.Step();
    if (pictures_) {
        frame_->PaintTitleBand(border_, *pictures_);
        PaintToolWindowBorders(true);
    }
    state_.SetBusy(&BusyFlags::border, false);
}

void QuiloWindow::PaintToolWindowBorders(bool stepOnly)
{
    for (ToolWindow* window : OpenToolWindows())
        if (!stepOnly || window->isVisible())
            window->PaintBorders(stepOnly);
}

std::vector<ToolWindow*> QuiloWindow::OpenToolWindows() const
{
    std::vector<ToolWindow*> open;
    for (ToolWindow* window : findChildren<ToolWindow*>(QString(), Qt::FindDirectChildrenOnly))
        if (!window->Unloaded())
            open.push_back(window);
    return open;
}

void QuiloWindow::PaintBorderStrips(Picture& top, Picture& bottom, Picture& left, Picture& right) const
{
    if (pictures_)
        border_.PaintStrips(top, bottom, left, right, pictures_->BorderImages);
}

void QuiloWindow::StayInside(QWidget* window)
{
    const QRect screenRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QPoint place = G::StayInside(screenRect, geometry());
    window->move(window->mapToParent(window->mapFromGlobal(place)));
}

void QuiloWindow::SetAlwaysOnTop(QWidget* window, bool flag)
{
    // A top-level window enters or leaves the always-on-top band; a tool
    // window, a child of the main window, is raised above its siblings.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    if (window->isWindow()) {
        // setWindowFlag would hide and show the window again, and the
        // keyboard focus would leave it; the native window changes its band
        // in place.
        const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, flag);
        window->overrideWindowFlags(flags);
        if (QWindow* native = window->windowHandle())
            native->setFlags(flags);
    } else if (flag) {
        window->raise();
    }
    window->show();
}

void QuiloWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on the screen area closes the menus.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Menus().CloseAll();
}

void QuiloWindow::SetMessage(const QString& text)
{
    // The text the line already shows only gets its three seconds again: a
    // message posted on every pass while a key is held is logged once.
    // Control characters show as stand-ins: the line stays one line, and the
    // log gets what the line showed.
    const QString shown = ShownText(text);
    QLabel* line = frame_->MessageLine();
    const bool repeat = !shown.isEmpty() && shown == line->text();
    line->setText(shown);
    line->adjustSize();
    if (shown.isEmpty())
        return;
    messageAway_.SetEnabled(false);
    messageAway_.SetEnabled(true);
    if (!repeat)
        MessageWindow().AddEntry(shown);
}

void QuiloWindow::ShowGameName()
{
    frame_->SetGameName(
        ShownText(FileNamePart(state_.Rom().CurrentRomPath).Shown() + QLatin1Char(',') + state_.CurrentSlotLabel()));
}

MessageForm& QuiloWindow::MessageWindow()
{
    return static_cast<MessageForm&>(registry_.Load(ToolWindowId::MessageForm));
}

bool QuiloWindow::Mark(Command command) const
{
    const std::optional<MenuItem> at = MenuItemOf(command);
    return at && frame_->Menus().Get(static_cast<MenuBar::Menu>(at->menu)).GetValue(at->item);
}

void QuiloWindow::SetMark(Command command, bool marked)
{
    if (const std::optional<MenuItem> at = MenuItemOf(command))
        Menus().Get(static_cast<MenuBar::Menu>(at->menu)).SetValue(at->item, marked);
}

void QuiloWindow::CloseMenuOf(Command command)
{
    if (const std::optional<MenuItem> at = MenuItemOf(command))
        Menus().Close(static_cast<MenuBar::Menu>(at->menu));
}

QSize QuiloWindow::ScreenSize() const { return Screen::Size(); }

void QuiloWindow::ResizeMain(QSize size) { resize(size); }

void QuiloWindow::PlaceMain(const QRect& rect) { setGeometry(rect); }

void QuiloWindow::KeepToolWindowsInside()
{
    for (ToolWindow* window : OpenToolWindows())
        StayInside(window);
}

void QuiloWindow::ShowToolWindow(ToolWindowId window) { registry_.Show(window); }

void QuiloWindow::ShowMessageBox(const QString& text, const QString& title) { MessageBox::Show(this, text, title); }

void QuiloWindow::BeginMove(QPointF grab)
{
    if (WaylandSession()) {
        // The compositor places top-level windows itself.
        windowHandle()->startSystemMove();
        return;
    }
    const QPoint cursor = Cursor::GetCursorPos();
    const G::ClipRect clip = G::MoveClip(grab.toPoint(), size(), Screen::Size());
    Cursor::ClipCursor(clip.left, clip.top, clip.right, clip.bottom);
    dragAnchor_ = cursor;
    dragMode_ = DragMode::Move;
    frame_->SetDragging(true);
}

void QuiloWindow::BeginResize(QPointF gripOffset)
{
    menuCommands_.MarkCustomRes();
    gripOffset_ = gripOffset;
    if (WaylandSession()) {
        setMinimumSize(G::DesignSize);
        windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        return;
    }
    std::vector<QRect> holding;
    for (const ToolWindow* window : OpenToolWindows())
        if (window->HoldsGrip())
            holding.push_back(window->ScreenRect());
    const G::ClipRect clip = G::ResizeClip(pos(), Screen::Size(), holding, gripOffset);
    Cursor::ClipCursor(clip.left, clip.top, clip.right, clip.bottom);
    frame_->SetDragging(true);
}

void QuiloWindow::DragTick()
{
    state_.SetBusy(&BusyFlags::drag, true);
    if (GetAsyncKeyState(VK_LBUTTON) == 0) {
        EndDrag();
        return;
    }
    const QPoint cursor = Cursor::GetCursorPos();
    if (dragMode_ != DragMode::Move) {
        resize(G::ResizeTo(cursor, pos(), gripOffset_));
        update();
        frame_->CaptureGripBackground(drawing_, size());
        return;
    }
    // Tool windows are children, so they travel with the main window.
    move(pos() + (cursor - dragAnchor_));
    dragAnchor_ = cursor;
}

void QuiloWindow::EndDrag()
{
    state_.SetBusy(&BusyFlags::drag, false);
    dragMode_ = DragMode::None;
    frame_->SetDragging(false);
    const QSize screen = Screen::Size();
    Cursor::ClipCursor(0, 0, screen.width(), screen.height());
    // The saved screen area goes back only while a ROM is loaded: with no ROM
    // the area shows the logo alone, and an older copy would bring back a
    // logo at its old place or the picture of a released ROM.
    if (state_.GetRunState() != RunState::None)
        RestoreBackgroundCopy();
    RemakeBackgroundCopy();
    if (state_.GetRunState() == RunState::None)
        DrawLogo();
    update();
}

} // namespace quilo
