// The patch-file reader over any bytes: the lists stay parallel, no line
// break reaches a name or a code, and writing what was read and reading it
// again gives the same lists.
// fuzz-runs: 10000
#include "FuzzSupport.h"
#include "rom/PatchCodes.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace quilo;
using fuzz::Check;

namespace {
bool HasLineBreak(const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PatchList list = ParsePatchFile(QByteArrayView(data, static_cast<qsizetype>(size)));
    Check(list.names.size() == list.codes.size());
    Check(!HasLineBreak(list.names) && !HasLineBreak(list.codes));
    Check(ParsePatchFile(FormatPatchFile(list)) == list);
    return 0;
}
