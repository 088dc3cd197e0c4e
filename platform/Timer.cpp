#include "platform/Timer.h"

#include "platform/Clock.h"
#include "platform/TimerHub.h"

#include <algorithm>

namespace quilo {
namespace {
std::uint64_t nextId = 1;
}

Timer::Timer(int intervalMs, std::function<void()> onTick)
    : interval_(intervalMs), id_(nextId++), onTick_(std::move(onTick))
{
    TimerHub::Instance().Register(this);
}

Timer::~Timer() { TimerHub::Instance().Unregister(this); }

void Timer::SetEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    dormant_ = false;
    if (on)
        Arm();
    TimerHub::Instance().Rearm();
}

void Timer::SetInterval(int ms)
{
    interval_ = ms;
    if (enabled_) {
        Arm();
        TimerHub::Instance().Rearm();
    }
}

void Timer::Sleep()
{
    if (!enabled_ || dormant_)
        return;
    dormant_ = true;
    TimerHub::Instance().Rearm();
}

void Timer::Wake()
{
    if (!dormant_)
        return;
    dormant_ = false;
    // The beats slept through, up to and with one falling now (it would have
    // run before whatever wakes the timer), are skipped as ticks that
    // changed nothing.
    const std::uint32_t now = Clock::Now();
    const auto step = static_cast<std::uint32_t>(std::max(interval_, TimerHub::SystemTickMs));
    const auto behind = static_cast<std::int32_t>(now - due_);
    if (behind >= 0)
        due_ += (static_cast<std::uint32_t>(behind) / step + 1) * step;
    TimerHub::Instance().Rearm();
}

void Timer::Arm() { due_ = Clock::Now() + static_cast<std::uint32_t>(std::max(interval_, TimerHub::SystemTickMs)); }

} // namespace quilo
