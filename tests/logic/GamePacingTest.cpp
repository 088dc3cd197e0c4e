#include "run/GamePacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quilo {
namespace {

using Action = FramePacer::Action;

// What passes one millisecond apart do from 0 to lastMs: the times at which
// a frame ran, and those at which it was drawn.
struct Passes {
    std::vector<std::uint32_t> ran, drawn;
};
Passes PassEveryMs(FramePacer& pacer, std::uint32_t from, std::uint32_t to, int frameSkip, bool speedUp = false)
{
    Passes run;
    for (std::uint32_t t = from; t <= to; ++t) {
        const Action a = pacer.Pass(t, frameSkip, speedUp);
        if (a != Action::Wait)
            run.ran.push_back(t);
        if (a == Action::RunAndDraw)
            run.drawn.push_back(t);
    }
    return run;
}

TEST(FramePacer, FramesFallDueAtTheEnginesRateFromTheStart)
{
    // Start at a tick count about to wrap: due times hold across it.
    for (const std::uint32_t start : {0u, 0xFFFFFF00u}) {
        FramePacer pacer;
        pacer.Start(60, start);
        const Passes run = PassEveryMs(pacer, start, start + 100, 0);
        std::vector<std::uint32_t> expected;
        for (int n = 0; n * 1000.0 / 60 <= 100; ++n)
            expected.push_back(start + static_cast<std::uint32_t>(std::ceil(n * 1000.0 / 60)));
        EXPECT_EQ(run.ran, expected) << "each frame at the first pass at or after its due time";
        EXPECT_EQ(run.drawn, run.ran) << "on time, every frame is drawn";
    }
    // A rate that is not a whole number of milliseconds does not drift.
    FramePacer pacer;
    pacer.Start(60.0988, 0);
    EXPECT_EQ(PassEveryMs(pacer, 0, 59999, 0).ran.size(), 3606u);
}

// The run loop wakes at this tick: a frame waits no longer than the wake-up.
TEST(FramePacer, NextDueIsTheTickOfTheNextFrameAcrossTheWrap)
{
    for (const std::uint32_t start : {0u, 0xFFFFFFF0u}) {
        FramePacer pacer;
        pacer.Start(60, start);
        EXPECT_EQ(pacer.NextDue(), start);
        EXPECT_NE(pacer.Pass(start, 0, false), FramePacer::Action::Wait);
        EXPECT_EQ(pacer.NextDue(), start + 17); // 16.67 ms
        EXPECT_EQ(pacer.Pass(start + 16, 0, false), FramePacer::Action::Wait);
        EXPECT_NE(pacer.Pass(start + 17, 0, false), FramePacer::Action::Wait);
        EXPECT_EQ(pacer.NextDue(), start + 34); // 33.33 ms
    }
}

TEST(FramePacer, FrameSkipDrawsOneFrameInNPlusOne)
{
    for (const int skip : {1, 2, 9}) {
        FramePacer pacer;
        pacer.Start(60, 0);
        const Passes run = PassEveryMs(pacer, 0, 2000, skip);
        for (size_t i = 0; i < run.ran.size(); ++i) {
            const bool drawn = std::count(run.drawn.begin(), run.drawn.end(), run.ran[i]) > 0;
            EXPECT_EQ(drawn, i % (skip + 1) == 0) << "skip " << skip << ", frame " << i;
        }
        EXPECT_EQ(run.ran.size(), 121u) << "skipping draws does not change the pace";
    }
}

TEST(FramePacer, AutoSkipsOnlyLateFramesAndNeverAllOfThem)
{
    FramePacer pacer;
    pacer.Start(60, 0);
    EXPECT_EQ(pacer.Pass(0, 0, false), Action::RunAndDraw);
    // The process slept 40 ms: the frames due at 16.7 and 33.3 run one a pass;
    // the first of them is late (the next is due already), the second is not.
    EXPECT_EQ(pacer.Pass(40, 0, false), Action::Run);
    EXPECT_EQ(pacer.Pass(41, 0, false), Action::RunAndDraw);
    EXPECT_EQ(pacer.Pass(42, 0, false), Action::Wait);

    // Always behind: one frame in AutoSkipMaxRun is still drawn.
    FramePacer behind;
    behind.Start(60, 0);
    std::vector<Action> actions;
    for (int i = 0; i < 10; ++i)
        actions.push_back(behind.Pass(static_cast<std::uint32_t>(i * 30), 0, false));
    int run = 0, longest = 0;
    for (const Action a : actions) {
        run = a == Action::Run ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_EQ(longest, FramePacer::AutoSkipMaxRun - 1);
}

TEST(FramePacer, LongStallIsNotMadeUp)
{
    FramePacer pacer;
    pacer.Start(60, 0);
    pacer.Pass(0, 0, false);
    EXPECT_NE(pacer.Pass(5000, 0, false), Action::Wait);
    EXPECT_EQ(pacer.Pass(5001, 0, false), Action::Wait) << "no burst of the frames the stall missed";
    EXPECT_NE(pacer.Pass(5017, 0, false), Action::Wait);
}

TEST(FramePacer, SpeedUpRunsEveryPassDrawsOneInTenThenPacesFromTheRelease)
{
    FramePacer pacer;
    pacer.Start(60, 0);
    const Passes fast = PassEveryMs(pacer, 0, 99, 3, true);
    EXPECT_EQ(fast.ran.size(), 100u);
    EXPECT_EQ(fast.drawn, (std::vector<std::uint32_t>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    const Passes after = PassEveryMs(pacer, 100, 140, 0);
    EXPECT_EQ(after.ran, (std::vector<std::uint32_t>{116, 133})) << "the next frame a period after the last fast one";
}

TEST(FramePacer, SpeedBendsThePaceAndAHeldFrameFallsDueAgain)
{
    // Slowed by 2%: about 2% fewer frames a minute, and no gap between two
    // frames longer than the slowed period (no jump where the speed changed).
    FramePacer pacer;
    pacer.Start(60, 0);
    PassEveryMs(pacer, 0, 999, 0);
    pacer.SetSpeed(0.98);
    const Passes slowed = PassEveryMs(pacer, 1000, 60999, 0);
    EXPECT_NEAR(static_cast<double>(slowed.ran.size()), 60 * 60 * 0.98, 2);
    std::uint32_t longest = 0;
    for (std::size_t i = 1; i < slowed.ran.size(); ++i)
        longest = std::max(longest, slowed.ran[i] - slowed.ran[i - 1]);
    EXPECT_LE(longest, static_cast<std::uint32_t>(std::ceil(1000 / (60 * 0.98))));

    // A held frame runs again a few milliseconds later, not a period later.
    FramePacer held;
    held.Start(60, 0);
    ASSERT_NE(held.Pass(0, 0, false), Action::Wait);
    held.Hold(0, 4);
    EXPECT_EQ(held.Pass(3, 0, false), Action::Wait);
    EXPECT_NE(held.Pass(4, 0, false), Action::Wait);
    EXPECT_EQ(held.Pass(20, 0, false), Action::Wait);
    EXPECT_NE(held.Pass(21, 0, false), Action::Wait);
}

} // namespace
} // namespace quilo
