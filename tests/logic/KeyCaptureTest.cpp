/*
 * Exercises KeyCapture, which keeps one code per box for a list of PlayerKeyCount or HotKeyCount
 * boxes and marks codes in KeyTables::ReservedKeys. Load fills the boxes from a comma list, Select
 * chooses the box, and Capture takes a scan text of the form code;name. It binds the code if
 * nothing else holds it and frees the box's old code, and ListText writes the list back. Two
 * KeyCapture objects over one tables object see each other's reservations, as the rebinding test
 * relies on.
 */
#include "input/KeyCapture.h"
#include "input/KeyLists.h"

#include <gtest/gtest.h>

namespace quilo {
namespace {

// Player 1 as at first start, a second dialog's boxes beside it.
struct Capturing : ::testing::Test {
    KeyTables tables;
    KeyCapture player{tables, PlayerKeyCount};
    void SetUp() override
    {
        ReserveRunLoopKeys(tables);
        // Marks player 1's codes and the six hot-key codes as if both lists were loaded; the box's
        // own code is among them, which is why recapturing it is refused.
        for (int code : {39, 38, 37, 40, 9, 13, 17, 18, 34, 36, 46, 35, 45, 33, 88, 90, 187, 189, 190, 188, 192, 82})
            tables.ReservedKeys[static_cast<size_t>(code)] = KeyTables::Taken;
        player.Load("39,38,37,40,9,13,17,18,34,36,46,35,45,33,88,90,");
    }
    bool Taken(int code) const { return tables.ReservedKeys[static_cast<size_t>(code)] == KeyTables::Taken; }
    static QString Scan(int code) { return QString::number(code) + QStringLiteral(";"); }
};

TEST_F(Capturing, LoadFillsTheBoxesAndEmptiesCodesNoStartKeeps)
{
    EXPECT_EQ(player.Code(0), 39);
    EXPECT_EQ(player.Name(0), QStringLiteral("Right"));
    EXPECT_EQ(player.Selected(), 0);
    KeyCapture odd(tables, HotKeyCount);
    // Only 65 survives: 222 is above 221, -5 and 300 are out of range, 27 is Esc and abc is no
    // number, so each loads as 0 and leaves its name empty.
    odd.Load("222,-5,300,27,abc,65");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(odd.Code(i), 0) << i;
    EXPECT_EQ(odd.Code(5), 65);
    EXPECT_EQ(odd.Name(0), QString());
}

TEST_F(Capturing, WhatTheSelectedBoxTakes)
{
    const struct {
        int box;
        int code;
        bool taken;
        const char* why;
    } cases[] = {
        {0, 65, true, "a free key"},
        {0, 39, false, "the key already in this box"},
        {0, 38, false, "the key of another box"},
        {0, 187, false, "a hot key"},
        {0, '5', false, "a digit"},
        {0, 113, false, "F2"},
        {0, 123, false, "F12"},
        {0, 114, true, "F3 is free"},
        {0, 222, false, "the apostrophe: a restart would drop it"},
        {0, 255, false, "above 221"},
        {0, 162, false, "Left Ctrl while Ctrl is bound to B"},
        {0, 163, false, "Right Ctrl while Ctrl is bound to B"},
        {6, 162, true, "Left Ctrl into the box that holds Ctrl"},
        {0, 160, true, "Left Shift, no Shift bound"},
    };
    for (const auto& c : cases) {
        // Restoring the tables and reloading after each case keeps one case's reservation from
        // refusing the next.
        KeyTables saved = tables;
        player.Select(c.box);
        const int before = player.Code(c.box);
        EXPECT_EQ(player.Capture(Scan(c.code)), c.taken) << c.why;
        EXPECT_EQ(player.Code(c.box), c.taken ? c.code : before) << c.why;
        tables = saved;
        player.Load("39,38,37,40,9,13,17,18,34,36,46,35,45,33,88,90,");
    }
}

TEST_F(Capturing, SidedAndCommonModifiersExcludeEachOther)
{
    // Box 4 holds Tab and box 7 holds Alt (18); the common and sided codes of one modifier refuse
    // each other unless the box being changed holds the twin.
    tables.ReservedKeys[160] = KeyTables::Taken; // held by another player
    player.Select(4);
    EXPECT_FALSE(player.Capture(Scan(16))) << "Shift while Left Shift is bound";
    EXPECT_FALSE(player.Capture(Scan(161))) << "Right Shift while its twin is bound";
    EXPECT_FALSE(player.Capture(Scan(164))) << "Left Alt while Alt is bound to A";
    player.Select(7);
    EXPECT_TRUE(player.Capture(Scan(164))) << "Left Alt into the box that holds Alt";
    EXPECT_FALSE(Taken(18));
}

TEST_F(Capturing, RebindingFreesTheOldKeyAtOnceAndEscEmpties)
{
    KeyCapture hotKeys(tables, HotKeyCount);
    hotKeys.Load("187,189,190,188,192,82,");
    player.Select(1);
    ASSERT_TRUE(player.Capture(Scan('W')));
    EXPECT_FALSE(Taken(38));
    EXPECT_TRUE(Taken('W'));
    hotKeys.Select(5);
    // Box 5 of the hot keys held 82; taking 38 there frees 82, so both dialogs' changes land in
    // the one table.
    EXPECT_TRUE(hotKeys.Capture(Scan(38))) << "the freed Up goes to the other dialog";
    EXPECT_FALSE(Taken(82));

    player.Select(2);
    // Capturing Esc returns true but empties the box rather than binding 27.
    EXPECT_TRUE(player.Capture(QStringLiteral("27;ESC")));
    EXPECT_EQ(player.Code(2), 0);
    EXPECT_EQ(player.Name(2), QString());
    EXPECT_FALSE(Taken(37)) << "Esc frees the old key";
    EXPECT_FALSE(Taken(27)) << "Esc is never bound";
    EXPECT_FALSE(player.Capture(QString())) << "no key pressed";
    EXPECT_EQ(player.ListText(), "39,87,0,40,9,13,17,18,34,36,46,35,45,33,88,90,");
}

TEST_F(Capturing, AKeyWithoutANameIsTakenAndShowsEmpty)
{
    player.Select(3);
    EXPECT_TRUE(player.Capture(QStringLiteral("100;")));
    EXPECT_EQ(player.Code(3), 100);
    EXPECT_EQ(player.Name(3), QString());
}

} // namespace
} // namespace quilo
