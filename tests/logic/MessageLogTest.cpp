#include "core/MessageLog.h"
#include "toolwin/ToolWindowDrag.h"

#include <gtest/gtest.h>

using namespace quilo;

TEST(MessageLog, FileNameKeepsEverythingBeforeTheLastDot)
{
    struct Case { const char* romPath; const char* expected; };
    for (Case c : {Case{"", ".msg"},
                   Case{"/home/u/Roms/Mario.nes", "Mario.msg"},
                   Case{"/home/u/Roms/Super.Mario.Bros.nes", "Super.Mario.Bros.msg"},
                   Case{"/home/u/Roms.old/NoDot", "NoDot.msg"}}) {
        EXPECT_EQ(MessageLog::FileName(QString::fromUtf8(c.romPath)), QString::fromUtf8(c.expected)) << c.romPath;
    }
}

TEST(MessageLog, FilePathAddsNoSecondSeparator)
{
    EXPECT_EQ(MessageLog::FilePath("/data/Multimedia", "a.msg"), std::filesystem::path("/data/Multimedia/a.msg"));
    EXPECT_EQ(MessageLog::FilePath("/", "a.msg"), std::filesystem::path("/a.msg"));
    EXPECT_EQ(MessageLog::FilePath("/data/", ".msg"), std::filesystem::path("/data/.msg"));
}

TEST(MessageLog, EntriesCarryTheTimeAndEndWithCrLfInTheFile)
{
    MessageLog log;
    log.Add("Rom released", QTime(9, 5, 7));
    log.Add("Reset", QTime(9, 5, 8));
    ASSERT_EQ(log.Entries().size(), 2);
    EXPECT_TRUE(log.Entries()[0].endsWith(": Rom released"));
    EXPECT_TRUE(log.Entries()[0].contains("05:07") || log.Entries()[0].contains("5:07")) << log.Entries()[0].toStdString();
    EXPECT_FALSE(log.Entries()[0].startsWith(' '));
    EXPECT_EQ(log.FileBytes(), (log.Entries()[0] + "\r\n" + log.Entries()[1] + "\r\n").toLocal8Bit());
}

TEST(ToolWindowDrag, StaysInsideTheMainWindowBelowTheHeader)
{
    const QRect main(100, 100, 593, 454); // bottom edge 554, right edge 693
    const QRect window(150, 200, 384, 166);
    struct Case { QPoint delta; QPoint expected; };
    for (Case c : {Case{{10, 10}, {160, 210}},
                   Case{{-500, 0}, {100, 200}},      // flush left
                   Case{{500, 0}, {309, 200}},       // flush right: 693 - 384
                   Case{{0, 500}, {150, 388}},       // flush bottom: 554 - 166
                   Case{{0, -69}, {150, 131}},       // top 31 below the main top: stays
                   Case{{0, -68}, {150, 132}},       // 32 below: stays
                   Case{{0, -70}, {150, 133}},       // 30 below: placed at 33
                   Case{{0, -500}, {150, 133}}}) {
        EXPECT_EQ(ToolWindowDrag::Track(window, main, c.delta), c.expected) << c.delta.x() << "," << c.delta.y();
    }
    // The pointer rectangle for a window grabbed at 20, 5.
    EXPECT_EQ(ToolWindowDrag::BeginClip(main, window.size(), {20, 5}),
              (FrameGeometry::ClipRect{120, 138, 100 + 593 - 384 + 20, 100 + 454 - 166 + 5}));
}
