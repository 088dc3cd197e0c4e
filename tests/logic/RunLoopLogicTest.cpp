/*
 * Checks two pieces of run-loop logic against tables of hand-worked cases. The first is
 * HotKeyDue's elapsed-time test on a 32-bit tick count that wraps around. The second is
 * SaveBarModel: the bar's slide in and out one step at a time, and where its cells, labels and
 * selector fall across a 592-pixel bar.
 */
#include "run/RunLoop.h"
#include "run/SaveBarModel.h"

#include <gtest/gtest.h>

namespace quilo {
namespace {

// A key is due only when now minus last, taken in unsigned 32-bit arithmetic, is strictly more
// than the gap. So 1010 − 1000 = 10 is not due, but 11 is. Across the wrap, 5 − 0xFFFFFFF0 gives
// 21, which is more than 10.
TEST(HotKeyDue, MoreThanTheGapOnTheWrappingTickCount)
{
    const struct {
        std::uint32_t now, last, gap;
        bool due;
    } cases[] = {
        {1010, 1000, 10, false},     {1011, 1000, 10, true},   {1100, 1000, 100, false}, {1101, 1000, 100, true},
        {6000, 1000, 5000, false},   {6001, 1000, 5000, true}, {1000, 0, 10, true}, // never accepted before
        {5, 0xFFFFFFF0u, 10, true},                                                 // 21 ms across the wrap
        {4, 0xFFFFFFFAu, 10, false},                                                // 10 ms across the wrap
    };
    for (const auto& c : cases)
        EXPECT_EQ(HotKeyDue(c.now, c.last, c.gap), c.due) << c.now << " - " << c.last << " > " << c.gap;
}

// Stepping from tick 1 through 24 raises the top one pixel per step. From 25 through 3599 it holds
// still. From 3600 through 3624 it lowers one pixel per step. The step at 3625 hides the bar and
// sets its ticks back to 0.
TEST(SaveBarModel, OneStepOfTheSlide)
{
    const struct {
        int ticks, ticksAfter, dy;
        bool visibleAfter;
    } cases[] = {
        {1, 2, -1, true},      {24, 25, -1, true},    {25, 26, 0, true},   {3599, 3600, 0, true},
        {3600, 3601, 1, true}, {3624, 3625, 1, true}, {3625, 0, 0, false},
    };
    for (const auto& c : cases) {
        SaveBarModel bar;
        bar.PlaceAlongBottom({593, 454});
        bar.SlideIn(4, 454);
        // SlideIn leaves Ticks() at 1, which the ticks = 1 case proves with zero steps, so c.ticks
        // − 1 steps reach the tick under test.
        for (int t = 1; t < c.ticks; ++t)
            bar.Step();
        ASSERT_EQ(bar.Ticks(), c.ticks);
        const int top = bar.Geometry().top();
        bar.Step();
        EXPECT_EQ(bar.Ticks(), c.ticksAfter) << c.ticks;
        EXPECT_EQ(bar.Geometry().top() - top, c.dy) << c.ticks;
        EXPECT_EQ(bar.Visible(), c.visibleAfter) << c.ticks;
    }
    // A bar that was never slid in stays at zero ticks and hidden when stepped.
    SaveBarModel resting;
    resting.Step();
    EXPECT_EQ(resting.Ticks(), 0);
    EXPECT_FALSE(resting.Visible());
}

TEST(SaveBarModel, CellsFollowTheWidthAndTheSelectorItsCell)
{
    SaveBarModel bar;
    EXPECT_EQ(bar.Geometry(), QRect(0, 0, 240, 26));
    // The bar's top is 454 − 26 = 428 and its width is 593 − 1 = 592.
    bar.PlaceAlongBottom({593, 454});
    EXPECT_EQ(bar.Geometry(), QRect(0, 428, 592, 26)) << "along the bottom, one pixel narrower";
    // Worked by hand for 592 pixels (8880 twips): a cell is 59.2 pixels, a
    // label stands 24.667 (8880 / 360) right of its cell's left edge.
    EXPECT_DOUBLE_EQ(bar.CellWidth(), 59.2);
    // SeparatorX(i) is (i + 1) × 59.2, so separator 9 lands on the right edge at 592.
    EXPECT_DOUBLE_EQ(bar.SeparatorX(0), 59.2);
    EXPECT_DOUBLE_EQ(bar.SeparatorX(9), 592);
    EXPECT_NEAR(bar.LabelLeft(0), 24.667, 0.001);
    // LabelLeft(i) is i × 59.2 + 24.667: 2 gives 118.4 + 24.667 = 143.067, and 9 gives 532.8 +
    // 24.667 = 557.467.
    EXPECT_NEAR(bar.LabelLeft(2), 143.067, 0.001);
    EXPECT_NEAR(bar.LabelLeft(9), 557.467, 0.001);
    // The selector is one pixel wider than a cell: 59.2 + 1.
    EXPECT_DOUBLE_EQ(bar.SelectorWidth(), 60.2);
    EXPECT_DOUBLE_EQ(bar.SelectorLeft(), 1) << "cell 0 starts inside the border";
    const struct {
        int number;
        double left;
    } selected[] = {{1, 59.2}, {7, 414.4}, {9, 532.8}};
    // For numbers 1 to 9 the selector sits at number × 59.2, for example 7 × 59.2 = 414.4. Only
    // cell 0 is shifted to 1.
    for (const auto& c : selected) {
        bar.SetSelectedNumber(c.number);
        EXPECT_NEAR(bar.SelectorLeft(), c.left, 1e-9) << c.number;
    }
}

} // namespace
} // namespace quilo
