#include "play/GameSound.h"

#include <algorithm>
#include <cmath>

namespace quilo {

GameSound::GameSound(DeviceMaker makeDevice) : makeDevice_(std::move(makeDevice)) { }
GameSound::~GameSound() = default;

bool GameSound::Start(double sampleRate)
{
    Stop();
    const int rate = static_cast<int>(std::lround(sampleRate));
    if (rate <= 0 || !makeDevice_)
        return false;
    std::unique_ptr<SoundDevice> device = makeDevice_();
    if (!device || !device->Open(rate, LatencyMs) || device->Capacity() <= 0)
        return false;
    device_ = std::move(device);
    rate_.Reset(TargetShare * static_cast<double>(device_->Capacity()));
    resampler_.Reset();
    return true;
}

void GameSound::Stop()
{
    device_.reset();
    resampler_.Reset();
}

void GameSound::Play(const std::int16_t* stereo, std::size_t frames)
{
    if (frames == 0)
        return;
    scaled_.assign(stereo, stereo + 2 * frames);
    if (enabled_)
        ScaleVolume(scaled_.data(), scaled_.size(), volume_);
    else
        std::fill(scaled_.begin(), scaled_.end(), std::int16_t{0});
    if (tap_)
        tap_(scaled_.data(), frames);
    if (!device_)
        return;
    long queued = device_->Queued();
    if (queued == 0)
        queued = Prime();
    stretched_.clear();
    resampler_.Process(scaled_.data(), frames, rate_.Ratio(static_cast<double>(queued)), stretched_);
    // A block that does not fit (the picture ran ahead, as while speeding up) is cut.
    device_->Write(stretched_.data(), stretched_.size() / 2);
}

long GameSound::Prime()
{
    const long target = std::lround(rate_.Target());
    const std::vector<std::int16_t> silence(2 * static_cast<std::size_t>(target), 0);
    rate_.Reset(rate_.Target());
    return static_cast<long>(device_->Write(silence.data(), silence.size() / 2));
}

void GameSound::SetVolume(int percent) { volume_ = std::clamp(percent, 0, 100); }
void GameSound::SetEnabled(bool on) { enabled_ = on; }
void GameSound::SetTap(Tap tap) { tap_ = std::move(tap); }

} // namespace quilo
