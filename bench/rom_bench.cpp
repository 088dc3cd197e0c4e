// ROM library figures over a generated folder of 10,000 ROM files:
//   (a) Organize by mapper against a bare loop that opens each file, reads
//       8 bytes and closes it (goal: at most 2x the bare loop),
//   (b) building the folder's file list (goal: under 50 ms),
//   (c) one hover probe (goal: under 0.1 ms).
// Each figure is the median of 5 runs; (a) alternates the two loops.
//   rom_bench [folder-for-the-files]   (default: a new folder under /tmp)
#include "bench/BenchTiming.h"
#include "rom/Organizer.h"
#include "rom/RomBrowser.h"
#include "rom/RomFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace quilo;
using bench::Median;
using bench::MillisecondsOf;

namespace {

constexpr int FileCount = 10000;
constexpr int Runs = 5;

void MakeRoms(const QString& folder)
{
    for (int i = 0; i < FileCount; ++i) {
        const int mapper = (i * 7) % 16;
        QByteArray bytes("NES\x1A\x02\x01", 6);
        bytes.append(static_cast<char>(mapper << 4 | (i & 1)));
        bytes.append('\0');
        bytes.resize(1024, '\0');
        QFile file(folder + QStringLiteral("/Game %1 (mapper %2).v1.nes").arg(i, 5, 10, QLatin1Char('0')).arg(mapper));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write the ROM files in %s\n", qPrintable(folder));
            std::exit(1);
        }
    }
}

// What any program has to do at least: open, read the header, close.
int BareLoop(const QString& folder, const Organizer::Names& files)
{
    int valid = 0;
    const std::string prefix = QFile::encodeName(folder).toStdString() + '/';
    for (const QByteArray& name : files) {
        const std::string path = prefix + name.toStdString();
        const int fd = ::open(path.c_str(), O_RDONLY);
        char header[8];
        if (fd >= 0 && ::read(fd, header, sizeof header) == 8 && header[0] == 'N')
            ++valid;
        if (fd >= 0)
            ::close(fd);
    }
    return valid;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(folder);
    MakeRoms(folder);
    const Organizer::Names files = ListRomFiles(folder).names;
    if (std::ssize(files) != FileCount) {
        std::fprintf(stderr, "expected %d files, listed %lld\n", FileCount, static_cast<long long>(files.size()));
        return 1;
    }

    // Warm the page cache and the directory entries for both loops alike.
    BareLoop(folder, files);

    std::vector<double> bare, organize, listing, hover;
    Organizer organizer;
    const auto shared = Organizer::Share(files);
    int organised = 0;
    for (int run = 0; run < Runs; ++run) {
        bare.push_back(MillisecondsOf([&] { BareLoop(folder, files); }));
        organize.push_back(MillisecondsOf([&] {
            organizer.Run(
                folder, shared, [](double) {}, [] {}, [] { return Organizer::Order::ByMapper; });
        }));
        organised = static_cast<int>(organizer.Result().Size());
    }
    for (int run = 0; run < Runs; ++run)
        listing.push_back(MillisecondsOf([&] { ListRomFiles(folder); }));
    for (int run = 0; run < Runs; ++run) {
        int length = 0;
        const double ms = MillisecondsOf([&] {
            for (const QByteArray& name : files)
                length += static_cast<int>(HoverText(HoverPath(folder, name)).size());
        });
        hover.push_back(ms / files.size());
        if (length == 0)
            return 1;
    }

    const double bareMs = Median(bare), organizeMs = Median(organize);
    const double listMs = Median(listing), hoverMs = Median(hover);
    std::printf("files: %d, organised: %d\n", FileCount, organised);
    std::printf("(a) organize by mapper: %.1f ms, bare open/read 8/close loop: %.1f ms, ratio %.2f (goal <= 2) %s\n",
                organizeMs, bareMs, organizeMs / bareMs, organizeMs <= 2 * bareMs ? "met" : "MISSED");
    std::printf("(b) file list of the folder: %.1f ms (goal < 50) %s\n", listMs, listMs < 50 ? "met" : "MISSED");
    std::printf("(c) one hover probe: %.4f ms (goal < 0.1) %s\n", hoverMs, hoverMs < 0.1 ? "met" : "MISSED");
    return 0;
}
