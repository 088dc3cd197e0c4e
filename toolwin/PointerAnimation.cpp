/*
 * Picks the animated pointer's frame: a counter bounces between 0 and Top, one step per
 * millisecond, and its value selects one of four frames. RegionFromPicture turns a picture into
 * the shape of its non-background pixels.
 */
#include "toolwin/PointerAnimation.h"

#include "platform/Picture.h"
#include "platform/Region.h"

namespace quilo {

namespace {
// Up 1271 steps, down 1272, and one more back to 1.
constexpr unsigned Cycle = 2 * PointerAnimation::Top;
} // namespace

void PointerAnimation::Advance(unsigned ms)
{
    // Only ms modulo one full bounce is stepped, so a long pause never costs more than one cycle
    // of steps.
    for (unsigned i = ms % Cycle; i > 0; --i) {
        counter_ += step_;
        if (counter_ >= Top) {
            counter_ = Top;
            step_ = -1;
        } else if (counter_ <= 0) {
            counter_ = 0;
            step_ = 1;
        }
    }
}

int PointerAnimation::Frame() const
{
    if (counter_ >= Frame4From)
        return 4;
    if (counter_ >= Frame3From)
        return 3;
    if (counter_ >= Frame2From)
        return 2;
    return 1;
}

int PointerAnimation::MsToNextFrame() const
{
    // Steps a copy forward 1 ms at a time until the frame changes, so the result is always at
    // least 1.
    PointerAnimation ahead = *this;
    int ms = 0;
    do {
        ahead.Advance(1);
        ++ms;
    } while (ahead.Frame() == Frame());
    return ms;
}

QRegion RegionFromPicture(const Picture& picture)
{
    QRegion result;
    if (picture.IsNull())
        return result;
    // The top-left pixel's colour counts as background, and each row's runs of any other colour
    // are OR-ed into the region as one-pixel-high rectangles.
    const std::uint32_t key = GetPixel(picture, 0, 0);
    const int w = picture.Width();
    for (int y = 0; y < picture.Height(); ++y) {
        int x = 0;
        while (x < w) {
            if (GetPixel(picture, x, y) == key) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < w && GetPixel(picture, x, y) != key)
                ++x;
            CombineRgnOr(result, result, CreateRectRgn(x0, y, x, y + 1));
        }
    }
    return result;
}

} // namespace quilo
