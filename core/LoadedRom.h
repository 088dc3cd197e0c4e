#pragma once
#include "platform/NativePath.h"

#include <QByteArray>
#include <cstdint>

namespace quilo {

// The file name part of a path: everything after its last separator.
inline NativePath FileNamePart(const NativePath& path) { return path.FileName(); }

// The file name without its last dot and what follows; the whole name when
// it has no dot. Names the ROM's save states, patch codes and saved log,
// under the ROM file's own bytes.
inline NativePath RomFileStem(const NativePath& path) { return path.Stem(); }

// The ROM in memory: a ROM counts as loaded exactly while its image holds bytes.
struct LoadedRom {
    NativePath CurrentRomPath;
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
    NativePath FileStem() const { return RomFileStem(CurrentRomPath); }
};

} // namespace quilo
