#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quilo {

// The file a path names once symbolic links are followed; the last link may
// point at a file that does not exist yet. Empty when the links loop.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// Whether the user lets the program write here: the owner's write bit is set
// (so a file made read-only counts as such even for root, who ignores the bits)
// and the system grants write access. False for a path that does not exist.
bool UserLetsWrite(const std::filesystem::path& path);

// Replaces a file as a whole. The bytes go to a temporary file created afresh
// beside the file, which is flushed to disk and renamed over it on Commit: a
// crash leaves the old file or the new one, never half of either.
// What the user set on the file holds: a symbolic link stays a link and the file
// it points at is replaced (the temporary file then lies beside that one), the
// new file keeps the old one's permission bits and, where allowed, its owner,
// and a file the user made read-only is not replaced at all.
// A leftover temporary file is removed first, never followed or appended to; a
// leftover folder of that name is removed when empty and otherwise blocks.
// Not committed, the temporary file is removed and the target left untouched.
// Callers that may race with another writer hold a FolderLock on the folder of
// Target() around the whole replacement.
class FileReplacer {
public:
    FileReplacer(const std::filesystem::path& target, const std::filesystem::path& temp);
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // False once anything has failed; Commit then fails too.
    bool Ok() const { return fd_ >= 0; }
    // True when the target exists and the user made it read-only.
    bool TargetReadOnly() const { return readOnly_; }
    const std::filesystem::path& Target() const { return real_; }

    // Buffered; errors surface through Ok() and Commit().
    void Write(std::string_view bytes);
    bool Commit();

private:
    bool Flush();
    void Discard();

    std::filesystem::path real_;
    std::filesystem::path temp_;
    int fd_ = -1;
    bool readOnly_ = false;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

// One-call form of FileReplacer for bytes already in memory.
bool ReplaceFileAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                           std::string_view bytes);

} // namespace quilo
