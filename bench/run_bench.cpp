// Quilo with a ROM running, for the running-mode measurements of
// bench/running.sh: the real main window on the real clock, started in a
// temporary folder, and a small generated ROM run as the ROM browser's Open
// runs it. Prints a line once a second with the passes of that second, and
// one line each time a run pauses with how long it lasted.
#include "app/QuiloWindow.h"
#include "app/RunWiring.h"
#include "platform/InputFilter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace quilo;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InputFilter::Install(&app);
    QTemporaryDir folder;
    QuiloWindow window(folder.path().toStdString());
    window.Load();
    SharedState& state = window.State();
    RunLoop& loop = window.Run().Loop();

    QElapsedTimer run;
    QObject::connect(&state, &SharedState::RunStateChanged, [&](RunState now) {
        if (now == RunState::Running)
            run.start();
        else if (now == RunState::Paused)
            std::printf("run %lld ms %llu passes\n", static_cast<long long>(run.elapsed()),
                        static_cast<unsigned long long>(loop.Passes()));
        std::fflush(stdout);
    });

    QTimer::singleShot(1000, [&] {
        QByteArray rom("NES\x1a\x01\x01\x00\x00", 8);
        rom.append(QByteArray(16 * 1024 + 8 * 1024, '\0'));
        state.SetRom({folder.filePath("Bench.nes"), rom});
        state.SetRunState(RunState::Running1);
        window.Commands().Run(Command::RunRom);
    });

    std::uint64_t lastPasses = 0;
    QTimer second;
    QObject::connect(&second, &QTimer::timeout, [&] {
        const std::uint64_t passes = loop.Passes();
        if (loop.Running() && passes >= lastPasses)
            std::printf("passes %llu\n", static_cast<unsigned long long>(passes - lastPasses));
        lastPasses = passes;
        std::fflush(stdout);
    });
    second.start(1000);
    return app.exec();
}
