/*
 * Checks every step of a path against the trust rules by walking it from "/" with descriptors,
 * then opens the checked file or makes a private folder. Walk is the core: it queues the path's
 * names, opens each one inside the last checked folder without following links, and splices a
 * trusted link's target in front of the names still left. An absolute target restarts the walk at
 * "/". The walk stops at the last name, holding both that entry and its folder open, and
 * OpenTrustedFile reopens the name from that folder for reading and judges what it got. Descriptor
 * closes whatever it still holds, so every early return closes what was opened, and Release hands
 * a descriptor to the caller.
 */
#include "platform/TrustedPath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {
namespace fs = std::filesystem;

namespace {
// As many links as the system itself follows before it gives up.
constexpr int MaxLinkHops = 40;
// The group and other write bits: if either is set, someone besides the owner may change the
// entry.
constexpr mode_t OthersWrite = S_IWGRP | S_IWOTH;

bool OwnerTrusted(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// Others cannot rename, replace or add what is in it: any they may write to
// is sticky, so each keeps to their own names.
bool FolderTrusted(const struct stat& st)
{
    // A sticky folder passes even when others may write to it, so the temporary folder's usual
    // mode 01777 passes while 0777 fails.
    return S_ISDIR(st.st_mode) && OwnerTrusted(st.st_uid) &&
        ((st.st_mode & OthersWrite) == 0 || (st.st_mode & S_ISVTX) != 0);
}

bool FileTrusted(const struct stat& st)
{
    // Files get no sticky exception: any group or other write bit fails them.
    return S_ISREG(st.st_mode) && OwnerTrusted(st.st_uid) && (st.st_mode & OthersWrite) == 0;
}

// Owns one file descriptor, with -1 meaning none, and closes it when destroyed or replaced.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) { }
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    int Get() const { return fd_; }
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void Reset(int fd = -1)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// Where a walk ended: the last entry (opened as a place only, never read) and
// the folder it was found in, both checked.
struct WalkEnd {
    Descriptor folder;
    Descriptor entry;
    std::string name;
    struct stat st { };
};

// Returns false so callers can write "return Fail(...)". reason may be null, as it is from
// TrustedFolderPath.
bool Fail(std::string* reason, const char* why)
{
    if (reason)
        *reason = why;
    return false;
}

// relative_path drops the root, so "/a/b" yields "a", "b". These go in front of the remaining
// names in their own order; a link to "../x" with "c" still left gives "..", "x", "c".
void PushFront(std::deque<std::string>* names, const fs::path& path)
{
    std::deque<std::string> front;
    for (const fs::path& part : path.relative_path())
        front.push_back(part.string());
    names->insert(names->begin(), front.begin(), front.end());
}

// Replaces the current folder with "/" and checks it. This runs at the start and again for each
// absolute link target, so an untrusted root fails every walk.
bool OpenRoot(Descriptor* folder, std::string* reason)
{
    folder->Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat st { };
    if (folder->Get() < 0 || ::fstat(folder->Get(), &st) != 0 || !FolderTrusted(st))
        return Fail(reason, "the root folder is open to others");
    return true;
}

// Walks the path to its last entry, following only trusted links.
bool Walk(const fs::path& path, WalkEnd* end, std::string* reason)
{
    // The walk starts at "/", so a relative path has no checked folder to start from.
    if (!path.is_absolute())
        return Fail(reason, "not an absolute path");
    std::deque<std::string> names;
    PushFront(&names, path);
    if (!OpenRoot(&end->folder, reason))
        return false;
    int hops = 0;
    while (!names.empty()) {
        std::string name = std::move(names.front());
        names.pop_front();
        // Empty names (from a trailing or doubled slash) and "." are skipped. ".." is not special:
        // it is opened and checked like any other folder.
        if (name.empty() || name == ".")
            continue;
        // O_PATH with O_NOFOLLOW opens a link as itself, so its owner can be checked before its
        // target is used.
        Descriptor entry(::openat(end->folder.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat st { };
        if (entry.Get() < 0)
            return Fail(reason, errno == ENOENT ? "no such file" : std::strerror(errno));
        if (::fstat(entry.Get(), &st) != 0)
            return Fail(reason, std::strerror(errno));
        if (S_ISLNK(st.st_mode)) {
            if (!OwnerTrusted(st.st_uid))
                return Fail(reason, "a link on its path is another user's");
            // Hops count over the whole walk, including links found inside link targets, so the
            // 41st link fails.
            if (++hops > MaxLinkHops)
                return Fail(reason, "too many links");
            char target[PATH_MAX];
            // An empty name reads the link that the O_PATH descriptor refers to. A result that
            // fills the buffer may be cut short, so it is refused.
            const ssize_t size = ::readlinkat(entry.Get(), "", target, sizeof target);
            if (size <= 0 || static_cast<size_t>(size) >= sizeof target)
                return Fail(reason, "a link that cannot be read");
            const fs::path to(std::string(target, static_cast<size_t>(size)));
            PushFront(&names, to);
            // A relative target keeps end->folder and so continues from the link's own folder.
            if (to.is_absolute() && !OpenRoot(&end->folder, reason))
                return false;
            continue;
        }
        // Only the last name skips the folder checks; the caller judges it. A last name that is a
        // link is followed first, so the end entry is never a link.
        if (names.empty()) {
            end->entry = std::move(entry);
            end->name = std::move(name);
            end->st = st;
            return true;
        }
        if (!S_ISDIR(st.st_mode))
            return Fail(reason, "not a folder on its path");
        if (!FolderTrusted(st))
            return Fail(reason, "a folder on its path is another user's, or others may write to it");
        // The move closes the previous folder, so only the deepest checked folder stays open.
        end->folder = std::move(entry);
    }
    // The root folder itself, or a path that leads back to it.
    end->entry.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    // Reached for "/" itself, or when every name was skipped or led back to the root; the folder
    // is then "/" and "." names it.
    end->name = ".";
    return end->entry.Get() >= 0 && ::fstat(end->entry.Get(), &end->st) == 0;
}

// Applies the folder rule to the walk's end and discards the reason.
bool TrustedFolderPath(const fs::path& path)
{
    WalkEnd end;
    return Walk(path, &end, nullptr) && FolderTrusted(end.st);
}

} // namespace

// On success the caller owns the returned descriptor and must close it.
int OpenTrustedFile(const fs::path& path, std::string* reason)
{
    WalkEnd end;
    if (!Walk(path, &end, reason))
        return -1;
    if (!S_ISREG(end.st.st_mode)) {
        Fail(reason, "not a file");
        return -1;
    }
    // Opened from its checked folder and judged again on what was opened:
    // the name may lead elsewhere by now, the descriptor cannot.
    Descriptor file(
        ::openat(end.folder.Get(), end.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st { };
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0) {
        Fail(reason, std::strerror(errno));
        return -1;
    }
    // Judged on the fstat of the opened file, not on the stat taken during the walk.
    if (!FileTrusted(st)) {
        Fail(reason, "not the user's own, or others may write to it");
        return -1;
    }
    return file.Release();
}

bool TrustedFile(const fs::path& path, std::string* reason)
{
    // The descriptor is closed again when this returns; only the success matters.
    const Descriptor fd(OpenTrustedFile(path, reason));
    return fd.Get() >= 0;
}

int OpenPrivateFolder(const fs::path& folder)
{
    if (folder.empty())
        return -1;
    // A failed mkdir, for example because the folder already exists, is not an error here; the
    // checks below decide.
    const bool made = ::mkdir(folder.c_str(), 0700) == 0;
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st { };
    // A folder that already existed must be exactly 0700 (the 07777 mask also catches setuid,
    // setgid and sticky bits). Only one this call made is chmodded, so an existing 0755 folder
    // gives -1.
    if (fd.Get() >= 0 && ::fstat(fd.Get(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        ((st.st_mode & 07777) == 0700 || (made && ::fchmod(fd.Get(), 0700) == 0)))
        return fd.Release();
    return -1;
}

// create_directories errors are ignored, since TrustedFolderPath then judges whatever exists.
fs::path PrivateFolder(const fs::path& wanted)
{
    const fs::path parent = wanted.parent_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    const bool parentSafe = TrustedFolderPath(parent);
    if (parentSafe) {
        const Descriptor folder(OpenPrivateFolder(wanted));
        if (folder.Get() >= 0)
            return wanted;
    }
    // If the parent is unsafe, the fallback is the temporary folder, and it must pass the same
    // walk.
    fs::path base = parentSafe ? parent : fs::temp_directory_path(ec);
    if (ec || !TrustedFolderPath(base))
        return {};
    // For wanted "/a/b/work" beside a safe "/a/b", the pattern is "/a/b/work-XXXXXX". mkdtemp
    // replaces the X's in place and creates the folder with mode 0700.
    std::string pattern = (base / (wanted.filename().string() + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

} // namespace quilo
