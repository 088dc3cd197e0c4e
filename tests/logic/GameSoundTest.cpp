#include "play/GameSound.h"
#include "play/SoundRate.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

namespace quilo {
namespace {

constexpr int Rate = 48000;
constexpr int FrameSamples = 800; // one picture's worth at 60 frames a second

// A sound device on a simulated clock that plays at its own rate, which may
// differ from the rate the game's samples are made for.
class SimulatedDevice final : public SoundDevice {
public:
    SimulatedDevice(const double* now, double clockRatio, bool opens = true)
        : now_(now), clockRatio_(clockRatio), opens_(opens)
    {
    }

    bool Open(int rate, int latencyMs) override
    {
        rate_ = rate;
        capacity_ = rate * latencyMs / 1000;
        return opens_;
    }
    long Capacity() const override { return capacity_; }
    long Queued() override
    {
        Advance();
        return queued_;
    }
    std::size_t Write(const std::int16_t* stereo, std::size_t frames) override
    {
        Advance();
        const std::size_t taken = std::min<std::size_t>(frames, capacity_ - queued_);
        queued_ += static_cast<long>(taken);
        if (taken > 0)
            last = stereo[2 * taken - 1];
        wrote = true;
        lowest = std::min(lowest, queued_ - static_cast<long>(taken));
        highest = std::max(highest, queued_);
        cut += frames - taken;
        return taken;
    }

    std::int16_t last = 0; // the last sample written
    bool wrote = false;
    long lowest = 1L << 30, highest = 0;
    std::size_t cut = 0;
    int underruns = 0;

private:
    // Plays what the simulated time since the last look allows.
    void Advance()
    {
        const double played = (*now_ - last_) * rate_ * clockRatio_ + carry_;
        last_ = *now_;
        const long whole = static_cast<long>(played);
        carry_ = played - whole;
        if (whole > queued_ && wrote)
            ++underruns;
        queued_ = std::max(0L, queued_ - whole);
    }

    const double* now_;
    double clockRatio_;
    bool opens_;
    int rate_ = 0;
    long capacity_ = 0, queued_ = 0;
    double last_ = 0, carry_ = 0;
};

std::vector<std::int16_t> Tone(std::size_t frames, std::int16_t level)
{
    std::vector<std::int16_t> s(2 * frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[2 * i] = s[2 * i + 1] = (i / 50) % 2 ? level : static_cast<std::int16_t>(-level);
    return s;
}

// Ten simulated minutes of frames paced at 60 a second, a little unevenly as
// the run loop's passes are, into a device whose clock runs fast or slow: the
// buffer stays between its bounds, never empty, never overfull.
TEST(GameSound, KeepsTheBufferBetweenItsBoundsWhenTheClocksDrift)
{
    for (double drift : {+0.005, -0.005}) {
        double now = 0;
        SimulatedDevice* device = nullptr;
        GameSound sound([&] {
            auto d = std::make_unique<SimulatedDevice>(&now, 1.0 + drift);
            device = d.get();
            return d;
        });
        ASSERT_TRUE(sound.Start(Rate));
        const long capacity = device->Capacity();
        const std::vector<std::int16_t> block = Tone(FrameSamples, 1000);
        sound.Play(block.data(), FrameSamples); // the start: silence up to the target, then the block
        device->lowest = capacity;
        device->highest = 0;
        std::uint32_t jitter = 1;
        for (int frame = 1; frame < 60 * 600; ++frame) {
            jitter = jitter * 1103515245u + 12345u;
            const double late = ((jitter >> 16) % 3000) / 1e6; // up to 3 ms behind time
            now = frame / 60.0 + late;
            sound.Play(block.data(), FrameSamples);
        }
        SCOPED_TRACE(drift);
        EXPECT_EQ(device->underruns, 0);
        EXPECT_EQ(device->cut, 0u);
        // Bounds: never below a tenth of the buffer, never above nine tenths.
        EXPECT_GT(device->lowest, capacity / 10);
        EXPECT_LT(device->highest, capacity * 9 / 10);
    }
}

// The program's clock, virtual for one test.
struct VirtualClock {
    VirtualClock() { Clock::UseVirtual(0); }
    ~VirtualClock() { Clock::UseReal(); }
    void Set(double seconds) { Clock::SetVirtualNow(static_cast<std::uint32_t>(std::lround(seconds * 1000))); }
};

TEST(GameSound, WithoutADeviceIsSilentButStillFeedsTheTap)
{
    VirtualClock clock;
    int made = 0;
    GameSound sound([&]() -> std::unique_ptr<SoundDevice> {
        ++made;
        return nullptr;
    });
    std::vector<std::int16_t> tapped;
    sound.SetTap([&](const std::int16_t* s, std::size_t frames) { tapped.insert(tapped.end(), s, s + 2 * frames); });
    const std::vector<std::int16_t> block = Tone(FrameSamples, 1000);
    sound.Play(block.data(), FrameSamples);
    EXPECT_EQ(made, 0) << "no device before Start";
    EXPECT_TRUE(tapped.empty()) << "nothing plays before Start";
    EXPECT_FALSE(sound.Start(Rate));
    EXPECT_EQ(made, 1);
    sound.Play(block.data(), FrameSamples);
    ASSERT_FALSE(tapped.empty());
    EXPECT_EQ(tapped.back(), block[2 * FrameSamples - 1]);

    double now = 0;
    GameSound refused([&] { return std::make_unique<SimulatedDevice>(&now, 1.0, false); });
    EXPECT_FALSE(refused.Start(Rate));
    refused.Play(block.data(), FrameSamples); // nothing to write to, no crash
}

// Auto speed-up runs frames faster than they play and the device cuts what
// does not fit: Log Wave Output holds what played, as long as the time it
// took, with a device and without one (the stand-in on the program's clock).
TEST(GameSound, TheTapHoldsWhatPlayedWhileSpeedingUp)
{
    for (bool withDevice : {true, false}) {
        VirtualClock clock;
        double now = 0;
        GameSound sound([&]() -> std::unique_ptr<SoundDevice> {
            if (!withDevice)
                return nullptr;
            return std::make_unique<SimulatedDevice>(&now, 1.0);
        });
        std::size_t tapped = 0;
        sound.SetTap([&](const std::int16_t*, std::size_t frames) { tapped += frames; });
        EXPECT_EQ(sound.Start(Rate), withDevice);
        const std::vector<std::int16_t> block = Tone(FrameSamples, 1000);
        // 1 s at 60 frames a second, 2 s sped up to 600, 1 s at 60 again.
        for (auto [seconds, perSecond] : {std::pair{1, 60}, {2, 600}, {1, 60}}) {
            for (int i = 0; i < seconds * perSecond; ++i) {
                now += 1.0 / perSecond;
                clock.Set(now);
                sound.Play(block.data(), FrameSamples);
            }
        }
        SCOPED_TRACE(withDevice);
        // Four seconds, give or take what the buffer holds at the end.
        const double buffer = Rate * GameSound::LatencyMs / 1000.0;
        EXPECT_NEAR(static_cast<double>(tapped), 4.0 * Rate, buffer);
    }
}

// Volume and the enabled switch act on what is played and what is tapped.
TEST(GameSound, ScalesByVolumeAndSilencesWhenDisabled)
{
    struct Case {
        int volume;
        bool enabled;
        std::int16_t expected; // from 1000
    } cases[] = {{100, true, 1000}, {50, true, 500}, {0, true, 0}, {37, true, 370}, {100, false, 0}, {150, true, 1000}};
    for (const Case& c : cases) {
        double now = 0;
        SimulatedDevice* device = nullptr;
        GameSound sound([&] {
            auto d = std::make_unique<SimulatedDevice>(&now, 1.0);
            device = d.get();
            return d;
        });
        std::vector<std::int16_t> tapped;
        sound.SetTap([&](const std::int16_t* s, std::size_t n) { tapped.assign(s, s + 2 * n); });
        ASSERT_TRUE(sound.Start(Rate));
        sound.SetVolume(c.volume);
        sound.SetEnabled(c.enabled);
        const std::vector<std::int16_t> block(2 * FrameSamples, 1000);
        sound.Play(block.data(), FrameSamples);
        SCOPED_TRACE(c.volume);
        ASSERT_FALSE(tapped.empty());
        EXPECT_EQ(tapped[0], c.expected);
        EXPECT_EQ(device->last, c.expected);
    }
}

// A ramp cut into uneven blocks: the output is as long as the input times the
// ratio, and it follows the ramp across the blocks' seams.
TEST(LinearResampler, StretchesAStreamEvenlyAcrossBlocks)
{
    for (double ratio : {1.0, 1.01, 0.99, 0.5, 2.0}) {
        LinearResampler resampler;
        std::vector<std::int16_t> out;
        int value = 0;
        std::size_t total = 0;
        for (std::size_t frames : {800u, 1u, 799u, 333u, 2u, 800u}) {
            std::vector<std::int16_t> block;
            for (std::size_t i = 0; i < frames; ++i, ++value) {
                block.push_back(static_cast<std::int16_t>(value));
                block.push_back(static_cast<std::int16_t>(-value));
            }
            resampler.Process(block.data(), frames, ratio, out);
            total += frames;
        }
        SCOPED_TRACE(ratio);
        EXPECT_NEAR(out.size() / 2.0, (total - 1) * ratio, 1.0);
        // Output frame k lies k / ratio into the ramp, so its value is that, rounded.
        for (std::size_t k = 0; k < out.size() / 2; ++k) {
            EXPECT_NEAR(out[2 * k], k / ratio, 0.5 + 1e-6) << "frame " << k;
            EXPECT_EQ(out[2 * k + 1], -out[2 * k]);
        }
    }
}

TEST(RateControl, StretchesGentlyTowardsTheTarget)
{
    RateControl control(1000);
    EXPECT_DOUBLE_EQ(control.Ratio(1000), 1.0);
    double r = 1.0;
    for (int i = 0; i < 200; ++i)
        r = control.Ratio(0); // empty: more frames, but at most the limit
    EXPECT_DOUBLE_EQ(r, 1.0 + RateControl::MaxStretch);
    for (int i = 0; i < 200; ++i)
        r = control.Ratio(1250);
    EXPECT_NEAR(r, 1.0 - RateControl::Gain / 4, 1e-9);
    for (int i = 0; i < 200; ++i)
        r = control.Ratio(5000);
    EXPECT_DOUBLE_EQ(r, 1.0 - RateControl::MaxStretch);
}

} // namespace
} // namespace quilo
