#include "platform/PassTimer.h"

#include "platform/Clock.h"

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

void PassTimer::Wake()
{
    const std::uint32_t now = Clock::Now();
    // Signed distance on the wrapping clock: passes due up to now.
    for (int ran = 0; static_cast<std::int32_t>(now - next_) >= 0; ++ran) {
        if (ran == MaxCatchUp) {
            next_ = now + 1;
            return;
        }
        ++next_;
        pass_();
        if (!timer_.isActive())
            return;
    }
}

} // namespace quilo
