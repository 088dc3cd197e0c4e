#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

namespace quilo {

// Runs a long loop's pass once per millisecond of the real clock, from the
// event loop: window events run between passes, and events that arrive
// sooner run without starting a pass, so counts "in passes" keep their
// meaning in time while the process sleeps in between. A late pass is not
// made up. On the virtual clock it stays still and tests run the passes.
class PassTimer : public QObject {
public:
    explicit PassTimer(std::function<void()> pass);

    void Start();
    void Stop();

private:
    std::function<void()> pass_;
    QTimer timer_;
};

} // namespace quilo
