// The header decoder and the probe over any bytes: the probe reads them
// through a file, as it reads a ROM, and the information rows are built
// from them as from a loaded ROM.
// fuzz-runs: 100000
#include "FuzzSupport.h"
#include "rom/RomBrowser.h"
#include "rom/RomHeader.h"
#include "rom/RomInfo.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

using namespace quilo;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RomProbe decoded = DecodeRomHeader(bytes);
    Check(decoded.valid == bytes.startsWith("NES"));
    Check(MapperNumber(decoded.romControl) >= 0 && MapperNumber(decoded.romControl) <= 15);
    Check(decoded.romControl == (size > 6 ? data[6] : 0));
    Check(decoded.romControl2 == (size > 7 ? data[7] : 0));

    const QString text = HoverText(QStringLiteral("/roms/x.nes"), decoded);
    Check(decoded.valid ? text.contains(QStringLiteral(" Mapper=")) : text == RomBrowserText::NotValid);

    const RomInfoRows rows =
        RomInfoValues(LoadedRom{QStringLiteral("/roms/x.nes"), bytes}, static_cast<std::int64_t>(size));
    Check(rows[8].value == QString::number(MapperNumber(decoded.romControl)));

    // The same bytes through the probe's own file reading.
    const int fd = ::memfd_create("rom", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (::write(fd, data, size) == static_cast<ssize_t>(size))
        Check(ProbeRomHeader(QStringLiteral("/proc/self/fd/%1").arg(fd)) == decoded);
    ::close(fd);
    return 0;
}
