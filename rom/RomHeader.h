#pragma once
#include "platform/NativePath.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace quilo {

class FolderHandle;

// The iNES header bytes the program reads: the magic "NES" at 0..2, the two
// control bytes at 6 and 7. Byte 3 and the PRG/CHR counts take no part in
// the validity test or the mapper number.
namespace RomHeader {
constexpr int ProgramCountOffset = 4;
constexpr int CharacterCountOffset = 5;
constexpr int ControlOffset = 6;
constexpr int Control2Offset = 7;
// Enough of the file for every field above.
constexpr int ReadSize = 8;
} // namespace RomHeader

// What a probe of one file gives. The control bytes are filled whether or
// not the file is valid; callers use them only when it is.
struct RomProbe {
    bool valid = false;
    std::uint8_t romControl = 0;
    std::uint8_t romControl2 = 0;
    bool operator==(const RomProbe&) const = default;
};

// Decodes the first bytes of a file. Bytes past the end read as 0, so a file
// shorter than 3 bytes is not valid. The magic is compared exactly, upper case.
RomProbe DecodeRomHeader(QByteArrayView bytes);

// Reads only the header bytes of the file at the path, never the whole file.
// A file that cannot be opened, or is not a regular file, is not valid.
RomProbe ProbeRomHeader(const NativePath& path);
// The same for a file of a folder held open.
RomProbe ProbeRomHeaderIn(const FolderHandle& folder, const QByteArray& name);

// Mapper number: the upper four bits of control byte 1 only; the upper half
// in control byte 2 is never added, so the range is 0 to 15.
constexpr int MapperNumber(std::uint8_t romControl) { return romControl >> 4; }
constexpr bool VerticalMirroring(std::uint8_t romControl) { return romControl & 0x01; }
constexpr bool SramEnabled(std::uint8_t romControl) { return romControl & 0x02; }
constexpr bool TrainerPresent(std::uint8_t romControl) { return romControl & 0x04; }
constexpr bool FourPageLayout(std::uint8_t romControl) { return romControl & 0x08; }
constexpr char MirroringLetter(std::uint8_t romControl) { return VerticalMirroring(romControl) ? 'V' : 'H'; }

// The mapper list's entry: the mapper number, a comma and the mirroring
// letter, no blanks ("4,V").
QString MapperEntry(int mapper, char mirroring);

} // namespace quilo
