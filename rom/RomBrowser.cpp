#include "rom/RomBrowser.h"

#include <QDir>

namespace quilo {

std::optional<int> HoverRow(int topIndex, int y, int entryCount)
{
    if (y < 0)
        return std::nullopt;
    const int row = topIndex + y / FileRowHeight;
    if (row >= entryCount)
        return std::nullopt;
    return row;
}

QString HoverPath(const QString& folder, const QString& fileName) { return folder + QDir::separator() + fileName; }

QString HoverText(const QString& path, const RomProbe& probe)
{
    if (!probe.valid)
        return RomBrowserText::NotValid;
    return path + QStringLiteral(" Mapper=") + QString::number(MapperNumber(probe.romControl)) +
           QStringLiteral(", Mirroring = ") + QLatin1Char(MirroringLetter(probe.romControl));
}

QString HoverText(const QString& path) { return HoverText(path, ProbeRomHeader(path)); }

std::optional<OpenTarget> ChooseRomToOpen(const QString& fileListPath, const std::optional<QString>& selectedFile,
                                          const QString& organizedFolder,
                                          const std::optional<QString>& selectedOrganized)
{
    if (selectedOrganized)
        return OpenTarget{organizedFolder + *selectedOrganized, organizedFolder};
    if (!selectedFile)
        return std::nullopt;
    const bool endsInSeparator = fileListPath.endsWith(QDir::separator());
    return OpenTarget{fileListPath + (endsInSeparator ? QString() : QString(QDir::separator())) + *selectedFile,
                      fileListPath};
}

} // namespace quilo
