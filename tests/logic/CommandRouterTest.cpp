/*
 * Tests the command router's binding rules and how shortcut text in menu captions is matched.
 * Binding one command twice ends the process, and ReplaceForTest swaps out a bound handler.
 * CaptionShows checks that a caption's parenthesised text names exactly a given shortcut, and
 * CaptionPromisesKeys checks whether a caption names a key at all.
 */
#include "core/CommandRouter.h"
#include "core/Shortcuts.h"

#include <gtest/gtest.h>

using namespace quilo;

TEST(CommandRouterDeathTest, BindingACommandTwiceEndsTheProgram)
{
    CommandRouter router;
    router.On(Command::Exit, [] {});
    // The death test runs the second bind in a child process, whose output must contain "bound
    // twice".
    EXPECT_DEATH(router.On(Command::Exit, [] {}), "bound twice");
}

TEST(CommandRouter, ATestCanReplaceABoundHandler)
{
    CommandRouter router;
    int first = 0, second = 0;
    router.On(Command::Reset, [&] { ++first; });
    router.ReplaceForTest(Command::Reset, [&] { ++second; });
    router.Run(Command::Reset);
    // Only the replacement runs; the first handler is never called.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Shortcuts, CaptionTextsAreMatchedExactly)
{
    const Shortcut ctrlL{Command::LoadRom, VK_CONTROL, 'L', ShortcutReaders::Poll};
    const Shortcut f1{Command::SaveState, 0, VK_F1, ShortcutReaders::Both};
    const Shortcut f12{Command::SavePalette, 0, VK_F12, ShortcutReaders::Both};
    EXPECT_TRUE(CaptionShows("Load Rom (Ctrl+L)", ctrlL));
    // The match is exact: an extra character, another modifier or missing parentheses each fail.
    EXPECT_FALSE(CaptionShows("Load Rom (Ctrl+LX)", ctrlL));
    EXPECT_FALSE(CaptionShows("Load Rom (Shift+L)", ctrlL));
    EXPECT_FALSE(CaptionShows("Load Rom Ctrl+L", ctrlL));
    EXPECT_TRUE(CaptionShows("Save Pallette (F12)", f12));
    EXPECT_FALSE(CaptionShows("Save (F12)", f1));
    EXPECT_FALSE(CaptionShows("Save (F1)", f12));
    EXPECT_TRUE(CaptionPromisesKeys("Save Slots (F3) (0)"));
    EXPECT_FALSE(CaptionPromisesKeys("Full Screen (No GUI)"));
    // "(1)" names no key, while "(F3)" does, even with more text after it.
    EXPECT_FALSE(CaptionPromisesKeys("Save Slot (1)"));
}
