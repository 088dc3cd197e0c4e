/*
 * Tests the screen saver's chicken flock and the tool window's pointer logic. Flock takes its
 * random numbers from the scripted source Script, so each test fixes every draw and counts them.
 * The draws are checked for placement, course and pose in ReDo, for edge wrapping in Step, and for
 * drawing and dirty rectangles in Tick. OrTint, the GuiOptions line format, PointerAnimation's
 * bouncing counter and RegionFromPicture's runs are checked against worked values.
 */
#include "platform/Picture.h"
#include "saver/Flock.h"
#include "saver/GuiOptions.h"
#include "toolwin/PointerAnimation.h"

#include <gtest/gtest.h>
#include <deque>
#include <vector>

using namespace quilo;

namespace {
// Hands out the given values in order and counts the draws.
struct Script {
    // Values are handed out front first, and 0.5 once they run out. draws counts every call,
    // including the defaults.
    std::deque<double> values;
    int draws = 0;
    RandomSource Source()
    {
        // The lambda holds this, so the Script must outlive every Flock given its source.
        return [this] {
            ++draws;
            if (values.empty())
                return 0.5;
            const double v = values.front();
            values.pop_front();
            return v;
        };
    }
};
} // namespace

// In these lists a Chicken reads {x, y, dx, dy, pose}, as the step cases bear out (100 + 3, 100 +
// 2). Place draws scale as x = draw × 600 and y = draw × 500 − 32. So 0.5 gives 300 and 218, and 0
// gives 0 and −32.
TEST(Flock, ReDoDrawsCourseThenPlaceInOrderAndFacesAwayWhenBackwards)
{
    // dx, dy, coin, pose, x, y for each chicken.
    struct Case {
        std::vector<double> draws;
        bool backwards;
        Chicken expect;
    } cases[] = {
        {{0.05, 0.95, 0.9, 0.6, 0.5, 0.5}, false, {300, 218, 1, 10, 3}}, // right, facing right
        {{0.35, 0.0, 0.1, 0.2, 0.0, 0.0}, false, {0, -32, -4, 1, 0}},    // left, facing left; y may be negative
        {{0.0, 0.0, 0.7, 0.7, 0.1, 0.99}, true, {60, 463, 1, 1, 1}},     // right, backwards: sprites 0/1
        {{0.99, 0.0, 0.2, 0.1, 0.99, 0.1}, true, {594, 18, -10, 1, 2}},  // left, backwards: sprites 2/3
    };
    for (const Case& c : cases) {
        Script s{{c.draws.begin(), c.draws.end()}};
        Flock flock(s.Source());
        flock.ReDo(1, c.backwards, 600, 500);
        ASSERT_EQ(flock.Chickens().size(), 1u);
        const Chicken& got = flock.Chickens()[0];
        EXPECT_EQ(s.draws, 6);
        EXPECT_EQ(got.dx, c.expect.dx);
        EXPECT_EQ(got.dy, c.expect.dy);
        EXPECT_EQ(got.pose, c.expect.pose);
        EXPECT_EQ(got.x, c.expect.x);
        EXPECT_EQ(got.y, c.expect.y);
    }
    Script s;
    Flock empty(s.Source());
    // A count of zero or less makes no chickens and uses no draws.
    empty.ReDo(-3, false, 600, 500);
    EXPECT_TRUE(empty.Chickens().empty());
    EXPECT_EQ(s.draws, 0);
}

TEST(Flock, StepAppliesTheFourEdgeRulesInOrderThenFlipsAndMoves)
{
    // W 600, H 400. No course change: the one draw per chicken is not 5.
    struct Case {
        const char* what;
        Chicken before;
        int afterX, afterY;
    } cases[] = {
        {"inside", {100, 100, 3, 2, 0}, 103, 102},
        {"left edge wraps to the right", {2, 100, -5, 2, 0}, 600 - 16, 102},
        {"right edge wraps to the left", {583, 100, 4, 2, 0}, 8, 102},
        {"above the top comes in from the bottom", {100, 20, 3, 5, 0}, 103, 400},
        {"bottom wraps to the top", {100, 398, 3, 7, 0}, 103, 33 + 14},
        {"far above the top", {100, -50, 3, 5, 0}, 103, 400},
    };
    for (const Case& c : cases) {
        Script s{{0.5}};
        Flock flock(s.Source());
        flock.Chickens() = {c.before};
        flock.Step(600, 400);
        const Chicken& got = flock.Chickens()[0];
        EXPECT_EQ(got.x, c.afterX) << c.what;
        EXPECT_EQ(got.y, c.afterY) << c.what;
        EXPECT_EQ(got.pose, 1) << c.what;
        EXPECT_EQ(s.draws, 1) << c.what;
    }
    // One chance in a hundred: a draw giving 5 changes course with the
    // ReDo draws (dx, dy, coin, pose) and no place draws.
    Script s{{0.04, 0.0, 0.0, 0.0, 0.9}};
    Flock flock(s.Source());
    flock.Chickens() = {{100, 100, 3, 2, 2}};
    flock.Step(600, 400);
    EXPECT_EQ(s.draws, 5);
    EXPECT_EQ(flock.Chickens()[0].dx, -1);
    EXPECT_EQ(flock.Chickens()[0].pose, 0) << "facing left, first pose, flipped";
    EXPECT_EQ(flock.Chickens()[0].x, 99);
}

TEST(Flock, DrawsMaskThenSpriteAndTickRepaintsOnlyOldAndNewSquares)
{
    std::vector<Picture> sprites(8, Picture(16, 16));
    sprites[0].Fill(0x0000FF00);
    // Mask 4: black (kept chicken) on the left half, white (background) on the right.
    sprites[4].Fill(0x00FFFFFF);
    // BitBlt with no source and RasterOp::Black blacks the rectangle out: the mask's left half,
    // and below the sprite's right half.
    BitBlt(sprites[4], 0, 0, 8, 16, nullptr, 0, 0, RasterOp::Black);
    BitBlt(sprites[0], 8, 0, 8, 16, nullptr, 0, 0, RasterOp::Black);
    Picture background(100, 67);
    background.Fill(0x00400000);
    Picture drawing(100, 100);

    Script s{{0.5, 0.5, 0.5}};
    Flock flock(s.Source());
    flock.Chickens() = {{40, 50, 2, 2, 1}};
    std::vector<QRect> dirty;
    auto collect = [&](const QRect& r) { dirty.push_back(r); };
    // A full tick reports one rectangle, the background placed against the bottom at 100 − 67 =
    // 33. The chicken moves from (40, 50) to (42, 52) and is drawn there through the mask.
    flock.Tick(drawing, background, sprites.data(), true, collect);
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty[0], QRect(0, 33, 100, 67));
    EXPECT_EQ(GetPixel(drawing, 43, 55), 0x0000FF00u) << "chicken pixel";
    EXPECT_EQ(GetPixel(drawing, 53, 55), 0x00400000u) << "background shows beside the chicken";
    EXPECT_EQ(GetPixel(drawing, 5, 35), 0x00400000u);

    dirty.clear();
    flock.Tick(drawing, background, sprites.data(), false, collect);
    // A partial tick reports only the old 16 × 16 square at (42, 52) and the new one at (44, 54).
    EXPECT_EQ(dirty, (std::vector<QRect>{{42, 52, 16, 16}, {44, 54, 16, 16}}));
    EXPECT_EQ(GetPixel(drawing, 42, 52), 0x00400000u) << "the old square is background again";
}

TEST(Flock, OrTintOrsEveryPixelOfTheArea)
{
    Picture p(4, 4);
    p.Fill(0x00102030);
    // Only rows 1 to 3 are touched. 0x00102030 OR 0x00800001 gives 0x00902031, and row 0 keeps its
    // colour.
    OrTint(p, QRect(0, 1, 4, 3), 0x00800001);
    EXPECT_EQ(GetPixel(p, 0, 0), 0x00102030u);
    EXPECT_EQ(GetPixel(p, 3, 3), 0x00902031u);
}

// Fields in order are mouse, kind, count, backwards, two unchecked fields, then red, green and
// blue. A non-number reads as 0, a colour is clamped to 0..255 and 12.6 rounds to 13. A leading
// number is kept ("7abc" gives 7), and kinds 4 and 7 give None. The count stays as text, and
// ChickenCountOf reads its leading number capped at MaxChickens.
TEST(GuiOptionsLine, ParsesFieldsAsTheReadersDo)
{
    struct Case {
        const char* line;
        bool mouse;
        SaverKind kind;
        const char* count;
        int flock;
        bool backwards;
        int r, g, b;
    } cases[] = {
        {"0,1,20,0,5,5,128,128,128", false, SaverKind::Chicken, "20", 20, false, 128, 128, 128},
        {"1,3,20,1,5,5,255,0,64", true, SaverKind::Mask, "20", 20, true, 255, 0, 64},
        {"0,7,20,0,5,5,1,2,3", false, SaverKind::None, "20", 20, false, 1, 2, 3},
        {"0,4,20,0,5,5,1,2,3", false, SaverKind::None, "20", 20, false, 1, 2, 3},
        {"x,y,abc,z,5,5,300,-4,12.6", false, SaverKind::None, "abc", 0, false, 255, 0, 13},
        {"9,2, 37 ,1,5,5,7abc,,1e9", true, SaverKind::Puzzle, "37", 37, true, 7, 0, 255},
        {"0,1,99999999,0,5,5,1,1,1", false, SaverKind::Chicken, "99999999", MaxChickens, false, 1, 1, 1},
        {"0,1,12 chickens,0,5,5", false, SaverKind::Chicken, "12 chickens", 12, false, 0, 0, 0},
        {"", false, SaverKind::None, "", 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const GuiOptions o = GuiOptions::Parse(c.line);
        EXPECT_EQ(o.mouseOn, c.mouse) << c.line;
        EXPECT_EQ(o.Kind(), c.kind) << c.line;
        EXPECT_EQ(o.chickenCount, c.count) << c.line;
        EXPECT_EQ(ChickenCountOf(o.chickenCount), c.flock) << c.line;
        EXPECT_EQ(o.backwards, c.backwards) << c.line;
        EXPECT_EQ(o.red, c.r) << c.line;
        EXPECT_EQ(o.green, c.g) << c.line;
        EXPECT_EQ(o.blue, c.b) << c.line;
    }
    GuiOptions o = GuiOptions::Parse("1,2, 9 ,1, 3 ,4,10,20,30");
    // Line() writes the fields back trimmed of spaces.
    EXPECT_EQ(o.Line(), "1,2,9,1,3,4,10,20,30");
    // 10, 20, 30 packs as 0x001E140A, with red in the lowest byte.
    EXPECT_EQ(o.MaskColor(), 0x001E140Au);
    // Commas and line ends are refused in a field, since they would split the line.
    EXPECT_FALSE(AllowedInField(U','));
    EXPECT_FALSE(AllowedInField(U'\n'));
    EXPECT_FALSE(AllowedInField(U'\r'));
    EXPECT_TRUE(AllowedInField(U'7'));
}

// From counter 1, frame 1 lasts until 1031. Frames 2, 3 and 4 each last 80 counts (1032, 1112,
// 1192). At 1272 the step turns to −1, and at 0 it turns back to +1. A step that would pass an end
// turns there, so 1262 + 30 gives 1272 − 20 = 1252, and 10 − 25 gives 15.
TEST(PointerAnimation, FramesFollowTheCounterWhichTurnsAtTheEnds)
{
    struct Case {
        unsigned advance;
        int counter, step, frame;
    } steps[] = {
        {0, 1, 1, 1},
        {1030, 1031, 1, 1},
        {1, 1032, 1, 2},
        {79, 1111, 1, 2},
        {1, 1112, 1, 3},
        {80, 1192, 1, 4},
        {79, 1271, 1, 4},
        {1, 1272, -1, 4},
        {81, 1191, -1, 3},
        {1190, 1, -1, 1},
        {1, 0, 1, 1},
        {1, 1, 1, 1},
        // A tick stepping past the top turns there: 1262 + 30 = 1272 - 20.
        {1261, 1262, 1, 4},
        {30, 1252, -1, 4},
        // And past the bottom: 10 - 25 turns at 0 to 15.
        {1242, 10, -1, 1},
        {25, 15, 1, 1},
    };
    PointerAnimation a;
    for (const Case& c : steps) {
        a.Advance(c.advance);
        EXPECT_EQ(a.Counter(), c.counter) << c.advance;
        EXPECT_EQ(a.Step(), c.step) << c.advance;
        EXPECT_EQ(a.Frame(), c.frame) << c.advance;
    }
    PointerAnimation fresh;
    EXPECT_EQ(fresh.MsToNextFrame(), 1031) << "frame 1 until 1032";
    fresh.Advance(1200);
    // At 1201, 71 ms reach 1272, then 81 more go down to 1191 where frame 3 starts, so 152 in all.
    EXPECT_EQ(fresh.MsToNextFrame(), 71 + 81) << "at 1201: frame 4 up to the turn and down to 1191";
    a.Advance(2 * PointerAnimation::Top * 1000);
    // Advancing by a whole number of cycles leaves the counter at 15.
    EXPECT_EQ(a.Counter(), 15) << "whole cycles change nothing";
}

TEST(PointerAnimation, RegionRunsLeaveOutTheBackground)
{
    struct Case {
        const char* what;
        std::vector<QRect> paint;
        std::vector<QRect> runs;
    } cases[] = {
        {"all background", {}, {}},
        {"a run reaching the right edge", {{3, 1, 3, 1}}, {{3, 1, 3, 1}}},
        {"two runs on a row", {{1, 2, 1, 1}, {4, 2, 1, 1}}, {{1, 2, 1, 1}, {4, 2, 1, 1}}},
    };
    for (const Case& c : cases) {
        Picture p(6, 4);
        // The fill colour counts as background. Blacked rectangles become one-row runs of
        // non-background pixels, left to right.
        p.Fill(0x00FF00FF);
        for (const QRect& r : c.paint)
            BitBlt(p, r.x(), r.y(), r.width(), r.height(), nullptr, 0, 0, RasterOp::Black);
        const QRegion region = RegionFromPicture(p);
        EXPECT_EQ(std::vector<QRect>(region.begin(), region.end()), c.runs) << c.what;
    }
}
