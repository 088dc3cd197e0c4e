/*
 * Checks that PercentBar paints a fill in columns with a caption over it, that many value changes
 * between two paints lead to a single repaint, and how stored colour values resolve against a
 * palette. Pixels are read from a widget grab converted to RGB32, so that they compare exactly
 * with qRgb values.
 */
#include "controls/PercentBar.h"
#include "platform/Colors.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace quilo;

namespace {

constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb ButtonText = qRgb(10, 20, 30);

// Returns the bar as painted, converted to a format whose pixels compare exactly with qRgb values.
QImage Picture(PercentBar& bar) { return bar.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(PercentBar, FillsColumnsOverTheSystemBackgroundWithTheCaptionOnTop)
{
    PercentBar bar(nullptr, "ProgressBar");
    QPalette palette = bar.palette();
    palette.setColor(QPalette::ButtonText, QColor(ButtonText));
    bar.setPalette(palette);
    // At 37.9% of 553 pixels the fill covers floor(209.6) = 209 columns, 0 to 208, so column 209
    // is the first unfilled one.
    bar.resize(553, 25);
    bar.SetPercent(37.9);

    QImage image = Picture(bar);
    const int bottom = image.height() - 1; // below the caption
    EXPECT_EQ(image.pixel(0, bottom), Blue);
    EXPECT_EQ(image.pixel(208, bottom), Blue);
    EXPECT_EQ(image.pixel(209, bottom), ButtonText);
    EXPECT_EQ(image.pixel(552, 0), ButtonText);
    // The caption drops the fraction: 37.9 is shown as "37%".
    EXPECT_EQ(bar.Text(), "37%");
    int green = 0;
    const QRect caption = bar.Model().CaptionRect();
    EXPECT_TRUE(QRect(0, 0, 553, 25).contains(caption));
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x)
            green += qGreen(image.pixel(x, y)) > 150 && qRed(image.pixel(x, y)) < 60 ? 1 : 0;
    }
    // Counts strongly green pixels inside the caption's rectangle, which shows that the caption is
    // drawn on top of the fill.
    EXPECT_GT(green, 10);

    // A new fill colour takes the existing columns at once.
    bar.SetFloodColor(Rgb(255, 0, 0));
    image = Picture(bar);
    EXPECT_EQ(image.pixel(0, bottom), Red);
    EXPECT_EQ(image.pixel(208, bottom), Red);

    bar.SetPercent(0);
    EXPECT_EQ(Picture(bar).pixel(0, bottom), ButtonText);
}

// Counts the paints a widget gets.
struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Counts Paint events only. Returning false lets every event still reach the bar.
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// A progress run sets the bar thousands of times between two paints: one
// paint shows the last of them, and a change after that paint is painted too.
TEST(PercentBar, ManyChangesBetweenPaintsArePaintedOnceAndLaterOnesAgain)
{
    PercentBar bar(nullptr, "ProgressBar");
    bar.resize(553, 25);
    Paints paints;
    bar.installEventFilter(&paints);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }));

    for (int step = 1; step <= 2; ++step) {
        const int before = paints.count;
        for (int file = 1; file <= 1000; ++file)
            bar.SetPercent(step * 40.0 * file / 1000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > before; })) << "step " << step;
        QCoreApplication::processEvents();
        // After waiting for the first new paint and pumping events once more, exactly one paint
        // has come in.
        EXPECT_EQ(paints.count, before + 1);
        EXPECT_EQ(bar.Model().State().caption, QString::number(step * 40) + "%");
    }
}

TEST(PercentBar, SystemColoursTakeThePalettesRoles)
{
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 5, 6));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(7, 8, 9));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(10, 11, 12));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(13, 14, 15));
    struct Case {
        std::uint32_t value;
        QColor expected;
    };
    for (Case c :
         {Case{0x80000012, QColor(1, 2, 3)}, Case{0x8000000D, QColor(4, 5, 6)}, Case{0x80000003, QColor(7, 8, 9)},
          Case{0x80000005, QColor(10, 11, 12)}, Case{0x80000011, QColor(13, 14, 15)},
          Case{0x80000019, QColor(Qt::black)}, Case{0x800000FF, QColor(Qt::black)}, Case{0x00FF0000, QColor(0, 0, 255)},
          Case{0x0000C000, QColor(0, 192, 0)}}) {
        EXPECT_EQ(ResolveColor(c.value, palette), c.expected) << std::hex << c.value;
    }
}

} // namespace
