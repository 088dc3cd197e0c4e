#pragma once
#include "core/LoadedRom.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace quilo {

// The largest ROM Open takes: far beyond any cartridge, small enough that a
// mistaken pick of a huge file cannot exhaust memory.
constexpr std::int64_t MaxRomBytes = std::int64_t(64) << 20;

// A file read for Open, or why it was refused.
struct RomRead {
    QByteArray bytes;
    // Empty when the read succeeded; otherwise the text for the message line.
    QString refusal;
    bool Ok() const { return refusal.isEmpty(); }
};

// Reads the whole file without a header check. Refuses a missing or
// unreadable file, a folder or any other file that is not a regular one
// (a FIFO named "*.nes" would block the program), an empty file and one over
// MaxRomBytes.
RomRead ReadRomFile(const NativePath& path);

// Reads the file and only then replaces the loaded ROM with it, so a refused
// open leaves the ROM that was loaded as it was. Returns the refusal text,
// or nothing when the ROM was loaded.
std::optional<QString> LoadRom(LoadedRom& rom, const NativePath& path);

// "Rom "<path>" loaded.", the path as it is shown.
QString RomLoadedMessage(const NativePath& path);

} // namespace quilo
