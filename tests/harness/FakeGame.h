#pragma once
#include "core/GameSlot.h"

#include <QImage>
#include <memory>

namespace quilo::test {

// A game with no engine behind it, put in the game slot as play puts the
// engine's: a picture of one colour, its frames counted, its sound's tap kept.
struct FakeGame : Game {
    bool loaded = true;
    int sampleRate = 0;
    int frames = 0;
    SoundTap tap;
    QImage picture;

    explicit FakeGame(QRgb colour = qRgb(0, 0, 255)) : picture(256, 240, QImage::Format_RGB32) { picture.fill(colour); }

    bool Loaded() const override { return loaded; }
    double Fps() const override { return 60; }
    void RunFrame(std::uint8_t, std::uint8_t) override { ++frames; }
    void Reset() override { }
    const QImage& Picture() const override { return picture; }
    double AspectRatio() const override { return 4.0 / 3; }
    std::optional<QByteArray> SaveState() override { return std::nullopt; }
    bool LoadState(const QByteArray&) override { return false; }
    int SampleRate() const override { return sampleRate; }
    void SetSoundTap(SoundTap t) override { tap = std::move(t); }
};

// Puts a fresh fake game in the slot; it lives as long as the slot holds it.
inline FakeGame& PutFakeGame(GameSlot& slot)
{
    auto made = std::make_unique<FakeGame>();
    FakeGame& game = *made;
    slot.Fill(std::move(made));
    return game;
}

} // namespace quilo::test
