#include "platform/TimerHub.h"

#include "platform/Clock.h"
#include "platform/Timer.h"

#include <algorithm>

namespace quilo {
namespace {
// Signed distance on the wrapping 32-bit clock.
std::int32_t Ahead(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b); }
} // namespace

TimerHub& TimerHub::Instance()
{
    static TimerHub hub;
    return hub;
}

TimerHub::TimerHub()
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, [this] { RunDue(); });
}

void TimerHub::Register(Timer* timer) { timers_.push_back(timer); }

void TimerHub::Unregister(Timer* timer)
{
    std::erase(timers_, timer);
    Rearm();
}

bool TimerHub::IsRegistered(std::uint64_t id) const
{
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer* t) { return t->id_ == id; });
}

Timer* TimerHub::NextDue(std::uint32_t limit) const
{
    Timer* best = nullptr;
    for (Timer* t : timers_) {
        if (!t->enabled_ || t->dormant_ || t->running_ || Ahead(t->due_, limit) > 0)
            continue;
        if (!best || Ahead(t->due_, best->due_) < 0)
            best = t;
    }
    return best;
}

void TimerHub::Fire(Timer* timer)
{
    // The handler may switch timers, nest event processing or even destroy
    // this timer, so work on copies and look the timer up again afterwards.
    const std::uint64_t id = timer->id_;
    auto handler = timer->onTick_;
    timer->Arm();
    timer->running_ = true;
    if (handler)
        handler();
    if (IsRegistered(id))
        timer->running_ = false;
}

void TimerHub::RunDue()
{
    const std::uint32_t now = Clock::Now();
    // Each timer fires at most once per call: a timer re-armed for "now"
    // waits for the next wake-up instead of starving the event loop.
    std::vector<std::uint64_t> fired;
    while (Timer* t = NextDue(now)) {
        if (std::find(fired.begin(), fired.end(), t->id_) != fired.end())
            break;
        fired.push_back(t->id_);
        Fire(t);
    }
    Rearm();
}

void TimerHub::AdvanceBy(std::uint32_t ms)
{
    const std::uint32_t target = Clock::Now() + ms;
    while (Timer* t = NextDue(target)) {
        if (Ahead(t->due_, Clock::Now()) > 0)
            Clock::SetVirtualNow(t->due_);
        Fire(t);
    }
    Clock::SetVirtualNow(target);
}

void TimerHub::Rearm()
{
    if (Clock::IsVirtual()) {
        wake_.stop();
        return;
    }
    const Timer* first = nullptr;
    for (const Timer* t : timers_)
        if (t->enabled_ && !t->dormant_ && !t->running_ && (!first || Ahead(t->due_, first->due_) < 0))
            first = t;
    if (!first) {
        wake_.stop();
        return;
    }
    wake_.start(std::max<std::int32_t>(0, Ahead(first->due_, Clock::Now())));
}

} // namespace quilo
