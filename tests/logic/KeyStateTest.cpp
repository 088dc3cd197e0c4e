#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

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

TEST_F(KeyStateTest, StartUpFlushClearsEveryPressedMark)
{
    for (int vk : {VK_LBUTTON, int{'Z'}, VK_F12, 255}) {
        keys.Press(vk);
        keys.Release(vk);
    }
    keys.Press(VK_SPACE);
    for (int vk = 1; vk <= 255; ++vk)
        GetAsyncKeyState(vk);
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

} // namespace
} // namespace quilo
