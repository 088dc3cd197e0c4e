/*
 * Checks the frame's geometry helpers and the border animation against numbers worked out by hand.
 * The geometry tests cover three things. The first is where the logo sits in the client area. The
 * second is the clip rectangles that bound the cursor while the window is moved or resized. The
 * third is where a window lands when pushed inside the main window. The animation tests check
 * which frame each border strip shows after a number of steps.
 */
#include "core/BorderAnimation.h"
#include "core/FrameGeometry.h"
#include "platform/Colors.h"

#include <gtest/gtest.h>

using namespace quilo;
namespace G = quilo::FrameGeometry;

TEST(FrameGeometry, LogoIsCentredWithHalvesRoundedToEven)
{
    struct Case {
        QSize client;
        QPoint expected;
    };
    // The second and third cases land on exact halves on both axes, so they pin down
    // round-half-to-even: 89.5 goes up to 90, 186.5 down to 186, 90.5 down to 90 and 187.5 up to
    // 188.
    for (Case c : {Case{{593, 454}, {89, 186}}, // 89.0, 186.0
                   Case{{594, 455}, {90, 186}}, // 89.5 -> 90, 186.5 -> 186
                   Case{{596, 457}, {90, 188}}, // 90.5 -> 90, 187.5 -> 188
                   Case{{800, 632}, {192, 275}}}) {
        EXPECT_EQ(G::LogoPosition(c.client), c.expected) << c.client.width() << "x" << c.client.height();
    }
}

TEST(FrameGeometry, MoveKeepsTheWindowOnScreen)
{
    // Grabbed at 100, 5 on a 1024 x 768 screen: the window's left can run from 0 to 1024 - 593.
    EXPECT_EQ(G::MoveClip({100, 5}, {593, 454}, {1024, 768}), (G::ClipRect{100, 5, 531, 319}));
}

TEST(FrameGeometry, ResizeStopsAtTheDesignSizeAndAtToolWindows)
{
    const QPoint win{100, 50};
    const QSize screen{1024, 768};
    // Without tool windows: the design size, pressed 10, 12 inside the grip.
    G::ClipRect clip = G::ResizeClip(win, screen, {}, {10, 12});
    // The cursor may go no further left or up than the window's corner at the design size, less
    // 32, plus where the grip was pressed. This keeps the window from shrinking below 593 x 454.
    // Right and bottom reach the screen's edges.
    EXPECT_EQ(clip, (G::ClipRect{100 + 593 - 32 + 10, 50 + 454 - 32 + 12, 1024, 768}));
    // Resizing to the clip's own corner with the same press offset gives back exactly the design
    // size.
    EXPECT_EQ(G::ResizeTo({clip.left, clip.top}, win, {10, 12}), QSize(593, 454));

    // A tool window reaching past the design size holds the grip further out.
    clip = G::ResizeClip(win, screen, {QRect(150, 100, 600, 200), QRect(120, 90, 50, 480)}, {0, 0});
    EXPECT_EQ(clip.left, 150 + 600 - 32);
    EXPECT_EQ(clip.top, 90 + 480 - 32);
    // 650 is the first tool window's right edge, 750, less the window's left, 100. 520 is the
    // second's bottom, 570, less the window's top, 50. Each axis is held by whichever tool window
    // reaches furthest on it.
    EXPECT_EQ(G::ResizeTo({clip.left, clip.top}, win, {0, 0}), QSize(650, 520));
}

TEST(FrameGeometry, StayInsideMovesAWindowBelowTheHeaderAndInsideTheMainWindow)
{
    const QRect main(100, 100, 593, 454);
    struct Case {
        QRect window;
        QPoint expected;
    };
    // The second case shows the header ending 33 below the main window's top. In the last case x
    // is 100 + 593 - 700 = -7 and y is 100 + 454 - 500 = 54, so the right and bottom edges are
    // aligned even though the left and top then stick out.
    for (Case c : {Case{{150, 200, 100, 50}, {150, 200}}, // already inside
                   Case{{50, 110, 100, 50}, {100, 133}},  // left and into the header
                   Case{{650, 600, 100, 50}, {593, 504}}, // right and below
                   Case{{0, 0, 700, 500}, {-7, 54}}}) {   // too large: right and bottom edges win
        EXPECT_EQ(G::StayInside(c.window, main), c.expected);
    }
}

namespace {
// Slot 0 stays a default Picture. Slots 1 to 5 are 64 x 16 and filled with a red value equal to
// their index, so a painted pixel's red channel tells which frame was drawn.
std::array<Picture, 6> NumberedFrames()
{
    std::array<Picture, 6> frames;
    for (int i = 1; i <= 5; ++i) {
        frames[i] = Picture(64, 16);
        frames[i].Fill(Rgb(i, 0, 0));
    }
    return frames;
}
} // namespace

TEST(BorderAnimation, FramesRunUpAndDownInACycleOfEight)
{
    BorderAnimation border;
    std::vector<int> seen;
    for (int i = 0; i < 10; ++i) {
        border.Step();
        seen.push_back(border.BorderFrame());
    }
    // The first Step from a fresh animation gives frame 2. It then climbs to 5, falls back to 1
    // and repeats, a period of eight steps.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 1, 2, 3}));
}

TEST(BorderAnimation, TitleBarKeepsTheIconAndSidesKeepFrameOneOutside)
{
    const auto frames = NumberedFrames();
    BorderAnimation border;
    border.Step(); // frame 2

    Picture title(200, 16);
    title.Fill(Rgb(9, 9, 9));
    border.PaintTitleBar(title, frames);
    EXPECT_EQ(GetPixel(title, 15, 8), Rgb(9, 9, 9)) << "the icon's 16 pixels stay";
    // From column 16 to the right edge, the whole height of the title bar takes the current frame.
    EXPECT_EQ(GetPixel(title, 16, 0), Rgb(2, 0, 0));
    EXPECT_EQ(GetPixel(title, 199, 15), Rgb(2, 0, 0));

    Picture top(100, 16), bottom(100, 16), left(16, 100), right(16, 100);
    border.PaintStrips(top, bottom, left, right, frames);
    // Top and bottom strips take the current frame throughout; this is checked at the bottom
    // strip's last column.
    EXPECT_EQ(GetPixel(bottom, 99, 0), Rgb(2, 0, 0));
    // Each 48-pixel run of a side strip is three 16-pixel squares. The outer two keep frame 1 and
    // only the middle one animates, as the samples at 0, 20, 40 and 64 show.
    for (auto* side : {&left, &right}) {
        EXPECT_EQ(GetPixel(*side, 0, 0), Rgb(1, 0, 0));
        EXPECT_EQ(GetPixel(*side, 0, 20), Rgb(2, 0, 0)) << "middle square animates";
        EXPECT_EQ(GetPixel(*side, 0, 40), Rgb(1, 0, 0));
        EXPECT_EQ(GetPixel(*side, 0, 64), Rgb(2, 0, 0)) << "pattern repeats every 48 pixels";
    }
}
