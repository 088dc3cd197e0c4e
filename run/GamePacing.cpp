#include "run/GamePacing.h"

#include <cmath>

namespace quilo {

void FramePacer::Start(double fps, std::uint32_t now)
{
    start_ = now;
    fps_ = fps > 0 ? fps : 60;
    nominal_ = fps_;
    period_ = 1000.0 / fps_;
    base_ = 0;
    paced_ = 0;
    counted_ = 0;
    skippedInRow_ = 0;
}

void FramePacer::SetSpeed(double scale)
{
    const double fps = nominal_ * scale;
    if (fps <= 0 || fps == fps_)
        return;
    base_ = Due();
    paced_ = 0;
    fps_ = fps;
    period_ = 1000.0 / fps_;
}

void FramePacer::Hold(std::uint32_t now, double ms)
{
    base_ = static_cast<double>(now - start_) + ms;
    paced_ = 0;
    if (counted_ > 0)
        --counted_;
}

FramePacer::Action FramePacer::Pass(std::uint32_t now, int frameSkip, bool speedUp)
{
    // The wrapping tick count read against the start: fine for 49 days.
    const double at = static_cast<double>(now - start_);
    if (speedUp) {
        // Paced again from the moment the key is let go.
        base_ = at + period_;
        paced_ = 0;
        return counted_++ % SpeedUpDrawEvery == 0 ? Action::RunAndDraw : Action::Run;
    }
    if (at < Due())
        return Action::Wait;
    ++paced_;
    if (at - Due() > MaxLagMs) {
        base_ = at + period_;
        paced_ = 0;
    }
    bool draw;
    if (frameSkip > 0) {
        draw = counted_ % static_cast<std::uint64_t>(frameSkip + 1) == 0;
    } else {
        // Late: the next frame is due already, so this picture would be
        // replaced before anyone saw it.
        const bool late = at >= Due();
        draw = !late || skippedInRow_ + 1 >= AutoSkipMaxRun;
    }
    ++counted_;
    skippedInRow_ = draw ? 0 : skippedInRow_ + 1;
    return draw ? Action::RunAndDraw : Action::Run;
}

} // namespace quilo
