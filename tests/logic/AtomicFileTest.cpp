#include "platform/AtomicFile.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    static void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string Get(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static mode_t Mode(const fs::path& path)
    {
        struct stat st { };
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
    bool Replace(const std::string& bytes) { return ReplaceFileAtomically(Target(), bytes); }
    bool ReplaceSettings(const std::string& bytes)
    {
        FileReplacer replacer(Target(), Temp().filename().string());
        replacer.Write(bytes);
        return replacer.Commit();
    }
    fs::path Target() const { return dir_ / "file.txt"; }
    fs::path Temp() const { return dir_ / "file.tmp"; }
    // The data files' temporary files in a folder.
    static std::set<std::string> Temporaries(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (IsTemporaryName(entry.path().filename().string()))
                names.insert(entry.path().filename().string());
        }
        return names;
    }

    test::TempFolder folder_{"quilo-atomic"};
    const fs::path dir_ = folder_.Path();
};

TEST_F(AtomicFileTest, NewFileFollowsTheUmaskAndAReplacedOneKeepsItsBits)
{
    const mode_t umask = ::umask(022);
    for (const mode_t mask : {022, 027, 077, 002}) {
        SCOPED_TRACE(mask);
        ::umask(mask);
        fs::remove(Target());
        EXPECT_TRUE(Replace("new"));
        EXPECT_EQ(Mode(Target()), 0666 & ~mask);
        fs::path made;
        const int fd = CreateTemporaryFile(dir_, &made);
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_EQ(Mode(made), 0666 & ~mask);
        fs::remove(made);
    }
    ::umask(umask);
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
        struct stat st { };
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
        FileReplacer replacer(Target());
        EXPECT_TRUE(replacer.TargetReadOnly());
        replacer.Write("new");
        EXPECT_FALSE(replacer.Commit());
        EXPECT_EQ(Mode(Target()), mode);
        ::chmod(Target().c_str(), 0600);
        EXPECT_EQ(Get(Target()), "old");
        EXPECT_TRUE(Temporaries(dir_).empty());
    }
}

// A data file is written in its own folder under its own name: a link there,
// whoever planted it, is replaced and what it names is never made, changed or
// removed; neither is anything beside that.
TEST_F(AtomicFileTest, LinkInADataFilesPlaceIsReplacedNeverFollowed)
{
    fs::create_directory(dir_ / "elsewhere");
    const fs::path real = dir_ / "elsewhere" / "real.txt";
    const fs::path besideReal = dir_ / "elsewhere" / "file.txt.tmp";
    struct Case {
        const char* what;
        const char* to; // relative to the target's folder
        bool realExists;
    };
    const Case cases[] = {
        {"a link to a file", "elsewhere/real.txt", true},
        {"a link to nothing yet", "elsewhere/real.txt", false},
        {"a link to a folder", "elsewhere", true},
        {"a link that loops", "file.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(real);
        if (c.realExists) {
            Put(real, "theirs");
            ::chmod(real.c_str(), 0640);
        }
        Put(besideReal, "not ours");
        fs::create_symlink(c.to, Target());
        EXPECT_TRUE(Replace("new"));
        EXPECT_FALSE(fs::is_symlink(Target()));
        EXPECT_EQ(Get(Target()), "new");
        EXPECT_EQ(fs::exists(real), c.realExists);
        if (c.realExists) {
            EXPECT_EQ(Get(real), "theirs");
            EXPECT_EQ(Mode(real), 0640u);
        }
        EXPECT_EQ(Get(besideReal), "not ours");
        EXPECT_TRUE(Temporaries(dir_).empty());
        EXPECT_TRUE(Temporaries(dir_ / "elsewhere").empty());
        fs::remove(Target());
    }
}

// The settings file follows a link the user set up (a file kept in a folder of
// dotfiles); a link anyone else could have planted is replaced instead.
TEST_F(AtomicFileTest, SettingsFollowOnlyTheUsersOwnLinks)
{
    fs::create_directory(dir_ / "elsewhere");
    const fs::path real = dir_ / "elsewhere" / "real.txt";
    Put(real, "old");
    ::chmod(real.c_str(), 0640);
    fs::create_symlink("elsewhere/real.txt", Target());

    EXPECT_EQ(FollowOwnLinks(Target()), real);
    EXPECT_TRUE(ReplaceSettings("new"));
    EXPECT_TRUE(fs::is_symlink(Target()));
    EXPECT_EQ(Get(real), "new");
    EXPECT_EQ(Mode(real), 0640u);
    EXPECT_FALSE(fs::exists(fs::symlink_status(Temp())));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "elsewhere" / "file.tmp")));

    // A link that points at nothing yet: the file it names is made.
    fs::remove(real);
    EXPECT_TRUE(ReplaceSettings("made"));
    EXPECT_TRUE(fs::is_symlink(Target()));
    EXPECT_EQ(Get(real), "made");

    // A folder others may write to: anyone could have put the link there.
    for (const mode_t mode : {0777, 01777, 0775}) {
        SCOPED_TRACE(mode);
        Put(real, "theirs");
        fs::remove(Target());
        fs::create_symlink("elsewhere/real.txt", Target());
        ASSERT_EQ(::chmod(dir_.c_str(), mode), 0);
        EXPECT_EQ(FollowOwnLinks(Target()), Target());
        EXPECT_TRUE(ReplaceSettings("new"));
        ::chmod(dir_.c_str(), 0700);
        EXPECT_FALSE(fs::is_symlink(Target()));
        EXPECT_EQ(Get(Target()), "new");
        EXPECT_EQ(Get(real), "theirs");
    }
    // A link owned by another user (only root can make one).
    if (::geteuid() == 0) {
        fs::remove(Target());
        fs::create_symlink("elsewhere/real.txt", Target());
        ASSERT_EQ(::lchown(Target().c_str(), 1234, 1234), 0);
        EXPECT_TRUE(ReplaceSettings("new"));
        EXPECT_FALSE(fs::is_symlink(Target()));
        EXPECT_EQ(Get(real), "theirs");
    }

    // Links that loop name no file.
    fs::remove(Target());
    fs::create_symlink("loop", Target());
    fs::create_symlink("file.txt", dir_ / "loop");
    EXPECT_FALSE(ReplaceSettings("x"));
    EXPECT_EQ(FollowOwnLinks(Target()), fs::path());
}

// The fixed temporary name's leftover (the settings file's, under its lock)
// must never be written through or block every later write.
TEST_F(AtomicFileTest, LeftoverOfTheFixedTemporaryNameIsClearedNeverFollowed)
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
        {"a folder with contents", [](const fs::path& t, const fs::path&) { fs::create_directories(t / "inside"); },
         false},
    };
    for (const Leftover& leftover : leftovers) {
        SCOPED_TRACE(leftover.name);
        Put(Target(), "old");
        Put(victim, "victim");
        leftover.make(Temp(), victim);
        EXPECT_EQ(ReplaceSettings("new"), leftover.replaced);
        EXPECT_EQ(Get(Target()), leftover.replaced ? "new" : "old");
        EXPECT_EQ(Get(victim), "victim");
        EXPECT_EQ(fs::exists(fs::symlink_status(Temp())), !leftover.replaced);
        std::error_code ec;
        fs::remove_all(Temp(), ec);
    }
}

// A data file's write never removes a file it did not make, whatever its name:
// a killed write's leftover stays until the user removes it.
TEST_F(AtomicFileTest, DataFileWriteRemovesNothingItDidNotMake)
{
    const std::set<std::string> leftovers = {".quilo-aaaaaaaa.tmp", ".quilo-0123abcd.tmp"};
    for (const std::string& name : leftovers)
        Put(dir_ / name, "left by a killed write");
    Put(Target(), "old");
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(Replace("new" + std::to_string(i)));
    EXPECT_EQ(Temporaries(dir_), leftovers);
    for (const std::string& name : leftovers)
        EXPECT_EQ(Get(dir_ / name), "left by a killed write");

    // Two writes of one file at once each have a name of their own and both land.
    FileReplacer first(Target());
    FileReplacer second(Target());
    first.Write("first");
    second.Write("second");
    EXPECT_TRUE(first.Commit());
    EXPECT_EQ(Get(Target()), "first");
    EXPECT_TRUE(second.Commit());
    EXPECT_EQ(Get(Target()), "second");
    EXPECT_EQ(Temporaries(dir_), leftovers);
}

// The temporary name is never the target's name made longer, so the longest
// name the system allows can be written.
TEST_F(AtomicFileTest, LongestLegalNameCanBeWritten)
{
    std::string name(251, 'n');
    name.append(".nes");
    const fs::path target = dir_ / name;
    ASSERT_EQ(target.filename().string().size(), 255u);
    EXPECT_TRUE(ReplaceFileAtomically(target, "one"));
    EXPECT_TRUE(ReplaceFileAtomically(target, "two"));
    EXPECT_EQ(Get(target), "two");
    EXPECT_TRUE(Temporaries(dir_).empty());
    EXPECT_TRUE(IsTemporaryName(".quilo-z9z9z9z9.tmp"));
    for (const char* name : {".quilo-z9z9z9z.tmp", ".quilo-Z9z9z9z9.tmp", "quilo-z9z9z9z9.tmp", ".quilo-z9z9z9z9.tm"})
        EXPECT_FALSE(IsTemporaryName(name)) << name;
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
    EXPECT_FALSE(ReplaceSettings("new"));
    EXPECT_EQ(Get(Target()), "old");
}

TEST_F(AtomicFileTest, WritesLargerThanTheBufferArriveWhole)
{
    std::string bytes;
    for (int i = 0; bytes.size() < 300000; ++i)
        bytes += std::to_string(i) + (i % 7 ? "," : "\r\n");
    FileReplacer replacer(Target());
    replacer.Write(bytes.substr(0, 10));
    replacer.Write(bytes.substr(10, 200000));
    replacer.Write(bytes.substr(200010));
    ASSERT_TRUE(replacer.Commit());
    EXPECT_TRUE(Get(Target()) == bytes);
}

} // namespace
} // namespace quilo
