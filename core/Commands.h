#pragma once
#include <cstdint>

namespace quilo {

// Everything the user can ask of the program. Menu items, the keyboard poll
// and the run loop's keys all emit these; the composition wires each to its
// handler in one place.
enum class Command : std::uint8_t {
    None, // separators and rows that only open a sub-panel

    // File
    LoadRom,
    ReleaseRom,
    SaveState,
    SaveSlots,
    LoadState,
    LogWaveStart,
    LogWaveStop,
    LogVideoStart,
    LogVideoStop,
    TakeScreenshot,
    SaveSprites,
    SavePalette,
    RomInformation,
    Directories,
    Exit,

    // Emulation
    Reset,
    Resume,
    AdvanceFrame,
    RomPatch,
    ChangeGameStats,
    Layer1,
    Layer2,
    Layer3,
    Layer4,
    Layer5,
    Layer6,
    // Esc on the keyboard poll: unlike the menu's Resume it waits for the
    // pause ticks and clears the saver's busy flag first.
    ResumeFromKeyboard,
    // The ROM browser's Open, once the ROM is read and RunState is Running1:
    // runs the ROM.
    RunRom,

    // View
    Messages,
    PatternTables,
    NameTables,
    Palette,
    InGameText,
    WaveOutput,

    // Settings
    Player1,
    Player2,
    ModemLan,
    Res640x480,
    Res800x600,
    Res1024x768,
    Res1280x960,
    Res1280x1024,
    Res1600x1200,
    CustomRes,
    FullScreenWindows,
    FullScreenNoGui,
    AutoFrameSkip,
    FrameSkip1,
    FrameSkip2,
    FrameSkip3,
    FrameSkip4,
    FrameSkip5,
    FrameSkip6,
    FrameSkip7,
    FrameSkip8,
    FrameSkip9,
    English,
    OtherLanguages,
    Timing,
    Sound,
    EnableSound,
    FlipMirroring,
    ShowFps,

    // Misc
    GuiOptions,
    GameKeys,
    About,
    Information,

    Count
};

constexpr int CommandCount = static_cast<int>(Command::Count);

constexpr Command Offset(Command first, int n) { return static_cast<Command>(static_cast<int>(first) + n); }
constexpr int Distance(Command first, Command c) { return static_cast<int>(c) - static_cast<int>(first); }

} // namespace quilo
