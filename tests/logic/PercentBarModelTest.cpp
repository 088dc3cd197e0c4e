/*
 * Tests PercentBarModel, which turns a percentage, caption text, alignment and colours into a
 * drawn state: filled columns, a caption and its position. The model measures captions through one
 * callback and reads the bar's size through another. SizedBar supplies both with fixed metrics so
 * that every pixel position is exact. Setters report changed property names, SaveProperties stores
 * those differing from the defaults, and values read back in take effect only when each is first
 * read.
 */
#include "controls/PercentBarModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace quilo;

namespace {

// A bar of a size the test sets; captions 6 pixels a character and 13 high,
// whatever the font size.
struct SizedBar {
    // size is declared before bar, so it already holds the width when bar is built and first asks
    // for it.
    explicit SizedBar(int width, int height = 25)
        : size(width, height),
          bar([](const QString& text, int) { return QSize(6 * static_cast<int>(text.size()), 13); },
              [this] { return size; })
    {
        // Resized makes the model take up the starting size.
        bar.Resized();
    }
    // bar's size callback captures this, so a copy would read the original's size.
    SizedBar(const SizedBar&) = delete;
    void Resize(QSize to)
    {
        size = to;
        bar.Resized();
    }
    QSize size;
    PercentBarModel bar;
};

TEST(PercentBarModel, FillAndCaptionFollowPercent)
{
    struct Case {
        int width;
        double percent;
        int columns;
        const char* caption;
    };
    // Columns are width times percent over 100, cut down: 553 × 37.9 / 100 = 209.6 gives 209, and
    // the caption drops the fraction too. Negative values fill nothing but keep their caption,
    // values over 100 fill past the width, 1e12 stops at MaxFloodCount, and NaN acts as 0.
    for (Case c : {Case{553, 37.9, 209, "37%"}, Case{553, 0, 0, "0%"}, Case{553, 100, 553, "100%"},
                   Case{100, 29, 29, "29%"}, Case{100, 0.99, 0, "0%"}, Case{100, -5, 0, "-5%"},
                   Case{100, 150, 150, "150%"}, Case{100, 1e12, PercentBarModel::MaxFloodCount, "1000000000000%"},
                   Case{100, std::numeric_limits<double>::quiet_NaN(), 0, "0%"}}) {
        SizedBar sizedBar(c.width);
        PercentBarModel& bar = sizedBar.bar;
        bar.SetPercent(c.percent);
        EXPECT_EQ(bar.State().floodCount, c.columns) << c.percent;
        // The fill starts at the left edge and takes the full 25-pixel height.
        EXPECT_EQ(bar.FillRect(), QRect(0, 0, c.columns, 25)) << c.percent;
        EXPECT_EQ(bar.State().caption, QString::fromLatin1(c.caption)) << c.percent;
    }
    // Back to 0 removes every column.
    SizedBar sizedBar(553);
    PercentBarModel& bar = sizedBar.bar;
    bar.SetPercent(60);
    bar.SetPercent(0);
    EXPECT_EQ(bar.State().floodCount, 0);
    EXPECT_EQ(bar.Text(), "0%");
}

TEST(PercentBarModel, CaptionWithoutPercentSignStays)
{
    SizedBar sizedBar(200);
    PercentBarModel& bar = sizedBar.bar;
    // A caption without a percent sign is kept as it is. "x%" has one, so it is replaced by the
    // percentage.
    bar.SetText("Busy");
    bar.SetPercent(50);
    EXPECT_EQ(bar.State().floodCount, 100);
    EXPECT_EQ(bar.State().caption, "Busy");
    bar.SetText("x%");
    bar.SetPercent(25);
    EXPECT_EQ(bar.State().caption, "25%");
}

TEST(PercentBarModel, CaptionPlacedByAlignmentAndCentredOnResize)
{
    SizedBar sizedBar(100);
    PercentBarModel& bar = sizedBar.bar;
    bar.SetPercent(50); // "50%": 18 by 13
    struct Case {
        int alignment;
        int stored;
        int left;
    };
    // Centred at 1: (100 − 18) / 2 = 41. Values outside 0 to 2, such as 5 and −1, are stored as 1.
    for (Case c : {Case{0, 0, 0}, Case{1, 1, 41}, Case{2, 2, 22}, Case{5, 1, 41}, Case{-1, 1, 41}}) {
        bar.SetAlignment(c.alignment);
        EXPECT_EQ(bar.Alignment(), c.stored) << c.alignment;
        // Setting the text again places the caption by the new alignment.
        bar.SetText(bar.Text());
        // Top: half the height, less half the caption, 4 pixels higher.
        EXPECT_EQ(bar.CaptionRect(), QRect(c.left, 12 - 6 - 4, 18, 13)) << c.alignment;
    }
    bar.SetAlignment(0);
    bar.SetText("50%");
    // A resize centres the caption, (200 − 18) / 2 = 91, even with alignment 0, and leaves the
    // columns at 50 until Percent is read.
    sizedBar.Resize({200, 25});
    EXPECT_EQ(bar.CaptionRect().left(), 91);
    // Reading Text places it by the alignment again; reading Percent refills
    // at the new width.
    EXPECT_EQ(bar.State().floodCount, 50);
    bar.Text();
    EXPECT_EQ(bar.CaptionRect().left(), 0);
    EXPECT_EQ(bar.Percent(), 50);
    EXPECT_EQ(bar.State().floodCount, 100);
}

TEST(PercentBarModel, DefaultsPersistenceAndChangeReports)
{
    SizedBar sizedBar(100);
    PercentBarModel& bar = sizedBar.bar;
    EXPECT_EQ(bar.Percent(), 0);
    EXPECT_EQ(bar.Text(), "0%");
    EXPECT_EQ(bar.FloodColor(), 0xFF0000u);
    EXPECT_EQ(bar.FontColor(), 0xC000u);
    EXPECT_EQ(bar.FontSize(), 8);
    EXPECT_EQ(bar.BackColor(), 0x80000012u);
    EXPECT_EQ(bar.Alignment(), 1);
    EXPECT_TRUE(bar.Enabled());
    // Nothing is saved while every property keeps its default.
    EXPECT_TRUE(bar.SaveProperties().isEmpty());

    QStringList reported;
    bar.propertyChanged = [&](const QString& key) { reported.append(key); };
    bar.SetFloodColor(0x0000FF);
    bar.SetFontSize(12);
    bar.SetEnabled(false);
    // 9 is stored as 1, the default, so it is reported but left out of the saved properties.
    bar.SetAlignment(9);
    EXPECT_EQ(reported, (QStringList{"FloodColor", "FontSize", "Enabled", "Alignment"}));
    EXPECT_EQ(bar.State().floodColor, 0x0000FFu);
    EXPECT_TRUE(bar.State().enabled); // the control's state follows Enabled at creation only
    EXPECT_EQ(bar.SaveProperties(), (QVariantMap{{"FloodColor", 0x0000FFu}, {"FontSize", 12}, {"Enabled", false}}));

    // Saved properties are stored, not shown, until each is used.
    SizedBar sizedLoaded(100);
    PercentBarModel& loaded = sizedLoaded.bar;
    // Alignment 7 is stored as 1. Text, FontColor and Percent reach the drawn state only when
    // their getters are read.
    loaded.ReadProperties({{"Text", "Ready"}, {"FontColor", 0xFFu}, {"Alignment", 7}, {"Percent", 40.0}});
    EXPECT_EQ(loaded.State().caption, "0%");
    EXPECT_EQ(loaded.State().fontColor, 0xC000u);
    EXPECT_EQ(loaded.Alignment(), 1);
    EXPECT_EQ(loaded.FontColor(), 0xFFu);
    EXPECT_EQ(loaded.State().fontColor, 0xFFu);
    EXPECT_EQ(loaded.Percent(), 40);
    EXPECT_EQ(loaded.State().floodCount, 40);
    EXPECT_EQ(loaded.State().caption, "0%");
    EXPECT_EQ(loaded.Text(), "Ready");
    EXPECT_EQ(loaded.State().caption, "Ready");
}

} // namespace

// A progress run sets the percentage after every file: a caption is
// measured once per text and font size.
TEST(PercentBarModel, MeasuresACaptionOnlyWhenItChanges)
{
    QSize size(553, 25);
    std::vector<QString> measured;
    PercentBarModel bar(
        [&](const QString& text, int) {
            measured.push_back(text);
            return QSize(6 * static_cast<int>(text.size()), 13);
        },
        [&] { return size; });
    // file / 10 runs from 0.1 to 100. Cut down, that gives the 101 captions 0% to 100%, each
    // measured once.
    for (int file = 1; file <= 1000; ++file)
        bar.SetPercent(file / 10.0);
    EXPECT_EQ(measured.size(), 101u) << "0% to 100%, once each";
    EXPECT_EQ(bar.State().caption, QStringLiteral("100%"));
    measured.clear();
    for (int file = 1; file <= 1000; ++file)
        bar.SetPercent(file / 10.0);
    EXPECT_TRUE(measured.empty()) << "the next run's captions are known";
    // A new font size starts new measurements, even for a caption that is already known.
    bar.SetFontSize(20);
    bar.SetPercent(100);
    EXPECT_EQ(measured, std::vector<QString>{QStringLiteral("100%")}) << "a new size measures again";
    const QPoint at = bar.State().captionAt;
    size = QSize(300, 25);
    bar.Resized();
    EXPECT_NE(bar.State().captionAt, at) << "placed anew in the resized bar";
}
