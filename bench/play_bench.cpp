// Quilo playing the test game on the engine, for bench/play.sh: the real main
// window on the real clock in a temporary folder whose Quilo.ini switches the
// engine on, the game opened as the ROM browser's Open opens it. Every ten
// seconds it prints the intervals between the window's paints (the game's
// frames) over those seconds: p50, p99 and max.
//   play_bench <engine .so> <game .nes>             the window, playing
//   play_bench <engine .so> <game .nes> --engine    the engine alone: its CPU per frame
//   play_bench <engine .so> <game .nes> --pads [presses] [cpu seconds]
//       press to picture for a key and for a pad, taking turns, both injected
//       in the process (a Qt key event, a virtual pad's button); then the
//       process's CPU while playing with no pad and with two
//   play_bench <engine .so> <game .nes> --net-listen <port> [presses] [input delay]
//       a network game's listener: once the other side has joined, resumes
//       both, measures a key's press to picture (player 1's Right) and the
//       process's CPU over those presses
//   play_bench <engine .so> <game .nes> --net-connect <host:port> [seconds]
//       the other side: joins (the game in its own ROM folder), plays for
//       the seconds, prints its CPU and ends the game
#include "app/QuiloWindow.h"
#include "platform/InputFilter.h"
#include "play/CoreGame.h"
#include "app/RunWiring.h"
#include "run/RunLoop.h"

#include "harness/VirtualPad.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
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
// Press to picture, a key's and a pad's by turns: each press waits for the
// paint that shows the picture turned red, then lets go and waits for blue.
class PressProbe : public QObject {
public:
    PressProbe(QuiloWindow& window, int presses, bool withPad = true)
        : window_(window), presses_(presses), withPad_(withPad)
    {
        clock_.start();
    }
    std::function<void()> done;

    void Begin()
    {
        if (withPad_)
            pad_ = std::make_unique<test::VirtualPad>("Bench Pad");
        window_.installEventFilter(this);
        QTimer::singleShot(500, this, [this] { Press(); });
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || phase_ == Phase::Idle)
            return false;
        const QRgb shown = window_.Drawing().Image().pixel(window_.width() / 2, window_.height() / 2);
        if (phase_ == Phase::Pressed && qRed(shown) > qBlue(shown) + 40) {
            (byPad_ ? pad : key).push_back(clock_.nsecsElapsed() / 1e6 - pressedAt_);
            Set(false);
            phase_ = Phase::Releasing;
        } else if (phase_ == Phase::Releasing && qBlue(shown) > qRed(shown) + 40) {
            phase_ = Phase::Idle;
            byPad_ = withPad_ && !byPad_;
            if (key.size() + pad.size() >= static_cast<size_t>(presses_))
                QTimer::singleShot(0, this, [this] { done(); });
            else // anywhere within a frame
                QTimer::singleShot(5 + QRandomGenerator::global()->bounded(20), this, [this] { Press(); });
        }
        return false;
    }
    std::vector<double> key, pad;

private:
    enum class Phase { Idle, Pressed, Releasing };
    void Press()
    {
        pressedAt_ = clock_.nsecsElapsed() / 1e6;
        phase_ = Phase::Pressed;
        Set(true);
    }
    void Set(bool down)
    {
        if (byPad_) {
            pad_->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, down);
            return;
        }
        // Right's X11 key code, as the keyboard would send it.
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, 114, 0xff53, 0);
        // To the window's own handle, where the keyboard's events arrive.
        QApplication::sendEvent(window_.windowHandle(), &event);
    }

    QuiloWindow& window_;
    int presses_;
    bool withPad_;
    QElapsedTimer clock_;
    std::unique_ptr<test::VirtualPad> pad_;
    Phase phase_ = Phase::Idle;
    bool byPad_ = false;
    double pressedAt_ = 0;
};

void PrintSpread(const char* what, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    std::printf("%s to picture over %zu presses: p50 %.2f ms, p90 %.2f ms, max %.2f ms\n", what, ms.size(),
                ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
}

// The CPU of the process over the seconds given, then calls next.
void MeasureCpu(const char* what, int seconds, std::function<void()> next)
{
    const double start = CpuMs();
    QTimer::singleShot(seconds * 1000, [=] {
        std::printf("CPU while playing, %s, over %d s: %.2f%% of a core\n", what, seconds,
                    (CpuMs() - start) / (seconds * 10.0));
        std::fflush(stdout);
        next();
    });
}
// Calls then once the message line has shown the text.
void WhenSaid(QuiloWindow& window, const QString& text, std::function<void()> then)
{
    auto* watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, [&window, text, then, watch] {
        if (window.MessageLine()->text() != text)
            return;
        watch->stop();
        watch->deleteLater();
        then();
    });
    watch->start(5);
}

int NetworkSide(QuiloWindow& window, const char* gamePath, bool listener, const std::string& where, int count,
                int delay)
{
    // Every message on standard error, for the run's log.
    auto* said = new QTimer;
    QObject::connect(said, &QTimer::timeout, [&window, last = QString()]() mutable {
        const QString now = window.MessageLine()->text();
        if (now != last && !now.isEmpty())
            std::fprintf(stderr, "message: %s\n", now.toLocal8Bit().constData());
        last = now;
    });
    said->start(5);
    window.Commands().Run(Command::ModemLan);
    auto* connectTo = window.findChild<QLineEdit*>(QStringLiteral("ConnectTo"));
    auto* connect = window.findChild<QPushButton*>(QStringLiteral("ConnectButton"));
    auto* listen = window.findChild<QPushButton*>(QStringLiteral("ListenButton"));
    if (!connectTo || !connect || !listen)
        return 1;
    if (listener) {
        std::ofstream(window.AppPath() / "Quilo.ini", std::ios::app)
            << "NetPort=" << where << "\r\nNetDelay=" << delay << "\r\n";
        QTimer::singleShot(1000, [&window, gamePath, listen] {
            window.State().SetRom({QString::fromLocal8Bit(gamePath), ReadAll(gamePath)});
            window.State().SetRunState(RunState::Running1);
            window.Commands().Run(Command::RunRom);
            listen->click();
        });
        const int presses = count > 0 ? count : 200;
        WhenSaid(window, QStringLiteral("Network Game Started"), [&window, presses] {
            QTimer::singleShot(500, [&window, presses] {
                window.Commands().Run(Command::Resume);
                auto* probe = new PressProbe(window, presses, false);
                const double cpuAt = CpuMs();
                QElapsedTimer* wall = new QElapsedTimer;
                wall->start();
                probe->done = [probe, cpuAt, wall] {
                    PrintSpread("key (network game, player 1)", probe->key);
                    std::printf("CPU while playing over the network, listener, over %.0f s: %.2f%% of a core\n",
                                wall->elapsed() / 1000.0, (CpuMs() - cpuAt) / (wall->elapsed() / 100.0));
                    std::fflush(stdout);
                    QApplication::quit();
                };
                QTimer::singleShot(1000, [probe] { probe->Begin(); });
            });
        });
        return QApplication::exec();
    }
    // The game, found by its bytes in the ROM folder.
    QFile::copy(QString::fromLocal8Bit(gamePath),
                QString::fromStdString((window.AppPath() / "Roms" / "network_game.nes").string()));
    connectTo->setText(QString::fromStdString(where));
    QTimer::singleShot(1000, [connect] { connect->click(); });
    const int seconds = count > 0 ? count : 60;
    WhenSaid(window, QStringLiteral("Network Game Started"), [&window, seconds] {
        // Running again when the listener resumes both.
        auto* started = new QTimer;
        QObject::connect(started, &QTimer::timeout, [&window, seconds, started] {
            if (!window.Run().Loop().Running())
                return;
            started->stop();
            // Its player's arrows pressed and let go at random moments, so
            // the listener's guesses of them are now and then wrong.
            auto* presser = new QTimer;
            presser->setSingleShot(true);
            QObject::connect(presser, &QTimer::timeout, [&window, presser, held = 0]() mutable {
                static const int keys[][2] = {
                    {Qt::Key_Right, 0xff53}, {Qt::Key_Left, 0xff51}, {Qt::Key_Up, 0xff52}, {Qt::Key_Down, 0xff54}};
                const bool down = held == 0;
                if (down)
                    held = 1 + static_cast<int>(QRandomGenerator::global()->bounded(4));
                const int* key = keys[held - 1];
                QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key[0], Qt::NoModifier, 0,
                                static_cast<quint32>(key[1]), 0);
                QApplication::sendEvent(window.windowHandle(), &event);
                if (!down)
                    held = 0;
                presser->start(30 + static_cast<int>(QRandomGenerator::global()->bounded(300)));
            });
            presser->start(100);
            MeasureCpu("connecting side", seconds, [] { QApplication::quit(); });
        });
        started->start(5);
    });
    return QApplication::exec();
}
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

    const std::string mode = argc > 3 ? argv[3] : "";
    if (mode == "--net-listen" || mode == "--net-connect")
        return NetworkSide(window, argv[2], mode == "--net-listen", argc > 4 ? argv[4] : "",
                           argc > 5 ? std::atoi(argv[5]) : 0, argc > 6 ? std::atoi(argv[6]) : 1);

    QTimer::singleShot(1000, [&] {
        state.SetRom({QString::fromLocal8Bit(argv[2]), ReadAll(argv[2])});
        state.SetRunState(RunState::Running1);
        window.Commands().Run(Command::RunRom);
    });

    if (argc > 3 && std::string(argv[3]) == "--pads") {
        const int presses = argc > 4 ? std::atoi(argv[4]) : 200;
        const int seconds = argc > 5 ? std::atoi(argv[5]) : 20;
        auto* probe = new PressProbe(window, presses);
        probe->done = [probe, seconds] {
            PrintSpread("key", probe->key);
            PrintSpread("pad", probe->pad);
            std::fflush(stdout);
            MeasureCpu("no pad", seconds, [seconds] {
                // Two pads, connected and idle till the process ends.
                new test::VirtualPad("Idle Pad", 2);
                new test::VirtualPad("Idle Pad", 3);
                MeasureCpu("two pads", seconds, [] { QApplication::quit(); });
            });
        };
        // The first pad and the bench's own go when the pads have started.
        QTimer::singleShot(1500, [&window, probe] {
            if (!window.Run().Loop().Pads().Started()) {
                std::fprintf(stderr, "the pads did not start\n");
                QApplication::exit(1);
                return;
            }
            probe->Begin();
        });
        return app.exec();
    }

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
