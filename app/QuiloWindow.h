#pragma once
#include "controls/PictureStore.h"
#include "core/BorderAnimation.h"
#include "core/CommandRouter.h"
#include "core/ConfigFile.h"
#include "core/GameSlot.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "menu/MenuBar.h"
#include "menu/MenuCommands.h"
#include "platform/Picture.h"
#include "app/MainFrame.h"
#include "platform/Timer.h"
#include "toolwin/ToolWindowHost.h"
#include "toolwin/ToolWindowRegistry.h"

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace quilo {

class DialogWiring;
class MessageForm;
class NetWiring;
class PlayWiring;
class RomWiring;
class RunWiring;
class StateWiring;
class SaverWiring;
class ToolWindow;

// The main window: borderless, drawing its own title bar, header, animated
// border and resize grip. It is the program's only top-level window, and the
// place where every window and command is wired together.
class QuiloWindow : public QWidget, public Shell, public ScreenArea, public ToolWindowHost {
    Q_OBJECT
public:
    explicit QuiloWindow(std::filesystem::path appPath);
    ~QuiloWindow() override;

    // Load handler: prepares everything that does not need the window on
    // screen. The start-up tick follows about 100 ms later.
    void Load();
    // Unload handler: frees the images, puts the arrow back and ends the process.
    void Unload();
    // How the process ends; tests replace it.
    static void SetProcessEnder(std::function<void()> ender);

    // Resize handler: lays the window out.
    void Layout();
    void PaintToolWindowBorders(bool stepOnly = false);
    // Puts a window into or out of the always-on-top band, and shows it.
    static void SetAlwaysOnTop(QWidget* window, bool flag);

    SharedState& State() { return state_; }
    ConfigFile& Config() { return config_; }
    CommandRouter& Commands() { return router_; }
    ToolWindowRegistry& ToolWindows() { return registry_; }
    MenuBar& Menus() { return frame_->Menus(); }
    // The message window, loaded (hidden) on first use and kept until exit.
    MessageForm& MessageWindow();
    // The ROM library's windows.
    RomWiring& Roms() { return *roms_; }
    // Running mode: the keyboard poll, the run loop and its slot bar.
    RunWiring& Run() { return *run_; }
    // Save states, the slot dialog and the key dialogs.
    StateWiring& States() { return *states_; }
    // The auxiliary windows, captures and recordings.
    DialogWiring& Dialogs() { return *dialogs_; }
    const std::filesystem::path& AppPath() const { return appPath_; }
    // The screen savers, the GUI options and the animated pointer.
    SaverWiring& Savers() { return *savers_; }
    // Real play on an engine, when Quilo.ini switches it on.
    PlayWiring& Play() { return *play_; }
    // The game behind running mode, which play puts there.
    GameSlot& PlayedGame() { return game_; }

    // Every loaded tool window, shown or hidden, that counts as open.
    std::vector<ToolWindow*> OpenToolWindows() const;

    // Whether this start created the configuration file.
    bool FirstStart() const { return firstStart_; }
    bool Dragging() const { return frame_->Dragging(); }
    int BorderFrame() const { return border_.BorderFrame(); }
    // The keyboard poll sleeps while no key is touched.
    bool KeyboardPollAsleep() const { return frame_->KeyboardPollAsleep(); }
    const std::optional<Picture>& BackgroundCopy() const { return backgroundCopy_; }
    const PictureStore* Pictures() const { return pictures_ ? &*pictures_ : nullptr; }
    QLabel* MessageLine() const { return frame_->MessageLine(); }
    // The header's game name: the ROM's file name, a comma and the slot.
    // It follows the slot and Open; releasing the ROM leaves it.
    void ShowGameName();

    // Shell
    void SetMessage(const QString& text) override;
    ScreenArea& Area() override { return *this; }
    bool Mark(Command command) const override;
    void SetMark(Command command, bool marked) override;
    void CloseMenuOf(Command command) override;
    QSize ScreenSize() const override;
    void ResizeMain(QSize size) override;
    void PlaceMain(const QRect& rect) override;
    void KeepToolWindowsInside() override;
    void ShowToolWindow(ToolWindowId window) override;
    void ShowMessageBox(const QString& text, const QString& title) override;
    void Exit() override { Unload(); }

    // ScreenArea
    Picture& Drawing() override { return drawing_; }
    void ClearDrawing() override;
    void DrawLogo() override;
    void RemakeBackgroundCopy() override;
    void RestoreBackgroundCopy() override;
    void Refresh() override { update(); }
    void RefreshRect(const QRect& rect) override { update(rect); }

    // ToolWindowHost
    QWidget* HostWidget() override { return this; }
    QRect HostRect() const override { return geometry(); }
    void StayInside(QWidget* window) override;
    void PaintBorderStrips(Picture& top, Picture& bottom, Picture& left, Picture& right) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class DragMode { None, Move };

    void RegisterToolWindows();
    void WireCommands();
    // Every command's one handler (CommandBindings.cpp).
    void BindCommands();
    void StartUpTick();
    void BorderTick();
    void DragTick();
    void EndDrag();
    void BeginMove(QPointF grab);
    void BeginResize(QPointF gripOffset);
    void ClearScreenArea();

    std::filesystem::path appPath_;
    ConfigFile config_;
    bool firstStart_ = false;
    SharedState state_;
    CommandRouter router_;
    ToolWindowRegistry registry_;
    MenuCommands menuCommands_;

    Picture drawing_;
    std::optional<PictureStore> pictures_;
    std::optional<Picture> backgroundCopy_;
    BorderAnimation border_;

    DragMode dragMode_ = DragMode::None;
    QPoint dragAnchor_;
    QPointF gripOffset_;

    Timer startUp_;
    Timer messageAway_;

    // Made before the wirings that read it and gone after them.
    GameSlot game_;

    // Built in this order, before anything can lay the window out; each
    // gets what it needs from those above it.
    std::unique_ptr<MainFrame> frame_;
    std::unique_ptr<RomWiring> roms_;
    std::unique_ptr<RunWiring> run_;
    std::unique_ptr<StateWiring> states_;
    std::unique_ptr<DialogWiring> dialogs_;
    std::unique_ptr<SaverWiring> savers_;
    std::unique_ptr<PlayWiring> play_;
    // Goes before the game: a network game ends, the connecting side's own
    // game given back.
    std::unique_ptr<NetWiring> net_;
};

} // namespace quilo
