#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace quilo {

// The file list: the "*.nes" files of a folder, the pattern matched without
// regard to case. Only names that are regular files once symbolic links are
// followed (no dangling links, folders or FIFOs), no hidden files. Sorted
// without regard to case, names equal but for case in their exact order.
// An unreadable folder lists nothing.
QStringList ListRomFiles(const QString& folder);

// Whether the folder can be listed at all; a drive whose root cannot is not
// ready.
bool CanListFolder(const QString& folder);

// The folder list as the user sees it: the current folder's ancestors from
// the root down, each one level deeper than the one before, the current
// folder, then its subfolders one level below it (hidden ones left out,
// sorted as the file list is).
struct FolderRow {
    QString path;
    QString caption; // the folder's own name; the root shows as itself
    int depth = 0; // the root is 0
    bool operator==(const FolderRow&) const = default;
};
struct FolderList {
    QString path; // the current folder, absolute and without a trailing separator
    std::vector<FolderRow> rows;
    int currentRow = 0;
    int FirstSubfolderRow() const { return currentRow + 1; }
};
FolderList BuildFolderList(const QString& path);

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
