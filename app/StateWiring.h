#pragma once
#include "run/SaveStates.h"

namespace quilo {

class ConfigFile;
class GameSlot;
class MainFrame;
class MessagePoster;
class RunWiring;
class SharedState;
class ToolWindowHost;
class ToolWindowRegistry;

// Save states and slots, and the two key dialogs, on the main window:
// F2/F4 and File items 4 and 6, the slot dialog (F3, File item 5), Settings
// > Input > Player 1 and 2, and Misc > Game Keys. A key dialog switches the
// menus and the keyboard poll off while it captures.
class StateWiring {
public:
    struct Links {
        ToolWindowRegistry& windows;
        ToolWindowHost& host;
        MessagePoster& poster;
        SharedState& state;
        ConfigFile& config;
        MainFrame& frame;
        RunWiring& run;
        // The game whose machine state the state files carry.
        const GameSlot& game;
    };

    explicit StateWiring(Links links);

    SaveStates& States() { return saveStates_; }
    // The player the controls dialog edits, 1 or 2.
    int ConfiguredPlayer() const { return configuredPlayer_; }
    // Settings > Input > Player 1 or 2: the controls dialog for that player.
    void ConfigurePlayer(int player);

private:
    void RegisterWindows();
    void SetShortcutsEnabled(bool on);
    void SetRomBrowserShown(bool shown);

    Links links_;
    SaveStates saveStates_;
    int configuredPlayer_ = 1;
};

} // namespace quilo
