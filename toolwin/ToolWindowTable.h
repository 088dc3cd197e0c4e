#pragma once
#include <QPoint>
#include <QSize>
#include <string_view>

namespace quilo {

// Every tool window's title, size and place at load, as an offset from the
// main window's top-left corner, in pixels.
struct ToolWindowRow {
    std::string_view name;
    std::string_view title;
    QSize size;
    QPoint offset;
    bool hasClose;
    int titleLeft = 0; // where the title stands in the top strip
};

inline constexpr ToolWindowRow ToolWindowTable[] = {
    {"AboutForm", "About", {347, 269}, {106, 117}, true},
    {"DirectoriesForm", "Directories", {369, 176}, {38, 216}, true},
    {"GameKeys", "Game Keys", {257, 176}, {55, 154}, false},
    {"GuiOptions", "Gui Options", {384, 176}, {101, 153}, true},
    {"InGameStats", "In Game Stats", {384, 176}, {90, 159}, true},
    {"InfoForm", "Information", {347, 269}, {130, 113}, true},
    {"MessageForm", "MessageForm", {384, 166}, {17, 86}, true},
    {"ModemLanForm", "Modem/Lan Game", {384, 112}, {69, 189}, true},
    {"OpenFile", "Open File", {582, 360}, {7, 72}, true},
    {"PaletteForm", "Palette", {544, 96}, {38, 47}, true},
    {"PatternForm", "Pattern Tables", {416, 416}, {133, 33}, true},
    {"PlayerControls", "Player Controls", {488, 304}, {80, 96}, false},
    {"RomInformation", "Rom Information", {224, 272}, {6, 59}, true},
    {"RomPatch", "Rom Patching", {384, 216}, {203, 185}, true},
    {"SaveSlots", "Save Slot Number", {217, 144}, {368, 62}, true, 5},
    {"SoundForm", "Sound Form", {208, 152}, {196, 74}, true},
    {"TimingForm", "Timing Form", {160, 136}, {110, 169}, true},
    {"WaveForm", "Wave Form", {384, 176}, {161, 271}, true},
};

// The row of a window by name, or null for a name the table does not hold.
constexpr const ToolWindowRow* FindToolWindowRow(std::string_view name)
{
    for (const ToolWindowRow& row : ToolWindowTable)
        if (row.name == name)
            return &row;
    return nullptr;
}

} // namespace quilo
