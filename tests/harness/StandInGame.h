#pragma once
#include "core/Game.h"

#include <QImage>
#include <array>
#include <cstdint>

namespace quilo::test {

// A deterministic game with no engine: its whole state a few dozen bytes
// that every frame mixes both pads into, and a reset too, so any difference
// in what two copies were fed shows in their states. Its picture is drawn
// from the state; frames run while not quiet are counted as heard.
struct StandInGame : Game {
    std::array<std::uint8_t, 40> state{};
    int audibleFrames = 0;
    // The frame count (kept in the state) at the latest reset.
    std::uint32_t lastResetFrame = 0;
    bool quiet = false;
    QImage picture{8, 5, QImage::Format_RGB32};

    StandInGame() { Draw(); }

    std::uint32_t FrameCount() const
    {
        return std::uint32_t{state[0]} | std::uint32_t{state[1]} << 8 | std::uint32_t{state[2]} << 16 |
            std::uint32_t{state[3]} << 24;
    }

    bool Loaded() const override { return true; }
    double Fps() const override { return 60; }
    void RunFrame(std::uint8_t pad1, std::uint8_t pad2) override
    {
        const std::uint32_t count = FrameCount() + 1;
        for (int i = 0; i < 4; ++i)
            state[i] = static_cast<std::uint8_t>(count >> (8 * i));
        Mix(std::uint64_t{pad1} << 8 | pad2);
        if (!quiet)
            ++audibleFrames;
    }
    void Reset() override
    {
        lastResetFrame = FrameCount();
        Mix(0x5245534554ull);
    }
    const QImage& Picture() const override { return picture; }
    double AspectRatio() const override { return 8.0 / 5; }
    std::optional<QByteArray> SaveState() override
    {
        return QByteArray(reinterpret_cast<const char*>(state.data()), static_cast<qsizetype>(state.size()));
    }
    bool LoadState(const QByteArray& bytes) override
    {
        if (bytes.size() != static_cast<qsizetype>(state.size()))
            return false;
        std::copy(bytes.begin(), bytes.end(), state.begin());
        Draw();
        return true;
    }
    int SampleRate() const override { return 0; }
    void SetSoundTap(SoundTap) override { }
    void SetQuiet(bool on) override { quiet = on; }

private:
    // Each byte after the frame count takes the hash of everything before.
    void Mix(std::uint64_t value)
    {
        std::uint64_t h = 0x9e3779b97f4a7c15ull ^ value;
        for (auto& b : state) {
            h = (h ^ b) * 0xbf58476d1ce4e5b9ull;
            h ^= h >> 31;
            if (&b >= &state[4])
                b = static_cast<std::uint8_t>(h);
        }
        Draw();
    }
    void Draw()
    {
        for (int i = 0; i < 40; ++i)
            picture.setPixel(i % 8, i / 8, qRgb(state[i], state[i], state[i]));
    }
};

} // namespace quilo::test
