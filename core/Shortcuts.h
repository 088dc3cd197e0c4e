#pragma once
#include "core/Commands.h"
#include "platform/KeySnapshot.h"
#include "platform/VirtualKeys.h"

#include <cstdint>
#include <iterator>
#include <string_view>

namespace quilo {

// Who tests a shortcut's keys: the idle program's keyboard poll, the run
// loop's passes, or both.
enum class ShortcutReaders : std::uint8_t { Poll = 1, RunLoop = 2, Both = 3 };

// What must hold, besides the keys, for a shortcut to fire.
enum class ShortcutCondition : std::uint8_t {
    Always,
    // Ctrl+X in one of Quilo's text boxes cuts text; ending the program
    // would lose the window's edits.
    NotInTextBox,
    // Only once the poll has counted PauseTicks up after a pause, so the Esc
    // that paused a run cannot resume it; until then it does nothing.
    PauseCountDone,
};

// One shortcut: its command, its keys (modifier 0 when there is none) and
// who reads them. The menu captions' "(F2)"-style texts are checked against
// these rows when the program is built.
struct Shortcut {
    Command command;
    int modifier;
    int key;
    ShortcutReaders readers;
    ShortcutCondition condition = ShortcutCondition::Always;
    // Taken at most once per 500 ms, whoever asks: F2 and a click on
    // "Save State (F2)" share one debounce.
    bool debounced = false;
    // Once this has started a run, the run loop has the keyboard: the poll
    // tests no further row in that tick.
    bool endsPollWhenRunning = false;
};

namespace shortcutrows {
using C = Command;
using enum ShortcutReaders;
using enum ShortcutCondition;
constexpr bool Debounce = true;
constexpr bool NoDebounce = false;
constexpr bool EndsPollWhenRunning = true;

// Every shortcut, in the order the keyboard poll and the run loop test them:
// several can fire in one tick, so the order is behaviour. A new shortcut is
// one row here, its text in its menu caption, and its command's one handler.
// clang-format off
inline constexpr Shortcut Table[] = {
    // command              modifier    key        read by  condition       debounce
    {C::LoadRom,            VK_CONTROL, 'L',       Poll},
    {C::SaveState,          0,          VK_F2,     Both,    Always,         Debounce},
    {C::SaveSlots,          0,          VK_F3,     Poll},
    {C::LoadState,          0,          VK_F4,     Both,    Always,         Debounce},
    {C::TakeScreenshot,     0,          VK_F10,    Both,    Always,         Debounce},
    {C::SaveSprites,        0,          VK_F11,    Both,    Always,         Debounce},
    {C::SavePalette,        0,          VK_F12,    Both,    Always,         Debounce},
    {C::RomInformation,     VK_CONTROL, 'I',       Poll},
    {C::Exit,               VK_CONTROL, 'X',       Poll,    NotInTextBox},
    {C::Reset,              VK_CONTROL, 'R',       Poll},
    // Its caption, "Resume (ESC)", is the menu's Resume; the key resumes its own way.
    {C::ResumeFromKeyboard, 0,          VK_ESCAPE, Poll,    PauseCountDone, NoDebounce, EndsPollWhenRunning},
    {C::AdvanceFrame,       VK_CONTROL, 'A',       Poll},
    {C::Layer1,             VK_SHIFT,   '1',       Both,    Always,         Debounce},
    {C::Layer2,             VK_SHIFT,   '2',       Both,    Always,         Debounce},
    {C::Layer3,             VK_SHIFT,   '3',       Both,    Always,         Debounce},
    {C::Layer4,             VK_SHIFT,   '4',       Both,    Always,         Debounce},
    {C::Layer5,             VK_SHIFT,   '5',       Both,    Always,         Debounce},
    {C::Layer6,             VK_SHIFT,   '6',       Both,    Always,         Debounce},
    {C::Messages,           VK_CONTROL, 'M',       Poll},
};
// clang-format on
} // namespace shortcutrows

inline constexpr auto& Shortcuts = shortcutrows::Table;

constexpr bool ReadBy(const Shortcut& s, ShortcutReaders reader)
{
    return (static_cast<int>(s.readers) & static_cast<int>(reader)) != 0;
}

constexpr bool EachCommandHasOneShortcut()
{
    for (std::size_t i = 0; i < std::size(Shortcuts); ++i)
        for (std::size_t j = i + 1; j < std::size(Shortcuts); ++j)
            if (Shortcuts[i].command == Shortcuts[j].command)
                return false;
    return true;
}
static_assert(EachCommandHasOneShortcut());

// Whether the command keeps one debounce, from its shortcut's row.
constexpr bool Debounced(Command command)
{
    for (const Shortcut& s : Shortcuts)
        if (s.command == command)
            return s.debounced;
    return false;
}

// The command whose menu caption shows a shortcut's keys.
constexpr Command CaptionCommand(Command command)
{
    return command == Command::ResumeFromKeyboard ? Command::Resume : command;
}

// A combination reads as pressed when both keys do; the key is not queried
// while the modifier is up.
inline bool Pressed(KeySnapshot& keys, const Shortcut& s)
{
    return s.modifier ? keys.Pressed(s.modifier, s.key) : keys.Pressed(s.key);
}

// The keys as a caption writes them inside its brackets: "Ctrl+L", "F2",
// "ESC", "Shift+1". Whether text starts with them, which it then drops.
constexpr bool TakeKeyText(std::string_view& text, const Shortcut& s)
{
    std::string_view rest = text;
    const std::string_view modifier = s.modifier == VK_CONTROL ? "Ctrl+" : s.modifier == VK_SHIFT ? "Shift+" : "";
    if (!rest.starts_with(modifier))
        return false;
    rest.remove_prefix(modifier.size());
    if (s.key == VK_ESCAPE) {
        if (!rest.starts_with("ESC"))
            return false;
        rest.remove_prefix(3);
    } else if (s.key >= VK_F1 && s.key <= VK_F1 + 23) {
        const int n = s.key - VK_F1 + 1;
        if (rest.empty() || rest[0] != 'F')
            return false;
        rest.remove_prefix(1);
        if (n >= 10) {
            if (rest.empty() || rest[0] != '0' + n / 10)
                return false;
            rest.remove_prefix(1);
        }
        if (rest.empty() || rest[0] != '0' + n % 10)
            return false;
        rest.remove_prefix(1);
    } else {
        if (rest.empty() || rest[0] != s.key)
            return false;
        rest.remove_prefix(1);
    }
    text = rest;
    return true;
}

// Whether a caption shows the shortcut's keys in brackets, "(Ctrl+L)".
constexpr bool CaptionShows(std::string_view caption, const Shortcut& s)
{
    for (std::size_t at = caption.find('('); at != std::string_view::npos; at = caption.find('(', at + 1)) {
        std::string_view rest = caption.substr(at + 1);
        if (TakeKeyText(rest, s) && rest.starts_with(')'))
            return true;
    }
    return false;
}

// Whether a caption promises some shortcut: a bracketed "Ctrl+", "Shift+",
// function-key or "ESC" text ("(0)" and "(No GUI)" are not keys).
constexpr bool CaptionPromisesKeys(std::string_view caption)
{
    for (std::size_t at = caption.find('('); at != std::string_view::npos; at = caption.find('(', at + 1)) {
        const std::string_view rest = caption.substr(at + 1);
        const bool function = rest.size() > 2 && rest[0] == 'F' && rest[1] >= '1' && rest[1] <= '9';
        if (rest.starts_with("Ctrl+") || rest.starts_with("Shift+") || rest.starts_with("ESC)") || function)
            return true;
    }
    return false;
}

} // namespace quilo
