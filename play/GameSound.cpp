#include "play/GameSound.h"

#include <algorithm>
#include <cmath>

namespace quilo {

GameSound::GameSound(DeviceMaker makeDevice, DeviceMaker makeStandIn)
    : makeDevice_(std::move(makeDevice)), makeStandIn_(std::move(makeStandIn))
{
}
GameSound::~GameSound() = default;

bool GameSound::Start(double sampleRate)
{
    // Stopping first means a second Start never keeps the old device or the resampler's carried
    // position.
    Stop();
    // For example, 44099.6 rounds to 44100; a rate rounding to 0 or below fails before any device
    // is made.
    const int rate = static_cast<int>(std::lround(sampleRate));
    if (rate <= 0)
        return false;
    auto open = [&](const DeviceMaker& make) -> std::unique_ptr<SoundDevice> {
        std::unique_ptr<SoundDevice> device = make ? make() : nullptr;
        if (!device || !device->Open(rate, LatencyMs) || device->Capacity() <= 0)
            return nullptr;
        return device;
    };
    device_ = open(makeDevice_);
    const bool heard = device_ != nullptr;
    if (!device_)
        device_ = open(makeStandIn_);
    if (device_)
        rate_.Reset(TargetShare * static_cast<double>(device_->Capacity()));
    resampler_.Reset();
    return heard;
}

void GameSound::Stop()
{
    device_.reset();
    resampler_.Reset();
}

void GameSound::Play(const std::int16_t* stereo, std::size_t frames)
{
    if (frames == 0 || !device_)
        return;
    // Scaling works on a copy, so the caller's samples stay as they were.
    scaled_.assign(stereo, stereo + 2 * frames);
    if (enabled_)
        ScaleVolume(scaled_.data(), scaled_.size(), volume_);
    else
        std::fill(scaled_.begin(), scaled_.end(), std::int16_t{0});
    long queued = device_->Queued();
    // After priming, the ratio is computed from the refilled level, not from the zero reading,
    // which would push stretching to its limit.
    if (queued == 0)
        queued = Prime();
    stretched_.clear();
    resampler_.Process(scaled_.data(), frames, rate_.Ratio(static_cast<double>(queued)), stretched_);
    // A block that does not fit (the picture ran ahead, as while speeding up) is cut.
    Write(stretched_.data(), stretched_.size() / 2);
}

std::size_t GameSound::Write(const std::int16_t* stereo, std::size_t frames)
{
    const std::size_t taken = device_->Write(stereo, frames);
    if (tap_ && taken > 0)
        tap_(stereo, taken);
    return taken;
}

long GameSound::Prime()
{
    const long target = std::lround(rate_.Target());
    const std::vector<std::int16_t> silence(2 * static_cast<std::size_t>(target), 0);
    // Resetting puts the smoothed fill back at the target, so the readings from before the device
    // ran dry do not linger in it.
    rate_.Reset(rate_.Target());
    return static_cast<long>(Write(silence.data(), silence.size() / 2));
}

void GameSound::SetVolume(int percent) { volume_ = std::clamp(percent, 0, 100); }
void GameSound::SetEnabled(bool on) { enabled_ = on; }
void GameSound::SetTap(Tap tap) { tap_ = std::move(tap); }

} // namespace quilo
