#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quilo {

// Keeps the sound device's buffer near a target fill although the device's
// clock and the picture's pace differ a little: the samples are stretched by
// a ratio (frames out per frame in) of 1 + Gain * (target - fill) / target,
// from a smoothed fill, never more than MaxStretch away from 1. A fuller
// buffer gets fewer frames, an emptier one more; a drift of up to MaxStretch
// settles at a fill off the target by drift / Gain of it.
class RateControl {
public:
    static constexpr double Gain = 0.02;
    static constexpr double MaxStretch = 0.01;
    // How much of each new fill reading enters the smoothed fill: readings
    // jump by a frame's worth with the picture's timing, the ratio must not.
    static constexpr double Smoothing = 0.1;

    explicit RateControl(double targetFrames = 0) { Reset(targetFrames); }
    void Reset(double targetFrames);
    // The ratio for the next block, given the frames queued in the device now.
    double Ratio(double queuedFrames);
    double Target() const { return target_; }

private:
    double target_ = 0;
    double smoothed_ = 0;
};

// Stretches interleaved stereo by linear interpolation, continuing across
// blocks: a stream cut into blocks comes out as the whole stream would.
class LinearResampler {
public:
    // Appends the block stretched by the ratio to out (about frames * ratio
    // frames; the fraction left over carries into the next block).
    void Process(const std::int16_t* stereo, std::size_t frames, double ratio, std::vector<std::int16_t>& out);
    void Reset();

private:
    // Where the next output frame lies, in input frames from the block's
    // start; -1 is the previous block's last frame.
    double position_ = 0;
    std::int16_t last_[2] = {0, 0};
    bool haveLast_ = false;
};

// Scales interleaved samples by percent / 100 (0 to 100).
void ScaleVolume(std::int16_t* samples, std::size_t count, int percent);

} // namespace quilo
