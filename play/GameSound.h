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
// with an engine starts; without a device it goes to a silent one that plays
// at the program clock's pace. The device's clock
// and the picture's pace are kept together by stretching the samples a
// little, so the buffer stays between two bounds.
class GameSound {
public:
    using DeviceMaker = std::function<std::unique_ptr<SoundDevice>()>;
    // Sound buffered in the device at most, in milliseconds; the fill aimed at,
    // measured before each block is written, is TargetShare of it: above the
    // level at which the PulseAudio plugin starts its stream (half, with the
    // device's two periods), and enough to ride out the late frames of a
    // loaded machine.
    static constexpr int LatencyMs = 150;
    static constexpr double TargetShare = 0.6;

    explicit GameSound(DeviceMaker makeDevice = MakeSystemSoundDevice, DeviceMaker makeStandIn = MakeSilentSoundDevice);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // Opens the device for the engine's sample rate; false means silence (the
    // stand-in plays then).
    bool Start(double sampleRate);
    void Stop();
    // One frame's samples, interleaved left/right.
    void Play(const std::int16_t* stereo, std::size_t frames);
    // Loudness in percent, 0 to 100.
    void SetVolume(int percent);
    void SetEnabled(bool on);
    // What the device takes (after volume and stretching, with the silence
    // it is primed with; not what it cuts, as while speeding up), for Log
    // Wave Output; empty to stop.
    using Tap = std::function<void(const std::int16_t* stereo, std::size_t frames)>;
    void SetTap(Tap tap);

private:
    // Fills the empty device with silence up to the target, after a start or
    // when it ran dry (the game paused); the frames it now holds.
    long Prime();

    // Writes to the device and hands what it took to the tap.
    std::size_t Write(const std::int16_t* stereo, std::size_t frames);

    DeviceMaker makeDevice_, makeStandIn_;
    std::unique_ptr<SoundDevice> device_;
    RateControl rate_;
    LinearResampler resampler_;
    int volume_ = 100;
    bool enabled_ = true;
    Tap tap_;
    std::vector<std::int16_t> scaled_, stretched_;
};

} // namespace quilo
