#include "core/ConfigFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quilo {
namespace {

namespace fs = std::filesystem;

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quilo-config-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        app_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(app_, ec);
    }

    fs::path Ini() const { return app_ / "Quilo.ini"; }
    fs::path Temp() const { return app_ / "Quiloa.ini"; }
    // "{app}" stands for the application folder in expected lines.
    std::string WithApp(std::string text) const
    {
        for (size_t at; (at = text.find("{app}")) != std::string::npos;)
            text.replace(at, 5, app_.string());
        return text;
    }
    std::string CrLf(const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const std::string& line : lines)
            text += WithApp(line) + "\r\n";
        return text;
    }
    static void Put(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path app_;
};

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
    const std::vector<std::string> fine{
        "RomsDir=/r", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m",
        "Player1=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,",
        "Player2=999,x,,,,,,,,,,,,,,,", "GuiOptions=a,b,c,d,e,f,g,h,i",
        "GameKeys=1,2,3,4,5,6,"};
    const std::vector<RepairCase> cases{
        {"well-formed lines are kept whatever their fields hold", fine, fine},
        {"missing GuiOptions appended at the end",
         {"RomsDir=/r", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m", fine[4], fine[5],
          "GameKeys=1,2,3,4,5,6,"},
         {"RomsDir=/r", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m", fine[4], fine[5],
          "GameKeys=1,2,3,4,5,6,", "GuiOptions=0,1,20,0,5,5,128,128,128"}},
        {"three-comma Player2 and empty RomsDir mended in place; unknown lines stay",
         {"Hello there", "RomsDir=", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m",
          "Player2=1,2,3,", "", fine[4], "GuiOptions=a,b,c,d,e,f,g,h,i",
          "GameKeys=1,2,3,4,5,6,", "Zzz=1"},
         {"Hello there", "RomsDir={app}/Roms", "SavesDir=/s", "PatchesDir=/p",
          "MultimediaDir=/m", "Player2=68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0,", "", fine[4],
          "GuiOptions=a,b,c,d,e,f,g,h,i", "GameKeys=1,2,3,4,5,6,", "Zzz=1"}},
        {"MainDim never repaired, missing or malformed",
         {"MainDim=junk", "RomsDir=/r", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m",
          fine[4], fine[5], "GuiOptions=a,b,c,d,e,f,g,h,i", "GameKeys=1,2,3,4,5,6,"},
         {"MainDim=junk", "RomsDir=/r", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m",
          fine[4], fine[5], "GuiOptions=a,b,c,d,e,f,g,h,i", "GameKeys=1,2,3,4,5,6,"}},
        {"an empty file gets every repair line in check order, player orders swapped",
         {},
         {"RomsDir={app}/Roms", "SavesDir={app}/Saves", "PatchesDir={app}/Patches",
          "MultimediaDir={app}/Multimedia",
          "Player1=39,38,37,40,9,13,17,18,34,36,46,35,45,33,90,88,",
          "Player2=68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0,",
          "GuiOptions=0,1,20,0,5,5,128,128,128", "GameKeys=187,189,190,188,192,82,"}},
        {"a stored not-found text is mended, not shadowed by a new line each start",
         {"RomsDir=RABiD BUNNY FEVER", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m",
          fine[4], fine[5], "GuiOptions=a,b,c,d,e,f,g,h,i", "GameKeys=1,2,3,4,5,6,"},
         {"RomsDir={app}/Roms", "SavesDir=/s", "PatchesDir=/p", "MultimediaDir=/m", fine[4],
          fine[5], "GuiOptions=a,b,c,d,e,f,g,h,i", "GameKeys=1,2,3,4,5,6,",
          "RomsDir={app}/Roms"}},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Ini(), CrLf(c.before));
        ConfigFile config(app_);
        config.RepairConfig();
        EXPECT_EQ(Get(Ini()), CrLf(c.after));
        config.RepairConfig();
        EXPECT_EQ(Get(Ini()), CrLf(c.after)) << "a second start changes nothing";
    }
}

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
    fs::remove(Ini());
    EXPECT_EQ(ConfigFile(app_).ReadSetting("RomsDir"), notFound);
}

TEST_F(ConfigFileTest, WriteRewritesEveryMatchingLineAndNeverAddsOne)
{
    ConfigFile config(app_);
    Put(Ini(), "GameKeys=1,\nOther=x\r\nGameKeys=2,\r\nLast");
    config.WriteSetting("GameKeys", "9,=\xe9");
    EXPECT_EQ(Get(Ini()), "GameKeys=9,=\xe9\r\nOther=x\r\nGameKeys=9,=\xe9\r\nLast\r\n");
    EXPECT_EQ(config.ReadSetting("GameKeys"), "9,=\xe9");

    const std::string before = Get(Ini());
    config.WriteSetting("RomsDir", "/x");
    EXPECT_EQ(Get(Ini()), before);
    EXPECT_FALSE(fs::exists(Temp()));
}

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
TEST_F(ConfigFileTest, UnusableFolderOrFileFailsQuietlyAndKeepsWhatIsThere)
{
    Put(app_ / "plain", "x");
    ConfigFile noFolder(app_ / "plain" / "app");
    EXPECT_FALSE(noFolder.CreateDefaultConfig());
    noFolder.RepairConfig();
    noFolder.WriteSetting("RomsDir", "/x");
    EXPECT_EQ(noFolder.ReadSetting("RomsDir"), ConfigFile::NotFound);
    EXPECT_EQ(Get(app_ / "plain"), "x");

    fs::create_directory(Ini());
    ConfigFile dirIni(app_);
    EXPECT_FALSE(dirIni.CreateDefaultConfig());
    dirIni.RepairConfig();
    dirIni.WriteSetting("RomsDir", "/x");
    EXPECT_EQ(dirIni.ReadSetting("RomsDir"), ConfigFile::NotFound);
    EXPECT_TRUE(fs::is_directory(Ini()));
    EXPECT_FALSE(fs::exists(Temp())) << "the unrenamable temporary file is removed";

    fs::remove(Ini());
    Put(Ini(), "RomsDir=\r\nPlayer1=1,\r\n");
    fs::create_directories(Temp() / "blocked");
    ConfigFile noTemp(app_);
    noTemp.WriteSetting("RomsDir", "/x");
    noTemp.RepairConfig();
    EXPECT_EQ(Get(Ini()), "RomsDir=\r\nPlayer1=1,\r\n");
    EXPECT_TRUE(fs::is_directory(Temp() / "blocked"));
}

} // namespace
} // namespace quilo
