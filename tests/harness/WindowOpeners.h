#pragma once
#include "core/Commands.h"

#include <iterator>

namespace quilo::test {

struct Opener {
    const char* window;
    Command command;
};

// Every tool window and the command that opens it, as its menu row or
// shortcut does; the window-cycle test and bench/window_bench share it.
inline constexpr Opener Openers[] = {
    {"AboutForm", Command::About},
    {"DirectoriesForm", Command::Directories},
    {"GameKeys", Command::GameKeys},
    {"GuiOptions", Command::GuiOptions},
    {"InGameStats", Command::ChangeGameStats},
    {"InfoForm", Command::Information},
    {"MessageForm", Command::Messages},
    {"ModemLanForm", Command::ModemLan},
    {"OpenFile", Command::LoadRom},
    {"PaletteForm", Command::Palette},
    {"PatternForm", Command::PatternTables},
    {"PlayerControls", Command::Player1},
    {"RomInformation", Command::RomInformation},
    {"RomPatch", Command::RomPatch},
    {"SaveSlots", Command::SaveSlots},
    {"SoundForm", Command::Sound},
    {"TimingForm", Command::Timing},
    {"WaveForm", Command::WaveOutput},
};

} // namespace quilo::test
