#pragma once
#include <chrono>
#include <filesystem>

namespace quilo {

// An exclusive lock standing for a folder, held for the object's life. Separate
// copies of the program run by one user, and separate objects in one program,
// take turns; the lock goes with the process if it dies.
// The lock is a file of the user's own in a folder only the user can reach
// ($XDG_RUNTIME_DIR; else /tmp/quilo-<uid> when it is a real folder of the
// user's with mode 0700; else "locks" in the per-user data folder), named
// after the folder's device and inode, so no other user can make a writer
// wait: a lock anyone takes on the folder itself, or on anything in it,
// delays nothing.
class FolderLock {
public:
    // Longest wait for the lock: a holder that keeps it longer is stuck, and
    // the writer goes on without it.
    static constexpr std::chrono::milliseconds WaitLimit{2000};

    // Waits until the lock is ours, at most waitLimit. Where no lock file can
    // be made, trusted or locked in that time, the holder goes ahead unlocked
    // rather than never writing, and says so in one line on standard error.
    explicit FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds waitLimit = WaitLimit);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when the folder is not there: nothing in it can be replaced.
    bool Held() const { return held_; }
    // The lock is ours (false when the holder went ahead without it).
    bool Locked() const { return fd_ >= 0; }

    // The lock file that stands for the folder; empty when the folder is not
    // there or the user has no private folder to keep the lock in.
    static std::filesystem::path FileFor(const std::filesystem::path& folder);

private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace quilo
