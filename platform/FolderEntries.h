#pragma once
#include "platform/NativePath.h"

#include <QByteArray>
#include <cstddef>

namespace quilo {

enum class EntryType { Other, Folder, Regular };

// A folder's entries read one at a time, with each one's type taken after
// following links. Most types come with the read itself; only links, and
// entries of file systems that do not report types, are asked of the file
// system, relative to the open folder so the path is not walked again.
class FolderReader {
public:
    explicit FolderReader(const NativePath& folder);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // False when the folder could not be opened (missing, not a folder, no permission).
    bool Opened() const { return dir_ != nullptr; }
    // The next entry's name, "." and ".." included, valid until the next
    // call; false at the end.
    bool Next(const char** name, std::size_t* length);
    // The type of the entry Next gave last; Other when it cannot be told.
    EntryType Type() const;

private:
    void* dir_ = nullptr;
    const void* entry_ = nullptr;
};

// The folder the program was started in; "/" when it cannot be told.
QByteArray WorkingFolder();

// Whether the path is a folder whose file system answers.
bool FolderAnswers(const QByteArray& path);

} // namespace quilo
