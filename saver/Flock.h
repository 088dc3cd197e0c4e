#pragma once
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

namespace quilo {

class Picture;

// Uniform values in [0, 1). The program draws from one process-wide
// generator with a fixed start, so every run replays the same sequence.
using RandomSource = std::function<double()>;
double ProcessRandom();

struct Chicken {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int16_t dx = 1;
    std::int16_t dy = 1;
    std::uint8_t pose = 0; // sprite 0..3; 4..7 are their masks
};

// The chicken saver: the flock, its step and its drawing. The widget only
// shows the picture this draws on.
class Flock {
public:
    static constexpr int SpriteSize = 16;
    static constexpr int HeaderHeight = 33;

    explicit Flock(RandomSource random = ProcessRandom) : random_(std::move(random)) { }

    // ReDoChickens: count chickens scattered over a client area of width x
    // height. The count is capped by the caller.
    void ReDo(int count, bool backwards, int clientWidth, int clientHeight);
    // One tick's movement over a background copy of w x h pixels.
    void Step(int w, int h);
    // Puts the background back under every chicken (or all of it when
    // full), moves the flock, draws it, and reports the rectangles that
    // changed through dirty (the whole area when full; else every
    // chicken's old square, then every new one, chickens in order).
    void Tick(Picture& drawing, const Picture& background, const Picture* sprites, bool full,
              const std::function<void(const QRect&)>& dirty);
    void Draw(Picture& drawing, const Picture* sprites) const;

    const std::vector<Chicken>& Chickens() const { return chickens_; }
    std::vector<Chicken>& Chickens() { return chickens_; }

private:
    void Course(Chicken& c, bool backwards);
    int Int(double scale) { return int(random_() * scale); }

    RandomSource random_;
    std::vector<Chicken> chickens_;
    bool backwards_ = false;
};

// The mask saver: every pixel ORed with the colour (0x00BBGGRR).
void OrTint(Picture& picture, const QRect& area, std::uint32_t bgr);

} // namespace quilo
