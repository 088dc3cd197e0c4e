#pragma once
#include "core/Commands.h"
#include "core/ToolWindowId.h"

#include <iterator>

namespace quilo::test {

struct Opener {
    ToolWindowId window;
    Command command;
};

// Every tool window and the command that opens it, as its menu row or
// shortcut does; the window-cycle test and bench/window_bench share it.
inline constexpr Opener Openers[] = {
    {ToolWindowId::AboutForm, Command::About},
    {ToolWindowId::DirectoriesForm, Command::Directories},
    {ToolWindowId::GameKeys, Command::GameKeys},
    {ToolWindowId::GuiOptions, Command::GuiOptions},
    {ToolWindowId::InGameStats, Command::ChangeGameStats},
    {ToolWindowId::InfoForm, Command::Information},
    {ToolWindowId::MessageForm, Command::Messages},
    {ToolWindowId::ModemLanForm, Command::ModemLan},
    {ToolWindowId::OpenFile, Command::LoadRom},
    {ToolWindowId::PaletteForm, Command::Palette},
    {ToolWindowId::PatternForm, Command::PatternTables},
    {ToolWindowId::PlayerControls, Command::Player1},
    {ToolWindowId::RomInformation, Command::RomInformation},
    {ToolWindowId::RomPatch, Command::RomPatch},
    {ToolWindowId::SaveSlots, Command::SaveSlots},
    {ToolWindowId::SoundForm, Command::Sound},
    {ToolWindowId::TimingForm, Command::Timing},
    {ToolWindowId::WaveForm, Command::WaveOutput},
};

} // namespace quilo::test
