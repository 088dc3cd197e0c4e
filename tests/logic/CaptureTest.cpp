/*
 * Tests numbered capture files and the recorder. FirstFreeNumber finds the lowest number not yet
 * used for a stem and extension in a folder. SaveNumbered writes bytes under the next such name
 * without ever replacing an existing entry, and NumberedPath builds that name. BitmapBytes turns a
 * QImage into BMP file bytes. Recorder allows one recording at a time, of either kind, and reads
 * the time from the function it is given. Start and Stop return a result with a done flag, a
 * message and, on stop, the length in seconds.
 */
#include "run/Capture.h"
#include "run/Recorder.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

namespace quilo {
namespace {

namespace fs = std::filesystem;

// Writes the single byte "x", so a later read can tell a file left untouched from one that was
// saved over.
void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Capture, FirstFreeNumberFillsGapsPerStemAndExtension)
{
    struct Case {
        std::vector<const char*> present;
        const char* stem;
        const char* ext;
        int expected;
    };
    // Numbers count per stem and extension, and the lowest gap wins. For example, 0 and 2 present
    // gives 1. In the last case QuiloSht00 is not read as number 0, so 0 is still free even though
    // 1 is taken.
    const Case cases[] = {
        {{}, "QuiloSht", ".bmp", 0},
        {{"QuiloSht0.bmp", "QuiloSht2.bmp"}, "QuiloSht", ".bmp", 1},
        {{"QuiloSht0.bmp", "QuiloSht1.bmp"}, "QuiloSht", ".bmp", 2},
        {{"QuiloSht0.bmp", "QuiloSpr0.bmp", "QuiloSpr1.bmp"}, "QuiloSpr", ".bmp", 2},
        {{"QuiloSht0.bmp"}, "QuiloSpr", ".bmp", 0},         // another stem
        {{"Quilo0.wav", "Quilo1.wav"}, "Quilo", ".avi", 0}, // another extension
        {{"Quilo0.wav", "Quilo1.wav"}, "Quilo", ".wav", 2},
        {{"QuiloSht00.bmp", "QuiloSht1.bmp"}, "QuiloSht", ".bmp", 0}, // decimal without padding
    };
    for (const Case& c : cases) {
        // Each case gets its own empty folder.
        test::TempFolder dir;
        const fs::path folder = dir.Path();
        for (const char* name : c.present)
            Touch(folder / name);
        EXPECT_EQ(FirstFreeNumber(folder, c.stem, c.ext), c.expected) << c.stem << c.ext << " " << c.present.size();
    }
}

TEST(Capture, SaveNumberedWritesWholeAndNeverReplaces)
{
    test::TempFolder dir;
    const fs::path folder = dir.Path();
    Touch(folder / "QuiloSht0.bmp");
    Touch(folder / "QuiloSht2.bmp");
    const auto first = SaveNumbered(folder, "QuiloSht", ".bmp", "one");
    // After the first save, 0, 1 and 2 are taken, so the second save lands on 3.
    const auto second = SaveNumbered(folder, "QuiloSht", ".bmp", "two");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, folder / "QuiloSht1.bmp");
    EXPECT_EQ(*second, folder / "QuiloSht3.bmp");
    EXPECT_EQ(Read(*first), "one");
    // The pre-existing file still holds its "x".
    EXPECT_EQ(Read(folder / "QuiloSht2.bmp"), "x") << "an existing number is never replaced";
    // Nothing but the numbered files: the temporary names are gone.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"QuiloSht0.bmp", "QuiloSht1.bmp", "QuiloSht2.bmp", "QuiloSht3.bmp"}));
}

TEST(Capture, WritersSavingAtOnceEachKeepTheirFile)
{
    test::TempFolder dir;
    const fs::path folder = dir.Path();
    // Eight threads save at once. Each must land on its own number from 0 to 7 with its own bytes,
    // so reading those eight names gives eight different contents.
    constexpr int writers = 8;
    std::vector<std::thread> threads;
    for (int i = 0; i < writers; ++i)
        threads.emplace_back([&folder, i] { SaveNumbered(folder, "QuiloSht", ".bmp", std::to_string(i)); });
    for (std::thread& t : threads)
        t.join();
    std::set<std::string> contents;
    for (int n = 0; n < writers; ++n)
        contents.insert(Read(NumberedPath(folder, "QuiloSht", n, ".bmp")));
    EXPECT_EQ(contents.size(), std::size_t(writers));
}

// A link at a numbered name, even one to nothing, is a name taken: it is never
// replaced or written through, and nothing is made where it points.
TEST(Capture, ALinkIsANameTakenNeverFollowed)
{
    test::TempFolder dir;
    const fs::path folder = dir.Path();
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directory(elsewhere);
    Touch(elsewhere / "theirs");
    fs::create_symlink(elsewhere / "theirs", folder / "QuiloSht0.bmp");
    fs::create_symlink(elsewhere / "new", folder / "QuiloSht1.bmp");
    // A link to an existing file and a link to nothing both take their number, so 2 is the first
    // free one.
    EXPECT_EQ(FirstFreeNumber(folder, "QuiloSht", ".bmp"), 2);
    const auto saved = SaveNumbered(folder, "QuiloSht", ".bmp", "picture");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, folder / "QuiloSht2.bmp");
    EXPECT_EQ(Read(elsewhere / "theirs"), "x");
    // The dangling link's target is not created by the save.
    EXPECT_FALSE(fs::exists(elsewhere / "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "QuiloSht1.bmp"));
}

// Pictures and recordings get the bits the user's umask leaves, as every
// other file the program makes.
TEST(Capture, FilesFollowTheUmask)
{
    test::TempFolder dir;
    const fs::path folder = dir.Path();
    const mode_t umask = ::umask(022);
    // For each mask the file mode is 0666 with the masked bits cleared. For example, 027 gives
    // 0640.
    for (const mode_t mask : {022, 027, 002}) {
        ::umask(mask);
        const auto saved = SaveNumbered(folder, "Quilo", ".wav", "placeholder");
        ASSERT_TRUE(saved);
        struct stat st { };
        ASSERT_EQ(::stat(saved->c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
    }
    ::umask(umask);
}

TEST(Capture, AMissingFolderFailsAndLeavesNothing)
{
    test::TempFolder dir;
    const fs::path folder = dir.Path() / "gone";
    // Saving into a missing folder returns a false result and does not create the folder.
    EXPECT_FALSE(SaveNumbered(folder, "QuiloSht", ".bmp", "x"));
    EXPECT_FALSE(fs::exists(folder));
}

TEST(Capture, BitmapBytesAreAWindowsBitmapOfThePicture)
{
    QImage black(300, 300, QImage::Format_RGB32);
    black.fill(Qt::black);
    const std::string bytes = BitmapBytes(black);
    // 54 bytes is the BMP file header plus the 40-byte info header, so a picture must be longer
    // than that.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    const QImage back = QImage::fromData(QByteArray::fromStdString(bytes), "BMP");
    EXPECT_EQ(back.size(), QSize(300, 300));
    // The alpha byte is masked off; a black pixel then reads as 0.
    EXPECT_EQ(back.pixel(150, 150) & 0xFFFFFF, 0u);
}

TEST(Recorder, RefusalsStartsAndStops)
{
    // The clock gives seconds since midnight, and 36000 is 10 × 3600.
    int now = 36000; // 10:00:00
    Recorder rec([&now] { return now; });
    using K = RecordingKind;
    struct Step {
        bool start;
        K kind;
        bool done;
        const char* message;
    };
    // One recording runs at a time. A start while one runs is refused. A stop of the wrong kind
    // names the kind that is running, and a stop with nothing running is refused.
    const Step steps[] = {
        {false, K::Wave, false, "Not yet recording wave"},
        {false, K::Video, false, "Not yet recording video"},
        {true, K::Wave, true, "Recording Wave"},
        {true, K::Video, false, "Already recording multimedia"},
        {true, K::Wave, false, "Already recording multimedia"},
        {false, K::Video, false, "Currently Recording Wave"},
        {false, K::Wave, true, "Finished Recording Wave"},
        {true, K::Video, true, "Recording Video"},
        {false, K::Wave, false, "Currently Recording Video"},
        {false, K::Video, true, "Finished Recording Video"},
        {false, K::Video, false, "Not yet recording video"},
    };
    for (const Step& s : steps) {
        const Recorder::Result r = s.start ? rec.Start(s.kind) : rec.Stop(s.kind);
        EXPECT_EQ(r.done, s.done) << s.message;
        EXPECT_EQ(r.message.toStdString(), s.message);
    }
}

TEST(Recorder, LengthIsTakenModuloADay)
{
    struct Case {
        int start, stop, seconds;
    };
    // Length is stop minus start modulo 86400. For example, 86399 to 1 gives 1 − 86399 + 86400 =
    // 2, and 86000 to 0 gives 400. A start at second 0 must still count as running.
    const Case cases[] = {
        {36000, 36012, 12}, // 10:00:00 to 10:00:12
        {0, 5, 5},          // started at exactly midnight: still running
        {86399, 1, 2},      // across midnight
        {86000, 0, 400},    {500, 500, 0},
    };
    for (const Case& c : cases) {
        int now = c.start;
        Recorder rec([&now] { return now; });
        ASSERT_TRUE(rec.Start(RecordingKind::Wave).done);
        ASSERT_TRUE(rec.Running()) << c.start;
        now = c.stop;
        const Recorder::Result r = rec.Stop(RecordingKind::Wave);
        ASSERT_TRUE(r.done) << c.start;
        EXPECT_EQ(r.seconds, c.seconds) << c.start << " to " << c.stop;
    }
    // FileLine puts the seconds into a fixed text ending in CRLF.
    EXPECT_EQ(Recorder::FileLine(12).toStdString(), "12 Seconds would go here\r\n");
}

} // namespace
} // namespace quilo
