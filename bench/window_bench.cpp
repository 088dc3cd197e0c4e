// Opening and closing the tool windows over and over, for bench/windows.sh:
// the real main window on the real clock in a temporary folder, a small ROM
// loaded so every window opens. Each window is opened by its command, as
// its menu row or shortcut does, and closed by its close image (or its OK
// button where it has none), with the event loop running in between, as a
// user's clicks would. After a warm-up, prints resident memory and the heap
// in use before and after the cycles, per window and for all of them.
//   window_bench [cycles] [warm-up cycles] [window name]
#include "app/QuiloWindow.h"
#include "harness/WindowOpeners.h"
#include "controls/CloseImage.h"
#include "platform/InputFilter.h"
#include "toolwin/ToolWindow.h"
#include "toolwin/ToolWindowTable.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

using namespace quilo;
using quilo::test::Opener;
using quilo::test::Openers;

namespace {

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

long HeapKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }

// Lets the event loop run: painting, queued calls and deferred deletes.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool Cycle(QuiloWindow& w, const Opener& row)
{
    w.Commands().Run(row.command);
    Settle();
    ToolWindow* window = w.ToolWindows().Find(row.window);
    if (!window || !window->isVisible())
        return false;
    if (auto* close = window->findChild<CloseImage*>())
        emit close->Clicked();
    else if (auto* ok = window->findChild<QPushButton*>("OKButton"))
        ok->click();
    Settle();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InputFilter::Install(&app);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int warmUp = argc > 2 ? std::atoi(argv[2]) : 50;
    const std::string only = argc > 3 ? argv[3] : "";

    QTemporaryDir folder;
    QuiloWindow w(folder.path().toStdString());
    w.Load();
    w.show();
    Settle();
    QByteArray rom("NES\x1a\x01\x01\x00\x00", 8);
    rom.append(QByteArray(16 * 1024 + 8 * 1024, '\0'));
    w.State().SetRom({folder.filePath("Bench.nes"), rom});
    w.State().SetRunState(RunState::Paused);

    int failed = 0;
    QTimer::singleShot(0, [&] {
        std::vector<const Opener*> rows;
        for (const Opener& row : Openers)
            if (only.empty() || only == ToolWindowName(row.window))
                rows.push_back(&row);
        for (const Opener* row : rows)
            for (int i = 0; i < warmUp; ++i)
                Cycle(w, *row);
        const long rssAll = ResidentKb(), heapAll = HeapKb();
        for (const Opener* row : rows) {
            const long rss = ResidentKb(), heap = HeapKb();
            for (int i = 0; i < cycles; ++i) {
                if (!Cycle(w, *row)) {
                    std::printf("%s did not open\n", ToolWindowName(row->window).data());
                    ++failed;
                    break;
                }
            }
            std::printf("%-16s %5d cycles: resident %+6ld KB (%ld KB), heap in use %+6ld KB\n",
                        ToolWindowName(row->window).data(), cycles, ResidentKb() - rss, ResidentKb(), HeapKb() - heap);
            std::fflush(stdout);
        }
        std::printf("all windows: resident %ld -> %ld KB (%+ld KB), heap in use %+ld KB\n", rssAll, ResidentKb(),
                    ResidentKb() - rssAll, HeapKb() - heapAll);
        QCoreApplication::exit(failed ? 1 : 0);
    });
    return app.exec();
}
