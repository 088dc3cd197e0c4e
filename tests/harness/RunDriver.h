#pragma once
#include "app/RunWiring.h"
#include "core/Commands.h"
#include "harness/Harness.h"

#include <functional>

namespace quilo::test {

// Drives running mode as the clock does: a millisecond of virtual time
// (window events and due timers), then one pass of the run loop.
class RunDriver {
public:
    explicit RunDriver(Harness& h) : h_(h) { }

    RunLoop& Loop() { return h_.Window().Run().Loop(); }
    SaveBarModel& SaveBar() { return h_.Window().Run().SaveBarState(); }

    // Loads a ROM as the ROM browser does and runs it.
    void OpenRom(const QString& path = QStringLiteral("/roms/Game.nes"))
    {
        SharedState& state = h_.Window().State();
        state.SetRom({path, QByteArray("NES\x1a", 4)});
        state.SetRunState(RunState::Running1);
        h_.Window().Commands().Run(Command::RunRom);
    }

    void Passes(int n)
    {
        for (int i = 0; i < n; ++i) {
            h_.Advance(1);
            Loop().Pass();
        }
    }

    // Runs passes until the condition holds; false when it did not within the limit.
    bool PassUntil(const std::function<bool()>& condition, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            Passes(1);
        }
        return condition();
    }

    // Esc held past the guard, then let go: the run pauses.
    void Pause()
    {
        h_.KeyDown(Qt::Key_Escape);
        PassUntil([this] { return !Loop().Running(); }, RunLoop::EscGuardPasses + 1);
        h_.KeyUp(Qt::Key_Escape);
    }

private:
    Harness& h_;
};

} // namespace quilo::test
