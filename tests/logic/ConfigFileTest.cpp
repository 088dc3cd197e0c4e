/*
 * Exercises ConfigFile against real files in a temporary folder that each test gets for itself.
 * Each test writes exact bytes with Put, drives CreateDefaultConfig, RepairConfig, ReadSetting and
 * WriteSetting, and compares the bytes on disk with Get. Expected texts are built with CrLf, which
 * puts the folder in place of {app} and ends every line with CR LF, the form the class writes.
 * Beyond normal use, the tests cover files or folders that cannot be written (where values held in
 * memory stand in), lines split across the read buffer, two forked processes writing at once, and
 * symbolic links.
 */
#include "core/ConfigFile.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace quilo {

// gtest uses this overload to print a failed WriteResult comparison as a name. The index is the
// enum's underlying value, so the names must stay in the enum's declared order.
[[maybe_unused]] static void PrintTo(WriteResult result, std::ostream* out)
{
    static const char* const names[] = {"Written", "NoLine", "Refused", "Failed"};
    *out << names[static_cast<int>(result)];
}

namespace {

namespace fs = std::filesystem;

class ConfigFileTest : public ::testing::Test {
protected:
    fs::path Ini() const { return app_ / "Quilo.ini"; }
    // Sibling file used during rewrites; tests check that it is gone once a call returns.
    fs::path Temp() const { return app_ / "Quiloa.ini"; }
    // "{app}" stands for the application folder in expected lines.
    std::string WithApp(std::string text) const
    {
        // Replaces each occurrence in turn; 5 is the length of "{app}", and each search restarts
        // from the front of the already edited text.
        for (size_t at; (at = text.find("{app}")) != std::string::npos;)
            text.replace(at, 5, app_.string());
        return text;
    }
    // Gives the bytes the class is expected to write for these lines; an empty vector gives an
    // empty string.
    std::string CrLf(const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const std::string& line : lines)
            text += WithApp(line) + "\r\n";
        return text;
    }
    // Binary mode keeps CR and LF exactly as given. The temporary stream is flushed and closed
    // when the statement ends, so the file is complete before the next call reads it.
    static void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string Get(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A missing file yields an empty string, because a stream that failed to open gives an
        // iterator equal to the end one.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Must stay declared before app_, since members are built in declaration order and app_ is
    // initialised from this folder's path.
    test::TempFolder folder_{"quilo-config"};
    const fs::path app_ = folder_.Path();
};

// Equality for texts too long to print whole: a mismatch shows where they part.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    size_t at = 0;
    // Finds the first index where the texts differ, or the shorter size when one is a prefix of
    // the other.
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // Shows up to 40 bytes starting 20 before the difference. For a difference at 100, bytes 80 to
    // 119 of each text are shown. Since from never passes either size, substr cannot throw.
    const size_t from = at < 20 ? 0 : at - 20;
    return testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at " << at << ": "
                                       << testing::PrintToString(actual.substr(from, 40)) << " against "
                                       << testing::PrintToString(expected.substr(from, 40));
}

// The nine lines a first start writes. MainDim appears only here, and the player lines end 88,90
// and 69,81, while repairs write 90,88 and 81,69.
const std::vector<std::string> firstStart{
    "RomsDir={app}/Roms",
    "SavesDir={app}/Saves",
    "PatchesDir={app}/Patches",
    "MultimediaDir={app}/Multimedia",
    "Player1=39,38,37,40,9,13,17,18,34,36,46,35,45,33,88,90,",
    "Player2=68,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0,",
    "GuiOptions=0,1,20,0,5,5,128,128,128",
    "MainDim=X,X,9015,7215",
    "GameKeys=187,189,190,188,192,82,",
};

// A first start writes once and leaves no temporary file; repairing those lines changes nothing.
// Once any file exists, CreateDefaultConfig returns false and leaves the file's bytes alone.
TEST_F(ConfigFileTest, FirstStartWritesNineLinesOnceAndRepairKeepsThem)
{
    ConfigFile config(app_);
    EXPECT_EQ(config.Path(), Ini());
    ASSERT_TRUE(config.CreateDefaultConfig());
    EXPECT_EQ(Get(Ini()), CrLf(firstStart));
    EXPECT_FALSE(fs::exists(Temp()));

    config.RepairConfig();
    EXPECT_EQ(Get(Ini()), CrLf(firstStart));

    Put(Ini(), "RomsDir=/mine\r\n");
    EXPECT_FALSE(config.CreateDefaultConfig());
    EXPECT_EQ(Get(Ini()), "RomsDir=/mine\r\n");
}

struct RepairCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

TEST_F(ConfigFileTest, RepairAppendsMissingKeysAndMendsMalformedValuesInPlace)
{
    // Every key that repair checks, each in a form it accepts. The Player2 and GuiOptions fields
    // are not numbers, yet the first case expects them kept.
    const std::vector<std::string> fine{"RomsDir=/r",
                                        "SavesDir=/s",
                                        "PatchesDir=/p",
                                        "MultimediaDir=/m",
                                        "Player1=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,",
                                        "Player2=999,x,,,,,,,,,,,,,,,",
                                        "GuiOptions=a,b,c,d,e,f,g,h,i",
                                        "GameKeys=1,2,3,4,5,6,"};
    // Each after text is also run through a second repair, so it must itself need no repair. In
    // the last case, both Player2 lines and the one-field GameKeys are mended where they stand,
    // and only the absent MultimediaDir is appended at the end.
    const std::vector<RepairCase> cases{
        {"well-formed lines are kept whatever their fields hold", fine, fine},
        {"missing GuiOptions appended at the end",
         {"RomsDir=/r", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m", fine[4], fine[5], "GameKeys=1,2,3,4,5,6,"},
         {"RomsDir=/r", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m", fine[4], fine[5], "GameKeys=1,2,3,4,5,6,",
          "GuiOptions=0,1,20,0,5,5,128,128,128"}},
        {"three-comma Player2 and empty RomsDir mended in place; unknown lines stay",
         {"Hello there", "RomsDir=", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m", "Player2=1,2,3,", "", fine[4],
          "GuiOptions=a,b,c,d,e,f,g,h,i", "GameKeys=1,2,3,4,5,6,", "Zzz=1"},
         {"Hello there", "RomsDir={app}/Roms", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m",
          "Player2=68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0,", "", fine[4], "GuiOptions=a,b,c,d,e,f,g,h,i",
          "GameKeys=1,2,3,4,5,6,", "Zzz=1"}},
        {"MainDim never repaired, missing or malformed",
         {"MainDim=junk", "RomsDir=/r", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m", fine[4], fine[5],
          "GuiOptions=a,b,c,d,e,f,g,h,i", "GameKeys=1,2,3,4,5,6,"},
         {"MainDim=junk", "RomsDir=/r", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m", fine[4], fine[5],
          "GuiOptions=a,b,c,d,e,f,g,h,i", "GameKeys=1,2,3,4,5,6,"}},
        {"an empty file gets every repair line in check order, player orders swapped",
         {},
         {"RomsDir={app}/Roms", "SavesDir={app}/Saves", "PatchesDir={app}/Patches", "MultimediaDir={app}/Multimedia",
          "Player1=39,38,37,40,9,13,17,18,34,36,46,35,45,33,90,88,", "Player2=68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0,",
          "GuiOptions=0,1,20,0,5,5,128,128,128", "GameKeys=187,189,190,188,192,82,"}},
        {"a stored not-found text is mended in place, with no twin line at the end",
         {"RomsDir=RABiD BUNNY FEVER", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m", "Player1=RABiD BUNNY FEVER",
          fine[5], "GuiOptions=a,b,c,d,e,f,g,h,i", "GameKeys=1,2,3,4,5,6,"},
         {"RomsDir={app}/Roms", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m",
          "Player1=39,38,37,40,9,13,17,18,34,36,46,35,45,33,90,88,", fine[5], "GuiOptions=a,b,c,d,e,f,g,h,i",
          "GameKeys=1,2,3,4,5,6,"}},
        {"a missing key and a malformed one: mended in place, then appended in check order",
         {"GameKeys=1,", "Player2=1,2,3,", "Player2=also rewritten", "RomsDir=/r", "SavesDir=/s", "PatchesDir=/p",
          fine[4], "GuiOptions=a,b,c,d,e,f,g,h,i"},
         {"GameKeys=187,189,190,188,192,82,", "Player2=68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0,",
          "Player2=68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0,", "RomsDir=/r", "SavesDir=/s", "PatchesDir=/p", fine[4],
          "GuiOptions=a,b,c,d,e,f,g,h,i", "MultimediaDir={app}/Multimedia"}},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Ini(), CrLf(c.before));
        // A new object for each case, so that memory from an earlier case plays no part.
        ConfigFile config(app_);
        config.RepairConfig();
        EXPECT_EQ(Get(Ini()), CrLf(c.after));
        config.RepairConfig();
        EXPECT_EQ(Get(Ini()), CrLf(c.after)) << "a second start changes nothing";
    }
}

// The first line that begins with the key wins, compared by case and from the first column. The
// value is whatever follows the key and one more character, whatever that character is:
// "RomsDir:/x" gives "/x", and a bare "RomsDir" gives "". LF-only ends, a last line without an
// end, and bytes above 0x7F all read as shown.
TEST_F(ConfigFileTest, ReadTakesFirstPrefixMatchAndDropsKeyPlusOneCharacter)
{
    struct ReadCase {
        const char* bytes;
        const char* key;
        std::string expected;
    };
    const std::string notFound(ConfigFile::NotFound);
    const std::vector<ReadCase> cases{
        {"GameKeys=1,\r\nGameKeys=2,\r\n", "GameKeys", "1,"},
        {"RomsDir=/a=b/c=\r\n", "RomsDir", "/a=b/c="},
        {"RomsDir:/x\r\n", "RomsDir", "/x"},
        {"RomsDir=\r\n", "RomsDir", ""},
        {"RomsDir\r\n", "RomsDir", ""},
        {"romsdir=/x\r\n", "RomsDir", notFound},
        {" RomsDir=/x\r\n", "RomsDir", notFound},
        {"SavesDir=/s\nRomsDir=/lf\nPlayer1=1,", "RomsDir", "/lf"},
        {"RomsDir=/\xe9t\xe9\r\n", "RomsDir", "/\xe9t\xe9"},
        {"", "RomsDir", notFound},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        Put(Ini(), c.bytes);
        EXPECT_EQ(ConfigFile(app_).ReadSetting(c.key), c.expected);
    }
    // With no file at all, the read gives the not-found text.
    fs::remove(Ini());
    EXPECT_EQ(ConfigFile(app_).ReadSetting("RomsDir"), notFound);
}

// Every line with the key is rewritten as key, '=', then the raw value, '=' and high bytes
// included. Every line, even the unterminated last one, comes out ending in CR LF.
TEST_F(ConfigFileTest, WriteRewritesEveryMatchingLineAndNeverAddsOne)
{
    ConfigFile config(app_);
    Put(Ini(), "GameKeys=1,\nOther=x\r\nGameKeys=2,\r\nLast");
    config.WriteSetting("GameKeys", "9,=\xe9");
    EXPECT_EQ(Get(Ini()), "GameKeys=9,=\xe9\r\nOther=x\r\nGameKeys=9,=\xe9\r\nLast\r\n");
    EXPECT_EQ(config.ReadSetting("GameKeys"), "9,=\xe9");

    // Writing a key the file lacks leaves it byte for byte as it was and leaves no temporary file
    // behind.
    const std::string before = Get(Ini());
    config.WriteSetting("RomsDir", "/x");
    EXPECT_EQ(Get(Ini()), before);
    EXPECT_FALSE(fs::exists(Temp()));
}

// Stale temporary contents are planted before a create, a write and a repair; in each case none of
// them may reach the config file.
TEST_F(ConfigFileTest, LeftoverTemporaryFileIsNeverAppendedTo)
{
    ConfigFile config(app_);
    Put(Temp(), "Stale=1\r\n");
    ASSERT_TRUE(config.CreateDefaultConfig());
    EXPECT_EQ(Get(Ini()), CrLf(firstStart));

    Put(Temp(), "Stale=2\r\n");
    config.WriteSetting("RomsDir", "/new");
    EXPECT_EQ(Get(Ini()).find("Stale"), std::string::npos);
    EXPECT_EQ(config.ReadSetting("RomsDir"), "/new");
    EXPECT_FALSE(fs::exists(Temp()));

    Put(Ini(), "RomsDir=/r\r\n");
    Put(Temp(), "Stale=3\r\n");
    config.RepairConfig();
    EXPECT_EQ(Get(Ini()).find("Stale"), std::string::npos);
    EXPECT_EQ(config.ReadSetting("RomsDir"), "/r");
}

// Tests may run as root, where permission bits stop nothing, so failures are forced
// through paths that cannot exist or be replaced.
TEST_F(ConfigFileTest, UnusableFolderOrFileKeepsWhatIsThereAndMemoryStandsIn)
{
    // A plain file stands where the application folder's parent should be, so nothing beneath it
    // can be created or opened.
    Put(app_ / "plain", "x");
    const fs::path noFolderApp = app_ / "plain" / "app";
    ConfigFile noFolder(noFolderApp);
    EXPECT_FALSE(noFolder.CreateDefaultConfig());
    EXPECT_EQ(noFolder.ReadSetting("RomsDir"), ConfigFile::NotFound);
    // The repair fails, yet later reads give its defaults from memory: the repair's Player1 order,
    // not firstStart's, and no MainDim.
    EXPECT_FALSE(noFolder.RepairConfig());
    EXPECT_EQ(noFolder.ReadSetting("RomsDir"), (noFolderApp / "Roms").string());
    EXPECT_EQ(noFolder.ReadSetting("Player1"), "39,38,37,40,9,13,17,18,34,36,46,35,45,33,90,88,");
    EXPECT_EQ(noFolder.ReadSetting("MainDim"), ConfigFile::NotFound) << "never repaired";
    // A failed write is still kept in memory, so the next read returns "/x".
    EXPECT_EQ(noFolder.WriteSetting("RomsDir", "/x"), WriteResult::Failed);
    EXPECT_EQ(noFolder.ReadSetting("RomsDir"), "/x");
    EXPECT_EQ(Get(app_ / "plain"), "x");

    // A folder in the config file's place can be neither read as a file nor replaced.
    fs::create_directory(Ini());
    ConfigFile dirIni(app_);
    EXPECT_FALSE(dirIni.CreateDefaultConfig());
    EXPECT_FALSE(dirIni.RepairConfig());
    EXPECT_EQ(dirIni.WriteSetting("RomsDir", "/x"), WriteResult::Failed);
    EXPECT_EQ(dirIni.ReadSetting("RomsDir"), "/x");
    EXPECT_EQ(dirIni.ReadSetting("GameKeys"), "187,189,190,188,192,82,");
    EXPECT_TRUE(fs::is_directory(Ini()));
    EXPECT_FALSE(fs::exists(Temp()));

    fs::remove(Ini());
    Put(Ini(), "RomsDir=\r\nPlayer1=1,\r\n");
    // A non-empty folder in the temporary file's place stops every rewrite. The config file's
    // bytes stay as they were.
    fs::create_directories(Temp() / "blocked");
    ConfigFile noTemp(app_);
    EXPECT_EQ(noTemp.WriteSetting("Player1", "/x"), WriteResult::Failed);
    EXPECT_FALSE(noTemp.RepairConfig());
    EXPECT_EQ(Get(Ini()), "RomsDir=\r\nPlayer1=1,\r\n");
    EXPECT_TRUE(fs::is_directory(Temp() / "blocked")) << "a leftover folder with contents is not ours to empty";
    // Reads show the defaults of the repair that followed, not the "/x" of the failed write before
    // it.
    EXPECT_EQ(noTemp.ReadSetting("RomsDir"), (app_ / "Roms").string());
    EXPECT_EQ(noTemp.ReadSetting("Player1"), "39,38,37,40,9,13,17,18,34,36,46,35,45,33,90,88,");
}

// Read-only by its mode bits, so the test holds when run as root.
TEST_F(ConfigFileTest, ReadOnlyFileIsLeftAsTheUserSetItAndMemoryStandsIn)
{
    // A file with a three-comma Player2 and no PatchesDir, so the failed repair has something to
    // mend in memory.
    const std::string bytes = "RomsDir=/r\r\nPlayer2=1,2,3,\r\nSavesDir=/s\r\n";
    Put(Ini(), bytes);
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::group_read);
    ConfigFile config(app_);
    EXPECT_FALSE(config.CreateDefaultConfig());
    EXPECT_FALSE(config.RepairConfig());

    const std::vector<std::pair<const char*, std::string>> reads{
        {"RomsDir", "/r"},
        {"SavesDir", "/s"},
        {"PatchesDir", (app_ / "Patches").string()},
        {"Player2", "68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0,"},
        {"GuiOptions", "0,1,20,0,5,5,128,128,128"},
        {"MainDim", std::string(ConfigFile::NotFound)},
    };
    for (const auto& [key, expected] : reads)
        EXPECT_EQ(config.ReadSetting(key), expected) << key;

    // Later writes fail, and the values the program set are the ones it reads back.
    EXPECT_EQ(config.WriteSetting("SavesDir", "/s2"), WriteResult::Failed);
    // A Failed write changes what is read back, while the Refused write below leaves the earlier
    // value.
    EXPECT_EQ(config.ReadSetting("SavesDir"), "/s2");
    EXPECT_EQ(config.WriteSetting("Player2", "5,"), WriteResult::Failed);
    EXPECT_EQ(config.ReadSetting("Player2"), "5,");
    EXPECT_EQ(config.WriteSetting("Player2", "6,\r\nRomsDir=/evil"), WriteResult::Refused);
    EXPECT_EQ(config.ReadSetting("Player2"), "5,");
    // An unknown key gives Failed here, where a writable file gives NoLine, and memory does not
    // gain the key.
    EXPECT_EQ(config.WriteSetting("Unknown", "1"), WriteResult::Failed);
    EXPECT_EQ(config.ReadSetting("Unknown"), ConfigFile::NotFound) << "a write never adds a key";

    // Neither the file's bytes nor its mode bits change, and no temporary file is left.
    EXPECT_EQ(Get(Ini()), bytes);
    EXPECT_EQ(fs::status(Ini()).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(Temp()));

    // Writable again, the file takes changes and keeps the bits the user gave it.
    const fs::perms userSet = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(Ini(), userSet);
    // Only RomsDir changes on disk. Player2 keeps "1,2,3,", because the mends and writes made
    // while the file was read-only stayed in memory.
    EXPECT_EQ(config.WriteSetting("RomsDir", "/r2"), WriteResult::Written);
    EXPECT_EQ(Get(Ini()), "RomsDir=/r2\r\nPlayer2=1,2,3,\r\nSavesDir=/s\r\n");
    // The rewritten file keeps the user's mode bits.
    EXPECT_EQ(fs::status(Ini()).permissions(), userSet);
}

TEST_F(ConfigFileTest, WriteRefusesLineBreaksThatWouldAddALine)
{
    const std::string bytes = "RomsDir=/r\r\nSavesDir=/s\r\n";
    Put(Ini(), bytes);
    ConfigFile config(app_);
    struct Refusal {
        const char* key;
        const char* value;
    };
    // A CR or LF anywhere in the key or value, or an empty key, is refused, and the file is left
    // untouched.
    for (const Refusal& r : {Refusal{"RomsDir", "/x\r\nSavesDir=/evil"}, Refusal{"RomsDir", "/x\nSavesDir=/evil"},
                             Refusal{"RomsDir", "/x\rSavesDir=/evil"}, Refusal{"RomsDir", "/x\r"},
                             Refusal{"RomsDir", "\n"}, Refusal{"", "x"}, Refusal{"Roms\nSavesDir", "x"}}) {
        SCOPED_TRACE(testing::PrintToString(std::string(r.key) + "|" + r.value));
        EXPECT_EQ(config.WriteSetting(r.key, r.value), WriteResult::Refused);
        EXPECT_EQ(Get(Ini()), bytes);
    }
    EXPECT_EQ(config.ReadSetting("RomsDir"), "/r");
    EXPECT_EQ(config.ReadSetting("SavesDir"), "/s");
    EXPECT_EQ(config.WriteSetting("RomsDir", "/x"), WriteResult::Written);
    // A clean write to a present key succeeds; a key with no line gives NoLine.
    EXPECT_EQ(config.WriteSetting("PatchesDir", "/x"), WriteResult::NoLine);
}

// The file is read and rewritten through a buffer of fixed size; lines longer than
// it, and line ends that fall on its edge, must come through byte for byte.
TEST_F(ConfigFileTest, LongLinesAndLineEndsOnAReadBoundaryComeThroughWhole)
{
    // A value longer than the 65536-byte read buffer.
    const std::string longValue(100000, 'k');
    ConfigFile config(app_);
    // head is exactly filler bytes long, so over the loop each line end after it falls on every
    // offset from 48 bytes before the 64 KB boundary to 4 bytes past it.
    for (size_t filler = 65536 - 48; filler <= 65536 + 4; ++filler) {
        SCOPED_TRACE(filler);
        const std::string head = "Junk=" + std::string(filler - 5, 'j');
        Put(Ini(), head + "\r\nMid\rCR=1\r\nRomsDir=/r\r\r\nTail\nGameKeys=" + longValue + "\r\nLast\r");
        // A lone CR does not end a line. Mid's value is "CR=1", and only the final CR LF ends the
        // RomsDir line, so its value keeps one CR.
        EXPECT_EQ(config.ReadSetting("RomsDir"), "/r\r");
        EXPECT_EQ(config.ReadSetting("Mid"), "CR=1");
        EXPECT_TRUE(SameBytes(config.ReadSetting("GameKeys"), longValue));
        // The trailing lone CR at the end of the file comes out as a single CR LF in the rewrite
        // below.
        EXPECT_EQ(config.ReadSetting("Last"), "");
        // "=t" after the key's '=' gives "Tail==t".
        EXPECT_EQ(config.WriteSetting("Tail", "=t"), WriteResult::Written);
        EXPECT_TRUE(SameBytes(
            Get(Ini()), head + "\r\nMid\rCR=1\r\nRomsDir=/r\r\r\nTail==t\r\nGameKeys=" + longValue + "\r\nLast\r\n"));
    }
}

// Blank lines and lines with other line ends are passed over in bulk; each still
// comes out as its own line ending with CR LF.
TEST_F(ConfigFileTest, ManyShortLinesOfMixedEndsComeThroughAsLines)
{
    std::string before;
    std::string after;
    // Each round turns its lone LF into CR LF and keeps the rest. The 20000 rounds make about 200
    // KB, spanning several buffers.
    for (int i = 0; i < 20000; ++i) {
        before += "\n\r\nx\ry\r\r\n";
        after += "\r\n\r\nx\ry\r\r\n";
    }
    Put(Ini(), before + "RomsDir=/r\nEnd\xff");
    ConfigFile config(app_);
    // The first "x" line wins: its value is "y" with the CR that comes before CR LF.
    EXPECT_EQ(config.ReadSetting("x"), "y\r");
    EXPECT_EQ(config.ReadSetting("RomsDir"), "/r");
    // The key plus one byte, here 0xff, leaves "".
    EXPECT_EQ(config.ReadSetting("End"), "");
    EXPECT_EQ(config.WriteSetting("RomsDir", "/new"), WriteResult::Written);
    EXPECT_TRUE(SameBytes(Get(Ini()), after + "RomsDir=/new\r\nEnd\xff\r\n"));
}

// Two copies of the program rewriting one file take turns. Unlocked, one copy's
// rewrite starts from a file the other is about to replace and undoes its change,
// or both write into one temporary file.
TEST_F(ConfigFileTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int writers = 2;
    constexpr int keysEach = 3;
    constexpr int rounds = 60;
    // Names such as W0K2. Each writer uses only its own three keys.
    const auto key = [](int writer, int k) { return "W" + std::to_string(writer) + "K" + std::to_string(k); };
    std::string filler;
    // About 10 KB of lines that every rewrite must copy, with the keys after them.
    for (int i = 0; i < 200; ++i)
        filler += "Filler" + std::to_string(i) + "=" + std::string(40, 'f') + "\r\n";
    std::string keys;
    for (int w = 0; w < writers; ++w) {
        for (int k = 0; k < keysEach; ++k)
            keys += key(w, k) + "=0\r\n";
    }
    Put(Ini(), filler + keys);

    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        // gtest assertions cannot report from a child, so each child signals its outcome through
        // its exit code.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::alarm(120); // a deadlock ends the child instead of the whole run
            ConfigFile config(app_);
            int code = 0;
            // Round r writes key r % 3 and first checks that it holds round r - 3, or 0 for the
            // first three rounds. For example, round 4 checks that key 1 still holds "1". A
            // mismatch means the other process's rewrite carried older contents over this writer's
            // change.
            for (int round = 1; round <= rounds && code == 0; ++round) {
                const std::string k = key(w, round % keysEach);
                // The key still holds what this writer gave it keysEach rounds ago.
                const int last = round > keysEach ? round - keysEach : 0;
                if (config.ReadSetting(k) != std::to_string(last))
                    code = 1;
                else if (config.WriteSetting(k, std::to_string(round)) != WriteResult::Written)
                    code = 2;
            }
            ::_exit(code);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // WTERMSIG tells, for example, whether the alarm killed a child.
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a write was lost, 2: a write failed";
    }
    std::string lastValues;
    for (int w = 0; w < writers; ++w) {
        for (int k = 0; k < keysEach; ++k) {
            // The last round that wrote key k: for key 0 it is 60, for key 1 it is 58, and for key
            // 2 it is 59.
            int last = rounds;
            while (last % keysEach != k)
                --last;
            lastValues += key(w, k) + "=" + std::to_string(last) + "\r\n";
        }
    }
    // The filler lines must come through unchanged, in place before the keys.
    EXPECT_TRUE(SameBytes(Get(Ini()), filler + lastValues));
    EXPECT_FALSE(fs::exists(Temp()));
}

TEST_F(ConfigFileTest, LinkedFileStaysALinkAndItsTargetIsRewritten)
{
    fs::create_directory(app_ / "shared");
    const fs::path real = app_ / "shared" / "real.ini";
    Put(real, "RomsDir=/r\r\n");
    // A chain of links: Quilo.ini points to shared/hop, which points to real.ini, relative to the
    // shared folder.
    fs::create_symlink(app_ / "shared" / "hop", Ini());
    fs::create_symlink("real.ini", app_ / "shared" / "hop");
    ConfigFile config(app_);
    // An existing target counts as an existing file, so no defaults are written. The repair then
    // adds the absent keys to real.ini.
    EXPECT_FALSE(config.CreateDefaultConfig());
    EXPECT_TRUE(config.RepairConfig());
    EXPECT_EQ(config.WriteSetting("RomsDir", "/r2"), WriteResult::Written);
    EXPECT_TRUE(fs::is_symlink(Ini()));
    EXPECT_TRUE(fs::is_symlink(app_ / "shared" / "hop"));
    EXPECT_EQ(Get(real),
              CrLf({"RomsDir=/r2", "SavesDir={app}/Saves", "PatchesDir={app}/Patches", "MultimediaDir={app}/Multimedia",
                    "Player1=39,38,37,40,9,13,17,18,34,36,46,35,45,33,90,88,",
                    "Player2=68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0,", "GuiOptions=0,1,20,0,5,5,128,128,128",
                    "GameKeys=187,189,190,188,192,82,"}));
    EXPECT_FALSE(fs::exists(Temp()));
    // No temporary file is left in either folder.
    EXPECT_FALSE(fs::exists(app_ / "shared" / "Quiloa.ini"));

    // A link to nothing yet: the first start creates the file it points at.
    fs::remove(Ini());
    // A dangling link counts as no file, and the defaults are written through it.
    fs::create_symlink(app_ / "shared" / "new.ini", Ini());
    EXPECT_TRUE(config.CreateDefaultConfig());
    EXPECT_TRUE(fs::is_symlink(Ini()));
    EXPECT_EQ(Get(app_ / "shared" / "new.ini"), CrLf(firstStart));

    // A link onto the temporary file's own name cannot be rewritten safely.
    fs::remove(Ini());
    Put(Temp(), "RomsDir=/t\r\n");
    // The config file now points at the temporary file's own name; the write fails and the
    // temporary file keeps its bytes.
    fs::create_symlink("Quiloa.ini", Ini());
    EXPECT_EQ(config.WriteSetting("RomsDir", "/x"), WriteResult::Failed);
    EXPECT_EQ(Get(Temp()), "RomsDir=/t\r\n");
}

} // namespace
} // namespace quilo
