#include "platform/PassTimer.h"

#include "platform/Clock.h"

namespace quilo {

PassTimer::PassTimer(std::function<void()> pass) : pass_(std::move(pass))
{
    timer_.setInterval(1);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { pass_(); });
}

void PassTimer::Start()
{
    if (!Clock::IsVirtual())
        timer_.start();
}

void PassTimer::Stop() { timer_.stop(); }

} // namespace quilo
