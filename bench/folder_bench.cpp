// The ROM browser over a folder of 100,000 subfolders (goal: listed within
// a second): the real main window, offscreen, opening the browser on the
// folder as File > Load Rom does, then painting it, and unloading it again.
// Prints the median of 5 openings, the folder list alone (BuildFolderList)
// and the process's peak resident memory.
//   folder_bench [folder-for-the-subfolders]   (default: a new folder under /tmp)
#include "app/QuiloWindow.h"
#include "bench/BenchTiming.h"
#include "core/Commands.h"
#include "rom/RomFolder.h"
#include "toolwin/ToolWindow.h"

#include <QApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace quilo;
using bench::Median;
using bench::MillisecondsOf;

namespace {

constexpr int FolderCount = 100000;
constexpr int Runs = 5;

// The process's high-water mark of resident memory, in MB.
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temp, appFolder;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(folder);
    // Made once: a folder given again keeps its subfolders.
    for (int i = 0; i < FolderCount; ++i) {
        const QByteArray name =
            QFile::encodeName(folder + QStringLiteral("/Folder %1").arg(i, 6, 10, QLatin1Char('0')));
        ::mkdir(name.constData(), 0755);
    }

    QuiloWindow window(appFolder.path().toStdString());
    window.Load();
    window.show();
    window.State().SetFolder(&FolderSettings::RomsFolder, QFile::encodeName(folder).toStdString());
    const double startMb = PeakMegabytes();

    int rows = 0;
    std::vector<double> opening, listing;
    for (int run = 0; run < Runs; ++run) {
        opening.push_back(MillisecondsOf([&] {
            window.Commands().Run(Command::LoadRom);
            QApplication::processEvents();
        }));
        if (ToolWindow* browser = window.ToolWindows().Find(ToolWindowId::OpenFile))
            rows = browser->findChild<QObject*>("DirBox")->property("count").toInt();
        window.ToolWindows().Unload(ToolWindowId::OpenFile);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (int run = 0; run < Runs; ++run)
        listing.push_back(MillisecondsOf([&] { BuildFolderList(NativePath(folder)); }));

    const double openMs = Median(opening), listMs = Median(listing);
    std::printf("subfolders: %d, folder list rows: %d\n", FolderCount, rows);
    std::printf("(d) browser opened and painted on them: %.0f ms (goal < 1000) %s\n", openMs,
                openMs < 1000 ? "met" : "MISSED");
    std::printf("    the folder list alone: %.0f ms\n", listMs);
    std::printf("    peak resident memory: %.0f MB (%.0f MB before the first opening)\n", PeakMegabytes(), startMb);
    return rows > FolderCount ? 0 : 1;
}
