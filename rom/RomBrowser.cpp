/*
 * Builds the open-file browser's texts and choices: the row under the pointer, the hover line made
 * from a header probe, the message for an unreadable folder, and which of the two selections Open
 * uses.
 */
#include "rom/RomBrowser.h"

namespace quilo {

std::optional<int> HoverRow(int topIndex, int y, int entryCount)
{
    if (y < 0)
        return std::nullopt;
    // Integer division maps pixels to rows: with topIndex 5 and y 30, 30/13 is 2, giving row 7; y
    // from 0 to 12 is the top row.
    const int row = topIndex + y / FileRowHeight;
    if (row >= entryCount)
        return std::nullopt;
    return row;
}

NativePath HoverPath(const NativePath& folder, QByteArrayView fileName) { return folder.Joined(fileName); }

QString HoverText(const NativePath& path, const RomProbe& probe)
{
    if (!probe.valid)
        return RomBrowserText::NotValid;
    return path.Shown() + QStringLiteral(" Mapper=") + QString::number(MapperNumber(probe.romControl)) +
        QStringLiteral(", Mirroring = ") + QLatin1Char(MirroringLetter(probe.romControl));
}

QString HoverText(const NativePath& path) { return HoverText(path, ProbeRomHeader(path)); }

QString FolderUnreadMessage(const NativePath& folder)
{
    return QStringLiteral("Folder \"") + folder.Shown() + QStringLiteral("\" cannot be read.");
}

std::optional<OpenTarget> ChooseRomToOpen(const NativePath& fileListPath, const std::optional<QByteArray>& selectedFile,
                                          const NativePath& organizedFolder,
                                          const std::optional<QByteArray>& selectedOrganized)
{
    // The organised folder already ends in a separator (Organizer::OrganizedFolder adds one), so
    // the name is appended directly.
    if (selectedOrganized)
        return OpenTarget{organizedFolder + *selectedOrganized, organizedFolder};
    if (!selectedFile)
        return std::nullopt;
    return OpenTarget{fileListPath.WithSeparator() + *selectedFile, fileListPath};
}

} // namespace quilo
