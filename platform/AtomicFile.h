#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace quilo {

// Data files' temporary files are named ".quilo-" and eight letters or digits
// and ".tmp": short, so any legal name can be written, and fresh for each
// write, so two writers never meet. A killed write may leave one behind; the
// program never removes one it did not make in that very write.
inline constexpr std::string_view TemporaryPrefix = ".quilo-";
inline constexpr std::string_view TemporarySuffix = ".tmp";
bool IsTemporaryName(std::string_view name);

// Creates a file of a fresh temporary name in the folder, exclusively and never
// through a link, with the permission bits the umask leaves of the mode. Its
// descriptor (open for writing) and path, or -1 when none could be made.
int CreateTemporaryFile(const std::filesystem::path& folder, std::filesystem::path* path, unsigned mode = 0666);

// Whether anything is at the path, a link that leads nowhere included; a
// name that cannot be looked at counts as taken too.
bool NameTaken(const std::filesystem::path& path);

// Writes the bytes, flushed to disk, under the first of the names nameOf(0),
// nameOf(1), ... that is free. The file is linked in under its name, which
// fails rather than replaces, so a name another writer took meanwhile is
// passed over, never overwritten. The name given, or none when the bytes
// could not be written or linked.
std::optional<std::filesystem::path> WriteUnderFreeName(const std::filesystem::path& folder, std::string_view bytes,
                                                        const std::function<std::filesystem::path(int n)>& nameOf);
// The second half of WriteUnderFreeName, for a file already written whole
// under a temporary name in the same folder (a recording streamed to disk):
// the temporary name is removed whether or not a name was claimed.
std::optional<std::filesystem::path> ClaimFreeName(const std::filesystem::path& temp,
                                                   const std::function<std::filesystem::path(int n)>& nameOf);

// Where a path leads when its symbolic links are followed only while each is
// trusted: owned by the running user or root, in a folder owned by one of them
// that no one else may write to. The first link that is not trusted is where it
// stops (a write replaces that link). Empty when the links loop.
std::filesystem::path FollowOwnLinks(const std::filesystem::path& path);

// Whether the user lets the program write here: the owner's write bit is set
// (so a file made read-only counts as such even for root, who ignores the bits)
// and the system grants write access. False for a path that does not exist.
bool UserLetsWrite(const std::filesystem::path& path);

// Replaces a file as a whole. The bytes go to a temporary file created afresh
// beside the file, which is flushed to disk and renamed over it on Commit: a
// crash leaves the old file or the new one, never half of either.
// A data file is written in its folder under its own name: a link there is
// replaced by the file, never followed, so nothing outside the folder is made,
// changed or removed. A replaced file keeps the old one's permission bits and,
// where allowed, its owner; a new one gets what the umask leaves; a file the
// user made read-only is not replaced at all.
// Not committed, the temporary file is removed and the target left untouched;
// no other file is ever removed.
class FileReplacer {
public:
    // A data file, through a fresh temporary name.
    explicit FileReplacer(const std::filesystem::path& target);
    // The settings file: its own links are followed (FollowOwnLinks) and the
    // temporary file has the fixed name given, beside the file the links lead
    // to. A leftover of that name is removed first, never followed; a leftover
    // folder of that name is removed when empty and otherwise blocks. Callers
    // hold a FolderLock on the folder of Target() around the whole replacement.
    FileReplacer(const std::filesystem::path& target, std::string_view fixedTempName);
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // False once anything has failed; Commit then fails too.
    bool Ok() const { return fd_ >= 0; }
    // True when the target exists and the user made it read-only.
    bool TargetReadOnly() const { return readOnly_; }
    // The name the file is renamed to.
    const std::filesystem::path& Target() const { return real_; }

    // Buffered; errors surface through Ok() and Commit().
    void Write(std::string_view bytes);
    bool Commit();

private:
    // Checks the file to be replaced; false when it must not be.
    bool Inspect(struct stat* old, bool* exists);
    void TakeOver(int fd, const struct stat* old);
    bool Flush();
    void Discard();

    std::filesystem::path real_;
    std::filesystem::path temp_;
    int fd_ = -1;
    bool readOnly_ = false;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

// A fresh temporary file in a folder, written as a stream (a recording too
// long to hold in memory), then either kept, flushed to disk, for the caller
// to name (ClaimFreeName), or removed. Removed when it goes unkept.
class StreamedFile {
public:
    StreamedFile() = default;
    ~StreamedFile() { Remove(); }
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    // Removes any file this one had, then makes a new one; false when none could be made.
    bool Create(const std::filesystem::path& folder);
    bool IsOpen() const { return fd_ >= 0; }
    bool Append(std::string_view bytes);
    bool WriteAt(std::uint64_t offset, std::string_view bytes);
    // Flushed to disk and closed: its path; nothing, and the file removed, when that failed.
    std::optional<std::filesystem::path> Keep();
    void Remove();

private:
    int fd_ = -1;
    std::filesystem::path path_;
};

// One-call form of FileReplacer for a data file already in memory.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace quilo
