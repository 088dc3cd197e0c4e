#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace quilo {
namespace {

class KeyStateTest : public ::testing::Test {
protected:
    void SetUp() override { KeyState::Instance().Reset(); }
    void TearDown() override { KeyState::Instance().Reset(); }
    KeyState& keys = KeyState::Instance();
};

TEST_F(KeyStateTest, QueryReportsPressOnceAndDownWhileHeld)
{
    keys.Press('A');
    EXPECT_EQ(GetAsyncKeyState('A'), 0x8001);
    EXPECT_EQ(GetAsyncKeyState('A'), 0x8000);
    keys.Press('A'); // still held: no new press
    EXPECT_EQ(GetAsyncKeyState('A'), 0x8000);
    keys.Release('A');
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    EXPECT_EQ(GetAsyncKeyState('B'), 0);
}

TEST_F(KeyStateTest, PressAndReleaseBetweenQueriesReportsThePressOnce)
{
    keys.Press(VK_F2);
    keys.Release(VK_F2);
    EXPECT_EQ(GetAsyncKeyState(VK_F2), 0x0001);
    EXPECT_EQ(GetAsyncKeyState(VK_F2), 0);
}

TEST_F(KeyStateTest, PressedMarkIsKeptPerKey)
{
    keys.Press('A');
    keys.Press('B');
    EXPECT_EQ(GetAsyncKeyState('A'), 0x8001);
    EXPECT_EQ(GetAsyncKeyState('B'), 0x8001);
}

TEST_F(KeyStateTest, DiscardingPressesClearsEveryPressedMarkAndKeepsHeldKeysDown)
{
    for (int vk : {VK_LBUTTON, int{'Z'}, VK_F12, 255}) {
        keys.Press(vk);
        keys.Release(vk);
    }
    keys.Press(VK_SPACE);
    DiscardKeyPresses();
    for (int vk = 1; vk <= 255; ++vk)
        EXPECT_EQ(GetAsyncKeyState(vk), vk == VK_SPACE ? 0x8000 : 0) << vk;
}

TEST_F(KeyStateTest, ReleaseAllLetsEveryKeyGoButKeepsUnqueriedPresses)
{
    keys.Press(VK_LSHIFT);
    keys.Press(VK_SHIFT);
    keys.Press(VK_LBUTTON);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0x8001);
    keys.ReleaseAll();
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0x0001);
    EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT), 0x0001);
    keys.Press(VK_LBUTTON); // a key goes down again after it
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0x8001);
}

TEST_F(KeyStateTest, CodesOutsideTheRangeGiveZeroAndChangeNothing)
{
    for (int vk : {0, -1, 256, 1000}) {
        keys.Press(vk);
        EXPECT_EQ(GetAsyncKeyState(vk), 0) << vk;
    }
    keys.Press(255);
    EXPECT_EQ(GetAsyncKeyState(255), 0x8001);
}

// The common Shift, Ctrl and Alt codes stay down while either side is held,
// whatever order the two codes of one key are released in.
TEST_F(KeyStateTest, CommonModifierCodeFollowsBothSides)
{
    struct Case {
        int common, left, right;
    };
    for (const Case& c : {Case{VK_SHIFT, VK_LSHIFT, VK_RSHIFT}, Case{VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
                          Case{VK_MENU, VK_LMENU, VK_RMENU}}) {
        keys.Reset();
        keys.Press(c.common);
        keys.Press(c.left);
        keys.Press(c.common);
        keys.Press(c.right);
        keys.Release(c.common);
        keys.Release(c.left);
        EXPECT_EQ(GetAsyncKeyState(c.common) & 0x8000, 0x8000) << c.common;
        EXPECT_EQ(GetAsyncKeyState(c.left) & 0x8000, 0) << c.common;
        keys.Release(c.right);
        keys.Release(c.common);
        EXPECT_EQ(GetAsyncKeyState(c.common) & 0x8000, 0) << c.common;
        EXPECT_EQ(GetAsyncKeyState(c.right) & 0x8000, 0) << c.common;

        keys.Press(c.common);
        keys.Press(c.left);
        keys.Release(c.common);
        keys.Release(c.left);
        EXPECT_EQ(GetAsyncKeyState(c.common) & 0x8000, 0) << c.common;
    }
}

// A physical key lets go of the codes its press stood for; a code stays down
// while another held key stands for it; a release no press claims still ends
// its codes, so nothing is left down for good.
TEST_F(KeyStateTest, PhysicalKeyReleasesWhatItsPressStoodFor)
{
    constexpr std::uint64_t spare = 250, three = 12, enter = 36, keypadEnter = 104;
    keys.PressKey(spare, {'3'});
    keys.ReleaseKey(spare, {});
    EXPECT_EQ(GetAsyncKeyState('3'), 0x0001);

    keys.PressKey(enter, {VK_RETURN});
    keys.PressKey(keypadEnter, {VK_RETURN});
    keys.ReleaseKey(enter, {VK_RETURN});
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0x8001);
    keys.ReleaseKey(keypadEnter, {VK_RETURN});
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0);

    // A release no press claims (the key went down before the focus came)
    // lets its code go even though a held key claims it too.
    keys.PressKey(spare, {'3'});
    keys.ReleaseKey(three, {'3'});
    EXPECT_EQ(GetAsyncKeyState('3'), 0x0001);
    keys.ReleaseKey(spare, {'4'});
    EXPECT_EQ(GetAsyncKeyState('3'), 0);

    // A press of a key already held means its release was lost.
    keys.PressKey(spare, {'3'});
    GetAsyncKeyState('3');
    keys.PressKey(spare, {'4'});
    EXPECT_EQ(GetAsyncKeyState('3'), 0);
    EXPECT_EQ(GetAsyncKeyState('4'), 0x8001);
    keys.ReleaseAll();
    keys.ReleaseKey(spare, {});
    EXPECT_EQ(GetAsyncKeyState('4'), 0);
}

} // namespace
} // namespace quilo
