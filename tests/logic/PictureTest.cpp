/*
 * Tests the drawing helpers: a Picture with BitBlt, StretchBlt and raster operations, colours
 * packed as blue, green and red, twips to pixels, a virtual cursor clip, rectangle regions, and
 * ScaleSharp, which scales by picking the nearest pixel. Pixels are compared as packed integers
 * read with GetPixel.
 */
#include "platform/Colors.h"
#include "platform/Cursor.h"
#include "platform/Picture.h"
#include "platform/Region.h"
#include "platform/Twips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quilo;

namespace {
// Fills with a colour value in the packed blue-green-red form used by GetPixel.
Picture Solid(int w, int h, std::uint32_t bgr)
{
    Picture p(w, h);
    p.Fill(bgr);
    return p;
}
} // namespace

TEST(Picture, RasterOperationsCombineSourceAndDestination)
{
    struct Case {
        RasterOp op;
        std::uint32_t dst, src, expected;
    };
    // DstInvert flips every bit of the colour, 0x123456 to 0xEDCBA9. SrcAnd and SrcPaint are
    // bitwise AND and OR, and Black ignores both pictures.
    const Case cases[] = {
        {RasterOp::SrcCopy, 0x00123456, 0x00ABCDEF, 0x00ABCDEF},
        {RasterOp::DstInvert, 0x00123456, 0x00ABCDEF, 0x00EDCBA9},
        {RasterOp::SrcAnd, 0x00FF00F0, 0x000FFFFF, 0x000F00F0},
        {RasterOp::SrcPaint, 0x00FF0000, 0x000000FF, 0x00FF00FF},
        {RasterOp::Black, 0x00FFFFFF, 0x00ABCDEF, 0x00000000},
    };
    for (const Case& c : cases) {
        Picture dst = Solid(4, 4, c.dst);
        const Picture src = Solid(4, 4, c.src);
        // Only the 2 × 2 block at (1, 1) changes, so the corners (0, 0) and (3, 3) keep the
        // destination colour.
        BitBlt(dst, 1, 1, 2, 2, &src, 0, 0, c.op);
        EXPECT_EQ(GetPixel(dst, 1, 1), c.expected) << std::hex << static_cast<std::uint32_t>(c.op);
        EXPECT_EQ(GetPixel(dst, 0, 0), c.dst) << "outside the block stays";
        EXPECT_EQ(GetPixel(dst, 3, 3), c.dst);
    }
}

TEST(Picture, BlockCopiesClipToBothPictures)
{
    Picture dst = Solid(10, 10, 0);
    Picture src(4, 4);
    src.Image().setPixelColor(3, 3, ColorFromBgr(Rgb(0, 192, 0)));
    // 64 x 64 asked from a 4 x 4 source, partly off the destination's left edge.
    BitBlt(dst, -2, 5, 64, 64, &src, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(GetPixel(dst, 1, 8), Rgb(0, 192, 0));
    EXPECT_EQ(GetPixel(dst, 2, 8), 0u) << "nothing copied beyond the source";
    // Reading outside the picture gives 0xFFFFFFFF.
    EXPECT_EQ(GetPixel(dst, 20, 20), 0xFFFFFFFFu) << "outside the picture";
}

TEST(Picture, ResizeKeepsTheDrawingAndGrowsBlack)
{
    Picture p = Solid(2, 2, Rgb(255, 0, 0));
    // The new columns and rows are black (0), and the old pixels keep their places.
    p.Resize(4, 3);
    EXPECT_EQ(GetPixel(p, 1, 1), Rgb(255, 0, 0));
    EXPECT_EQ(GetPixel(p, 3, 2), 0u);
}

TEST(Picture, StretchShrinksTheIcon)
{
    const Picture icon = Solid(32, 32, Rgb(10, 20, 30));
    Picture bar = Solid(40, 16, 0);
    // The 32 × 32 icon fills exactly 16 × 16, so column 16 stays black.
    StretchBlt(bar, 0, 0, 16, 16, icon, 0, 0, 32, 32);
    EXPECT_EQ(GetPixel(bar, 15, 15), Rgb(10, 20, 30));
    EXPECT_EQ(GetPixel(bar, 16, 0), 0u);
}

TEST(Cursor, ClipKeepsThePointerInsideItsRectangleUntilFreed)
{
    // Switches to a virtual pointer so the real one never moves. UseReal at the end restores it
    // for other tests.
    Cursor::UseVirtual({500, 500});
    Cursor::ClipCursor(100, 50, 300, 200);
    // (900, 10) is clamped to x 300 and y 50, which shows that the right and top edges count as
    // inside.
    Cursor::SetVirtualPos({900, 10});
    EXPECT_EQ(Cursor::GetCursorPos(), QPoint(300, 50)) << "edges included";
    Cursor::SetVirtualPos({250, 120});
    EXPECT_EQ(Cursor::GetCursorPos(), QPoint(250, 120));
    Cursor::ClipCursor(0, 0, 1024, 768);
    Cursor::SetVirtualPos({900, 700});
    EXPECT_EQ(Cursor::GetCursorPos(), QPoint(900, 700));
    Cursor::UseReal();
}

TEST(Region, RectanglesExcludeTheirRightAndBottomEdgesAndCombineByUnion)
{
    // Covers pixels 0 and 1 in each direction, since the right and bottom edges are left out.
    const QRegion a = CreateRectRgn(0, 0, 2, 2);
    const QRegion b = CreateRectRgn(5, 0, 6, 1);
    QRegion both;
    CombineRgnOr(both, a, b);
    struct Case {
        QPoint p;
        bool inside;
    };
    for (Case c : {Case{{0, 0}, true}, Case{{1, 1}, true}, Case{{2, 0}, false}, Case{{0, 2}, false}, Case{{5, 0}, true},
                   Case{{6, 0}, false}, Case{{3, 0}, false}}) {
        EXPECT_EQ(both.contains(c.p), c.inside) << c.p.x() << "," << c.p.y();
    }
    // A zero width makes the region empty, whatever its height.
    EXPECT_TRUE(CreateRectRgn(3, 3, 3, 9).isEmpty());
}

TEST(Colors, ValuesAreBlueGreenRedFromTheTopByte)
{
    // Red goes in the lowest byte.
    EXPECT_EQ(Rgb(255, 0, 0), 0x000000FFu);
    EXPECT_EQ(Rgb(0, 192, 0), 0x0000C000u);
    EXPECT_EQ(ColorFromBgr(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(BgrFromColor(QColor(1, 2, 3)), 0x00030201u);
    // 15 twips per pixel: 4470 / 15 = 298 and 593 × 15 = 8895.
    EXPECT_DOUBLE_EQ(TwipsToPixels(4470), 298.0);
    EXPECT_DOUBLE_EQ(PixelsToTwips(593), 8895.0);
}

// A 3 x 2 picture (pixels 1-6) drawn 5 x 4 at (2, 1) of an 8 x 6 target, and
// again at (6, 4), where the target's edge cuts it.
TEST(ScaleSharp, EachPixelIsThePicturesPixelUnderItsCentreClippedToTheTarget)
{
    // Values 1 to 6 sit in the blue byte, so rows prints them as digits.
    QImage picture(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, 1 + x + 3 * y);
    const auto rows = [](const QImage& image) {
        std::vector<std::string> out;
        for (int y = 0; y < image.height(); ++y) {
            std::string line;
            for (int x = 0; x < image.width(); ++x)
                line += char('0' + (image.pixel(x, y) & 0xff));
            out.push_back(line);
        }
        return out;
    };
    QImage target(8, 6, QImage::Format_RGB32);
    target.fill(0);
    // Each target pixel takes the source pixel under its centre. In x, (i + 0.5) × 3 / 5 gives
    // 0.3, 0.9, 1.5, 2.1, 2.7, which picks 0, 0, 1, 2, 2 and prints "11233". In y, (j + 0.5) × 2 /
    // 4 picks rows 0, 0, 1, 1.
    ScaleSharp(picture, target, {2, 1, 5, 4});
    EXPECT_EQ(rows(target),
              (std::vector<std::string>{"00000000", "00112330", "00112330", "00445660", "00445660", "00000000"}));
    // Only columns 6 and 7 and rows 4 and 5 fall inside the target. They show the picture's
    // top-left pixels, and the earlier drawing stays everywhere else.
    ScaleSharp(picture, target, {6, 4, 5, 4});
    EXPECT_EQ(rows(target),
              (std::vector<std::string>{"00000000", "00112330", "00112330", "00445660", "00445611", "00000011"}));
}
