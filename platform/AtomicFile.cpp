#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {
namespace fs = std::filesystem;

namespace {
constexpr size_t BufferSize = 64 * 1024;
// As many links as the system itself follows before it gives up.
constexpr int MaxLinkHops = 40;

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The rename itself is durable only once the folder entry is on disk.
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Clears the way for a fresh temporary file. A leftover link is removed, not
// followed; a name that is the target itself (a hard link) is refused.
bool RemoveLeftover(const fs::path& temp, const struct stat* target)
{
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0)
        return errno == ENOENT;
    if (target && st.st_dev == target->st_dev && st.st_ino == target->st_ino)
        return false;
    if (S_ISDIR(st.st_mode))
        return ::rmdir(temp.c_str()) == 0;
    return ::unlink(temp.c_str()) == 0 || errno == ENOENT;
}
} // namespace

fs::path FollowLinks(const fs::path& path)
{
    fs::path at = path;
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        std::error_code ec;
        const fs::path to = fs::read_symlink(at, ec);
        if (ec)
            return {};
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return {};
}

bool UserLetsWrite(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0 && ::access(path.c_str(), W_OK) == 0;
}

FileReplacer::FileReplacer(const fs::path& target, const fs::path& temp)
{
    real_ = FollowLinks(target);
    if (real_.empty())
        return;
    temp_ = real_ == target ? temp : real_.parent_path() / temp.filename();

    struct stat old {};
    const bool exists = ::stat(real_.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return;
        if (!UserLetsWrite(real_)) {
            readOnly_ = true;
            return;
        }
    }
    if (!RemoveLeftover(temp_, exists ? &old : nullptr))
        return;
    // Exclusive and never through a link: a name someone slipped in since is not ours.
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd < 0)
        return;
    if (exists) {
        // Owner first: changing it clears the set-id bits. Only root may give a
        // file away, so elsewhere the new file is simply ours.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0) {
            ::close(fd);
            ::unlink(temp_.c_str());
            return;
        }
    }
    fd_ = fd;
    buffer_ = std::make_unique<char[]>(BufferSize);
}

FileReplacer::~FileReplacer()
{
    if (fd_ >= 0)
        Discard();
}

void FileReplacer::Discard()
{
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
}

bool FileReplacer::Flush()
{
    if (fd_ < 0)
        return false;
    if (!WriteAll(fd_, buffer_.get(), used_)) {
        Discard();
        return false;
    }
    used_ = 0;
    return true;
}

void FileReplacer::Write(std::string_view bytes)
{
    if (fd_ < 0)
        return;
    if (used_ + bytes.size() > BufferSize && !Flush())
        return;
    if (bytes.size() >= BufferSize) {
        if (!WriteAll(fd_, bytes.data(), bytes.size()))
            Discard();
        return;
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

bool FileReplacer::Commit()
{
    if (!Flush())
        return false;
    if (::fsync(fd_) != 0) {
        Discard();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temp_.c_str(), real_.c_str()) != 0) {
        ::unlink(temp_.c_str());
        return false;
    }
    SyncFolder(real_.parent_path());
    return true;
}

bool ReplaceFileAtomically(const fs::path& target, const fs::path& temp, std::string_view bytes)
{
    FileReplacer replacer(target, temp);
    replacer.Write(bytes);
    return replacer.Commit();
}

} // namespace quilo
