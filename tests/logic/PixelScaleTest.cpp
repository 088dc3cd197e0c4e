// The whole factor a screen's pixel ratio draws the design at.
#include "platform/Fonts.h"

#include <gtest/gtest.h>

TEST(PixelScale, RoundsDownBelowThreeQuartersAndNeverBelowOne)
{
    const struct {
        qreal ratio;
        int scale;
    } cases[] = {{0.5, 1}, {1, 1}, {1.25, 1}, {1.5, 1}, {1.75, 2}, {2, 2}, {2.5, 2}, {2.75, 3}, {3, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(quilo::PixelScale(c.ratio), c.scale) << c.ratio;
}

TEST(PixelScale, MagnifiesEachPixelIntoASquareThatLandsPixelForPixel)
{
    QImage picture(2, 1, QImage::Format_ARGB32_Premultiplied);
    picture.setPixel(0, 0, 0xff112233);
    picture.setPixel(1, 0, 0xff445566);
    // Each pixel becomes a 2 by 2 block, so big (x, y) copies source (x/2, 0).
    const QImage big = quilo::Magnified(picture, 2);
    ASSERT_EQ(big.size(), QSize(4, 2));
    EXPECT_EQ(big.devicePixelRatio(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(big.pixel(x, y), picture.pixel(x / 2, 0)) << x << "," << y;
    // 1.5 magnifies by PixelScale(1.5), which is 1.
    EXPECT_EQ(quilo::Magnified(picture, 1.5).size(), picture.size()) << "1.5 draws at 1x";
}
