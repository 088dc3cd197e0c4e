#pragma once
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

namespace quilo {

// Runs a long loop's passes from the event loop, one for every millisecond
// of the real clock: window events run between wake-ups, and events that
// arrive sooner run without starting a pass, so counts "in passes" keep
// their meaning in time while the process sleeps in between. A wake-up a
// few milliseconds late makes up the missed passes at once; a longer stall
// is not made up. On the virtual clock it stays still and tests run the passes.
class PassTimer : public QObject {
public:
    explicit PassTimer(std::function<void()> pass);

    // The most passes one wake-up makes up.
    static constexpr int MaxCatchUp = 4;

    void Start();
    void Stop();
    // Wakes at most every this many milliseconds instead of every one and
    // makes up the passes due at each wake-up, so counts in passes keep
    // their meaning; 1 (the default) wakes for each pass.
    void SetWakeEvery(int ms);
    // The next wake-up comes no later than this tick (an owner's deadline
    // that falls between coarse wake-ups).
    void WakeBy(std::uint32_t tick);

private:
    void Wake();
    void ScheduleNext();

    std::function<void()> pass_;
    QTimer timer_;
    std::uint32_t next_ = 0;
    int every_ = 1;
    std::optional<std::uint32_t> wakeBy_;
};

} // namespace quilo
