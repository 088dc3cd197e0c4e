#pragma once
#include "platform/NativePath.h"

#include <QByteArray>
#include <cstdint>

namespace quilo {

// Reading files named by the user without ever blocking: a FIFO or a device
// named "*.nes" would hang a plain open or read. The file is opened
// non-blocking (and a terminal never becomes ours by being opened) and the
// opened handle, not the path, is checked for being a regular file, so
// nothing can be swapped in between the check and the read.
enum class FileStatus { Ok, Missing, Unreadable, NotRegular, TooLarge };

struct FileBytes {
    FileStatus status = FileStatus::Missing;
    QByteArray bytes;
};

// Up to count bytes from the start of a regular file; fewer when the file is
// shorter. Never reads past them.
FileBytes ReadFilePrefix(const NativePath& path, int count);

// A folder held open, so that its files are opened by name without walking
// the folder's path again for each one.
class FolderHandle {
public:
    explicit FolderHandle(const NativePath& folder);
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    bool Opened() const { return fd_ >= 0; }
    // As ReadFilePrefix, for the file of that name in the folder.
    FileBytes ReadFilePrefix(const QByteArray& name, int count) const;

private:
    int fd_ = -1;
};

// The whole regular file, refused with TooLarge when it holds more than
// maxBytes. The file is read to its end, so one that grew since it was
// listed is still read whole (or refused).
FileBytes ReadWholeFile(const NativePath& path, std::int64_t maxBytes);

// The size of a regular file, or -1 when there is none at the path.
std::int64_t RegularFileSize(const NativePath& path);

} // namespace quilo
