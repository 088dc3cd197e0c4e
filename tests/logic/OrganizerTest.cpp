/*
 * Tests drive an Organizer either in one call through Run, which takes a folder, shared file
 * names, a progress callback, a callback for letting events run and an order getter, or step by
 * step through Enter, Pass and Exit. The fixture builds the organizer with a probe that answers
 * from a table and a clock that advances only when a file is probed, so results, progress and
 * yield times come out exact. The cases cover sorting by name and by mapper, an empty folder, a
 * refused second start, stopping part way and how often events run. The last test uses the real
 * probe on generated files.
 */
#include "RomFixtures.h"
#include "rom/Organizer.h"
#include "rom/RomFolder.h"

#include <gtest/gtest.h>

#include <map>

using namespace quilo;
using quilo::test::Folder;
using quilo::test::GameNames;
using quilo::test::MapperEntries;

namespace {

// Probes from a table by file name and a clock that moves 3 ms per probe,
// so no test touches a disk or real time.
class OrganizerTest : public testing::Test {
protected:
    // The probe records each full path it is given, advances the clock by 3 and looks up only the
    // file name. A name missing from table_ gets a default RomProbe, and such files never appear
    // in the results. Both lambdas capture this, so the organizer must not outlive the fixture.
    Organizer MakeOrganizer()
    {
        return Organizer(
            [this](const NativePath& path) {
                probed_.append(path.Shown());
                now_ += 3;
                const auto it = table_.find(path.FileName().Shown());
                return it == table_.end() ? RomProbe{} : it->second;
            },
            [this] { return now_; });
    }

    // Keyed by bare file name, so one table serves every folder a test passes to Run.
    std::map<QString, RomProbe> table_;
    QStringList probed_;
    // Only the probe moves the clock: reading it does not, so yield times depend on the number of
    // files alone.
    std::uint32_t now_ = 1000;
};

TEST_F(OrganizerTest, ListsValidFilesByNameOrStablyByMapper)
{
    // As the expected strings show, the upper nibble of the first byte is the mapper and its
    // lowest bit picks V over H, so 0xF1 is "15,V". The second byte's 0x10 in b.nes does not
    // change b's mapper.
    table_ = {{"a.nes", {true, 0x41, 0}},
              {"b.nes", {true, 0x00, 0x10}},
              {"c.nes", {true, 0x40, 0}},
              {"e.nes", {true, 0xF1, 0}},
              {"f.nes", {true, 0x01, 0}}};
    // d.nes has no table entry, so it is left out of the results but still probed and still
    // counted in the progress.
    const Organizer::Names files{"a.nes", "b.nes", "c.nes", "d.nes", "e.nes", "f.nes"};
    struct Case {
        Organizer::Order order;
        QStringList names;
        QStringList mappers;
    };
    // ByMapper keeps the file list's order among equal mappers: b before f for mapper 0, and a
    // before c for mapper 4, whatever their mirroring.
    for (const Case& c : {Case{Organizer::Order::ByName,
                               {"a.nes", "b.nes", "c.nes", "e.nes", "f.nes"},
                               {"4,V", "0,H", "4,H", "15,V", "0,V"}},
                          Case{Organizer::Order::ByMapper,
                               {"b.nes", "f.nes", "a.nes", "c.nes", "e.nes"},
                               {"0,H", "0,V", "4,V", "4,H", "15,V"}}}) {
        Organizer organizer = MakeOrganizer();
        probed_.clear();
        std::vector<double> progress;
        ASSERT_TRUE(organizer.Run(
            "/roms", Organizer::Share(files), [&](double p) { progress.push_back(p); }, [] {},
            [&] { return c.order; }));
        EXPECT_EQ(GameNames(organizer.Result()), c.names);
        EXPECT_EQ(MapperEntries(organizer.Result()), c.mappers);
        // The folder is stored with a trailing slash added.
        EXPECT_EQ(organizer.OrganizedFolder(), "/roms/");
        // Files are probed in list order, each as the folder, a slash and the name.
        EXPECT_EQ(probed_.first(), "/roms/a.nes");
        // Every file counts towards the progress, valid or not.
        ASSERT_EQ(progress.size(), 6u);
        // One file of six gives 100 / 6, about 16.67.
        EXPECT_NEAR(progress[0], 100.0 / 6, 1e-9);
        EXPECT_DOUBLE_EQ(progress[5], 100);
        // After Run returns, Percent reads 0 even though the last report was 100.
        EXPECT_EQ(organizer.Percent(), 0);
        EXPECT_FALSE(organizer.Running());
    }
}

TEST_F(OrganizerTest, EmptyFolderLeavesEmptyListsAndNoProgress)
{
    Organizer organizer = MakeOrganizer();
    int reports = 0;
    ASSERT_TRUE(organizer.Run(
        "/empty", Organizer::Share({}), [&](double) { ++reports; }, [] {}, [] { return Organizer::Order::ByMapper; }));
    // With no files there is no progress report at all, not even a final 100.
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(GameNames(organizer.Result()).isEmpty());
    EXPECT_EQ(organizer.Percent(), 0);
}

TEST_F(OrganizerTest, SecondStartWhileRunningIsIgnored)
{
    table_ = {{"a.nes", {true, 0x10, 0}}, {"b.nes", {true, 0x00, 0}}};
    Organizer organizer = MakeOrganizer();
    // Starts true so that a false afterwards proves the nested call ran and was refused.
    bool nestedStarted = true;
    int yields = 0;
    // A click on Organize arriving while events run between files.
    ASSERT_TRUE(organizer.Run(
        "/first", Organizer::Share({"a.nes", "b.nes", "c.nes", "d.nes", "e.nes"}), [](double) {},
        [&] {
            ++yields;
            // Run called from inside the yield callback must return false and leave the running
            // pass untouched. Enter is refused in the same way.
            nestedStarted = organizer.Run(
                "/second", Organizer::Share({"x.nes"}), [](double) {}, [] {}, [] { return Organizer::Order::ByName; });
            EXPECT_FALSE(organizer.Enter("/third", Organizer::Share({"y.nes"})));
        },
        [] { return Organizer::Order::ByMapper; }));
    EXPECT_GT(yields, 0);
    EXPECT_FALSE(nestedStarted);
    EXPECT_EQ(organizer.OrganizedFolder(), "/first/");
    // b has mapper 0 and a has mapper 1 (0x10), so b comes first.
    EXPECT_EQ(GameNames(organizer.Result()), (QStringList{"b.nes", "a.nes"}));
    // All five files of the first run were probed, and none from the refused starts.
    EXPECT_EQ(probed_.size(), 5);

    // Once it has ended, a new run starts afresh.
    EXPECT_TRUE(organizer.Enter("/second", Organizer::Share({"b.nes"})));
    EXPECT_TRUE(GameNames(organizer.Result()).isEmpty());
    // Each Pass probes one file. With one file, the second Pass has nothing left and returns
    // false.
    EXPECT_TRUE(organizer.Pass());
    EXPECT_FALSE(organizer.Pass());
    // Exit sorts what was probed in the given order and ends the run.
    organizer.Exit(Organizer::Order::ByName);
    EXPECT_EQ(GameNames(organizer.Result()), QStringList{"b.nes"});
}

TEST_F(OrganizerTest, StopEndsTheRunCleanlyWithTheFilesSoFar)
{
    table_ = {{"a.nes", {true, 0x10, 0}}, {"b.nes", {true, 0x00, 0}}, {"c.nes", {true, 0x00, 0}}};
    Organizer organizer = MakeOrganizer();
    organizer.RequestStop(); // no run: nothing to stop, and the next run is not stopped
    ASSERT_TRUE(organizer.Enter("/roms", Organizer::Share({"a.nes", "b.nes", "c.nes", "d.nes"})));
    EXPECT_TRUE(organizer.Pass());
    EXPECT_TRUE(organizer.Pass());
    // Two files of four probed gives 50.
    EXPECT_DOUBLE_EQ(organizer.Percent(), 50);
    organizer.RequestStop();
    // After a stop request, Pass returns false without probing, but the run stays open until Exit.
    EXPECT_FALSE(organizer.Pass());
    EXPECT_TRUE(organizer.Running());
    organizer.Exit(Organizer::Order::ByMapper);
    EXPECT_FALSE(organizer.Running());
    // Exit still sorts the two files probed before the stop, and the third is never probed.
    EXPECT_EQ(GameNames(organizer.Result()), (QStringList{"b.nes", "a.nes"}));
    EXPECT_EQ(organizer.Percent(), 0);
    EXPECT_EQ(probed_.size(), 2);
    EXPECT_FALSE(organizer.Pass());
}

TEST_F(OrganizerTest, EventsRunEveryEightMillisecondsNotEveryFile)
{
    Organizer organizer = MakeOrganizer();
    Organizer::Names files;
    for (int i = 0; i < 30; ++i)
        files.push_back(QStringLiteral("f%1.nes").arg(i).toUtf8());
    std::vector<std::uint32_t> yieldedAt;
    // Trace: the files end at 1003 and 1006, too soon, then at 1009, when events run. The next
    // events come at 1018, and so on, ten times for 30 files.
    organizer.Run(
        "/roms", Organizer::Share(files), [](double) {}, [&] { yieldedAt.push_back(now_); },
        [] { return Organizer::Order::ByName; });
    // 3 ms per file: events run after every third file, 9 ms apart.
    ASSERT_EQ(yieldedAt.size(), 10u);
    for (size_t i = 0; i < yieldedAt.size(); ++i)
        EXPECT_EQ(yieldedAt[i], 1000 + 9 * (i + 1));
}

// The real probe over generated files: every mapper 0-15 in both
// mirrorings, names with blanks, several dots and non-ASCII letters, and
// files that are not ROMs.
TEST(Organizer, SortsAGeneratedFolderByMapper)
{
    Folder f;
    QStringList expectedNames;
    QStringList expectedMappers;
    for (int mapper = 0; mapper < 16; ++mapper) {
        for (bool vertical : {false, true}) {
            // Descending names in the folder, so the sort must keep the file list's order per mapper.
            const QString name = QStringLiteral("%1 Spiel.%2.Ü%3.nes")
                                     .arg(vertical ? "a" : "b")
                                     .arg(15 - mapper, 2, 10, QLatin1Char('0'))
                                     .arg(mapper);
            // The first byte packs the mapper into its upper nibble and vertical mirroring into
            // bit 0, so mapper 5 vertical is 0x51. The 0xF0 in the second byte leaves the expected
            // mapper unchanged.
            f.Rom(name, static_cast<std::uint8_t>(mapper << 4 | (vertical ? 1 : 0)), 0xF0);
        }
    }
    // Plain text, a lower-case signature and an empty file are all listed as .nes files but must
    // be dropped by the probe.
    f.File("not a rom.nes", "This is text");
    f.File("lower.nes", "nes\x1A\1\1\x41\0");
    f.File("empty.nes", {});
    const Organizer::Names files = ListRomFiles(f.Path()).names;
    // 32 generated ROMs plus the three other files.
    ASSERT_EQ(files.size(), 35u);
    for (int mapper = 0; mapper < 16; ++mapper) {
        for (const char* prefix : {"a", "b"}) {
            expectedNames.append(QStringLiteral("%1 Spiel.%2.Ü%3.nes")
                                     .arg(prefix)
                                     .arg(15 - mapper, 2, 10, QLatin1Char('0'))
                                     .arg(mapper));
            // Prefix "a" was generated with vertical mirroring, hence V.
            expectedMappers.append(QStringLiteral("%1,%2").arg(mapper).arg(*prefix == 'a' ? "V" : "H"));
        }
    }
    // Default-constructed, so it uses the real probe and clock against the files on disk.
    Organizer organizer;
    double last = 0;
    ASSERT_TRUE(organizer.Run(
        f.Path(), Organizer::Share(files), [&](double p) { last = p; }, [] {},
        [] { return Organizer::Order::ByMapper; }));
    EXPECT_EQ(last, 100);
    EXPECT_EQ(GameNames(organizer.Result()), expectedNames);
    EXPECT_EQ(MapperEntries(organizer.Result()), expectedMappers);
}

} // namespace
