// The state-file reader over any file: the line read holds no line break,
// never comes from past the first 4,096 bytes, and reading the file gives
// what the bytes give, or refuses a line with control bytes. The slot number box's rule over the same bytes gives
// empty text or plain decimal.
// fuzz-runs: 4000
#include "FuzzSupport.h"
#include "run/SaveStates.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>

using namespace quilo;
using fuzz::AppFolder;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString line = FirstStateLine(bytes);
    Check(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    Check(line.size() <= MaxStateLineBytes);

    const std::filesystem::path path = StateFilePath(AppFolder("statefile").string(), "Game.QL0");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A line with control bytes (a binary file) is refused; any other is read as it stands.
    const bool control = std::any_of(line.begin(), line.end(), [](QChar c) {
        return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f;
    });
    const StateLine read = ReadStateFile(path);
    Check(control ? read.result == StateRead::Unreadable : read.result == StateRead::Ok && read.line == line);

    const QString box =
        QString::fromLatin1(bytes.substr(0, 2).data(), static_cast<qsizetype>(std::min<size_t>(size, 2)));
    const QString standing = SlotNumberText(box, QStringLiteral("1"));
    static const QRegularExpression decimal(QStringLiteral("^(0|[1-9][0-9]*)$"));
    Check(standing.isEmpty() == box.isEmpty());
    Check(box.isEmpty() || decimal.match(standing).hasMatch());
    return 0;
}
