/*
 * Steps the border's frame back and forth and paints the current frame by block copies onto a
 * title bar or onto a tool window's four strips. The caller supplies the frame pictures.
 */
#include "core/BorderAnimation.h"

namespace quilo {

void BorderAnimation::Step()
{
    frame_ += step_;
    // The frame bounces at both ends. From 5, a step gives 6, which becomes 4 going down. From 1,
    // a step gives 0, which becomes 2 going up. So 5 and 1 each show for one tick.
    if (frame_ >= 6) {
        frame_ = 4;
        step_ = -1;
    } else if (frame_ == 0) {
        frame_ = 2;
        step_ = 1;
    }
}

void BorderAnimation::PaintTitleBar(Picture& titleBar, const std::array<Picture, FrameCount + 1>& frames) const
{
    // A bar this narrow gets no band.
    if (titleBar.Width() <= 15)
        return;
    for (int x = TitleBandLeft; x <= titleBar.Width(); x += 64)
        BitBlt(titleBar, x, 0, 64, 64, &frames[frame_], 0, 0, RasterOp::SrcCopy);
}

void BorderAnimation::PaintStrips(Picture& top, Picture& bottom, Picture& left, Picture& right,
                                  const std::array<Picture, FrameCount + 1>& frames) const
{
    const Picture& current = frames[frame_];
    for (int x = 0; x <= top.Width(); x += 64) {
        BitBlt(top, x, 0, 64, 64, &current, 0, 0, RasterOp::SrcCopy);
        BitBlt(bottom, x, 0, 64, 64, &current, 0, 0, RasterOp::SrcCopy);
    }
    for (int y = 0; y <= left.Height(); y += 48) {
        for (Picture* side : {&left, &right}) {
            BitBlt(*side, 0, y, 16, 16, &frames[1], 0, 0, RasterOp::SrcCopy);
            // Source x 23 takes a 16-pixel square from inside the current frame for the animated
            // middle square.
            BitBlt(*side, 0, y + 16, 16, 16, &current, 23, 0, RasterOp::SrcCopy);
            BitBlt(*side, 0, y + 32, 16, 16, &frames[1], 0, 0, RasterOp::SrcCopy);
        }
    }
}

QRegion BorderAnimation::SideStripChange(int height)
{
    QRegion change;
    for (int y = 0; y <= height; y += 48)
        change += QRect(0, y + 16, 16, 16);
    return change;
}

} // namespace quilo
