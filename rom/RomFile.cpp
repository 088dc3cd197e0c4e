/*
 * Turns each outcome of a bounded whole-file read into either the ROM's bytes or a one-line
 * refusal naming the file. LoadRom changes LoadedRom only after such a read succeeded.
 */
#include "rom/RomFile.h"

#include "platform/RegularFile.h"

namespace quilo {

namespace {
QString Quoted(const NativePath& path) { return QLatin1Char('"') + path.Shown() + QLatin1Char('"'); }
} // namespace

RomRead ReadRomFile(const NativePath& path)
{
    FileBytes file = ReadWholeFile(path, MaxRomBytes);
    const QString rom = QStringLiteral("Rom ") + Quoted(path);
    switch (file.status) {
    case FileStatus::Ok:
        // An empty file needs its own refusal, because RomRead::Ok goes by the refusal text alone
        // and empty bytes would otherwise pass.
        if (file.bytes.isEmpty())
            return {{}, rom + QStringLiteral(" is empty.")};
        return {std::move(file.bytes), {}};
    case FileStatus::Missing:
        return {{}, rom + QStringLiteral(" not found.")};
    case FileStatus::Unreadable:
        return {{}, rom + QStringLiteral(" cannot be read.")};
    case FileStatus::NotRegular:
        return {{}, rom + QStringLiteral(" is not a file.")};
    case FileStatus::TooLarge:
        // Shifting right by 20 turns bytes into MB: 64 << 20 bytes gives "64 MB".
        return {{}, rom + QStringLiteral(" is larger than %1 MB.").arg(MaxRomBytes >> 20)};
    }
    // Reached only for a status outside the listed cases.
    return {{}, rom + QStringLiteral(" cannot be read.")};
}

std::optional<QString> LoadRom(LoadedRom& rom, const NativePath& path)
{
    RomRead read = ReadRomFile(path);
    if (!read.Ok())
        return read.refusal;
    rom.CurrentRomPath = path;
    rom.RomImage = std::move(read.bytes);
    return std::nullopt;
}

QString RomLoadedMessage(const NativePath& path)
{
    return QStringLiteral("Rom ") + Quoted(path) + QStringLiteral(" loaded.");
}

} // namespace quilo
