#include "platform/RegularFile.h"

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {

namespace {

// An open handle that is known to be a regular file, closed on scope exit.
class RegularHandle {
public:
    explicit RegularHandle(const NativePath& path) : RegularHandle(AT_FDCWD, path.c_str()) { }
    // A name relative to an open folder.
    RegularHandle(int folderFd, const char* name)
    {
        fd_ = ::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            status_ = (errno == ENOENT || errno == ENOTDIR) ? FileStatus::Missing : FileStatus::Unreadable;
            return;
        }
        if (::fstat(fd_, &stat_) != 0)
            status_ = FileStatus::Unreadable;
        else if (!S_ISREG(stat_.st_mode))
            status_ = FileStatus::NotRegular;
        else
            status_ = FileStatus::Ok;
    }
    ~RegularHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RegularHandle(const RegularHandle&) = delete;
    RegularHandle& operator=(const RegularHandle&) = delete;

    FileStatus Status() const { return status_; }
    std::int64_t Size() const { return stat_.st_size; }

    // Reads into the buffer from the offset until it is full or the file
    // ends; the number of bytes read, or -1 on a read error.
    std::int64_t ReadAt(char* into, std::int64_t size, std::int64_t offset) const
    {
        std::int64_t done = 0;
        while (done < size) {
            const ssize_t got = ::pread(fd_, into + done, static_cast<size_t>(size - done), offset + done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            done += got;
        }
        return done;
    }

private:
    int fd_ = -1;
    struct stat stat_ { };
    FileStatus status_ = FileStatus::Unreadable;
};

FileBytes PrefixOf(const RegularHandle& file, int count)
{
    if (file.Status() != FileStatus::Ok)
        return {file.Status(), {}};
    QByteArray bytes(count, '\0');
    const std::int64_t got = file.ReadAt(bytes.data(), count, 0);
    if (got < 0)
        return {FileStatus::Unreadable, {}};
    bytes.truncate(static_cast<qsizetype>(got));
    return {FileStatus::Ok, bytes};
}

} // namespace

FileBytes ReadFilePrefix(const NativePath& path, int count) { return PrefixOf(RegularHandle(path), count); }

FolderHandle::FolderHandle(const NativePath& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC))
{
}

FolderHandle::~FolderHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileBytes FolderHandle::ReadFilePrefix(const QByteArray& name, int count) const
{
    // A name holding a separator would reach past the folder.
    if (fd_ < 0 || name.isEmpty() || name.contains('/'))
        return {FileStatus::Unreadable, {}};
    return PrefixOf(RegularHandle(fd_, name.constData()), count);
}

FileBytes ReadWholeFile(const NativePath& path, std::int64_t maxBytes)
{
    const RegularHandle file(path);
    if (file.Status() != FileStatus::Ok)
        return {file.Status(), {}};
    if (file.Size() > maxBytes)
        return {FileStatus::TooLarge, {}};
    // Read to the end rather than to the size fstat gave: one byte more than
    // the cap shows a file that grew past it meanwhile. Room for the size and
    // one more chunk, so finding the end moves no bytes.
    constexpr std::int64_t Chunk = 65536;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(file.Size() + Chunk + 1));
    std::int64_t have = 0;
    std::int64_t chunk = std::max<std::int64_t>(file.Size(), 4096);
    for (;;) {
        const std::int64_t want = std::min(chunk, maxBytes + 1 - have);
        bytes.resize(static_cast<qsizetype>(have + want));
        const std::int64_t got = file.ReadAt(bytes.data() + have, want, have);
        if (got < 0)
            return {FileStatus::Unreadable, {}};
        have += got;
        if (have > maxBytes)
            return {FileStatus::TooLarge, {}};
        if (got < want)
            break;
        chunk = Chunk;
    }
    bytes.truncate(static_cast<qsizetype>(have));
    return {FileStatus::Ok, bytes};
}

std::int64_t RegularFileSize(const NativePath& path)
{
    const RegularHandle file(path);
    return file.Status() == FileStatus::Ok ? file.Size() : -1;
}

} // namespace quilo
