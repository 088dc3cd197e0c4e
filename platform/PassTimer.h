#pragma once
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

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

private:
    void Wake();

    std::function<void()> pass_;
    QTimer timer_;
    std::uint32_t next_ = 0;
};

} // namespace quilo
