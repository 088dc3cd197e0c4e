/*
 * Exercises Timer against a virtual clock that the fixture starts at 1000 ms. Each Advance moves
 * the clock forward through TimerHub, which runs the handlers of timers that fall due. The tests
 * fix tick counts for several intervals and the restart on switching a timer off and on. They also
 * cover the order and clock reading of ticks from two timers, handlers that disable or delete
 * their own timer or run a nested loop, the 32-bit wrap, and the dormant state that keeps a timer
 * enabled but silent while its beat is kept.
 */
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "platform/TimerHub.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quilo;

namespace {
struct VirtualTime : ::testing::Test {
    void SetUp() override { Clock::UseVirtual(1000); }
    // Puts the real clock back so that later tests do not inherit the virtual one.
    void TearDown() override { Clock::UseReal(); }
    void Advance(std::uint32_t ms) { TimerHub::Instance().AdvanceBy(ms); }
};
} // namespace

TEST_F(VirtualTime, TicksAtItsIntervalButNeverFasterThanTheSystemTimer)
{
    struct Case {
        int interval;
        int ticksIn200;
    };
    // The clock is not reset between cases, but each timer counts from its own SetEnabled and is
    // destroyed at the end of its iteration. Intervals 1 and 16 both expect 12 ticks: 200 / 16 =
    // 12.5, so an interval of 1 runs no faster than 16 here.
    for (Case c : {Case{100, 2}, Case{200, 1}, Case{1, 12}, Case{16, 12}, Case{3000, 0}}) {
        int ticks = 0;
        Timer t(c.interval, [&] { ++ticks; });
        t.SetEnabled(true);
        Advance(200);
        EXPECT_EQ(ticks, c.ticksIn200) << "interval " << c.interval;
    }
}

TEST_F(VirtualTime, SwitchingOffAndOnRestartsTheInterval)
{
    int ticks = 0;
    Timer away(3000, [&] { ++ticks; });
    away.SetEnabled(true);
    // Traced from 1000: the timer is due at 4000, then re-enabled at 3000, so it is due at 6000.
    // At 5999 nothing has run, at 6000 the first tick runs, and the next is at 9000.
    Advance(2000);
    away.SetEnabled(false);
    away.SetEnabled(true); // a new message restarts the three seconds
    Advance(2999);
    EXPECT_EQ(ticks, 0);
    Advance(1);
    EXPECT_EQ(ticks, 1);
    // Enabling an enabled timer changes nothing.
    away.SetEnabled(true);
    Advance(3000);
    EXPECT_EQ(ticks, 2);
}

TEST_F(VirtualTime, TicksRunInTimeOrderAndReadTheClockAtTheirDueTime)
{
    std::vector<std::pair<char, std::uint32_t>> seen;
    Timer a(100, [&] { seen.push_back({'a', GetTickCount()}); });
    Timer b(30, [&] { seen.push_back({'b', GetTickCount()}); });
    a.SetEnabled(true);
    b.SetEnabled(true);
    // b falls due at 1030, 1060 and 1090 before a at 1100, and each handler reads the clock at its
    // own due time, not at the end of the Advance. b's next beat, 1120, lies beyond it.
    Advance(100);
    const std::vector<std::pair<char, std::uint32_t>> expected{{'b', 1030}, {'b', 1060}, {'b', 1090}, {'a', 1100}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(GetTickCount(), 1100u);
}

TEST_F(VirtualTime, AHandlerMaySwitchItselfOffOrDestroyItsTimer)
{
    int once = 0;
    Timer startUp(100);
    startUp.SetHandler([&] {
        ++once;
        startUp.SetEnabled(false);
    });
    startUp.SetEnabled(true);

    auto* doomed = new Timer(50);
    int doomedTicks = 0;
    doomed->SetHandler([&] {
        ++doomedTicks;
        // The test expects the hub to survive the timer being deleted inside its own handler, with
        // no further tick; doomed is captured by reference and read when the handler runs.
        delete doomed;
    });
    doomed->SetEnabled(true);

    Advance(1000);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(doomedTicks, 1);
}

TEST_F(VirtualTime, AHandlerIsNotReenteredWhileItRuns)
{
    int depth = 0, maxDepth = 0, ticks = 0;
    Timer t(20);
    t.SetHandler([&] {
        ++ticks;
        maxDepth = std::max(maxDepth, ++depth);
        if (ticks == 1)
            Advance(100); // a nested event loop inside the tick
        --depth;
    });
    t.SetEnabled(true);
    Advance(20);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(VirtualTime, TickCountWrapsLikeA32BitCounter)
{
    // Restarts the clock 16 ms below the 32-bit limit, so both due times wrap, to 84 and 184. The
    // expected reading, 0xFFFFFFF0u + 250u, is computed in unsigned 32-bit arithmetic and wraps to
    // 234.
    Clock::UseVirtual(0xFFFFFFF0u);
    int ticks = 0;
    Timer t(100, [&] { ++ticks; });
    t.SetEnabled(true);
    Advance(250);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u + 250u);
}

TEST_F(VirtualTime, ADormantTimerSkipsItsBeatsAndWakesOnTheSameBeat)
{
    std::vector<std::uint32_t> ticks;
    Timer poll(100, [&] { ticks.push_back(GetTickCount()); });
    poll.SetEnabled(true);
    Advance(100);
    poll.Sleep();
    EXPECT_TRUE(poll.Enabled()) << "asleep, not switched off";
    Advance(450);
    EXPECT_EQ(ticks, std::vector<std::uint32_t>{1100}) << "no tick while dormant";
    poll.Wake(); // at 1550: the beat is 1100 + k * 100
    Advance(49);
    EXPECT_EQ(ticks.size(), 1u);
    Advance(1);
    EXPECT_EQ(ticks.back(), 1600u);
    Advance(100);
    EXPECT_EQ(ticks.back(), 1700u);

    // Woken exactly on a beat, that beat counts as passed (awake, it would
    // have ticked before the wake); switching it off and on wakes it too.
    poll.Sleep();
    Advance(100);
    // Asleep from 1700 and woken at 1800: the 1800 beat counts as passed, so the next tick is
    // 1900.
    poll.Wake();
    Advance(99);
    EXPECT_EQ(ticks.back(), 1700u);
    Advance(1);
    EXPECT_EQ(ticks.back(), 1900u);
    poll.Sleep();
    poll.SetEnabled(false);
    // At 1900 the off/on pair clears Dormant and restarts the interval, so the next tick is 1900 +
    // 100 = 2000.
    poll.SetEnabled(true);
    EXPECT_FALSE(poll.Dormant());
    Advance(100);
    EXPECT_EQ(ticks.back(), 2000u);
}
