#pragma once
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <vector>

namespace quilo {

class Timer;

// Drives every Timer from the program's clock. With the real clock one
// precise Qt timer is armed for the earliest due tick, so an idle program
// wakes only when a timer is due; with the virtual clock tests call
// AdvanceBy and the due ticks run in time order.
class TimerHub : public QObject {
public:
    static constexpr int SystemTickMs = 16;

    static TimerHub& Instance();

    // Virtual clock only: moves time forward, running each tick when due.
    void AdvanceBy(std::uint32_t ms);
    // Runs every tick that is due now.
    void RunDue();

private:
    friend class Timer;
    TimerHub();
    void Register(Timer* timer);
    void Unregister(Timer* timer);
    void Rearm();
    Timer* NextDue(std::uint32_t limit) const;
    void Fire(Timer* timer);
    bool IsRegistered(std::uint64_t id) const;

    std::vector<Timer*> timers_;
    QTimer wake_;
};

} // namespace quilo
