// The pictures compiled into the program: each loads from the resources with its exact size,
// and the ones drawn with raster operations have the pixels those operations rely on.
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace quilo {
namespace {

// Builds the resource path ":/images/<name>.png"; a missing resource gives a null image, which the
// size test stops on.
QImage LoadAsset(const QString& name) { return QImage(":/images/" + name + ".png"); }

// Masks off the alpha byte so colours compare as 24-bit RGB whatever the image's format; an opaque
// white 0xFFFFFFFF becomes 0xFFFFFF.
QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

struct AssetSize {
    const char* name;
    int width;
    int height;
};

// Each row becomes its own test case through ValuesIn below, named after its picture.
const AssetSize kAssetSizes[] = {
    {"logo", 415, 114},   {"border1", 64, 16},  {"border2", 64, 16},  {"border3", 64, 16},      {"border4", 64, 16},
    {"border5", 64, 16},  {"close", 16, 16},    {"grip", 32, 32},     {"icon", 32, 32},         {"chicken0", 16, 16},
    {"chicken1", 16, 16}, {"chicken2", 16, 16}, {"chicken3", 16, 16}, {"chicken4", 16, 16},     {"chicken5", 16, 16},
    {"chicken6", 16, 16}, {"chicken7", 16, 16}, {"button0", 32, 32},  {"button1", 32, 32},      {"button2", 31, 15},
    {"button3", 15, 31},  {"button4", 31, 15},  {"button5", 23, 15},  {"backdrop", 206, 182},   {"pointer1", 55, 88},
    {"pointer2", 55, 88}, {"pointer3", 55, 88}, {"pointer4", 55, 88}, {"controller", 441, 186}, {"about", 320, 240},
};

class AssetSizeTest : public ::testing::TestWithParam<AssetSize> { };

TEST_P(AssetSizeTest, LoadsWithItsExactSize)
{
    const AssetSize asset = GetParam();
    const QImage image = LoadAsset(asset.name);
    // Stops this case on a null image so the size checks do not report a 0×0 picture as well.
    ASSERT_FALSE(image.isNull()) << asset.name;
    EXPECT_EQ(image.width(), asset.width) << asset.name;
    EXPECT_EQ(image.height(), asset.height) << asset.name;
}

// The generated case name is the picture's name, so names in the table must be unique and usable
// as test names, such as AllPictures/AssetSizeTest.LoadsWithItsExactSize/logo.
INSTANTIATE_TEST_SUITE_P(AllPictures, AssetSizeTest, ::testing::ValuesIn(kAssetSizes),
                         [](const ::testing::TestParamInfo<AssetSize>& info) { return std::string(info.param.name); });

// Over half of the 32×32 = 1024 pixels must be fully transparent, the top-left one among them, and
// at least one fully opaque.
TEST(AssetsTest, GripIsOpaqueOnlyOnItsRidges)
{
    const QImage grip = LoadAsset("grip");
    ASSERT_TRUE(grip.hasAlphaChannel());
    int transparent = 0;
    int opaque = 0;
    for (int y = 0; y < grip.height(); ++y) {
        for (int x = 0; x < grip.width(); ++x) {
            const int alpha = qAlpha(grip.pixel(x, y));
            // Each comparison adds 0 or 1; pixels with partial alpha count toward neither total.
            transparent += alpha == 0;
            opaque += alpha == 255;
        }
    }
    EXPECT_EQ(qAlpha(grip.pixel(0, 0)), 0);
    EXPECT_GT(transparent, 32 * 32 / 2);
    EXPECT_GT(opaque, 0);
}

// Sprite n is drawn by ANDing mask n + 4 onto the screen and ORing sprite n over it.
TEST(AssetsTest, ChickenMaskIsBlackExactlyWhereItsSpriteHasColour)
{
    // Only sprites 0 to 3 are checked, each against its mask at index + 4, such as chicken2 with
    // chicken6.
    for (int sprite = 0; sprite < 4; ++sprite) {
        const QImage chicken = LoadAsset(QString("chicken%1").arg(sprite));
        const QImage mask = LoadAsset(QString("chicken%1").arg(sprite + 4));
        int body = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Any non-black RGB counts as body; black in a sprite is background, which ORs
                // onto the screen as nothing.
                const bool inside = Rgb(chicken, x, y) != 0;
                body += inside;
                EXPECT_EQ(Rgb(mask, x, y), inside ? 0x000000u : 0xFFFFFFu)
                    << "sprite " << sprite << " at " << x << "," << y;
            }
        }
        // More than 40 of the 256 pixels must be body, so a blank sprite with an all-white mask
        // cannot pass.
        EXPECT_GT(body, 40) << "sprite " << sprite;
    }
}

TEST(AssetsTest, ChickenDrawnWithItsMaskLeavesTheBackgroundAroundIt)
{
    // White, a mixed colour and black backgrounds, so both the AND and the OR are tested against
    // set and clear bits.
    for (const QRgb background : {0xFFFFFFu, 0x5A3C96u, 0x000000u}) {
        for (int sprite = 0; sprite < 4; ++sprite) {
            const QImage chicken = LoadAsset(QString("chicken%1").arg(sprite));
            const QImage mask = LoadAsset(QString("chicken%1").arg(sprite + 4));
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // Outside the body, mask white and sprite black give (0x5A3C96 & 0xFFFFFF) | 0
                    // = 0x5A3C96, the background unchanged.
                    const QRgb drawn = (background & Rgb(mask, x, y)) | Rgb(chicken, x, y);
                    const QRgb expected = Rgb(mask, x, y) == 0 ? Rgb(chicken, x, y) : background;
                    EXPECT_EQ(drawn, expected) << "sprite " << sprite << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(AssetsTest, ChickenSpritesFacingRightMirrorThoseFacingLeft)
{
    for (int pose = 0; pose < 2; ++pose) {
        const QImage left = LoadAsset(QString("chicken%1").arg(pose));
        const QImage right = LoadAsset(QString("chicken%1").arg(pose + 2));
        // mirrored(true, false) flips left to right only, so pose 0 must equal sprite 2 flipped
        // and pose 1 sprite 3.
        EXPECT_EQ(left.mirrored(true, false), right) << "pose " << pose;
        // The two poses must also differ, so identical sprites cannot pass the mirror check.
        EXPECT_NE(left, LoadAsset(QString("chicken%1").arg(1 - pose)));
    }
}

// The pointer window takes its shape from frame 1 once, keyed on the top-left pixel's colour.
TEST(AssetsTest, PointerFramesShareTheShapeOfTheFirstFrame)
{
    const QImage first = LoadAsset("pointer1");
    // The top-left colour of frame 1 marks everything outside the shape.
    const QRgb key = Rgb(first, 0, 0);
    int shape = 0;
    for (int frame = 2; frame <= 4; ++frame) {
        const QImage image = LoadAsset(QString("pointer%1").arg(frame));
        EXPECT_NE(image, first) << "frame " << frame;
        for (int y = 0; y < first.height(); ++y) {
            for (int x = 0; x < first.width(); ++x) {
                const bool inFirst = Rgb(first, x, y) != key;
                // Frame 1's shape is counted only during the pass for frame 2, so the total is its
                // size once rather than three times.
                shape += inFirst && frame == 2;
                EXPECT_EQ(Rgb(image, x, y) != key, inFirst) << "frame " << frame << " at " << x << "," << y;
            }
        }
    }
    // More than 200 of the 55 × 88 = 4840 pixels must be shape.
    EXPECT_GT(shape, 200);
    EXPECT_NE(Rgb(first, 3, 3), key) << "the tip lies near the top-left corner";
}

} // namespace
} // namespace quilo
