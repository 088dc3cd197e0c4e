#include "platform/FolderLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {
namespace fs = std::filesystem;

namespace {
// The user's own folder, not a link; open to others when `open`.
bool Owned(const fs::path& folder, bool* open)
{
    struct stat st { };
    if (folder.empty() || ::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    *open = (st.st_mode & 077) != 0;
    return true;
}

// $XDG_RUNTIME_DIR, or a folder made for the user under the system's temporary folder.
fs::path LockFolder()
{
    bool open = false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && Owned(runtime, &open) && !open)
        return runtime;
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec)
        temp = "/tmp";
    const fs::path own = temp / ("quilo-" + std::to_string(::geteuid()));
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // Ours by name and owner: a folder of ours others may enter is closed again.
    if (!Owned(own, &open) || (open && ::chmod(own.c_str(), 0700) != 0))
        return {};
    return own;
}
} // namespace

fs::path FolderLock::FileFor(const fs::path& folder)
{
    struct stat st { };
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    const fs::path locks = LockFolder();
    if (locks.empty())
        return {};
    return locks / ("quilo-" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino) + ".lock");
}

FolderLock::FolderLock(const fs::path& folder)
{
    struct stat st { };
    held_ = ::stat(folder.empty() ? "." : folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!held_)
        return;
    const fs::path file = FileFor(folder);
    if (file.empty())
        return;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) { }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor releases the lock
}

} // namespace quilo
