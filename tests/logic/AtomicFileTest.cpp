#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quilo-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string Get(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static mode_t Mode(const fs::path& path)
    {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
    bool Replace(const std::string& bytes) { return ReplaceFileAtomically(Target(), Temp(), bytes); }
    fs::path Target() const { return dir_ / "file.txt"; }
    fs::path Temp() const { return dir_ / "file.tmp"; }

    fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacedFileKeepsThePermissionBitsTheUserGaveIt)
{
    for (const mode_t mode : {0600, 0640, 0664, 0604, 02660, 0700}) {
        SCOPED_TRACE(mode);
        Put(Target(), "old");
        ASSERT_EQ(::chmod(Target().c_str(), mode), 0);
        EXPECT_TRUE(Replace("new"));
        EXPECT_EQ(Get(Target()), "new");
        EXPECT_EQ(Mode(Target()), mode);
    }
    // Only root may give a file away; there, a user's file stays the user's.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Target().c_str(), 1234, 1235), 0);
        EXPECT_TRUE(Replace("again"));
        struct stat st {};
        ::stat(Target().c_str(), &st);
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 1235u);
    }
}

// Judged by the mode bits, so it holds for root too, who may write anything.
TEST_F(AtomicFileTest, FileTheUserMadeReadOnlyIsNotReplaced)
{
    for (const mode_t mode : {0444, 0400, 0466, 0000}) {
        SCOPED_TRACE(mode);
        Put(Target(), "old");
        ASSERT_EQ(::chmod(Target().c_str(), mode), 0);
        FileReplacer replacer(Target(), Temp());
        EXPECT_TRUE(replacer.TargetReadOnly());
        replacer.Write("new");
        EXPECT_FALSE(replacer.Commit());
        EXPECT_EQ(Mode(Target()), mode);
        ::chmod(Target().c_str(), 0600);
        EXPECT_EQ(Get(Target()), "old");
        EXPECT_FALSE(fs::exists(fs::symlink_status(Temp())));
    }
}

TEST_F(AtomicFileTest, LinkStaysALinkAndTheFileItNamesIsReplaced)
{
    fs::create_directory(dir_ / "elsewhere");
    const fs::path real = dir_ / "elsewhere" / "real.txt";
    Put(real, "old");
    ::chmod(real.c_str(), 0640);
    fs::create_symlink("elsewhere/real.txt", Target());

    EXPECT_TRUE(Replace("new"));
    EXPECT_TRUE(fs::is_symlink(Target()));
    EXPECT_EQ(fs::read_symlink(Target()), "elsewhere/real.txt");
    EXPECT_EQ(Get(real), "new");
    EXPECT_EQ(Mode(real), 0640u);
    EXPECT_FALSE(fs::exists(fs::symlink_status(Temp())));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "elsewhere" / "file.tmp")));

    // A link that points at nothing yet: the file it names is made.
    fs::remove(real);
    EXPECT_TRUE(Replace("made"));
    EXPECT_TRUE(fs::is_symlink(Target()));
    EXPECT_EQ(Get(real), "made");

    // Links that loop name no file.
    fs::remove(Target());
    fs::create_symlink("loop", Target());
    fs::create_symlink("file.txt", dir_ / "loop");
    EXPECT_FALSE(Replace("x"));
    EXPECT_EQ(FollowLinks(Target()), fs::path());
}

// The leftover of an interrupted write must never be written through or block
// every later write.
TEST_F(AtomicFileTest, LeftoverTemporaryFileIsClearedNeverFollowed)
{
    const fs::path victim = dir_ / "victim.txt";
    struct Leftover {
        const char* name;
        void (*make)(const fs::path& temp, const fs::path& victim);
        bool replaced;
    };
    const Leftover leftovers[] = {
        {"a plain file", [](const fs::path& t, const fs::path&) { Put(t, "stale"); }, true},
        {"a file nobody may write",
         [](const fs::path& t, const fs::path&) {
             Put(t, "stale");
             ::chmod(t.c_str(), 0444);
         },
         true},
        {"a link to another file", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t); }, true},
        {"a link to nothing", [](const fs::path& t, const fs::path&) { fs::create_symlink("nowhere", t); }, true},
        {"an empty folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }, true},
        {"a folder with contents",
         [](const fs::path& t, const fs::path&) { fs::create_directories(t / "inside"); }, false},
    };
    for (const Leftover& leftover : leftovers) {
        SCOPED_TRACE(leftover.name);
        Put(Target(), "old");
        Put(victim, "victim");
        leftover.make(Temp(), victim);
        EXPECT_EQ(Replace("new"), leftover.replaced);
        EXPECT_EQ(Get(Target()), leftover.replaced ? "new" : "old");
        EXPECT_EQ(Get(victim), "victim");
        EXPECT_EQ(fs::exists(fs::symlink_status(Temp())), !leftover.replaced);
        std::error_code ec;
        fs::remove_all(Temp(), ec);
    }
}

TEST_F(AtomicFileTest, WhatIsNotAFileIsNotReplaced)
{
    fs::create_directory(Target());
    EXPECT_FALSE(Replace("new"));
    EXPECT_TRUE(fs::is_directory(Target()));

    // The temporary name is the target itself (hard link): replacing would lose it.
    fs::remove(Target());
    Put(Target(), "old");
    fs::create_hard_link(Target(), Temp());
    EXPECT_FALSE(Replace("new"));
    EXPECT_EQ(Get(Target()), "old");
}

TEST_F(AtomicFileTest, WritesLargerThanTheBufferArriveWhole)
{
    std::string bytes;
    for (int i = 0; bytes.size() < 300000; ++i)
        bytes += std::to_string(i) + (i % 7 ? "," : "\r\n");
    FileReplacer replacer(Target(), Temp());
    replacer.Write(bytes.substr(0, 10));
    replacer.Write(bytes.substr(10, 200000));
    replacer.Write(bytes.substr(200010));
    ASSERT_TRUE(replacer.Commit());
    EXPECT_TRUE(Get(Target()) == bytes);
}

} // namespace
} // namespace quilo
