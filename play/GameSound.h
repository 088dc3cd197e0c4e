#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/SoundDevice.h"
#include "play/SoundRate.h"

namespace quilo {

// A game's sound on its way to the sound device: opened only when a game
// with an engine starts, silent when there is no device. The device's clock
// and the picture's pace are kept together by stretching the samples a
// little, so the buffer stays between two bounds.
class GameSound {
public:
    using DeviceMaker = std::function<std::unique_ptr<SoundDevice>()>;
    // Sound buffered in the device, in milliseconds; the fill aimed at, measured
    // before each block is written, is TargetShare of it.
    static constexpr int LatencyMs = 80;
    static constexpr double TargetShare = 0.4;

    explicit GameSound(DeviceMaker makeDevice = MakeSystemSoundDevice);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // Opens the device for the engine's sample rate; false means silence.
    bool Start(double sampleRate);
    void Stop();
    // One frame's samples, interleaved left/right.
    void Play(const std::int16_t* stereo, std::size_t frames);
    // Loudness in percent, 0 to 100.
    void SetVolume(int percent);
    void SetEnabled(bool on);
    // Each block as it is played (after volume), for Log Wave Output; empty to stop.
    using Tap = std::function<void(const std::int16_t* stereo, std::size_t frames)>;
    void SetTap(Tap tap);

private:
    // Fills the empty device with silence up to the target, after a start or
    // when it ran dry (the game paused); the frames it now holds.
    long Prime();

    DeviceMaker makeDevice_;
    std::unique_ptr<SoundDevice> device_;
    RateControl rate_;
    LinearResampler resampler_;
    int volume_ = 100;
    bool enabled_ = true;
    Tap tap_;
    std::vector<std::int16_t> scaled_, stretched_;
};

} // namespace quilo
