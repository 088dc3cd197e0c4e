#include "core/AppPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace quilo {
namespace {

namespace fs = std::filesystem;

class AppPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quilo-apppath-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directory(Program());
    }
    void TearDown() override
    {
        ::chmod(Program().c_str(), 0755);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path Program() const { return root_ / "bin"; }
    fs::path PerUser() const { return root_ / "home" / "data" / "Quilo"; }
    static void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string Get(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root_;
};

TEST_F(AppPathTest, WritableProgramFolderIsTheAppPath)
{
    Put(Program() / "Quilo.ini", "RomsDir=/r\r\n");
    EXPECT_EQ(ChooseAppPath(Program(), PerUser()), Program());
    EXPECT_FALSE(fs::exists(PerUser()));
}

// Read-only by the owner bit, so this holds when the tests run as root.
TEST_F(AppPathTest, ReadOnlyProgramFolderHandsItsSettingsToThePerUserFolderOnce)
{
    const std::string settings = "RomsDir=/r\r\nGameKeys=1,2,3,4,5,6,\r\n";
    Put(Program() / "Quilo.ini", settings);
    ::chmod((Program() / "Quilo.ini").c_str(), 0444);
    ASSERT_EQ(::chmod(Program().c_str(), 0555), 0);

    EXPECT_EQ(ChooseAppPath(Program(), PerUser()), PerUser());
    EXPECT_EQ(Get(PerUser() / "Quilo.ini"), settings);
    struct stat st {};
    ::stat((PerUser() / "Quilo.ini").c_str(), &st);
    EXPECT_TRUE(st.st_mode & S_IWUSR) << "the copy must stay writable";
    EXPECT_FALSE(fs::exists(PerUser() / "Quiloa.ini"));

    // Once the per-user folder has settings of its own, they are never replaced.
    Put(PerUser() / "Quilo.ini", "RomsDir=/mine\r\n");
    EXPECT_EQ(ChooseAppPath(Program(), PerUser()), PerUser());
    EXPECT_EQ(Get(PerUser() / "Quilo.ini"), "RomsDir=/mine\r\n");
}

TEST_F(AppPathTest, ReadOnlyProgramFolderWithoutSettingsLeavesThePerUserFolderEmpty)
{
    ASSERT_EQ(::chmod(Program().c_str(), 0555), 0);
    EXPECT_EQ(ChooseAppPath(Program(), PerUser()), PerUser());
    EXPECT_TRUE(fs::is_directory(PerUser()));
    EXPECT_TRUE(fs::is_empty(PerUser()));
}

} // namespace
} // namespace quilo
