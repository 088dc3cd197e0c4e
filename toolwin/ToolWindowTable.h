/*
 * Fixed load data for tool windows, one row per ToolWindowId at that id's index. A compile-time
 * check keeps the order, so RowOf can index the array directly instead of searching it.
 */
#pragma once
#include "core/ToolWindowId.h"

#include <QPoint>
#include <QSize>
#include <string_view>

namespace quilo {

// Every tool window's title, size and place at load, as an offset from the
// main window's top-left corner, in pixels.
struct ToolWindowRow {
    // Must equal the row's position in ToolWindowTable; the static_assert below fails otherwise.
    ToolWindowId id;
    std::string_view name; // its object name, by which tests find it and logs name it
    std::string_view title;
    QSize size;
    QPoint offset;
    // When set, the constructor puts a CloseImage at the right end of the top strip.
    bool hasClose;
    int titleLeft = 0; // where the title stands in the top strip
};

// Rows leave titleLeft at 0 except SaveSlots. size is width by height, and offset is the top-left
// relative to the host widget.
inline constexpr ToolWindowRow ToolWindowTable[] = {
    {ToolWindowId::AboutForm, "AboutForm", "About", {347, 269}, {106, 117}, true},
    {ToolWindowId::DirectoriesForm, "DirectoriesForm", "Directories", {369, 176}, {38, 216}, true},
    {ToolWindowId::GameKeys, "GameKeys", "Game Keys", {257, 176}, {55, 154}, false},
    {ToolWindowId::GuiOptions, "GuiOptions", "Gui Options", {384, 176}, {101, 153}, true},
    {ToolWindowId::InGameStats, "InGameStats", "In Game Stats", {384, 176}, {90, 159}, true},
    {ToolWindowId::InfoForm, "InfoForm", "Information", {347, 269}, {130, 113}, true},
    {ToolWindowId::MessageForm, "MessageForm", "MessageForm", {384, 166}, {17, 86}, true},
    {ToolWindowId::ModemLanForm, "ModemLanForm", "Modem/Lan Game", {384, 112}, {69, 189}, true},
    {ToolWindowId::OpenFile, "OpenFile", "Open File", {582, 360}, {7, 72}, true},
    {ToolWindowId::PaletteForm, "PaletteForm", "Palette", {544, 96}, {38, 47}, true},
    {ToolWindowId::PatternForm, "PatternForm", "Pattern Tables", {416, 416}, {133, 33}, true},
    {ToolWindowId::PlayerControls, "PlayerControls", "Player Controls", {488, 304}, {80, 96}, false},
    {ToolWindowId::RomInformation, "RomInformation", "Rom Information", {224, 272}, {6, 59}, true},
    {ToolWindowId::RomPatch, "RomPatch", "Rom Patching", {384, 216}, {203, 185}, true},
    {ToolWindowId::SaveSlots, "SaveSlots", "Save Slot Number", {217, 144}, {368, 62}, true, 5},
    {ToolWindowId::SoundForm, "SoundForm", "Sound Form", {208, 152}, {196, 74}, true},
    {ToolWindowId::TimingForm, "TimingForm", "Timing Form", {160, 136}, {110, 169}, true},
    {ToolWindowId::WaveForm, "WaveForm", "Wave Form", {384, 176}, {161, 271}, true},
};

namespace detail {
constexpr bool RowsInIdOrder()
{
    int i = 0;
    // Compares each row's id with a running index, so a missing, duplicate or misplaced row fails
    // at its position.
    for (const ToolWindowRow& row : ToolWindowTable)
        if (row.id != static_cast<ToolWindowId>(i++))
            return false;
    // Catches a table shorter or longer than ToolWindowCount once every present row has matched.
    return i == ToolWindowCount;
}
} // namespace detail
static_assert(detail::RowsInIdOrder(), "one row per ToolWindowId, in its order");

// The index is valid for every id because of the static_assert above.
constexpr const ToolWindowRow& RowOf(ToolWindowId id) { return ToolWindowTable[static_cast<int>(id)]; }
constexpr std::string_view ToolWindowName(ToolWindowId id) { return RowOf(id).name; }

} // namespace quilo
