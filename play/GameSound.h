#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace quilo {

// A game's sound on its way to the sound device: opened only when a game
// with an engine starts, silent when there is no device. The device's clock
// and the picture's pace are kept together by stretching the samples a
// little, so the buffer stays between two bounds.
class GameSound {
public:
    GameSound();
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
};

} // namespace quilo
