/*
 * Checks the typed settings in settings:: against a real Quilo.ini in a temporary folder. File
 * writes the given lines with CR LF endings and opens a ConfigFile on the folder, and Bytes reads
 * the file back raw for byte-exact comparison. Reads are checked for parsing, fallbacks and fixed
 * field counts. Writes are checked for rewriting lines where they stand, and for the result codes
 * and standard-error reports when nothing is stored.
 */
#include "core/FolderSettings.h"
#include "input/KeyCapture.h"
#include "input/KeyLists.h"
#include "saver/GuiOptions.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace quilo {
namespace {

namespace fs = std::filesystem;

class TypedSettingTest : public ::testing::Test {
protected:
    // Quilo.ini holding these lines, each ended by CR LF.
    ConfigFile File(const std::vector<std::string>& lines) const
    {
        // Binary mode keeps "\r\n" from being translated, so the file holds exactly these bytes.
        std::ofstream out(app_ / "Quilo.ini", std::ios::binary);
        for (const std::string& line : lines)
            out << line << "\r\n";
        return ConfigFile(app_);
    }
    std::string Bytes() const
    {
        std::ifstream in(app_ / "Quilo.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    test::TempFolder folder_{"quilo-typed"};
    // Initialised from folder_, so folder_ must stay declared before app_.
    const fs::path app_ = folder_.Path();
};

// Zero-fills an expected list to the row's field count, since Read returns every field of the row.
std::vector<int> Padded(std::vector<int> codes, size_t fields)
{
    codes.resize(fields, 0);
    return codes;
}

TEST_F(TypedSettingTest, ReadGivesTheParsedValueOrItsFallback)
{
    const std::string app = app_.string();
    const struct {
        std::string line;
        std::string folder;
    } folders[] = {
        {"RomsDir=/r=1", "/r=1"},
        {"RomsDir=games/nes", app + "/games/nes"},
        {"RomsDir=", app + "/Roms"},
        {"RomsDir=C:\\Roms", app + "/Roms"},
        {"RomsDir=RABiD BUNNY FEVER", app + "/Roms"},
        {"Other=1", app + "/Roms"}, // no line at all
    };
    // Only the first '=' splits key from value, so "/r=1" is kept whole. A relative value is
    // joined to the app folder. An empty value, "C:\\Roms", the other rejected text and a missing
    // line all give the app folder's Roms.
    for (const auto& c : folders)
        EXPECT_EQ(settings::RomsDir.Read(File({c.line})), c.folder) << c.line;
    // MultimediaDir ignores a RomsDir line and falls back to app/Multimedia.
    EXPECT_EQ(settings::MultimediaDir.Read(File({"RomsDir=/r"})), app + "/Multimedia");

    // The start-up rule rounds and drops out-of-range codes; the dialogs' rule
    // truncates and empties Esc. Both read exactly the row's number of fields.
    const struct {
        std::string line;
        std::vector<int> startUp;
        // For "39,1.5,+5,27,300,-4,x" the start-up rule gives 39, 2 for 1.5, 0 for "+5", then 27,
        // and nothing nonzero after. The box rule gives 39, 1 for 1.5, then 5, then 0 in 27's
        // place, and zeros after.
        std::vector<int> boxes;
    } lists[] = {
        {"Player1=39,1.5,+5,27,300,-4,x", {39, 2, 0, 27}, {39, 1, 5}},
        {"Player1=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"Other=1", {}, {}}, // no line at all
    };
    for (const auto& c : lists) {
        const ConfigFile config = File({c.line});
        EXPECT_EQ(settings::Player1.Read(config), Padded(c.startUp, 16)) << c.line;
        EXPECT_EQ(settings::Player1.Read(config, &KeyCapture::BoxCode), Padded(c.boxes, 16)) << c.line;
    }
    // GameKeys reads six fields, so the seventh and eighth are ignored, as the seventeenth is for
    // Player1.
    EXPECT_EQ(settings::GameKeys.Read(File({"GameKeys=1,2,3,4,5,6,7,8,"})), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // The spaces around 9 are trimmed, a second field of 2 gives the Puzzle kind, and 300 comes
    // back as blue 255.
    const GuiOptions o = settings::GuiOptions.Read(File({"GuiOptions=1,2, 9 ,1,3,4,10,20,300"}));
    EXPECT_EQ(o.Kind(), SaverKind::Puzzle);
    EXPECT_EQ(o.chickenCount, "9");
    EXPECT_EQ(o.blue, 255);
}

TEST_F(TypedSettingTest, WriteStoresTheFormattedValueByteExact)
{
    // Both GameKeys lines and the short "GuiOptions=0" line are rewritten whole, while "x=1" keeps
    // its place.
    ConfigFile config = File({"RomsDir=/r", "Player2=5,", "x=1", "GuiOptions=0", "GameKeys=1,", "GameKeys=2,"});
    GuiOptions o;
    o.mouseOn = true;
    o.kindDigit = 3;
    o.chickenCount = " 12 ";
    o.red = 255;
    // The value is stored as given, with its '=' and a raw high byte, and no quoting.
    EXPECT_EQ(settings::RomsDir.Write(config, "rel/a=b \xe9"), WriteResult::Written);
    EXPECT_EQ(settings::Player2.Write(config, {68, 87, 65, 83, 16, 20, 81, 69, 0, 0, 0, 0, 0, 0, 0, 221}),
              WriteResult::Written);
    EXPECT_EQ(settings::GuiOptions.Write(config, o), WriteResult::Written);
    EXPECT_EQ(settings::GameKeys.Write(config, {187, 189, 190, 188, 192, 0}), WriteResult::Written);
    // With no SavesDir line, nothing is appended to the file.
    EXPECT_EQ(settings::SavesDir.Write(config, "/s"), WriteResult::NoLine);
    // The lists end with a trailing comma and GuiOptions does not. " 12 " is written trimmed.
    // mouseOn, kindDigit and red give 1, 3 and 255, and the untouched fields keep their defaults
    // 0, 5, 5, 128 and 128.
    EXPECT_EQ(Bytes(),
              "RomsDir=rel/a=b \xe9\r\n"
              "Player2=68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,221,\r\n"
              "x=1\r\n"
              "GuiOptions=1,3,12,0,5,5,255,128,128\r\n"
              "GameKeys=187,189,190,188,192,0,\r\n"
              "GameKeys=187,189,190,188,192,0,\r\n");
}

// Settings show the user no message, so a value that was not stored is said
// on standard error, one line per write; a stored one says nothing.
TEST_F(TypedSettingTest, AWriteThatStoresNothingIsReportedOnStandardError)
{
    std::ostringstream err;
    // Restore is declared after err, so it is destroyed first and cerr gets its buffer back before
    // err's buffer goes away.
    std::streambuf* const old = std::cerr.rdbuf(err.rdbuf());
    struct Restore {
        std::streambuf* old;
        ~Restore() { std::cerr.rdbuf(old); }
    } restore{old};

    ConfigFile config = File({"RomsDir=/r", "GuiOptions=0,1,20,0,5,5,128,128,128"});
    EXPECT_EQ(settings::RomsDir.Write(config, "/new"), WriteResult::Written);
    EXPECT_EQ(settings::SavesDir.Write(config, "/s"), WriteResult::NoLine);
    // Written and NoLine both leave standard error empty.
    EXPECT_EQ(err.str(), "");

    EXPECT_EQ(settings::RomsDir.Write(config, "/a\nb"), WriteResult::Refused);
    const std::string ini = (app_ / "Quilo.ini").string();
    EXPECT_EQ(err.str(), "quilo: RomsDir not written to " + ini + ": the value holds a line break\n");

    err.str("");
    fs::remove(app_ / "Quilo.ini");
    // With a directory in the file's place, the write fails even though the loaded config has a
    // GuiOptions line.
    fs::create_directory(app_ / "Quilo.ini");
    EXPECT_EQ(settings::GuiOptions.Write(config, GuiOptions{}), WriteResult::Failed);
    EXPECT_EQ(err.str(), "quilo: GuiOptions not written to " + ini + ": the file could not be replaced\n");
}

} // namespace
} // namespace quilo
