#pragma once
#include "platform/NativePath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

namespace quilo {

// The file list: the "*.nes" files of a folder, the pattern matched without
// regard to case. Only names that are regular files once symbolic links are
// followed (no dangling links, folders or FIFOs), no hidden files. Sorted
// without regard to case, names equal but for case in their exact order.
// Names are kept as the folder holds them, bytes that need not be valid text.
struct NameList {
    // False when the folder could not be listed (missing, not a folder, no
    // permission); the list is then empty.
    bool listed = false;
    std::vector<QByteArray> names;
    // The names as the lists show them.
    QStringList Shown() const;
};
// An unreadable folder lists nothing.
NameList ListRomFiles(const NativePath& folder);

// Whether the folder can be listed at all; a drive whose root cannot is not
// ready.
bool CanListFolder(const NativePath& folder);

// The folder list as the user sees it: the current folder's ancestors from
// the root down, each one level deeper than the one before, the current
// folder, then its subfolders one level below it (hidden ones left out,
// sorted as the file list is). Each row keeps only its own name, so a deep
// path or a folder of many subfolders costs what it shows, no more.
struct FolderList {
    NativePath path;     // the current folder, absolute and without a trailing separator
    bool listed = false; // whether the current folder's subfolders could be read
    // Row 0 is the root ("/"), rows 1 to currentRow the folders along the
    // path, then the subfolders.
    std::vector<QByteArray> names;
    int currentRow = 0;
    int FirstSubfolderRow() const { return currentRow + 1; }
    int Count() const { return static_cast<int>(names.size()); }
    // The root is 0, each folder along the path one deeper than its parent,
    // the subfolders one below the current folder.
    int Depth(int row) const { return std::min(row, FirstSubfolderRow()); }
    NativePath PathOf(int row) const;
    QString Caption(int row) const { return ShownName(names[static_cast<size_t>(row)]); }
    QStringList Captions() const;
};
// The path made absolute, its "." and ".." and doubled separators resolved
// as text, without asking the file system (as a shell's cd does).
NativePath CleanPath(const NativePath& path);
// With romFiles, the folder's file list (as ListRomFiles) from the same read.
FolderList BuildFolderList(const NativePath& path, NameList* romFiles = nullptr);

// One line of the system's mount table.
struct MountEntry {
    QString device;
    QString root;
    QString type;
};
// Reads the mount table's text (device, mount point, type, ... per line);
// the octal escapes of blanks and the like in paths are decoded.
std::vector<MountEntry> ParseMounts(QByteArrayView text);

// Whether a mount is what a person would call a drive: not a pseudo or
// memory file system, not a system area (/proc, /sys, /dev, /run apart from
// its removable-media folder, snaps, container layers, /boot). The root
// folder always is one.
bool IsDriveMount(const MountEntry& mount);

// The drives for the drive list, in the order of their roots, and the one
// holding the ROM folder (listed even where the rule above leaves it out, so
// the current folder always has its drive).
struct DriveList {
    QStringList roots;
    int current = 0;
};
// The root of the mount that holds the path: the deepest mount point the
// path lies in.
QString MountRootHolding(const std::vector<MountEntry>& mounts, const QString& path);
DriveList BuildDriveList(const std::vector<MountEntry>& mounts, const QString& romsFolder,
                         const std::function<bool(const QString& root)>& ready);
// The same from this system's mount table, a drive being ready when its root
// is a folder whose file system answers.
DriveList ListDrives(const QString& romsFolder);

} // namespace quilo
