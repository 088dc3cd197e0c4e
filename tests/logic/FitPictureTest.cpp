#include "run/FitPicture.h"

#include <gtest/gtest.h>

namespace quilo {
namespace {

TEST(FitPicture, LargestCentredRectangleOfTheAspect)
{
    struct Case {
        QRect area;
        double aspect;
        QRect fitted;
    };
    const Case cases[] = {
        {{0, 33, 640, 479}, 4.0 / 3, {0, 33, 639, 479}},    // as tall as the area
        {{0, 33, 1024, 400}, 4.0 / 3, {245, 33, 533, 400}}, // wide area: bars left and right
        {{0, 33, 400, 735}, 4.0 / 3, {0, 250, 400, 300}},   // tall area: bars above and below
        {{0, 33, 256, 224}, 256.0 / 224, {0, 33, 256, 224}}, {{0, 33, 0, 100}, 4.0 / 3, {}}, {{0, 33, 100, 100}, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPicture(c.area, c.aspect), c.fitted) << c.area.width() << "x" << c.area.height();
}

} // namespace
} // namespace quilo
