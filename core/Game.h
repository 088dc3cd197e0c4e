#pragma once
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace quilo {

// A game running on an engine behind running mode, as the run loop, the
// save states and the wave recording see it. Joypad bits follow the button
// index of the key tables (bit 0 Right, 1 Up, 2 Left, 3 Down, 4 Select,
// 5 Start, 6 B, 7 A).
class Game {
public:
    virtual ~Game() = default;

    // Whether a game is loaded on the engine now.
    virtual bool Loaded() const = 0;
    // Frames a second the engine runs at.
    virtual double Fps() const = 0;
    // Runs one frame with the two joypads' buttons held as given.
    virtual void RunFrame(std::uint8_t pad1, std::uint8_t pad2) = 0;
    virtual void Reset() = 0;
    // The latest picture, and the width over height it is meant to be seen at.
    virtual const QImage& Picture() const = 0;
    virtual double AspectRatio() const = 0;
    // The machine's state, or nothing when the engine cannot give it.
    virtual std::optional<QByteArray> SaveState() = 0;
    // False, the game going on as it was, when the engine refuses the bytes.
    virtual bool LoadState(const QByteArray& state) = 0;

    // The engine's sample rate for the loaded game; 0 without one.
    virtual int SampleRate() const = 0;
    // Each block of sound as it is played (after volume), interleaved
    // left/right; an empty tap stops it.
    using SoundTap = std::function<void(const std::int16_t* stereo, std::size_t frames)>;
    virtual void SetSoundTap(SoundTap tap) = 0;
    // While on, frames run make no sound: network play runs frames again
    // that were already heard.
    virtual void SetQuiet(bool on) { (void)on; }
};

} // namespace quilo
