#pragma once
#include "core/Commands.h"
#include "core/Shortcuts.h"
#include "menu/MenuLists.h"

#include <optional>
#include <span>
#include <string_view>

namespace quilo {

// The command of every row of every menu, in list order, with the caption
// the list must hold at that place. The checks below fail the build when a
// list and its rows drift apart, so editing a list cannot silently shift
// what an item does.
struct MenuRow {
    std::string_view caption;
    Command command;
};

namespace menurows {
using C = Command;
inline constexpr MenuRow File[] = {
    {"Load Rom (Ctrl+L)", C::LoadRom},
    {"Release Rom", C::ReleaseRom},
    {"-", C::None},
    {"Save State (F2)", C::SaveState},
    {"Save Slots (F3) (0)", C::SaveSlots},
    {"Load State (F4)", C::LoadState},
    {"-", C::None},
    {"Log Wave Output", C::None},
    {"Start", C::LogWaveStart},
    {"Stop", C::LogWaveStop},
    {"Log Video Output", C::None},
    {"Start", C::LogVideoStart},
    {"Stop", C::LogVideoStop},
    {"Take a Screenshot (F10)", C::TakeScreenshot},
    {"Save Sprites (F11)", C::SaveSprites},
    {"Save Pallette (F12)", C::SavePalette},
    {"-", C::None},
    {"Rom Information (Ctrl+I)", C::RomInformation},
    {"Directories", C::Directories},
    {"-", C::None},
    {"Exit (Ctrl+X)", C::Exit},
};
inline constexpr MenuRow Emulation[] = {
    {"Reset (Ctrl+R)", C::Reset},
    {"Resume (ESC)", C::Resume},
    {"Advance Frame (Ctrl+A)", C::AdvanceFrame},
    {"Cheats", C::None},
    {"Rom Patch", C::RomPatch},
    {"Change Game Stats", C::ChangeGameStats},
    {"Layers", C::None},
    {"Layer 1 (Shift+1)", C::Layer1},
    {"Layer 2 (Shift+2)", C::Layer2},
    {"Layer 3 (Shift+3)", C::Layer3},
    {"Layer 4 (Shift+4)", C::Layer4},
    {"Layer 5 (Shift+5)", C::Layer5},
    {"Layer 6 (Shift+6)", C::Layer6},
};
inline constexpr MenuRow View[] = {
    {"Messages (Ctrl+M)", C::Messages}, {"Pattern Tables", C::PatternTables},
    {"Name Tables", C::NameTables},     {"Palette", C::Palette},
    {"In Game Text", C::InGameText},    {"Wave Output", C::WaveOutput},
};
// Custom Res (only the grip marks it), English and Other languages... knowingly
// do nothing: their commands have no handler.
inline constexpr MenuRow Settings[] = {
    {"Input", C::None},
    {"Player 1", C::Player1},
    {"Player 2", C::Player2},
    {"Modem\\Lan Game", C::ModemLan},
    {"Resolution", C::None},
    {"640X480", C::Res640x480},
    {"800X600", C::Res800x600},
    {"1024X786", C::Res1024x768},
    {"1280X960", C::Res1280x960},
    {"1280X1024", C::Res1280x1024},
    {"1600X1200", C::Res1600x1200},
    {"Custom Res", C::CustomRes},
    {"Full Screen Windows", C::FullScreenWindows},
    {"Full Screen (No GUI)", C::FullScreenNoGui},
    {"Frame Skip", C::None},
    {"Auto Frame Skip", C::AutoFrameSkip},
    {"1", C::FrameSkip1},
    {"2", C::FrameSkip2},
    {"3", C::FrameSkip3},
    {"4", C::FrameSkip4},
    {"5", C::FrameSkip5},
    {"6", C::FrameSkip6},
    {"7", C::FrameSkip7},
    {"8", C::FrameSkip8},
    {"9", C::FrameSkip9},
    {"Language", C::None},
    {"English", C::English},
    {"Other languages...", C::OtherLanguages},
    {"Timing", C::Timing},
    {"Sound", C::Sound},
    {"Enable Sound", C::EnableSound},
    {"Flip Mirroring", C::FlipMirroring},
    {"Show FPS", C::ShowFps},
};
inline constexpr MenuRow Misc[] = {
    {"Gui Options", C::GuiOptions},
    {"Game Keys", C::GameKeys},
    {"About", C::About},
    {"Information", C::Information},
};

// Whether a list holds exactly these captions, in this order, each after
// its one level digit.
constexpr bool Matches(std::string_view list, std::span<const MenuRow> rows)
{
    std::size_t row = 0;
    while (!list.empty()) {
        const std::size_t bar = list.find('|');
        if (bar == std::string_view::npos || row == rows.size())
            return false;
        std::string_view entry = list.substr(0, bar);
        if (!entry.empty())
            entry.remove_prefix(1);
        if (entry != rows[row].caption)
            return false;
        ++row;
        list.remove_prefix(bar + 1);
    }
    return row == rows.size();
}

static_assert(Matches(FileMenuItems, File));
static_assert(Matches(EmulationMenuItems, Emulation));
static_assert(Matches(ViewMenuItems, View));
static_assert(Matches(SettingsMenuItems, Settings));
static_assert(Matches(MiscMenuItems, Misc));
} // namespace menurows

// Menus in the order of the menu bar.
enum class MenuId { File, Emulation, View, Settings, Misc };
constexpr int MenuIdCount = 5;

inline constexpr std::span<const MenuRow> MenuRowsOf[MenuIdCount] = {
    menurows::File, menurows::Emulation, menurows::View, menurows::Settings, menurows::Misc};

// The command of a 1-based item number, None for numbers outside the list.
constexpr Command CommandOf(MenuId menu, int item)
{
    const std::span<const MenuRow> rows = MenuRowsOf[static_cast<int>(menu)];
    return item >= 1 && item <= int(rows.size()) ? rows[item - 1].command : Command::None;
}

struct MenuItem {
    MenuId menu;
    int item;
};

// Where a command sits in the menus, if it has a row.
constexpr std::optional<MenuItem> MenuItemOf(Command command)
{
    if (command == Command::None)
        return std::nullopt;
    for (int m = 0; m < MenuIdCount; ++m)
        for (std::size_t i = 0; i < MenuRowsOf[m].size(); ++i)
            if (MenuRowsOf[m][i].command == command)
                return MenuItem{static_cast<MenuId>(m), int(i) + 1};
    return std::nullopt;
}

namespace menurows {
// Whether every shortcut's keys stand in brackets in its command's caption.
constexpr bool CaptionsShowEveryShortcut()
{
    for (const Shortcut& s : Shortcuts) {
        const std::optional<MenuItem> at = MenuItemOf(CaptionCommand(s.command));
        if (!at || !CaptionShows(MenuRowsOf[static_cast<int>(at->menu)][at->item - 1].caption, s))
            return false;
    }
    return true;
}

// Whether every caption that promises keys has its row in the shortcut table.
constexpr bool EveryPromisedShortcutHasARow()
{
    for (const std::span<const MenuRow> rows : MenuRowsOf)
        for (const MenuRow& row : rows) {
            if (!CaptionPromisesKeys(row.caption))
                continue;
            bool found = false;
            for (const Shortcut& s : Shortcuts)
                found = found || (CaptionCommand(s.command) == row.command && CaptionShows(row.caption, s));
            if (!found)
                return false;
        }
    return true;
}

static_assert(CaptionsShowEveryShortcut(), "a shortcut's keys differ from its menu caption's");
static_assert(EveryPromisedShortcutHasARow(), "a menu caption promises keys that no shortcut row reads");
} // namespace menurows

} // namespace quilo
