/*
 * Drives a callback from a QTimer measured against Clock::Now: Start sets the first due tick, each
 * Wake runs every pass due up to now, and ScheduleNext restarts the timer with a longer delay when
 * SetWakeEvery chose one.
 */
#include "platform/PassTimer.h"

#include "platform/Clock.h"

#include <algorithm>

namespace quilo {

PassTimer::PassTimer(std::function<void()> pass) : pass_(std::move(pass))
{
    timer_.setInterval(1);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PassTimer::Wake);
}

void PassTimer::Start()
{
    if (Clock::IsVirtual())
        return;
    next_ = Clock::Now() + 1;
    timer_.start();
}

void PassTimer::Stop() { timer_.stop(); }

void PassTimer::SetWakeEvery(int ms)
{
    every_ = std::max(ms, 1);
    wakeBy_.reset();
    timer_.setInterval(1);
}

void PassTimer::WakeBy(std::uint32_t tick) { wakeBy_ = tick; }

void PassTimer::Wake()
{
    const std::uint32_t now = Clock::Now();
    // A coarse wake-up has that many more passes to make up.
    const int catchUp = MaxCatchUp + every_ - 1;
    // Signed distance on the wrapping clock: passes due up to now.
    for (int ran = 0; static_cast<std::int32_t>(now - next_) >= 0; ++ran) {
        // With every_ at 1 the cap is 4 passes; with every_ at 10 it is 13, since ten passes fall
        // due between wake-ups. Past the cap, next_ jumps to now + 1 and the rest are dropped.
        if (ran == catchUp) {
            next_ = now + 1;
            break;
        }
        ++next_;
        pass_();
        if (!timer_.isActive())
            return;
    }
    if (every_ > 1)
        ScheduleNext();
}

void PassTimer::ScheduleNext()
{
    int delay = every_;
    if (wakeBy_) {
        delay = std::clamp(static_cast<std::int32_t>(*wakeBy_ - Clock::Now()), 1, every_);
        wakeBy_.reset();
    }
    timer_.start(delay);
}

} // namespace quilo
