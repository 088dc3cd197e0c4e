#include "platform/FolderLock.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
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
class RuntimeDir {
public:
    explicit RuntimeDir(std::optional<fs::path> value)
    {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            old_ = old;
        if (value)
            ::setenv("XDG_RUNTIME_DIR", value->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeDir()
    {
        if (old_)
            ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> old_;
};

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

} // namespace
} // namespace quilo
