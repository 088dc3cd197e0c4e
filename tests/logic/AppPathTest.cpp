/*
 * Tests ChooseAppPath, which picks the folder that holds the settings file: the program's folder
 * while it can be written, otherwise a per-user folder. Each test builds folders under a temporary
 * root, removes write bits with chmod, and checks which folder comes back. It also checks whether
 * the per-user folder was created and whether the settings file was copied there. The
 * three-argument form also receives the folder the build installs to. Starting from that folder,
 * directly or through a link, sends the settings to the per-user folder even when the folder is
 * writable.
 */
#include "core/AppPath.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace quilo {
namespace {

namespace fs = std::filesystem;

class AppPathTest : public ::testing::Test {
protected:
    // Only the bin folder is made, and the per-user path is left missing, so each test can see
    // whether ChooseAppPath created it.
    void SetUp() override { fs::create_directory(Program()); }
    fs::path Program() const { return root_ / "bin"; }
    fs::path PerUser() const { return root_ / "home" / "data" / "Quilo"; }
    static void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string Get(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    test::TempFolder folder_{"quilo-apppath"};
    // This works only because folder_ is declared above root_, and members are initialised in
    // declaration order.
    const fs::path root_ = folder_.Path();
};

TEST_F(AppPathTest, WritableProgramFolderIsTheAppPath)
{
    Put(Program() / "Quilo.ini", "RomsDir=/r\r\n");
    EXPECT_EQ(ChooseAppPath(Program(), PerUser()), Program());
    // A writable program folder does not even cause the per-user folder to be made.
    EXPECT_FALSE(fs::exists(PerUser()));
}

// Read-only by the owner bit, so this holds when the tests run as root.
TEST_F(AppPathTest, ReadOnlyProgramFolderHandsItsSettingsToThePerUserFolderOnce)
{
    const std::string settings = "RomsDir=/r\r\nGameKeys=1,2,3,4,5,6,\r\n";
    Put(Program() / "Quilo.ini", settings);
    ::chmod((Program() / "Quilo.ini").c_str(), 0444);
    // Removing the folder's write bit means no new file can be made there. ASSERT is used because
    // every later check depends on it.
    ASSERT_EQ(::chmod(Program().c_str(), 0555), 0);

    EXPECT_EQ(ChooseAppPath(Program(), PerUser()), PerUser());
    EXPECT_EQ(Get(PerUser() / "Quilo.ini"), settings);
    struct stat st { };
    ::stat((PerUser() / "Quilo.ini").c_str(), &st);
    EXPECT_TRUE(st.st_mode & S_IWUSR) << "the copy must stay writable";
    EXPECT_FALSE(fs::exists(PerUser() / "Quiloa.ini"));

    // Once the per-user folder has settings of its own, they are never replaced.
    Put(PerUser() / "Quilo.ini", "RomsDir=/mine\r\n");
    EXPECT_EQ(ChooseAppPath(Program(), PerUser()), PerUser());
    // The second call finds settings already in the per-user folder and leaves them as they are.
    EXPECT_EQ(Get(PerUser() / "Quilo.ini"), "RomsDir=/mine\r\n");
}

TEST_F(AppPathTest, ReadOnlyProgramFolderWithoutSettingsLeavesThePerUserFolderEmpty)
{
    ASSERT_EQ(::chmod(Program().c_str(), 0555), 0);
    EXPECT_EQ(ChooseAppPath(Program(), PerUser()), PerUser());
    EXPECT_TRUE(fs::is_directory(PerUser()));
    // The per-user folder is created, but there is nothing to copy into it.
    EXPECT_TRUE(fs::is_empty(PerUser()));
}

// Where the copy is started from, against the bin folder its build installs to.
enum class StartedFrom { InstalledBin, LinkToInstalledBin, InstalledBinThroughLinkedPrefix, OtherFolder };

struct InstallCase {
    const char* name;
    StartedFrom from;
    bool writable;
    bool perUser;
};

TEST_F(AppPathTest, OnlyTheInstalledBinFolderAlwaysHandsOverToThePerUserFolder)
{
    const InstallCase cases[] = {
        {"installed bin, writable (root, or a prefix at home)", StartedFrom::InstalledBin, true, true},
        {"installed bin, read-only", StartedFrom::InstalledBin, false, true},
        {"a link to the installed bin folder", StartedFrom::LinkToInstalledBin, true, true},
        {"the install prefix reached through a link", StartedFrom::InstalledBinThroughLinkedPrefix, true, true},
        {"another folder, writable", StartedFrom::OtherFolder, true, false},
        {"another folder, read-only", StartedFrom::OtherFolder, false, true},
    };
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path installed = root_ / "prefix" / "bin";
        const fs::path other = root_ / "elsewhere";
        fs::create_directories(installed);
        fs::create_directories(other);
        // The links are made fresh each round and removed at the end of the loop, so every case
        // starts from the same tree.
        fs::create_directory_symlink(installed, root_ / "bin-link");
        fs::create_directory_symlink(root_ / "prefix", root_ / "prefix-link");

        fs::path started;
        fs::path installBin = installed;
        switch (c.from) {
        case StartedFrom::InstalledBin:
            started = installed;
            break;
        case StartedFrom::LinkToInstalledBin:
            started = root_ / "bin-link";
            break;
        case StartedFrom::InstalledBinThroughLinkedPrefix:
            started = installed;
            // Here the real bin folder is started, but the install folder is named through the
            // linked prefix. The test expects ChooseAppPath to treat the two as the same folder.
            installBin = root_ / "prefix-link" / "bin";
            break;
        case StartedFrom::OtherFolder:
            started = other;
            break;
        }
        // canonical resolves the links, so chmod acts on the real folder and not on a link.
        const fs::path real = fs::canonical(started);
        if (!c.writable) {
            ASSERT_EQ(::chmod(real.c_str(), 0555), 0);
        }

        // The expected result is the per-user folder, or else the started path exactly as passed
        // in, not resolved.
        EXPECT_EQ(ChooseAppPath(started, PerUser(), installBin), c.perUser ? PerUser() : started);
        EXPECT_EQ(fs::exists(PerUser()), c.perUser);

        ::chmod(real.c_str(), 0755);
        for (const char* made : {"prefix", "prefix-link", "bin-link", "elsewhere", "home"})
            fs::remove_all(root_ / made);
    }
}

TEST_F(AppPathTest, InstalledBinFolderHandsItsOldSettingsOverOnce)
{
    Put(Program() / "Quilo.ini", "RomsDir=/r\r\n");
    EXPECT_EQ(ChooseAppPath(Program(), PerUser(), Program()), PerUser());
    EXPECT_EQ(Get(PerUser() / "Quilo.ini"), "RomsDir=/r\r\n");
    // The settings are copied, not moved.
    EXPECT_TRUE(fs::exists(Program() / "Quilo.ini")) << "the old file is left where it was";
}

// Without a per-user folder the settings still have to live somewhere.
TEST_F(AppPathTest, InstalledBinFolderStaysWhenNoPerUserFolderCanBeMade)
{
    // A plain file named home blocks making the per-user folder's parents. Creation fails, and the
    // program folder is kept.
    Put(root_ / "home", "a file where the data folders would go");
    EXPECT_EQ(ChooseAppPath(Program(), PerUser(), Program()), Program());
}

} // namespace
} // namespace quilo
