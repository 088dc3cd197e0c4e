// Quilo playing the test game on the engine, for bench/play.sh: the real main
// window on the real clock in a temporary folder whose Quilo.ini switches the
// engine on, the game opened as the ROM browser's Open opens it. Every ten
// seconds it prints the intervals between the window's paints (the game's
// frames) over those seconds: p50, p99 and max.
//   play_bench <engine .so> <game .nes>             the window, playing
//   play_bench <engine .so> <game .nes> --engine    the engine alone: its CPU per frame
#include "app/QuiloWindow.h"
#include "platform/InputFilter.h"
#include "play/CoreGame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <vector>

using namespace quilo;

namespace {
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

QByteArray ReadAll(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int EngineAlone(const char* engine, const char* gamePath)
{
    QTemporaryDir folder;
    CoreGame game(folder.path().toStdString());
    std::string error;
    if (!game.OpenEngine(engine, &error) || !game.LoadGame(ReadAll(gamePath), gamePath, {})) {
        std::fprintf(stderr, "engine: %s\n", error.c_str());
        return 1;
    }
    constexpr int frames = 3000;
    const double start = CpuMs();
    for (int i = 0; i < frames; ++i)
        game.RunFrame(0, 0);
    const double perFrame = (CpuMs() - start) / frames;
    std::printf("engine alone: %.3f ms of CPU a frame, %.2f%% of a core at %.2f frames a second\n", perFrame,
                perFrame * game.Fps() / 10, game.Fps());
    return 0;
}

// The paints of the main window, timed.
class PaintClock : public QObject {
public:
    std::vector<double> at;
    QElapsedTimer clock;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            at.push_back(clock.nsecsElapsed() / 1e6);
        return false;
    }
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    if (argc > 3 && std::string(argv[3]) == "--engine")
        return EngineAlone(argv[1], argv[2]);
    QApplication app(argc, argv);
    InputFilter::Install(&app);
    QTemporaryDir folder;
    std::ofstream(folder.filePath("Quilo.ini").toStdString()) << "EmulationCore=" << argv[1] << "\r\n";
    QuiloWindow window(folder.path().toStdString());
    window.Load();
    SharedState& state = window.State();
    PaintClock paints;
    paints.clock.start();
    window.installEventFilter(&paints);

    QTimer::singleShot(1000, [&] {
        state.SetRom({QString::fromLocal8Bit(argv[2]), ReadAll(argv[2])});
        state.SetRunState(RunState::Running1);
        window.Commands().Run(Command::RunRom);
    });

    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        std::vector<double> gaps;
        for (size_t i = 1; i < paints.at.size(); ++i)
            gaps.push_back(paints.at[i] - paints.at[i - 1]);
        paints.at.clear();
        if (gaps.size() < 10)
            return;
        std::sort(gaps.begin(), gaps.end());
        std::printf("frame intervals over %zu frames: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", gaps.size(),
                    gaps[gaps.size() / 2], gaps[gaps.size() * 99 / 100], gaps.back());
        std::fflush(stdout);
    });
    report.start(10000);
    return app.exec();
}
