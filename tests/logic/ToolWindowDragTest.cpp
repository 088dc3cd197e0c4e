#include "toolwin/ToolWindowDrag.h"

#include <gtest/gtest.h>

using namespace quilo;

TEST(ToolWindowDrag, StaysInsideTheMainWindowBelowTheHeader)
{
    const QRect main(100, 100, 593, 454); // bottom edge 554, right edge 693
    const QRect window(150, 200, 384, 166);
    struct Case {
        QPoint delta;
        QPoint expected;
    };
    for (Case c : {Case{{10, 10}, {160, 210}}, Case{{-500, 0}, {100, 200}}, // flush left
                   Case{{500, 0}, {309, 200}},                              // flush right: 693 - 384
                   Case{{0, 500}, {150, 388}},                              // flush bottom: 554 - 166
                   Case{{0, -69}, {150, 131}},                              // top 31 below the main top: stays
                   Case{{0, -68}, {150, 132}},                              // 32 below: stays
                   Case{{0, -70}, {150, 133}},                              // 30 below: placed at 33
                   Case{{0, -500}, {150, 133}}}) {
        EXPECT_EQ(ToolWindowDrag::Track(window, main, c.delta), c.expected) << c.delta.x() << "," << c.delta.y();
    }
    // The pointer rectangle for a window grabbed at 20, 5.
    EXPECT_EQ(ToolWindowDrag::BeginClip(main, window.size(), {20, 5}),
              (FrameGeometry::ClipRect{120, 138, 100 + 593 - 384 + 20, 100 + 454 - 166 + 5}));
}
