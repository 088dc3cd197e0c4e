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

void Timer::Arm()
{
    due_ = Clock::Now() + static_cast<std::uint32_t>(std::max(interval_, TimerHub::SystemTickMs));
}

} // namespace quilo
