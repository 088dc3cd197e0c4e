/*
 * Turns device fill readings into a stretch ratio (RateControl), applies that ratio by linear
 * interpolation that carries across block edges (LinearResampler), and scales sample volume.
 */
#include "play/SoundRate.h"

#include <algorithm>
#include <cmath>

namespace quilo {

void RateControl::Reset(double targetFrames)
{
    target_ = targetFrames;
    smoothed_ = targetFrames;
}

double RateControl::Ratio(double queuedFrames)
{
    // A default target of 0 gives ratio 1 and leaves the smoothed fill untouched.
    if (target_ <= 0)
        return 1.0;
    // Example: target 4000, smoothed 4000, reading 3000 gives smoothed 3900, stretch 0.02 × 100 /
    // 4000 = 0.0005, ratio 1.0005.
    smoothed_ += Smoothing * (queuedFrames - smoothed_);
    const double stretch = Gain * (target_ - smoothed_) / target_;
    // At fill 0 the stretch would be 0.02; the clamp holds it to 0.01.
    return 1.0 + std::clamp(stretch, -MaxStretch, MaxStretch);
}

namespace {
// Rounds, then saturates to the 16-bit range instead of wrapping.
std::int16_t Sample(double value) { return static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L)); }
} // namespace

void LinearResampler::Process(const std::int16_t* stereo, std::size_t frames, double ratio,
                              std::vector<std::int16_t>& out)
{
    if (frames == 0 || ratio <= 0)
        return;
    if (!haveLast_) {
        // The stream's very first frame: nothing before it to lean on.
        last_[0] = stereo[0];
        last_[1] = stereo[1];
        haveLast_ = true;
        position_ = 0;
    }
    const double step = 1.0 / ratio;
    out.reserve(out.size() + 2 * static_cast<std::size_t>(static_cast<double>(frames) * ratio + 2));
    const double end = static_cast<double>(frames) - 1; // the last frame still has no successor
    // The loop stops before the last frame, because b needs frame i + 1.
    while (position_ < end) {
        const double floor = std::floor(position_);
        const double t = position_ - floor;
        const long i = static_cast<long>(floor);
        for (int c = 0; c < 2; ++c) {
            // A position between -1 and 0 blends the previous block's last frame with this block's
            // first frame.
            const double a = i < 0 ? last_[c] : stereo[2 * i + c];
            const double b = stereo[2 * (i + 1) + c];
            out.push_back(Sample(a + (b - a) * t));
        }
        position_ += step;
    }
    // Rebases the position onto the next block. For example, with 800 frames, ending at 799.3
    // leaves -0.7, between this block's last frame and the next block's first.
    position_ -= static_cast<double>(frames);
    last_[0] = stereo[2 * (frames - 1)];
    last_[1] = stereo[2 * (frames - 1) + 1];
}

void LinearResampler::Reset()
{
    position_ = 0;
    haveLast_ = false;
}

void ScaleVolume(std::int16_t* samples, std::size_t count, int percent)
{
    // The product is computed in int, so -32768 at 50% gives -16384 without overflow.
    percent = std::clamp(percent, 0, 100);
    if (percent == 100)
        return;
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(samples[i] * percent / 100);
}

} // namespace quilo
