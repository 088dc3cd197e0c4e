/*
 * Checks the message log: how a ROM path becomes a log file name, how a folder and a file name
 * join into one path, and how added entries get their time and are written out with CR LF ends.
 */
#include "core/MessageLog.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace quilo;

TEST(MessageLog, FileNameKeepsEverythingBeforeTheLastDot)
{
    struct Case {
        const char* romPath;
        const char* expected;
    };
    // The empty path gives just the extension. Dots in folder names such as Roms.old do not count.
    // Only the last dot of the file name itself is cut, and a name with no dot keeps all of it.
    for (Case c : {Case{"", ".msg"}, Case{"/home/u/Roms/Mario.nes", "Mario.msg"},
                   Case{"/home/u/Roms/Super.Mario.Bros.nes", "Super.Mario.Bros.msg"},
                   Case{"/home/u/Roms.old/NoDot", "NoDot.msg"}}) {
        EXPECT_EQ(MessageLog::FileName(QString::fromUtf8(c.romPath)), QString::fromUtf8(c.expected)) << c.romPath;
    }
}

TEST(MessageLog, FilePathAddsNoSecondSeparator)
{
    EXPECT_EQ(MessageLog::FilePath("/data/Multimedia", "a.msg"), std::filesystem::path("/data/Multimedia/a.msg"));
    // A root folder or a folder ending in a slash must not give a doubled slash such as //a.msg.
    EXPECT_EQ(MessageLog::FilePath("/", "a.msg"), std::filesystem::path("/a.msg"));
    EXPECT_EQ(MessageLog::FilePath("/data/", ".msg"), std::filesystem::path("/data/.msg"));
}

TEST(MessageLog, EntriesCarryTheTimeAndEndWithCrLfInTheFile)
{
    // The time is written in the user's format; this test fixes one.
    const QLocale before;
    // The C locale fixes zero-padded hours, so 9:05:07 shows as 09:05:07. The old default is back
    // before Entries() is read, so each entry's text is fixed when it is added.
    QLocale::setDefault(QLocale::c());
    MessageLog log;
    log.Add("Rom released", QTime(9, 5, 7));
    log.Add("Reset", QTime(19, 5, 8));
    QLocale::setDefault(before);
    EXPECT_EQ(log.Entries(), (QStringList{"09:05:07: Rom released", "19:05:08: Reset"}));
    // Entries hold no line end in memory. The file form puts CR LF after each entry, including the
    // last.
    EXPECT_EQ(log.FileBytes(), QByteArray("09:05:07: Rom released\r\n19:05:08: Reset\r\n"));
}
