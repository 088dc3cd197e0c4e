#include "platform/FolderLock.h"

#include "platform/TrustedPath.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quilo {
namespace fs = std::filesystem;

namespace {
// How often a taken lock is tried again while waiting.
constexpr std::chrono::milliseconds RetryEvery{10};

// The per-user data folder ($XDG_DATA_HOME, else ~/.local/share) and the
// program's name under it.
fs::path UserDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return fs::path(data) / "quilo";
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "quilo";
    return {};
}

struct LockFolder {
    fs::path path;
    int fd = -1;
};

// $XDG_RUNTIME_DIR when it is the user's and private; else the user's folder
// under the system's temporary folder when it is a real private one; else a
// private folder in the per-user data folder. Another user who made the
// temporary one, or planted a link there, only moves the lock elsewhere.
LockFolder ChooseLockFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const int fd = ::open(runtime, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st { };
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
            return {runtime, fd};
        if (fd >= 0)
            ::close(fd);
    }
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec)
        temp = "/tmp";
    const fs::path own = temp / ("quilo-" + std::to_string(::geteuid()));
    if (const int fd = OpenPrivateFolder(own); fd >= 0)
        return {own, fd};
    const fs::path data = UserDataFolder();
    if (data.empty())
        return {};
    fs::create_directories(data, ec);
    const fs::path locks = data / "locks";
    if (const int fd = OpenPrivateFolder(locks); fd >= 0)
        return {locks, fd};
    return {};
}

std::string LockName(const struct stat& folder)
{
    return "quilo-" + std::to_string(folder.st_dev) + "-" + std::to_string(folder.st_ino) + ".lock";
}

bool FolderThere(const fs::path& folder, struct stat* st)
{
    return ::stat(folder.empty() ? "." : folder.c_str(), st) == 0 && S_ISDIR(st->st_mode);
}
} // namespace

fs::path FolderLock::FileFor(const fs::path& folder)
{
    struct stat st { };
    if (!FolderThere(folder, &st))
        return {};
    const LockFolder locks = ChooseLockFolder();
    if (locks.fd < 0)
        return {};
    ::close(locks.fd);
    return locks.path / LockName(st);
}

FolderLock::FolderLock(const fs::path& folder, std::chrono::milliseconds waitLimit)
{
    struct stat st { };
    held_ = FolderThere(folder, &st);
    if (!held_)
        return;
    const LockFolder locks = ChooseLockFolder();
    if (locks.fd < 0) {
        std::fprintf(stderr, "quilo: no private folder for the lock of %s; going on without it\n", folder.c_str());
        return;
    }
    const std::string name = LockName(st);
    const fs::path file = locks.path / name;
    // Made in the folder checked, never through a link, and only a file of the
    // user's own is locked on.
    fd_ = ::openat(locks.fd, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    ::close(locks.fd);
    struct stat lock { };
    if (fd_ >= 0 && (::fstat(fd_, &lock) != 0 || !S_ISREG(lock.st_mode) || lock.st_uid != ::geteuid())) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) {
        std::fprintf(stderr, "quilo: the lock file %s is not the user's own; going on without it\n", file.c_str());
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + waitLimit;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "quilo: the lock %s is held too long; going on without it\n", file.c_str());
            ::close(fd_);
            fd_ = -1;
            return;
        }
        std::this_thread::sleep_for(RetryEvery);
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor releases the lock
}

} // namespace quilo
