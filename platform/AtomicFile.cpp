#include "platform/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {
namespace fs = std::filesystem;

namespace {
constexpr size_t BufferSize = 64 * 1024;
// As many links as the system itself follows before it gives up.
constexpr int MaxLinkHops = 40;
constexpr std::string_view NameLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t RandomLetters = 8;
// Fresh names collide only by chance; this many in a row means something else is wrong.
constexpr int NameAttempts = 100;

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

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// The rename itself is durable only once the folder entry is on disk.
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string FreshName()
{
    unsigned char random[RandomLetters] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // Early in boot the pool may not be ready: the clock and the process
        // still make a name unlikely to be taken, and O_EXCL catches the rest.
        static unsigned counter = 0;
        auto mix = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (static_cast<unsigned long long>(::getpid()) << 32) ^ (++counter * 0x9e3779b97f4a7c15ULL);
        for (unsigned char& byte : random) {
            byte = static_cast<unsigned char>(mix);
            mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
            byte ^= static_cast<unsigned char>(mix >> 56);
        }
    }
    std::string name(TemporaryPrefix);
    for (const unsigned char byte : random)
        name += NameLetters[byte % NameLetters.size()];
    name += TemporarySuffix;
    return name;
}

bool OwnerTrusted(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// A link the user set up: neither the link nor its folder can be anyone else's doing.
bool TrustedLink(const fs::path& link, const struct stat& st)
{
    struct stat folder { };
    return OwnerTrusted(st.st_uid) && ::stat(FolderOf(link).c_str(), &folder) == 0 && OwnerTrusted(folder.st_uid) &&
        (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Clears the way for the fixed temporary name. A leftover link is removed, not
// followed; a name that is the target itself (a hard link) is refused.
bool RemoveLeftover(const fs::path& temp, const struct stat* target)
{
    struct stat st { };
    if (::lstat(temp.c_str(), &st) != 0)
        return errno == ENOENT;
    if (target && st.st_dev == target->st_dev && st.st_ino == target->st_ino)
        return false;
    if (S_ISDIR(st.st_mode))
        return ::rmdir(temp.c_str()) == 0;
    return ::unlink(temp.c_str()) == 0 || errno == ENOENT;
}
} // namespace

bool IsTemporaryName(std::string_view name)
{
    if (name.size() != TemporaryPrefix.size() + RandomLetters + TemporarySuffix.size() ||
        name.substr(0, TemporaryPrefix.size()) != TemporaryPrefix ||
        name.substr(name.size() - TemporarySuffix.size()) != TemporarySuffix)
        return false;
    const std::string_view letters = name.substr(TemporaryPrefix.size(), RandomLetters);
    return letters.find_first_not_of(NameLetters) == std::string_view::npos;
}

int CreateTemporaryFile(const fs::path& folder, fs::path* path, unsigned mode)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const fs::path candidate = folder / FreshName();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            *path = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

fs::path FollowOwnLinks(const fs::path& path)
{
    fs::path at = path;
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat st { };
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || !TrustedLink(at, st))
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
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0 && ::access(path.c_str(), W_OK) == 0;
}

FileReplacer::FileReplacer(const fs::path& target) : real_(target)
{
    struct stat old { };
    bool exists = false;
    if (!Inspect(&old, &exists))
        return;
    // Readable by the owner alone until it has the old file's bits.
    const int fd = CreateTemporaryFile(FolderOf(real_), &temp_, exists ? 0600 : 0666);
    if (fd >= 0)
        TakeOver(fd, exists ? &old : nullptr);
}

FileReplacer::FileReplacer(const fs::path& target, std::string_view fixedTempName)
{
    real_ = FollowOwnLinks(target);
    if (real_.empty())
        return;
    temp_ = FolderOf(real_) / fixedTempName;
    struct stat old { };
    bool exists = false;
    if (temp_ == real_ || !Inspect(&old, &exists) || !RemoveLeftover(temp_, exists ? &old : nullptr))
        return;
    // Exclusive and never through a link: a name someone slipped in since is not ours.
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd >= 0)
        TakeOver(fd, exists ? &old : nullptr);
}

// The name itself is looked at, never what a link there names: a link is
// simply replaced, like a missing file.
bool FileReplacer::Inspect(struct stat* old, bool* exists)
{
    if (::lstat(real_.c_str(), old) != 0)
        return errno == ENOENT;
    if (S_ISLNK(old->st_mode))
        return true;
    if (!S_ISREG(old->st_mode))
        return false;
    *exists = true;
    if ((old->st_mode & S_IWUSR) == 0 || ::access(real_.c_str(), W_OK) != 0) {
        readOnly_ = true;
        return false;
    }
    return true;
}

void FileReplacer::TakeOver(int fd, const struct stat* old)
{
    if (old) {
        // Owner first: changing it clears the set-id bits. Only root may give a
        // file away, so elsewhere the new file is simply ours.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) { }
        if (::fchmod(fd, old->st_mode & 07777) != 0) {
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
    // rename() replaces the name: a link there goes, the file it named stays.
    if (::close(fd) != 0 || ::rename(temp_.c_str(), real_.c_str()) != 0) {
        ::unlink(temp_.c_str());
        return false;
    }
    SyncFolder(FolderOf(real_));
    return true;
}

bool NameTaken(const fs::path& path)
{
    struct stat st { };
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

std::optional<fs::path> WriteUnderFreeName(const fs::path& folder, std::string_view bytes,
                                           const std::function<fs::path(int n)>& nameOf)
{
    fs::path temp;
    const int fd = CreateTemporaryFile(folder, &temp);
    if (fd < 0)
        return std::nullopt;
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        return ClaimFreeName(temp, nameOf);
    ::unlink(temp.c_str());
    return std::nullopt;
}

std::optional<fs::path> ClaimFreeName(const fs::path& temp, const std::function<fs::path(int n)>& nameOf)
{
    int n = 0;
    while (NameTaken(nameOf(n)))
        ++n;
    std::optional<fs::path> claimed;
    for (; n >= 0; ++n) {
        const fs::path target = nameOf(n);
        if (::link(temp.c_str(), target.c_str()) == 0) {
            claimed = target;
            break;
        }
        if (errno != EEXIST)
            break;
    }
    ::unlink(temp.c_str());
    return claimed;
}

bool StreamedFile::Create(const fs::path& folder)
{
    Remove();
    fd_ = CreateTemporaryFile(folder, &path_);
    return fd_ >= 0;
}

bool StreamedFile::Append(std::string_view bytes) { return fd_ >= 0 && WriteAll(fd_, bytes.data(), bytes.size()); }

bool StreamedFile::WriteAt(std::uint64_t offset, std::string_view bytes)
{
    if (fd_ < 0)
        return false;
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

std::optional<fs::path> StreamedFile::Keep()
{
    if (fd_ < 0)
        return std::nullopt;
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) {
        ::unlink(path_.c_str());
        return std::nullopt;
    }
    return path_;
}

void StreamedFile::Remove()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str()); // made by this file
}

bool ReplaceFileAtomically(const fs::path& target, std::string_view bytes)
{
    FileReplacer replacer(target);
    replacer.Write(bytes);
    return replacer.Commit();
}

} // namespace quilo
