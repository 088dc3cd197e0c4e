#pragma once

namespace quilo {

// Every tool window, in the order of its row in the tool-window table
// (toolwin/ToolWindowTable.h), which holds its name, title, size and place.
// Windows are opened, found and unloaded by these, so a misspelt window
// does not compile.
enum class ToolWindowId {
    AboutForm,
    DirectoriesForm,
    GameKeys,
    GuiOptions,
    InGameStats,
    InfoForm,
    MessageForm,
    ModemLanForm,
    OpenFile,
    PaletteForm,
    PatternForm,
    PlayerControls,
    RomInformation,
    RomPatch,
    SaveSlots,
    SoundForm,
    TimingForm,
    WaveForm,
};
inline constexpr int ToolWindowCount = static_cast<int>(ToolWindowId::WaveForm) + 1;

} // namespace quilo
