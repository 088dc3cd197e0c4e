#pragma once
#include "rom/RomHeader.h"

#include <QString>
#include <optional>

namespace quilo {

namespace RomBrowserText {
inline const QString Title = QStringLiteral("Open File");
inline const QString OrganizingTitle = QStringLiteral("Organizing");
inline const QString NoRomSelected = QStringLiteral("No Rom Selected");
inline const QString NotValid = QStringLiteral("Not a valid nes file!");
inline const QString ListByName = QStringLiteral("List By Name");
inline const QString ListByMapper = QStringLiteral("List By Mapper");
} // namespace RomBrowserText

// File list rows are 13 pixels high.
constexpr int FileRowHeight = 13;

// The file list's row under the pointer, y pixels below the list's top edge,
// or nothing when that is past the last entry.
std::optional<int> HoverRow(int topIndex, int y, int entryCount);

// The path the hover text probes: the folder, a separator and the name. The
// separator is always added, so a folder that already ends in one shows two.
NativePath HoverPath(const NativePath& folder, QByteArrayView fileName);

// "<path> Mapper=<n>, Mirroring = V" (or H) for a valid file, otherwise
// "Not a valid nes file!" alone. The path as it is shown.
QString HoverText(const NativePath& path, const RomProbe& probe);
// The same after probing the file.
QString HoverText(const NativePath& path);

// "Folder "<path>" cannot be read.": the browser's folder could not be listed.
QString FolderUnreadMessage(const NativePath& folder);

// What Open opens and which folder it remembers as RomsDir.
struct OpenTarget {
    NativePath romPath;
    NativePath folderToRemember;
    bool operator==(const OpenTarget&) const = default;
};
// An organised entry, when one is selected, wins over the file list; the
// file list's path gets a separator only when it does not end in one.
// Nothing when neither is selected ("No Rom Selected"). The selections are
// the entries' own bytes.
std::optional<OpenTarget> ChooseRomToOpen(const NativePath& fileListPath, const std::optional<QByteArray>& selectedFile,
                                          const NativePath& organizedFolder,
                                          const std::optional<QByteArray>& selectedOrganized);

} // namespace quilo
