/*
 * Tests how folder settings in Quilo.ini become folders. FolderFromSetting turns one value into an
 * absolute path or nothing. FolderSettings::LoadAndCreate reads the four directory keys through a
 * ConfigFile, falls back to defaults under the program folder, and creates the folders. The
 * fixture writes and reads Quilo.ini as raw bytes and lists the folders made, so tests check both
 * what was created and that the file is unchanged.
 */
#include "core/ConfigFile.h"
#include "core/FolderSettings.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace quilo {
namespace {

namespace fs = std::filesystem;

TEST(FolderFromSetting, UsableValuesNameAFolderAndOthersNone)
{
    const fs::path app = "/opt/quilo";
    struct Case {
        std::string value;
        std::optional<fs::path> folder;
    };
    // Absolute values stay as written, and relative ones are joined to the program folder and
    // normalised, while "1:x" still counts as relative. Drive letters, backslashes, CR, LF and NUL
    // give nothing. Paths may reach PATH_MAX-1 characters: "/" plus PATH_MAX-2 letters passes and
    // one more fails. PATH_MAX-2 relative letters fail once "/opt/quilo/" adds 11 more.
    const Case cases[] = {
        {"/data/roms", fs::path("/data/roms")},
        {"/data/a=b/", fs::path("/data/a=b/")},
        {"Roms2", app / "Roms2"},
        {"./games/../roms", app / "roms"},
        {"1:x", app / "1:x"},
        {"", std::nullopt},
        {"C:\\Games\\Roms", std::nullopt},
        {"c:/games/roms", std::nullopt},
        {"D:", std::nullopt},
        {"Games\\Roms", std::nullopt},
        {"\\\\server\\share", std::nullopt},
        {"/data/roms\rSavesDir=/data/saves\r", std::nullopt},
        {"/data/roms\nx", std::nullopt},
        {std::string("/data/ro\0ms", 11), std::nullopt},
        // As long as the system's path limit, or made so below the program folder.
        {"/" + std::string(PATH_MAX - 2, 'a'), fs::path("/" + std::string(PATH_MAX - 2, 'a'))},
        {"/" + std::string(PATH_MAX - 1, 'a'), std::nullopt},
        {std::string(1 << 20, 'a'), std::nullopt},
        {std::string(PATH_MAX - 2, 'a'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        EXPECT_EQ(FolderFromSetting(c.value, app), c.folder);
    }
}

class FolderSettingsTest : public ::testing::Test {
protected:
    // Binary mode keeps the CR bytes these tests depend on.
    void PutIni(const std::string& bytes) const { std::ofstream(app_ / "Quilo.ini", std::ios::binary) << bytes; }
    std::string GetIni() const
    {
        std::ifstream in(app_ / "Quilo.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every folder below the program folder, relative to it.
    std::set<std::string> Folders() const
    {
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(app_)) {
            if (entry.is_directory())
                found.insert(fs::relative(entry.path(), app_).string());
        }
        return found;
    }

    test::TempFolder folder_{"quilo-folders"};
    const fs::path app_ = folder_.Path();
};

// A file with CR-only line ends reads as one long RomsDir line; a file from
// another system names drives and uses backslashes. Neither may turn into
// folders of junk: the defaults serve, and the file is left as it is.
TEST_F(FolderSettingsTest, UnusableValuesFallBackToTheDefaultsAndLeaveTheFileAlone)
{
    // The CR-only line ends fold SavesDir and GameKeys into the RomsDir value, which is then
    // refused. The only real SavesDir names a drive and MultimediaDir uses a backslash, so only
    // PatchesDir is used.
    const std::string bytes = "RomsDir=" + (app_ / "a").string() + "\rSavesDir=" + (app_ / "b").string() +
        "\rGameKeys=1,\r\n"
        "SavesDir=C:\\Games\\Saves\r\n"
        "PatchesDir=mine/patches\r\n"
        "MultimediaDir=Media\\Shots\r\n";
    PutIni(bytes);
    FolderSettings folders;
    folders.LoadAndCreate(ConfigFile(app_));
    EXPECT_EQ(folders.RomsFolder, (app_ / "Roms").string());
    EXPECT_EQ(folders.SavesFolder, (app_ / "Saves").string());
    EXPECT_EQ(folders.PatchesFolder, (app_ / "mine" / "patches").string());
    EXPECT_EQ(folders.MultimediaFolder, (app_ / "Multimedia").string());
    // No folder "a" or "b" from the folded RomsDir line appears.
    EXPECT_EQ(Folders(), (std::set<std::string>{"Roms", "Saves", "mine", "mine/patches", "Multimedia"}));
    EXPECT_EQ(GetIni(), bytes);
}

TEST_F(FolderSettingsTest, MissingKeysAndFileFallBackToTheDefaults)
{
    const fs::path elsewhere = app_ / "elsewhere" / "roms";
    // An empty SavesDir, an absent MultimediaDir and this PatchesDir are all expected to end at
    // the defaults, with no folder of that PatchesDir name made.
    PutIni("RomsDir=" + elsewhere.string() + "\r\nSavesDir=\r\nPatchesDir=RABiD BUNNY FEVER\r\n");
    FolderSettings folders;
    folders.LoadAndCreate(ConfigFile(app_));
    EXPECT_EQ(folders.RomsFolder, elsewhere.string());
    EXPECT_EQ(folders.SavesFolder, (app_ / "Saves").string());
    EXPECT_EQ(folders.PatchesFolder, (app_ / "Patches").string());
    EXPECT_EQ(folders.MultimediaFolder, (app_ / "Multimedia").string());
    // The absolute RomsDir is created together with its missing parent.
    EXPECT_TRUE(fs::is_directory(elsewhere));
    EXPECT_FALSE(fs::exists(app_ / "RABiD BUNNY FEVER"));

    fs::remove(app_ / "Quilo.ini");
    // Reloading the same object without a file resets RomsFolder to the default instead of keeping
    // the earlier value.
    folders.LoadAndCreate(ConfigFile(app_));
    EXPECT_EQ(folders.RomsFolder, (app_ / "Roms").string());
}

} // namespace
} // namespace quilo
