#pragma once
#include <filesystem>

namespace quilo {

// An exclusive lock on a folder itself (flock on the folder, no lock file), held
// for the object's life. Separate copies of the program, and separate objects in
// one program, take turns; the lock goes with the process if it dies.
class FolderLock {
public:
    // Waits until the lock is ours. Where the file system keeps no locks, the
    // holder goes ahead unlocked rather than never writing.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when the folder could not be opened: nothing in it can be replaced.
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace quilo
