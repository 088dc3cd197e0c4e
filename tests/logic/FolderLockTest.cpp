#include "platform/FolderLock.h"
#include "harness/ScopedEnv.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quilo {
namespace {

namespace fs = std::filesystem;

// Sets $XDG_RUNTIME_DIR for the test's life and puts the old value back.
class RuntimeDir : public test::ScopedEnv {
public:
    explicit RuntimeDir(const std::optional<fs::path>& value)
        : ScopedEnv("XDG_RUNTIME_DIR", value ? std::optional(value->string()) : std::nullopt)
    {
    }
};

// Someone else, for the cases only root can set up.
constexpr uid_t Nobody = 65534;
bool Root() { return ::geteuid() == 0; }

class FolderLockTest : public ::testing::Test {
protected:
    static bool LockedByAnother(const fs::path& file)
    {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (fd >= 0)
            ::close(fd);
        return locked;
    }

    static std::string NameFor(const fs::path& folder)
    {
        struct stat st { };
        EXPECT_EQ(::stat(folder.c_str(), &st), 0);
        return "quilo-" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino) + ".lock";
    }

    test::TempFolder programFolder_{"quilo-lock-program"};
    test::TempFolder runtimeFolder_{"quilo-lock-runtime"};
    const fs::path program_ = programFolder_.Path();
    const fs::path runtime_ = runtimeFolder_.Path();
};

// The lock file lies where only the user can reach it, named after the
// folder's device and inode, never in the folder itself.
TEST_F(FolderLockTest, LockFileLiesWhereOnlyTheUserCanReachIt)
{
    struct stat folder { };
    ASSERT_EQ(::stat(program_.c_str(), &folder), 0);
    const std::string name = "quilo-" + std::to_string(folder.st_dev) + "-" + std::to_string(folder.st_ino) + ".lock";
    {
        const RuntimeDir env(runtime_);
        EXPECT_EQ(FolderLock::FileFor(program_), runtime_ / name);
        const FolderLock lock(program_);
        EXPECT_TRUE(lock.Held());
        EXPECT_TRUE(LockedByAnother(runtime_ / name));
    }
    EXPECT_FALSE(LockedByAnother(runtime_ / name)) << "released with the object";

    // No runtime folder, or one that is not the user's own and private: a
    // folder of the user's under the temporary folder stands in.
    const fs::path own = fs::temp_directory_path() / ("quilo-" + std::to_string(::geteuid()));
    ASSERT_EQ(::chmod(runtime_.c_str(), 0755), 0);
    fs::create_symlink(runtime_, program_ / "link");
    for (const std::optional<fs::path>& env : {std::optional<fs::path>(), std::optional(program_ / "link"),
                                               std::optional(fs::path("/")), std::optional(fs::path(""))}) {
        SCOPED_TRACE(env ? env->string() : "unset");
        const RuntimeDir set(env);
        if (env == program_ / "link") {
            ASSERT_EQ(::chmod(runtime_.c_str(), 0700), 0);
        }
        EXPECT_EQ(FolderLock::FileFor(program_), own / name);
        struct stat st { };
        ASSERT_EQ(::lstat(own.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    }
    EXPECT_TRUE(FolderLock::FileFor(program_ / "missing").empty());
    EXPECT_FALSE(FolderLock(program_ / "missing").Held());
}

// Whoever locks the program folder itself, or a file in it, delays no writer:
// anyone who can read the folder could take such a lock.
TEST_F(FolderLockTest, LocksOnTheFolderOrItsFilesDelayNothing)
{
    const RuntimeDir env(runtime_);
    const int folderFd = ::open(program_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fileFd = ::open((program_ / "Quilo.ini").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(folderFd, 0);
    ASSERT_GE(fileFd, 0);
    ASSERT_EQ(::flock(folderFd, LOCK_EX), 0);
    ASSERT_EQ(::flock(fileFd, LOCK_EX), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A writer still waiting when the deadline passes is ended by the alarm.
        ::alarm(30);
        const FolderLock lock(program_);
        ::_exit(lock.Held() ? 0 : 1);
    }
    int status = 0;
    const pid_t done = ::waitpid(child, &status, 0);
    ::close(folderFd);
    ::close(fileFd);
    ASSERT_EQ(done, child);
    ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "the writer waited on a lock it does not own";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Without a runtime folder, /tmp/quilo-<uid> serves only when it is a real
// folder of the user's with mode 0700; else "locks" in the per-user data
// folder does. Whoever made the temporary one, planted a link there, or holds
// a lock in it left open, only moves the lock: it is still taken.
TEST_F(FolderLockTest, TheTemporaryLockFolderServesOnlyWhenPrivate)
{
    test::TempFolder scratch("quilo-lock-tmp");
    const fs::path temp = scratch.Path() / "tmp", data = scratch.Path() / "data", mine = scratch.Path() / "mine";
    fs::create_directories(temp);
    fs::create_directories(mine);
    ASSERT_EQ(::chmod(temp.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(mine.c_str(), 0700), 0);
    const RuntimeDir none(std::nullopt);
    const test::ScopedEnv tmpdir("TMPDIR", temp.string()), dataHome("XDG_DATA_HOME", data.string());
    const fs::path own = temp / ("quilo-" + std::to_string(::geteuid())), locks = data / "quilo" / "locks";
    const std::string name = NameFor(program_);

    enum class Found { Nothing, Private, OpenAndHeld, Link, Others };
    struct Case {
        Found found;
        bool used;
        const char* why;
    };
    const Case cases[] = {
        {Found::Nothing, true, "made when missing"},
        {Found::Private, true, "the user's, mode 0700"},
        {Found::OpenAndHeld, false, "the user's, left 0777, with someone's lock held in it"},
        {Found::Link, false, "a link to a private folder of the user's"},
        {Found::Others, false, "made by someone else"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.found == Found::Others && !Root())
            continue;
        fs::remove_all(own);
        int held = -1;
        switch (c.found) {
        case Found::Nothing:
            break;
        case Found::Private:
        case Found::Others:
            ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
            if (c.found == Found::Others) {
                ASSERT_EQ(::chown(own.c_str(), Nobody, Nobody), 0);
            }
            break;
        case Found::OpenAndHeld:
            ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
            ASSERT_EQ(::chmod(own.c_str(), 0777), 0);
            held = ::open((own / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            ASSERT_GE(held, 0);
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
            if (Root()) {
                ASSERT_EQ(::fchown(held, Nobody, Nobody), 0);
            }
            break;
        case Found::Link:
            fs::create_directory_symlink(mine, own);
            break;
        }
        const fs::path file = (c.used ? own : locks) / name;
        EXPECT_EQ(FolderLock::FileFor(program_), file);
        {
            const FolderLock lock(program_, std::chrono::milliseconds(0));
            EXPECT_TRUE(lock.Locked());
            EXPECT_TRUE(LockedByAnother(file));
        }
        if (held >= 0)
            ::close(held);
        struct stat st { };
        ASSERT_EQ(::lstat(file.parent_path().c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    }
    EXPECT_FALSE(fs::exists(mine / name)) << "nothing made through the link";
}

// A lock file someone holds past the wait limit (2 s; none here), planted as
// a link or owned by someone else never stops a writer: it goes on without
// the lock and says so in one line on standard error.
TEST_F(FolderLockTest, NoLockIsWaitedOnPastTheLimit)
{
    const RuntimeDir env(runtime_);
    const fs::path file = FolderLock::FileFor(program_);
    ASSERT_FALSE(file.empty());
    const fs::path target = program_ / "target";
    enum class Lock { Held, Link, Others };
    struct Case {
        Lock lock;
        const char* why;
    };
    const Case cases[] = {
        {Lock::Held, "held by another holder"},
        {Lock::Link, "a link"},
        {Lock::Others, "someone else's file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.lock == Lock::Others && !Root())
            continue;
        fs::remove(file);
        int held = -1;
        if (c.lock == Lock::Link) {
            fs::create_symlink(target, file);
        } else {
            held = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(held, 0);
            ASSERT_EQ(c.lock == Lock::Held ? ::flock(held, LOCK_EX) : ::fchown(held, Nobody, Nobody), 0);
        }
        testing::internal::CaptureStderr();
        bool there = false, locked = true;
        {
            const FolderLock lock(program_, std::chrono::milliseconds(0));
            there = lock.Held();
            locked = lock.Locked();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        if (held >= 0)
            ::close(held);
        EXPECT_TRUE(there);
        EXPECT_FALSE(locked);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("going on without it"), std::string::npos) << said;
    }
    EXPECT_FALSE(fs::exists(target)) << "nothing made through the link";
}

} // namespace
} // namespace quilo
