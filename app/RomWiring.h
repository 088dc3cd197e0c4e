#pragma once
#include "rom/Organizer.h"
#include "rom/PatchCodes.h"

#include <functional>

namespace quilo {

class CommandRouter;
class ConfigFile;
class MessagePoster;
class OpenFileForm;
class SharedState;
class ToolWindowHost;
class ToolWindowRegistry;

// The ROM library in the composition: the browser, the information window
// and the patch-code window (File "Load Rom", "Rom Information", Emulation
// "Rom Patch"). Lives as long as the main window, and with it PatchMarks.
class RomWiring {
public:
    struct Links {
        ToolWindowRegistry& windows;
        ToolWindowHost& host;
        SharedState& state;
        ConfigFile& config;
        MessagePoster& poster;
        CommandRouter& commands;
        // The header's game name follows the opened ROM.
        std::function<void()> showGameName;
    };

    explicit RomWiring(Links links);

    const PatchMarks& Marks() const { return marks_; }
    // The browser as the menu opens it, with the header probe it is given.
    OpenFileForm* MakeOpenFile(Organizer::Prober probe = nullptr);

private:
    // The end of Open: the game name follows, then running mode.
    void RunRom();

    Links links_;
    PatchMarks marks_;
};

} // namespace quilo
