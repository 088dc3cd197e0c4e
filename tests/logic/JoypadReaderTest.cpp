/*
 * Checks JoypadReader::Read, which turns the keys a callback reports as held into one button byte
 * per player, one bit per button, by looking up each player's slot codes in KeyTables. A slot
 * whose code is 0 never matches. A held turbo slot alternates pressed and released in phases 50
 * units of the time argument long, counted from the read that first sees it held.
 */
#include "run/JoypadReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

namespace quilo {
namespace {

// Fake keyboard: the callback captures this, so it sees later changes to down and must not outlive
// the Keys object.
struct Keys {
    std::set<int> down;
    std::function<bool(int)> Reader() const
    {
        return [this](int vk) { return down.count(vk) > 0; };
    }
};

TEST(JoypadReader, SinglePressAndTurboKeysOfBothPlayers)
{
    KeyTables tables;
    const int codes[PlayerCount][PlayerKeyCount] = {
        {'D', 'W', 'A', 'S', 'Q', 'E', 'J', 'K', '1', '2', '3', '4', '5', '6', '7', '8'},
        {0, 'I', 0, 0, 0, 0, 0, 'L', 0, 0, 0, 0, 0, 0, 0, 'P'},
    };
    for (int p = 0; p < PlayerCount; ++p)
        for (int b = 0; b < PlayerKeyCount; ++b)
            tables.PlayerKeys[p][b].code = static_cast<std::uint8_t>(codes[p][b]);

    struct Case {
        std::set<int> down;
        std::uint8_t pad1, pad2;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{'D'}, 1 << Right, 0},
        {{'K', 'J', 'E', 'Q'}, 1 << A | 1 << B | 1 << Start | 1 << Select, 0},
        {{'W', 'I'}, 1 << Up, 1 << Up},
        {{'L'}, 0, 1 << A},
        {{0}, 0, 0}, // a button without a key never reads as pressed
    };
    for (const Case& c : cases) {
        JoypadReader reader;
        Keys keys{c.down};
        const auto pads = reader.Read(tables, keys.Reader(), 1000);
        EXPECT_EQ(pads[0], c.pad1) << "first key " << (c.down.empty() ? 0 : *c.down.begin());
        EXPECT_EQ(pads[1], c.pad2);
    }

    // A held turbo key: pressed for a phase, released for the next, from the
    // moment it is first seen; its single-press key held too keeps it pressed.
    JoypadReader reader;
    Keys keys{{'8', 'P'}};
    // First seen at 500: 500 to 549 pressed, 550 to 599 released, 600 to 649 pressed, 650
    // released, 700 pressed again.
    const std::pair<std::uint32_t, bool> phases[] = {{500, true}, {549, true},  {550, false}, {599, false},
                                                     {600, true}, {650, false}, {700, true}};
    for (const auto& [at, pressed] : phases) {
        const auto pads = reader.Read(tables, keys.Reader(), at);
        EXPECT_EQ(pads[0] == 1 << A, pressed) << at;
        EXPECT_EQ(pads[1] == 1 << A, pressed) << at;
    }
    keys.down = {'8', 'K'};
    EXPECT_EQ(reader.Read(tables, keys.Reader(), 560)[0], 1 << A);
    keys.down = {};
    // A read with the turbo key up ends its run, so at 575, inside what would be a released phase,
    // it starts pressed again.
    reader.Read(tables, keys.Reader(), 570);
    keys.down = {'8'};
    EXPECT_EQ(reader.Read(tables, keys.Reader(), 575)[0], 1 << A) << "pressed again at once after a release";
}

} // namespace
} // namespace quilo
