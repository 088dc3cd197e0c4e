/*
 * Drives the run loop through a test harness that starts the main window and a RunDriver that
 * opens a ROM and steps the loop one pass at a time. Each test enters the run, feeds key presses
 * or menu commands, advances a number of passes, and then checks grabbed screen pixels, control
 * visibility and the shared state. Shows compares one button's rectangle on screen with its
 * picture, either plain or inverted. Running builds the harness, the started window and the driver
 * together so every test begins from the same point. The last test runs only start-up and checks
 * how the stored key lists are rewritten.
 */
#include "app/MessageForm.h"
#include "core/FrameGeometry.h"
#include "harness/FakeGame.h"
#include "harness/RunDriver.h"
#include "menu/CustomMenu.h"
#include "platform/Colors.h"
#include "platform/VirtualKeys.h"
#include "toolwin/ToolWindow.h"

#include <QLabel>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::RunDriver;

namespace {
using C = Command;

// Whether a button shows its picture, or its picture inverted (lit), on screen.
bool Shows(Harness& h, int player, int button, bool lit)
{
    // The screen is grabbed once per call, so the comparison reflects whatever the last pass drew.
    const QImage screen = h.Grab();
    // Several buttons may map to one picture through ButtonImageOf. The picture is read at the
    // rectangle's local coordinates, so the rectangle must be no larger than the picture.
    const QImage& picture = h.Window().Pictures()->ButtonImages[RunLoop::ButtonImageOf(button)].Image();
    const QRect r = RunLoop::ButtonRect(player, button);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            // Bitwise NOT also flips the alpha byte, so OR-ing 0xFF000000 makes it opaque again.
            // For example, 0xFF102030 becomes 0x00EFDFCF and then 0xFFEFDFCF.
            const QRgb expected = lit ? (~picture.pixel(x, y) | 0xFF000000u) : picture.pixel(x, y);
            // Returns false at the first pixel that differs, so a single stray pixel fails the
            // whole button.
            if (screen.pixel(r.x() + x, r.y() + y) != expected)
                return false;
        }
    return true;
}

// Members initialise in declaration order: the harness exists before Start is called on it, and
// the driver is built on an already started window.
struct Running {
    Harness h;
    QuiloWindow& w = h.Start();
    RunDriver run{h};
};
} // namespace

TEST(RunLoop, EnteringPutsTheInterfaceAwayAndDrawsBothControllersEachButtonAtItsOwnSize)
{
    Running r;
    QuiloWindow& w = r.w;
    // Opened before the run so the pause can be checked for bringing it back.
    w.MessageWindow().Open();
    r.run.OpenRom();
    EXPECT_EQ(w.State().GetRunState(), RunState::Running);
    for (const char* hidden : {"TitleBar", "FileMenuOpen", "MiscMenuOpen", "ResizeWindow"})
        EXPECT_FALSE(r.h.Control(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(r.h.Control("HoldItemsFrame")->isVisible()) << "the game name and the message line stay";
    // While running, the message line sits at x 0; the pause moves it back to x 216 (checked
    // further down).
    EXPECT_EQ(w.MessageLine()->pos(), QPoint(0, 16));
    EXPECT_FALSE(w.MessageWindow().isVisible());
    for (int player = 0; player < 2; ++player)
        for (int button = 0; button < 8; ++button)
            EXPECT_TRUE(Shows(r.h, player, button, false)) << "player " << player << " button " << button;
    // Start's picture is 23 wide: no 32 x 32 block blacks out Select below it,
    // nor anything right of it.
    EXPECT_EQ(r.h.PixelAt({100, 40}), 0u);
    EXPECT_EQ(r.h.PixelAt({300, 300}), 0u) << "the logo is gone";

    // 600 passes clear the Esc guard, so the following Esc really ends the run.
    r.run.Passes(600);
    r.h.KeyDown(Qt::Key_Escape);
    r.run.Passes(1);
    EXPECT_FALSE(r.run.Loop().Running());
    EXPECT_EQ(w.State().GetRunState(), RunState::Paused);
    for (const char* shown : {"TitleBar", "FileMenuOpen", "MiscMenuOpen", "ResizeWindow"})
        EXPECT_TRUE(r.h.Control(shown)->isVisible()) << shown;
    EXPECT_EQ(w.MessageLine()->pos(), QPoint(216, 16));
    EXPECT_TRUE(w.MessageWindow().isVisible()) << "the user had it open";
    ASSERT_TRUE(w.BackgroundCopy().has_value());
    // The copy's row 16 is compared with screen row 33 + 16, so the copy begins 33 rows down the
    // screen.
    EXPECT_EQ(w.BackgroundCopy()->Image().pixel(5 + 16, 16), r.h.Grab().pixel(5 + 16, 33 + 16))
        << "the copy holds the controllers";
    // The pause counter starts from zero on each new pause.
    EXPECT_EQ(w.State().PauseTicks(), 0);
}

TEST(RunLoop, AClosedMessageWindowStaysHiddenAfterThePause)
{
    Running r;
    // Calling MessageWindow without Open leaves it closed, and the pause must not show it.
    r.w.MessageWindow();
    r.run.OpenRom();
    r.run.Pause();
    EXPECT_FALSE(r.w.MessageWindow().isVisible());
}

TEST(RunLoop, EachButtonOfBothPlayersLightsWhileItsKeyIsHeld)
{
    // Player 0 uses the arrows, Tab, Return, Ctrl and Alt; player 1 uses W A S D, Shift, Caps
    // Lock, E and Q.
    const struct {
        int player;
        int button;
        Qt::Key key;
    } cases[] = {
        {0, Right, Qt::Key_Right},  {0, Up, Qt::Key_Up},          {0, Left, Qt::Key_Left}, {0, Down, Qt::Key_Down},
        {0, Select, Qt::Key_Tab},   {0, Start, Qt::Key_Return},   {0, B, Qt::Key_Control}, {0, A, Qt::Key_Alt},
        {1, Right, Qt::Key_D},      {1, Up, Qt::Key_W},           {1, Left, Qt::Key_A},    {1, Down, Qt::Key_S},
        {1, Select, Qt::Key_Shift}, {1, Start, Qt::Key_CapsLock}, {1, B, Qt::Key_E},       {1, A, Qt::Key_Q},
    };
    Running r;
    r.run.OpenRom();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.player << " button " << c.button);
        // Each case is released before the next one starts, so only one button is ever lit at a
        // time.
        r.h.KeyDown(c.key);
        r.run.Passes(1);
        EXPECT_TRUE(Shows(r.h, c.player, c.button, true));
        r.run.Passes(5);
        EXPECT_TRUE(Shows(r.h, c.player, c.button, true)) << "held: stays lit";
        r.h.KeyUp(c.key);
        r.run.Passes(1);
        EXPECT_TRUE(Shows(r.h, c.player, c.button, false));
    }
}

TEST(RunLoop, AHeldTurboKeyBlinksFiftyMillisecondsEachWayWhileOtherButtonsAreServed)
{
    Running r;
    r.run.OpenRom();
    r.h.KeyDown(Qt::Key_PageDown); // player 1's turbo Right
    // Up is held alongside the turbo key to show that the loop still serves ordinary buttons on
    // every pass.
    r.h.KeyDown(Qt::Key_Up);
    // Phases as the screen shows them, in passes of a millisecond.
    std::vector<int> phases;
    bool lit = false;
    int length = 0;
    for (int pass = 0; pass < 400; ++pass) {
        r.run.Passes(1);
        ASSERT_TRUE(Shows(r.h, 0, Up, true)) << "the held Up button stays lit, pass " << pass;
        const bool nowLit = Shows(r.h, 0, Right, true);
        ASSERT_TRUE(nowLit || Shows(r.h, 0, Right, false));
        // A phase closes only when the lit state flips. The length > 0 guard skips the flip that
        // may come on the very first pass. The last, unfinished phase is never pushed.
        if (nowLit != lit && length > 0) {
            phases.push_back(length);
            length = 0;
        }
        lit = nowLit;
        ++length;
    }
    ASSERT_GE(phases.size(), 6u) << "seen lit and unlit, again and again";
    // Index 0 is skipped because the first phase starts whenever the key went down, partway
    // through a blink. With 400 passes at 50 each way, about eight phases are recorded.
    for (std::size_t i = 1; i < phases.size(); ++i)
        EXPECT_EQ(phases[i], 50) << "phase " << i;

    // Let go, the button goes dark once its lit phase is over and stays so.
    r.h.KeyUp(Qt::Key_PageDown);
    // 50 passes are enough for any lit phase still running to end.
    r.run.Passes(50);
    EXPECT_TRUE(Shows(r.h, 0, Right, false));
    r.run.Passes(100);
    EXPECT_TRUE(Shows(r.h, 0, Right, false));
    r.h.KeyUp(Qt::Key_Up);
}

TEST(RunLoop, ATurboKeyHeldWithTheButtonsOwnKeyStillBlinks)
{
    Running r;
    r.run.OpenRom();
    r.h.KeyDown(Qt::Key_Right); // player 1's Right
    r.run.Passes(1);
    ASSERT_TRUE(Shows(r.h, 0, Right, true));
    r.h.KeyDown(Qt::Key_PageDown); // and its turbo key: every turbo phase inverts the row
    std::vector<int> phases;
    bool lit = true;
    int length = 0;
    for (int pass = 0; pass < 400; ++pass) {
        r.run.Passes(1);
        const bool nowLit = Shows(r.h, 0, Right, true);
        ASSERT_TRUE(nowLit || Shows(r.h, 0, Right, false)) << "pass " << pass;
        // Without a length guard, a flip on the first pass pushes a zero-length phase 0, which the
        // check below skips anyway.
        if (nowLit != lit) {
            phases.push_back(length);
            length = 0;
        }
        lit = nowLit;
        ++length;
    }
    ASSERT_GE(phases.size(), 6u) << "inverted again and again";
    for (std::size_t i = 1; i < phases.size(); ++i)
        EXPECT_EQ(phases[i], 50) << "phase " << i;
    r.h.KeyUp(Qt::Key_PageDown);
    r.h.KeyUp(Qt::Key_Right);
    // 51 passes let the last 50-pass turbo phase finish after both keys are released.
    r.run.Passes(51);
    EXPECT_TRUE(Shows(r.h, 0, Right, false));
}

TEST(RunLoop, EscEndsTheRunOnlyAfterFiveHundredPasses)
{
    Running r;
    r.run.OpenRom();
    // Esc is pressed and released before the 500th pass. That pass is still guarded and uses up
    // the press, so the run goes on.
    r.run.Passes(RunLoop::EscGuardPasses - 1);
    r.h.KeyDown(Qt::Key_Escape);
    r.h.KeyUp(Qt::Key_Escape);
    r.run.Passes(1);
    EXPECT_TRUE(r.run.Loop().Running()) << "pass 500 is still guarded; its Esc is spent";
    r.run.Passes(10);
    EXPECT_TRUE(r.run.Loop().Running());
    // Past the guard, a fresh press ends the run on the next pass.
    r.h.KeyDown(Qt::Key_Escape);
    r.h.KeyUp(Qt::Key_Escape);
    r.run.Passes(1);
    EXPECT_FALSE(r.run.Loop().Running());

    // The menu's Resume runs on under "Paused", and guards again.
    r.w.Commands().Run(C::Resume);
    EXPECT_TRUE(r.run.Loop().Running());
    EXPECT_EQ(r.w.State().GetRunState(), RunState::Paused);
    // Esc is held rather than tapped. The guard restarted by Resume holds it off for
    // EscGuardPasses passes, and the very next pass ends the run.
    r.h.KeyDown(Qt::Key_Escape);
    r.run.Passes(RunLoop::EscGuardPasses);
    EXPECT_TRUE(r.run.Loop().Running());
    r.run.Passes(1);
    EXPECT_FALSE(r.run.Loop().Running());
    r.h.KeyUp(Qt::Key_Escape);
}

// The loop asks the game slot at each Enter: a game put there after start
// is played once something is loaded on it, its frames drawn in the screen
// area; with nothing loaded the controllers serve.
TEST(RunLoop, PlaysTheGameInTheSlotOnlyWhileOneIsLoaded)
{
    Running r;
    // The fake game goes into the window's played-game slot after start, so the loop can only find
    // it by asking the slot on entry.
    test::FakeGame& game = test::PutFakeGame(r.w.PlayedGame());
    game.loaded = false;
    r.run.OpenRom();
    EXPECT_FALSE(r.run.Loop().Playing());
    EXPECT_TRUE(Shows(r.h, 0, 0, false)) << "the controllers";
    r.run.Passes(50);
    EXPECT_EQ(game.frames, 0);
    r.run.Pause();

    // Resume enters the loop again and asks the slot anew, now finding a loaded game.
    game.loaded = true;
    r.w.Commands().Run(C::Resume);
    ASSERT_TRUE(r.run.Loop().Playing());
    // Up to 100 passes are allowed for the fake game to draw three frames.
    EXPECT_TRUE(r.run.PassUntil([&game] { return game.frames >= 3; }, 100));
    // This is the middle of the area below the header, where the game's frames are drawn.
    const QPoint middle(r.w.width() / 2, (FrameGeometry::HeaderHeight + r.w.height()) / 2);
    EXPECT_EQ(r.w.Drawing().Image().pixel(middle), qRgb(0, 0, 255)) << "the game's picture";
    r.run.Pause();
    ASSERT_TRUE(r.w.BackgroundCopy().has_value());
    // The background copy has no header rows, so the same point lies HeaderHeight rows higher in
    // it.
    EXPECT_EQ(r.w.BackgroundCopy()->Image().pixel(middle - QPoint(0, FrameGeometry::HeaderHeight)), qRgb(0, 0, 255));
}

TEST(RunLoop, ADigitChoosesTheSlotAndSlidesTheBarInAndOut)
{
    Running r;
    r.run.OpenRom("/roms/Super Game.nes");
    CustomMenu& file = r.w.Menus().Get(MenuBar::File);
    SaveBarModel& bar = r.run.SaveBar();
    const int height = r.w.height();
    // The key is released before the pass, yet the press is still seen on that pass.
    r.h.KeyDown(Qt::Key_3);
    r.h.KeyUp(Qt::Key_3);
    r.run.Passes(1);
    EXPECT_EQ(r.w.State().CurrentSlotLabel(), "(3)");
    EXPECT_EQ(QString::fromStdString(file.Model().Item(5).caption), "Save Slots (F3)(3)");
    EXPECT_EQ(r.h.Control<QLabel>("TheGameName")->text(), "Super Game.nes,(3)");
    EXPECT_TRUE(r.h.Control("SaveBar")->isVisible());
    EXPECT_EQ(bar.SelectedNumber(), 3);
    // The bar starts just below the window's bottom edge.
    EXPECT_EQ(r.h.Control("SaveBar")->y(), height);

    // It rises one pixel per pass: 24 passes take it from height to height - 24.
    r.run.Passes(24);
    EXPECT_EQ(r.h.Control("SaveBar")->y(), height - 24);
    // It holds in place for 3575 passes, then needs 25 passes to sink to height + 1. One pass
    // later it is hidden.
    r.run.Passes(3575);
    EXPECT_EQ(r.h.Control("SaveBar")->y(), height - 24);
    r.run.Passes(25);
    EXPECT_EQ(r.h.Control("SaveBar")->y(), height + 1);
    EXPECT_TRUE(r.h.Control("SaveBar")->isVisible());
    r.run.Passes(1);
    EXPECT_FALSE(r.h.Control("SaveBar")->isVisible());

    // Two digits at once: the higher wins.
    r.h.KeyDown(Qt::Key_7);
    r.h.KeyDown(Qt::Key_2);
    r.run.Passes(1);
    EXPECT_EQ(r.w.State().CurrentSlotLabel(), "(7)");
    r.h.KeyUp(Qt::Key_2);
    r.h.KeyUp(Qt::Key_7);
}

TEST(RunLoop, ADigitPressedWhilePausedDoesNothingWhenTheRunGoesOn)
{
    Running r;
    r.run.OpenRom();
    r.run.Pause();
    // A digit tapped while paused is not replayed when Resume enters the loop, so the slot stays
    // at (0).
    r.h.KeyDown(Qt::Key_9);
    r.h.KeyUp(Qt::Key_9);
    r.w.Commands().Run(C::Resume);
    r.run.Passes(1);
    EXPECT_EQ(r.w.State().CurrentSlotLabel(), "(0)");
    EXPECT_FALSE(r.h.Control("SaveBar")->isVisible());
}

TEST(RunLoop, ShiftDigitTogglesTheLayerAndChoosesTheSlotInOnePass)
{
    Running r;
    r.run.OpenRom();
    // A single Shift+2 tap both turns layer 2 off and chooses slot 2 in the same pass.
    r.h.KeyDown(Qt::Key_2, Qt::ShiftModifier);
    r.h.KeyUp(Qt::Key_2, Qt::ShiftModifier);
    r.run.Passes(1);
    EXPECT_EQ(r.w.State().CurrentSlotLabel(), "(2)");
    EXPECT_EQ(r.w.MessageLine()->text(), "Layer 2 is turned off.");
    EXPECT_FALSE(r.w.Mark(C::Layer2));
}

TEST(RunLoop, FunctionKeysAndShiftDigitsAreServedButNotTheCtrlShortcuts)
{
    Running r;
    std::vector<Command> ran;
    for (Command c : {C::SaveState, C::LoadState, C::TakeScreenshot, C::SaveSprites, C::SavePalette, C::Layer5,
                      C::LoadRom, C::Messages, C::SaveSlots})
        r.w.Commands().ReplaceForTest(c, [&ran, c] { ran.push_back(c); });
    r.run.OpenRom();
    // F3 is tapped too, but SaveSlots is missing from the expected list, so the loop does not run
    // it.
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12, Qt::Key_F3}) {
        r.h.KeyDown(key);
        r.h.KeyUp(key);
        r.run.Passes(1);
    }
    // Ctrl+L and Ctrl+M would map to LoadRom and Messages, which must not be recorded while
    // running.
    for (Qt::Key key : {Qt::Key_L, Qt::Key_M}) {
        r.h.KeyDown(key, Qt::ControlModifier);
        r.h.KeyUp(key, Qt::ControlModifier);
        r.run.Passes(1);
    }
    // Held for 600 passes, Shift+5 repeats once after 500 ms, giving Layer5 twice.
    r.h.KeyDown(Qt::Key_5, Qt::ShiftModifier);
    r.run.Passes(600);
    r.h.KeyUp(Qt::Key_5, Qt::ShiftModifier);
    EXPECT_EQ(ran,
              (std::vector<Command>{C::SaveState, C::LoadState, C::TakeScreenshot, C::SaveSprites, C::SavePalette,
                                    C::Layer5, C::Layer5}))
        << "Shift+5 held for 600 passes: twice, 500 ms apart";
}

TEST(RunLoop, HotKeysChangeVolumeAndFrameSkipUpToTheirLimits)
{
    Running r;
    SharedState& state = r.w.State();
    r.run.OpenRom();
    r.h.KeyDown(Qt::Key_Equal); // Volume Up
    // The first step happens within 10 passes; repeats are accepted more than 10 ms apart.
    r.run.Passes(10);
    EXPECT_EQ(state.Volume(), 1) << "accepted more than 10 ms apart";
    EXPECT_EQ(r.w.MessageLine()->text(), "The volume is now 1");
    // 1200 more passes of the held key are enough to reach the cap of 100.
    r.run.Passes(1200);
    EXPECT_EQ(state.Volume(), 100);
    r.h.KeyUp(Qt::Key_Equal);
    // Time moves on without passes, so the next tap is not refused as a repeat.
    r.h.Advance(3000);
    r.h.KeyDown(Qt::Key_Equal);
    r.h.KeyUp(Qt::Key_Equal);
    r.run.Passes(1);
    EXPECT_EQ(state.Volume(), 100);
    EXPECT_EQ(r.w.MessageLine()->text(), "") << "at the limit no message";
    r.h.KeyDown(Qt::Key_Minus); // Volume Down
    r.h.KeyUp(Qt::Key_Minus);
    r.run.Passes(1);
    EXPECT_EQ(r.w.MessageLine()->text(), "The volume is now 99");

    r.h.KeyDown(Qt::Key_Period); // Frame Skip Rate Up
    r.run.Passes(1);
    EXPECT_EQ(state.FrameSkip(), 1);
    EXPECT_EQ(r.w.MessageLine()->text(), "The FrameRate is now 1");
    EXPECT_TRUE(r.w.Mark(C::FrameSkip1));
    EXPECT_FALSE(r.w.Mark(C::AutoFrameSkip));
    // Frame-skip repeats need more than 100 ms between them, so after 100 passes it is still 1.
    r.run.Passes(100);
    EXPECT_EQ(state.FrameSkip(), 1) << "accepted more than 100 ms apart";
    // 1000 more passes reach the cap of 9, and the menu mark follows the value.
    r.run.Passes(1000);
    EXPECT_EQ(state.FrameSkip(), 9);
    EXPECT_TRUE(r.w.Mark(C::FrameSkip9));
    r.h.KeyUp(Qt::Key_Period);
    r.h.KeyDown(Qt::Key_Comma); // Frame Skip Rate Down
    r.h.KeyUp(Qt::Key_Comma);
    r.run.Passes(1);
    EXPECT_EQ(state.FrameSkip(), 8);
    EXPECT_TRUE(r.w.Mark(C::FrameSkip8));
    EXPECT_FALSE(r.w.Mark(C::FrameSkip9));
}

TEST(RunLoop, AutoSpeedUpIsLoggedOncePerPressAndResetOncePerFiveSeconds)
{
    Running r;
    r.run.OpenRom();
    const QStringList& log = r.w.MessageWindow().Log().Entries();
    const qsizetype before = log.size();
    r.h.KeyDown(Qt::Key_QuoteLeft); // Auto Speed Up, posted on every pass
    // Although the key is posted on every pass, 5000 held passes add only one log entry.
    r.run.Passes(5000);
    r.h.KeyUp(Qt::Key_QuoteLeft);
    EXPECT_EQ(log.size(), before + 1);
    EXPECT_EQ(r.w.MessageLine()->text(), "The FrameRate is now at 9 until you let the key go");

    r.h.Advance(3000);
    for (int press = 0; press < 2; ++press) {
        r.h.KeyDown(Qt::Key_R);
        r.h.KeyUp(Qt::Key_R);
        // The two R presses are 2000 passes apart, within five seconds of each other.
        r.run.Passes(2000);
    }
    EXPECT_EQ(log.size(), before + 2) << "the second reset within five seconds is ignored";
    EXPECT_TRUE(log.back().endsWith(": The Game has been reset"));
}

TEST(RunLoop, FullScreenWithoutGuiHidesTheWholeHeaderWhileRunning)
{
    Running r;
    // Chosen before the ROM opens, so entering the run hides the whole header and keeps the window
    // on top.
    r.w.Commands().Run(C::FullScreenNoGui);
    r.run.OpenRom();
    EXPECT_FALSE(r.h.Control("HoldItemsFrame")->isVisible());
    EXPECT_TRUE(r.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    r.run.Pause();
    EXPECT_TRUE(r.h.Control("HoldItemsFrame")->isVisible());
    EXPECT_FALSE(r.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(RunLoop, TheBrowserIsUnloadedWhenItsRomRunsAndNothingEntersTwice)
{
    Running r;
    // The factory registers the file browser so that Show can build it before the run.
    r.w.ToolWindows().Register(ToolWindowId::OpenFile, [&r] { return new ToolWindow(r.w, ToolWindowId::OpenFile); });
    r.w.ToolWindows().Show(ToolWindowId::OpenFile);
    r.run.OpenRom();
    // One tick lets the deferred unloading of the browser take effect.
    r.h.Advance(1);
    EXPECT_EQ(r.w.ToolWindows().Find(ToolWindowId::OpenFile), nullptr);
    EXPECT_TRUE(r.w.OpenToolWindows().empty());
    const std::uint64_t passes = r.run.Loop().Passes();
    r.run.Passes(3);
    r.w.Commands().Run(C::Resume);
    // Resume while the loop is already running neither restarts it nor resets its pass counter.
    EXPECT_EQ(r.run.Loop().Passes(), passes + 3) << "a second entry does not restart the run";
}

TEST(StartUp, TheKeyListsAreRepairedAndWrittenBackAtEveryStart)
{
    Harness h;
    {
        // Written in binary mode so the CRLF line ends reach the file unchanged.
        std::ofstream ini(h.AppPath() / "Quilo.ini", std::ios::binary);
        // Player1 holds 17 codes, with the first code repeated; GameKeys ends with that same code.
        // Player2 is left out altogether.
        ini << "Player1=39,39,37,40,9,13,17,18,34,36,46,35,45,33,88,90,77\r\n"
               "GameKeys=187,189,190,188,192,39,\r\n";
    }
    QuiloWindow& w = h.Start();
    const std::string ini = h.ReadFile("Quilo.ini");
    // The rewritten Player1 keeps 16 codes and puts 0 in place of the repeated one.
    EXPECT_NE(ini.find("Player1=39,0,37,40,9,13,17,18,34,36,46,35,45,33,88,90,\r\n"), std::string::npos) << ini;
    // The GameKeys entry that repeats a Player1 code is zeroed as well.
    EXPECT_NE(ini.find("GameKeys=187,189,190,188,192,0,\r\n"), std::string::npos) << ini;
    // The missing Player2 line is filled with defaults, whose Select key is Shift, matching the
    // key table above.
    EXPECT_EQ(w.State().Keys().PlayerKeys[1][Select].code, VK_SHIFT) << "Player2 repaired to its defaults";
}
