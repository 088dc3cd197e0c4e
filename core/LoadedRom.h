#pragma once
#include <QByteArray>
#include <QDir>
#include <QString>
#include <cstdint>

namespace quilo {

// The file name part of a path: everything after its last separator.
inline QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf(QDir::separator()) + 1); }

// The file name without its last dot and what follows; the whole name when
// it has no dot. Names the ROM's save states, patch codes and saved log.
inline QString RomFileStem(const QString& path)
{
    QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

// The ROM in memory: a ROM counts as loaded exactly while its image holds bytes.
struct LoadedRom {
    QString CurrentRomPath;
    QByteArray RomImage;

    bool Loaded() const { return !RomImage.isEmpty(); }
    void Release()
    {
        RomImage = QByteArray();
        CurrentRomPath.clear();
    }
    // The byte at a header offset counted from 0, as read at opening; a byte
    // past the end of a short file reads as 0.
    std::uint8_t HeaderByte(int offset) const
    {
        return offset >= 0 && offset < RomImage.size() ? static_cast<std::uint8_t>(RomImage[offset]) : 0;
    }
    QString FileStem() const { return RomFileStem(CurrentRomPath); }
};

} // namespace quilo
