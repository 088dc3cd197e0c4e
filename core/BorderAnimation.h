#pragma once
#include "platform/Picture.h"

#include <QRegion>
#include <array>

namespace quilo {

// The animated border: which of the five frames shows now, and painting it
// onto the title bar and onto the four strips of a tool window.
class BorderAnimation {
public:
    static constexpr int FrameCount = 5;

    // Frames run 2, 3, 4, 5, 4, 3, 2, 1, 2, ... one step per tick.
    void Step();
    int BorderFrame() const { return frame_; }
    int BorderStep() const { return step_; }

    static constexpr int TitleBandLeft = 16;

    // Tiles the current frame along a title bar from x = 16, leaving the icon.
    void PaintTitleBar(Picture& titleBar, const std::array<Picture, FrameCount + 1>& frames) const;
    // Top and bottom strips get the band; the sides a 48-pixel pattern whose
    // middle square animates while its outer squares keep frame 1.
    void PaintStrips(Picture& top, Picture& bottom, Picture& left, Picture& right,
                     const std::array<Picture, FrameCount + 1>& frames) const;
    // What a step changes on a side strip of the given height: only the
    // middle square of each 48 pixels (the band of a title bar or of a top
    // or bottom strip changes almost whole).
    static QRegion SideStripChange(int height);

private:
    int frame_ = 1;
    int step_ = 1;
};

} // namespace quilo
