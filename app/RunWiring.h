#pragma once
#include "core/RunHost.h"
#include "menu/KeyboardPoll.h"
#include "run/RunLoop.h"
#include "run/SaveBarModel.h"

#include <functional>
#include <vector>

class QWidget;

namespace quilo {

class CommandRouter;
class ConfigFile;
class GameSlot;
class MainFrame;
class PictureStore;
class SaveBar;
class ScreenArea;
class SharedState;
class Shell;
class ToolWindow;
class ToolWindowRegistry;

// Running mode on the main window: the keyboard poll on its GuiButtons
// tick, the run loop with its slot bar, and the ways a run starts (the ROM
// browser's Open, Esc on the poll, Emulation "Resume (ESC)").
class RunWiring : public RunHost {
public:
    struct Links {
        // The main window: the slot bar's parent, its size and its repaints.
        QWidget& window;
        Shell& shell;
        // Where the run loop draws.
        ScreenArea& screen;
        SharedState& state;
        CommandRouter& commands;
        ToolWindowRegistry& windows;
        MainFrame& frame;
        // The game the run loop plays, when one is loaded on it.
        const GameSlot& game;
        // Where the pads' mapping lines are.
        const ConfigFile& config;
        // Every loaded tool window, shown or hidden, that counts as open.
        std::function<std::vector<ToolWindow*>()> openToolWindows;
        // The pictures once loaded at start-up, or null before.
        std::function<const PictureStore*()> pictures;
        // Full Screen (No GUI) keeps the main window above the others.
        std::function<void(bool)> setAlwaysOnTop;
    };

    explicit RunWiring(Links links);
    ~RunWiring() override;

    // RunningRom: enters the run loop; the ROM must be loaded.
    void RunningRom() { loop_.Enter(); }
    // The menu's Resume: runs on under the state it finds.
    void Resume();
    // Esc on the keyboard poll: clears the saver's busy flag and sets
    // "Running" first.
    void ResumeFromKeyboard();
    RunLoop& Loop() { return loop_; }
    KeyboardPoll& Poll() { return poll_; }
    SaveBarModel& SaveBarState() { return saveBarModel_; }
    // The layout's step for the slot bar: along the bottom edge.
    void LayOut();

    // RunHost
    void HideToolWindows() override;
    void ShowToolWindows() override;
    void UnloadToolWindow(ToolWindowId window) override;
    void SetRunningFrame(bool running) override;
    void SetNoGui(bool on) override;
    void SetIdleTimers(bool on) override;
    void RenameMenuItem(Command command, const QString& caption) override;
    const Picture& ButtonImage(int index) const override;
    QSize ClientSize() const override;

private:
    static bool TextBoxHasFocus();

    Links links_;
    SaveBarModel saveBarModel_;
    SaveBar* saveBar_;
    RunLoop loop_;
    KeyboardPoll poll_;
    int keyListener_ = 0;
};

} // namespace quilo
