#pragma once
#include <QRegion>

namespace quilo {

class Picture;

// The animated pointer's counter: it climbs from 1 to 1272, falls to 0 and
// climbs again, one step per millisecond, and the frame shown is a function
// of it. Frame 1 shows most of the cycle; frames 2, 3 and 4 follow for 80
// ms each on the way up and come back down the same way.
class PointerAnimation {
public:
    static constexpr int Top = 1272;
    // Counter ranges of frames 2, 3 and 4 (frame 1 below the first).
    static constexpr int Frame2From = 1032;
    static constexpr int Frame3From = 1112;
    static constexpr int Frame4From = 1192;

    // Advances by the milliseconds elapsed, turning at Top and at 0 even
    // when a tick steps past them.
    void Advance(unsigned ms);
    int Counter() const { return counter_; }
    int Step() const { return step_; }
    // 1 to 4.
    int Frame() const;
    // Milliseconds until the frame changes.
    int MsToNextFrame() const;

private:
    int counter_ = 1;
    int step_ = 1;
};

// RegionFromPicture: the pixels that differ from the colour of the top-left
// pixel, as one-pixel-high runs; empty when all are background.
QRegion RegionFromPicture(const Picture& picture);

} // namespace quilo
