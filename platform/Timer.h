#pragma once
#include <cstdint>
#include <functional>

namespace quilo {

// A window timer: an interval, an enabled switch and a tick handler, driven
// by TimerHub on the program's one clock. Like the system timers it stands
// for, it never ticks faster than TimerHub::SystemTickMs, and a handler is
// never re-entered while it runs.
class Timer {
public:
    Timer(int intervalMs, std::function<void()> onTick = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Switching a timer off and on again restarts its interval.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    void SetInterval(int ms);
    int Interval() const { return interval_; }
    void SetHandler(std::function<void()> onTick) { onTick_ = std::move(onTick); }
    // A dormant timer keeps its beat but nothing wakes up for it: for a
    // handler whose ticks would change nothing until some event, which then
    // wakes it (Wake), its next tick falling where it would have fallen.
    // Enabling a timer wakes it.
    void Sleep();
    void Wake();
    bool Dormant() const { return dormant_; }

private:
    friend class TimerHub;
    void Arm();

    int interval_;
    bool enabled_ = false;
    bool running_ = false;
    bool dormant_ = false;
    std::uint64_t id_;
    std::uint32_t due_ = 0;
    std::function<void()> onTick_;
};

} // namespace quilo
