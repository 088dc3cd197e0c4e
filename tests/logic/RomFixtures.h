#pragma once
#include "core/SharedState.h"
#include "harness/TempFolder.h"
#include "rom/RomFile.h"
#include "rom/Organizer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace quilo::test {

// An iNES file's first bytes: "NES", 0x1A, one PRG and one CHR bank, the two
// control bytes, then zeros up to the size.
inline QByteArray RomBytes(std::uint8_t control, std::uint8_t control2 = 0, int size = 16)
{
    QByteArray bytes("NES\x1A\x01\x01", 6);
    bytes.append(static_cast<char>(control));
    bytes.append(static_cast<char>(control2));
    bytes.resize(std::max<qsizetype>(size, bytes.size()), '\0');
    return bytes.left(size);
}

// Opens the file as the ROM's own: the refusal, or nullopt with the ROM set.
inline std::optional<QString> OpenRomFile(SharedState& state, const QString& path)
{
    LoadedRom rom;
    std::optional<QString> refusal = LoadRom(rom, path);
    if (!refusal)
        state.SetRom(std::move(rom));
    return refusal;
}

// A temporary folder to make files, folders, links and FIFOs in.
class Folder {
public:
    QString Path() const { return QFile::decodeName(dir_.Path().c_str()); }
    QString At(const QString& name) const { return Path() + QLatin1Char('/') + name; }

    QString File(const QString& name, const QByteArray& bytes) const
    {
        QFile file(At(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return At(name);
    }
    QString Rom(const QString& name, std::uint8_t control, std::uint8_t control2 = 0) const
    {
        return File(name, RomBytes(control, control2));
    }
    QString Dir(const QString& name) const
    {
        QDir().mkpath(At(name));
        return At(name);
    }
    QString Fifo(const QString& name) const
    {
        ::mkfifo(QFile::encodeName(At(name)).constData(), 0600);
        return At(name);
    }
    QString Link(const QString& name, const QString& target) const
    {
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(At(name)).constData());
        return At(name);
    }
    // A file of this length with no blocks behind it.
    QString Sparse(const QString& name, std::int64_t length) const
    {
        File(name, {});
        ::truncate(QFile::encodeName(At(name)).constData(), length);
        return At(name);
    }

private:
    TempFolder dir_;
};

// An organised list's rows whole: the names as shown, as the folder holds
// them, and the "mapper,mirroring" texts.
inline QStringList GameNames(const OrganizedList& list)
{
    QStringList names;
    for (qsizetype row = 0; row < list.Size(); ++row)
        names.append(list.GameName(row));
    return names;
}

inline std::vector<QByteArray> GameNameBytes(const OrganizedList& list)
{
    std::vector<QByteArray> names;
    for (qsizetype row = 0; row < list.Size(); ++row)
        names.push_back(list.NameBytes(row));
    return names;
}

inline QStringList MapperEntries(const OrganizedList& list)
{
    QStringList texts;
    for (qsizetype row = 0; row < list.Size(); ++row)
        texts.append(list.MapperText(row));
    return texts;
}

} // namespace quilo::test
