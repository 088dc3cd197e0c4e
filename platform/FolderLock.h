#pragma once
#include <filesystem>

namespace quilo {

// An exclusive lock standing for a folder, held for the object's life. Separate
// copies of the program run by one user, and separate objects in one program,
// take turns; the lock goes with the process if it dies.
// The lock is a file only the running user can reach (in $XDG_RUNTIME_DIR, or
// else in a folder of the user's own under the system's temporary folder) named
// after the folder's device and inode, so no other user can make a writer wait:
// a lock anyone takes on the folder itself, or on anything in it, delays nothing.
class FolderLock {
public:
    // Waits until the lock is ours. Where no lock file can be made or locked,
    // the holder goes ahead unlocked rather than never writing.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when the folder is not there: nothing in it can be replaced.
    bool Held() const { return held_; }

    // The lock file that stands for the folder; empty when the folder is not
    // there or the user has no private folder to keep the lock in.
    static std::filesystem::path FileFor(const std::filesystem::path& folder);

private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace quilo
