#pragma once
#include <cmath>
#include <cstdint>

namespace quilo {

// When the run loop runs a game's frames and which of them it draws. Frames
// fall due at the engine's rate from the start; a pass runs at most one.
class FramePacer {
public:
    enum class Action { Wait, Run, RunAndDraw };

    // While auto speed-up is held, frames run on every pass and one in
    // this many is drawn.
    static constexpr int SpeedUpDrawEvery = 10;
    // A stall longer than this is not made up: frames fall due afresh.
    static constexpr double MaxLagMs = 200;
    // Auto frame skip draws at least one frame in this many.
    static constexpr int AutoSkipMaxRun = 5;

    // The first frame falls due at now.
    void Start(double fps, std::uint32_t now);
    // The pass at now: frameSkip n draws one frame in n + 1; 0 draws every
    // frame but one already late when the next one falls due.
    Action Pass(std::uint32_t now, int frameSkip, bool speedUp);
    double PeriodMs() const { return period_; }
    // Paces the frames after the next one at the engine's rate times scale;
    // the next keeps its due time, so the pace bends and never jumps.
    void SetSpeed(double scale);
    // The frame the last pass ran was held back: it falls due again after
    // ms, and the pace goes on from there.
    void Hold(std::uint32_t now, double ms);
    // The tick at which the next frame falls due; while speeding up, frames
    // run on every pass whatever it says.
    std::uint32_t NextDue() const { return start_ + static_cast<std::uint32_t>(std::ceil(Due())); }

private:
    double Due() const { return base_ + static_cast<double>(paced_) * 1000.0 / fps_; }

    std::uint32_t start_ = 0;
    double fps_ = 60;
    double nominal_ = 60;
    double period_ = 1000.0 / 60;
    // The next frame falls due paced_ periods after base_ (milliseconds from
    // the start): counted, not summed, so the pace never drifts.
    double base_ = 0;
    std::uint64_t paced_ = 0;
    std::uint64_t counted_ = 0;
    int skippedInRow_ = 0;
};

} // namespace quilo
