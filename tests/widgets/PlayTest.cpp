// Real play through the main window: Quilo.ini's engine line, the game's
// picture in the screen area, a held key, the frame rate kept out of the
// background copy, Advance Frame while paused, and what is said when the
// engine or the game fails. The tests with a game skip without the engine.
#include "harness/Harness.h"
#include "harness/RunDriver.h"
#include "harness/TempFolder.h"
#include "harness/VirtualPad.h"
#include "logic/TestCore.h"

#include "core/FrameGeometry.h"
#include "platform/Picture.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quilo::test {
namespace {

namespace fs = std::filesystem;

class Play : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine's own folder lands in the test's folder, not the home folder.
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray(data_.Path().c_str()));
    }
    void TearDown() override
    {
        if (oldDataHome_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome_);
    }

    // Starts Quilo with the engine line in Quilo.ini.
    QuiloWindow& StartWithEngine(const std::string& engine)
    {
        std::ofstream(h.AppPath() / "Quilo.ini") << "EmulationCore=" << engine << "\r\n";
        return h.Start();
    }
    // Opens the test game as the ROM browser does; with battery, its header
    // gives it 8 KB of battery memory.
    void OpenTestGame(bool battery = false)
    {
        QFile file(QString::fromStdString(PlayTestRomPath()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        SharedState& state = h.Window().State();
        QByteArray image = file.readAll();
        if (battery)
            image[6] = static_cast<char>(image[6] | 0x02);
        state.SetRom({QString::fromStdString(PlayTestRomPath()), image});
        state.SetRunState(RunState::Running1);
        h.Window().Commands().Run(Command::RunRom);
    }
    // The middle of the screen area, on the window and in the background copy.
    QPoint Middle() const
    {
        const QSize size = const_cast<Harness&>(h).Window().size();
        return {size.width() / 2, FrameGeometry::HeaderHeight + (size.height() - FrameGeometry::HeaderHeight) / 2};
    }
    static bool Bluish(QRgb c) { return qBlue(c) > qRed(c) + 40; }
    static bool Reddish(QRgb c) { return qRed(c) > qBlue(c) + 40; }
    // The frame rate's text: light grey to white, which neither the bars nor the game's colours are.
    static bool TextGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) > 100; }
    QRgb Shown() { return h.Window().Drawing().Image().pixel(Middle()); }

    TempFolder data_;
    QByteArray oldDataHome_;
    Harness h;
    RunDriver run{h};
    QString Message() const { return const_cast<Harness&>(h).Window().MessageLine()->text(); }
};

TEST_F(Play, WithoutTheLineVolumeStartsAtZeroAndTheLineIsNeverWritten)
{
    QuiloWindow& w = h.Start();
    EXPECT_EQ(w.State().Volume(), 0);
    EXPECT_EQ(h.ReadFile("Quilo.ini").find("EmulationCore"), std::string::npos);
    run.OpenRom();
    EXPECT_FALSE(run.Loop().Playing());
}

TEST_F(Play, AnEngineThatCannotBeLoadedIsSaidOnceAndTheControllersServe)
{
    const fs::path missing = data_.Path() / "missing_engine.so";
    QuiloWindow& w = StartWithEngine(missing.string());
    EXPECT_EQ(w.State().Volume(), 100) << "with the line, a game should be heard";
    EXPECT_NE(h.ReadFile("Quilo.ini").find("EmulationCore=" + missing.string() + "\r\n"), std::string::npos)
        << "the repair keeps the line";
    run.OpenRom();
    EXPECT_EQ(Message(),
              QStringLiteral("Could Not Load The Core \"%1\".").arg(QString::fromStdString(missing.string())));
    EXPECT_TRUE(run.Loop().Running());
    EXPECT_FALSE(run.Loop().Playing());
    run.Pause();
    h.Advance(5000);
    w.SetMessage(QString());
    run.OpenRom();
    EXPECT_EQ(Message(), QString()) << "said only at the first Open";
}

TEST_F(Play, AGameTheEngineRefusesIsSaidAndTheControllersServe)
{
    QUILO_NEED_ENGINE();
    StartWithEngine(TestCorePath());
    run.OpenRom(QStringLiteral("/roms/Broken.nes")); // four bytes of header, no game
    EXPECT_EQ(Message(), QStringLiteral("Could Not Run \"/roms/Broken.nes\"."));
    EXPECT_TRUE(run.Loop().Running());
    EXPECT_FALSE(run.Loop().Playing());
}

TEST_F(Play, PictureKeysFrameRateAndAdvanceFrame)
{
    QUILO_NEED_ENGINE();
    QuiloWindow& w = StartWithEngine(TestCorePath());
    OpenTestGame();
    ASSERT_TRUE(run.Loop().Playing());
    ASSERT_TRUE(run.PassUntil([&] { return Bluish(Shown()); }, 500)) << std::hex << Shown();

    // Right is player 1's Right by default.
    h.KeyDown(Qt::Key_Right);
    EXPECT_TRUE(run.PassUntil([&] { return Reddish(Shown()); }, 100)) << std::hex << Shown();
    h.KeyUp(Qt::Key_Right);
    EXPECT_TRUE(run.PassUntil([&] { return Bluish(Shown()); }, 100)) << std::hex << Shown();

    // Show FPS is marked at start: after a second the rate shows in the
    // picture's corner, in white on black; the background copy has the picture alone.
    run.Passes(1100);
    const QImage& drawing = w.Drawing().Image();
    const QRect area(0, FrameGeometry::HeaderHeight, w.width(), w.height() - FrameGeometry::HeaderHeight);
    int white = 0;
    for (int y = area.top(); y < area.top() + 30; ++y)
        for (int x = 0; x < w.width(); ++x)
            white += TextGrey(drawing.pixel(x, y));
    EXPECT_GT(white, 10) << "the frame rate in the corner";
    run.Pause();
    ASSERT_TRUE(w.BackgroundCopy());
    const QImage& copy = w.BackgroundCopy()->Image();
    int copyWhite = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < copy.width(); ++x)
            copyWhite += TextGrey(copy.pixel(x, y));
    EXPECT_EQ(copyWhite, 0) << "the copy holds the picture without the frame rate";

    // Advance Frame while paused: the picture changes colour every 16 frames,
    // and each frame is drawn and becomes the background copy.
    const QPoint inCopy = Middle() - QPoint(0, FrameGeometry::HeaderHeight);
    const QRgb before = copy.pixel(inCopy);
    bool changed = false;
    for (int i = 0; i < 17 && !changed; ++i) {
        w.Commands().Run(Command::AdvanceFrame);
        changed = w.BackgroundCopy()->Image().pixel(inCopy) != before;
    }
    EXPECT_TRUE(changed) << "17 frames advanced, the copy still shows " << std::hex << before;
    EXPECT_EQ(w.BackgroundCopy()->Image().pixel(inCopy), Shown());

    // Release Rom unloads the game: the next run shows the controllers.
    w.Commands().Run(Command::ReleaseRom);
    run.OpenRom();
    EXPECT_FALSE(run.Loop().Playing()) << "four bytes are no game: refused";
}

// A pad plays as the keys do: connected while the game runs, its D-pad
// turns the picture as Right does, and its Guide pauses and resumes as Esc does.
TEST_F(Play, APadPlaysTheGameAndItsGuidePausesAndResumes)
{
    QUILO_NEED_ENGINE();
    StartWithEngine(TestCorePath());
    OpenTestGame();
    ASSERT_TRUE(run.Loop().Playing());
    ASSERT_TRUE(run.PassUntil([&] { return Bluish(Shown()); }, 500)) << std::hex << Shown();
    ASSERT_TRUE(run.Loop().Pads().Started());

    VirtualPad pad("Test Pad");
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    EXPECT_TRUE(run.PassUntil([&] { return Message() == "Pad Connected: Test Pad (Player 1)"; }, 100))
        << Message().toStdString();

    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_TRUE(run.PassUntil([&] { return Reddish(Shown()); }, 100)) << std::hex << Shown();
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_TRUE(run.PassUntil([&] { return Bluish(Shown()); }, 100)) << std::hex << Shown();

    run.Passes(RunLoop::EscGuardPasses);
    pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, true);
    EXPECT_TRUE(run.PassUntil([&] { return !run.Loop().Running(); }, 100));
    pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, false);
    // Paused, the pads are still read: past the pause's guard, the Guide resumes.
    h.Advance(1000);
    ASSERT_FALSE(run.Loop().Running());
    pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, true);
    h.Advance(300);
    EXPECT_TRUE(run.Loop().Running());
    pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, false);
}

// What the game's battery file has to say reaches the user: a foreign file on
// the message line at Open, a failed write on it at Release Rom, and one at
// exit, when the message line is gone, on standard error. The battery memory
// is changed by F4 of a state saved while it held the file's bytes.
TEST_F(Play, BatteryFileNotesOnTheMessageLineAndAtExitOnStandardError)
{
    QUILO_NEED_ENGINE();
    QuiloWindow& w = StartWithEngine(TestCorePath());
    const fs::path sav = fs::path(w.State().Folders().SavesFolder) / "play_test.sav";
    const auto put = [&](std::size_t size) { std::ofstream(sav, std::ios::binary) << std::string(size, 'b'); };
    const auto release = [&] {
        run.Pause();
        w.Commands().Run(Command::ReleaseRom);
        h.Advance(1);
    };

    put(8320);
    OpenTestGame(true);
    ASSERT_TRUE(run.Loop().Playing());
    run.Passes(1);
    EXPECT_EQ(Message(), QStringLiteral("Battery File Not Used: \"play_test.sav\"."));
    release();

    put(8192);
    OpenTestGame(true);
    w.Commands().Run(Command::SaveState);
    release();
    fs::remove(sav);
    fs::create_directory(sav); // no file can take its place
    OpenTestGame(true);
    w.Commands().Run(Command::LoadState);
    release();
    EXPECT_EQ(Message(), QStringLiteral("Could Not Save To \"play_test.sav\"."));

    OpenTestGame(true);
    w.Commands().Run(Command::LoadState);
    run.Pause();
    w.SetMessage(QString());
    ::testing::internal::CaptureStderr();
    w.Commands().Run(Command::Exit);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(h.Ended);
    EXPECT_NE(said.find("Could Not Save To \"play_test.sav\"."), std::string::npos) << said;
    EXPECT_EQ(Message(), QString());
}

// With the engine line, an address typed into "Connect To:" fires no
// shortcut: Shift for ':' meeting a digit still held would toggle a layer.
TEST_F(Play, KeysTypedIntoConnectToAreTheBoxsAlone)
{
    QuiloWindow& w = StartWithEngine((data_.Path() / "missing_engine.so").string());
    w.Commands().Run(Command::ModemLan);
    auto* box = w.findChild<QLineEdit*>(QStringLiteral("ConnectTo"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(box->hasFocus());
    const bool layerOn = w.Mark(Command::Layer1);
    h.KeyDown(Qt::Key_1);
    h.KeyDown(Qt::Key_Shift);
    h.Advance(300);
    h.KeyUp(Qt::Key_Shift);
    h.KeyUp(Qt::Key_1);
    EXPECT_EQ(w.Mark(Command::Layer1), layerOn);

    box->clearFocus();
    h.Advance(600);
    h.KeyDown(Qt::Key_1, Qt::ShiftModifier);
    h.Advance(100);
    h.KeyUp(Qt::Key_1, Qt::ShiftModifier);
    EXPECT_NE(w.Mark(Command::Layer1), layerOn) << "outside the box the shortcut works";
}

} // namespace
} // namespace quilo::test
