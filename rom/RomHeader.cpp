/*
 * Reads at most the first eight bytes of a file, from a path or from a folder held open, and turns
 * them into a RomProbe through DecodeRomHeader. MapperEntry formats a mapper number and mirroring
 * letter into one list entry.
 */
#include "rom/RomHeader.h"

#include "platform/RegularFile.h"

namespace quilo {

RomProbe DecodeRomHeader(QByteArrayView bytes)
{
    auto at = [&](int offset) -> std::uint8_t {
        // The bounds check lets a prefix shorter than ReadSize be decoded as it was read.
        return offset < bytes.size() ? static_cast<std::uint8_t>(bytes[offset]) : 0;
    };
    return {at(0) == 'N' && at(1) == 'E' && at(2) == 'S', at(RomHeader::ControlOffset), at(RomHeader::Control2Offset)};
}

RomProbe ProbeRomHeader(const NativePath& path)
{
    const FileBytes head = ReadFilePrefix(path, RomHeader::ReadSize);
    // Any status other than Ok gives the default probe: invalid, with both control bytes 0.
    return head.status == FileStatus::Ok ? DecodeRomHeader(head.bytes) : RomProbe{};
}

RomProbe ProbeRomHeaderIn(const FolderHandle& folder, const QByteArray& name)
{
    const FileBytes head = folder.ReadFilePrefix(name, RomHeader::ReadSize);
    return head.status == FileStatus::Ok ? DecodeRomHeader(head.bytes) : RomProbe{};
}

QString MapperEntry(int mapper, char mirroring)
{
    return QString::number(mapper) + QLatin1Char(',') + QLatin1Char(mirroring);
}

} // namespace quilo
