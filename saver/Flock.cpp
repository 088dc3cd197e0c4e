#include "saver/Flock.h"

#include "platform/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace quilo {

namespace {
// The square of a chicken at x, y clipped to a w x h picture; empty when outside.
QRect Clip(int x, int y, int w, int h)
{
    return QRect(x, y, Flock::SpriteSize, Flock::SpriteSize).intersected(QRect(0, 0, w, h));
}

// The mask ANDed in, then the sprite ORed over it, in one pass per pixel:
// the flock draws thousands of these a second.
void DrawSprite(QImage& out, int x, int y, const QImage& sprite, const QImage& mask)
{
    const QRect r = Clip(x, y, out.width(), out.height())
                        .intersected(QRect(x, y, sprite.width(), sprite.height()))
                        .intersected(QRect(x, y, mask.width(), mask.height()));
    if (r.isEmpty())
        return;
    // Rows by pointer and stride: a scan line lookup per row costs more than the row.
    uchar* dRow = out.bits() + r.top() * out.bytesPerLine();
    const uchar* sRow = sprite.constBits() + (r.top() - y) * sprite.bytesPerLine();
    const uchar* mRow = mask.constBits() + (r.top() - y) * mask.bytesPerLine();
    const int width = r.width();
    for (int row = r.top(); row <= r.bottom(); ++row) {
        auto* d = reinterpret_cast<QRgb*>(dRow) + r.left();
        const auto* s = reinterpret_cast<const QRgb*>(sRow) + (r.left() - x);
        const auto* m = reinterpret_cast<const QRgb*>(mRow) + (r.left() - x);
        for (int i = 0; i < width; ++i)
            d[i] = (d[i] & m[i]) | s[i];
        dRow += out.bytesPerLine();
        sRow += sprite.bytesPerLine();
        mRow += mask.bytesPerLine();
    }
}

// Puts the background (which starts at the drawing's row top) back under a square.
void Restore(QImage& out, const QImage& background, int top, int x, int y)
{
    const QRect r =
        Clip(x, y, out.width(), out.height()).intersected(QRect(0, top, background.width(), background.height()));
    for (int row = r.top(); row <= r.bottom(); ++row)
        std::memcpy(reinterpret_cast<QRgb*>(out.scanLine(row)) + r.left(),
                    reinterpret_cast<const QRgb*>(background.constScanLine(row - top)) + r.left(),
                    std::size_t(r.width()) * sizeof(QRgb));
}
} // namespace

double ProcessRandom()
{
    // Never seeded: the default start replays the same flocks each run.
    static std::minstd_rand generator;
    return double(generator() - generator.min()) / (double(generator.max() - generator.min()) + 1.0);
}

void Flock::Course(Chicken& c, bool backwards)
{
    int dx = Int(10) + 1;
    const int dy = Int(10) + 1;
    const bool right = Int(2) == 1;
    if (right) {
        c.pose = std::uint8_t(backwards ? Int(2) : Int(2) + 2);
    } else {
        dx = -dx;
        c.pose = std::uint8_t(backwards ? Int(2) + 2 : Int(2));
    }
    c.dx = std::int16_t(dx);
    c.dy = std::int16_t(dy);
}

void Flock::ReDo(int count, bool backwards, int clientWidth, int clientHeight)
{
    backwards_ = backwards;
    chickens_.assign(count > 0 ? std::size_t(count) : 0, Chicken{});
    for (Chicken& c : chickens_) {
        Course(c, backwards);
        c.x = Int(clientWidth);
        // Can be negative; the first tick brings such a chicken into range.
        c.y = int(std::floor(random_() * clientHeight - 32));
    }
}

void Flock::Step(int w, int h)
{
    for (Chicken& c : chickens_) {
        // Each edge test sees what the one before it left.
        if (c.x + c.dx < 0)
            c.x = w - c.dx - SpriteSize;
        if (c.x + c.dx > w - SpriteSize)
            c.x = c.dx;
        if (c.y + c.dy <= 32)
            c.y = h - c.dy;
        if (c.y + c.dy > h)
            c.y = c.dy + HeaderHeight;
        if (Int(100) + 1 == 5)
            Course(c, backwards_);
        c.pose ^= 1;
        c.x += c.dx;
        c.y += c.dy;
    }
}

void Flock::Draw(Picture& drawing, const Picture* sprites) const
{
    QImage& out = drawing.Image();
    for (const Chicken& c : chickens_)
        DrawSprite(out, c.x, c.y, sprites[c.pose].Image(), sprites[c.pose + 4].Image());
}

void Flock::Tick(Picture& drawing, const Picture& background, const Picture* sprites, bool full,
                 const std::function<void(const QRect&)>& dirty)
{
    const int w = background.Width();
    const int h = background.Height();
    if (full) {
        BitBlt(drawing, 0, HeaderHeight, w, h, &background, 0, 0, RasterOp::SrcCopy);
    } else {
        // Outside the chickens the drawing already holds the background.
        QImage& out = drawing.Image();
        for (const Chicken& c : chickens_) {
            Restore(out, background.Image(), HeaderHeight, c.x, c.y);
            dirty(QRect(c.x, c.y, SpriteSize, SpriteSize));
        }
    }
    Step(w, h);
    Draw(drawing, sprites);
    if (full) {
        dirty(QRect(0, HeaderHeight, w, h));
        return;
    }
    for (const Chicken& c : chickens_)
        dirty(QRect(c.x, c.y, SpriteSize, SpriteSize));
}

void OrTint(Picture& picture, const QRect& area, std::uint32_t bgr)
{
    QImage& image = picture.Image();
    const QRect r = area.intersected(image.rect());
    const QRgb add = qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF) & 0x00FFFFFF;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y)) + r.left();
        for (int x = 0; x < r.width(); ++x)
            line[x] |= add;
    }
}

} // namespace quilo
