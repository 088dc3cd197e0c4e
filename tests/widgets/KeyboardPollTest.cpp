/*
 * Checks the keyboard poll that turns shortcuts into commands. The poll reads key state on a 100
 * ms tick rather than on key events, repeats held keys subject to a per-command debounce, and
 * sleeps while no key is down. Ctrl+X is treated differently when a text box has focus, and Esc
 * differently within half a second of a pause. Record swaps the handlers of every command the poll
 * can start for recorders that append to one shared vector, so each test compares the sequence of
 * commands started. All timing is driven by Harness::Advance in milliseconds.
 */
#include "app/MessageForm.h"
#include "harness/RunDriver.h"
#include "menu/CustomMenu.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::RunDriver;

namespace {
using C = Command;
// One key with its modifiers; the modifiers default to none.
struct Keys {
    Qt::Key key;
    Qt::KeyboardModifiers mods = {};
};

// Replaces the handlers of the commands the poll can start by recorders.
std::vector<Command>& Record(QuiloWindow& w)
{
    // Static because the recorder lambdas capture only the command. Clearing it on each call makes
    // a later Record start from an empty list.
    static std::vector<Command> ran;
    ran.clear();
    for (Command c : {C::LoadRom, C::SaveState, C::SaveSlots, C::LoadState, C::TakeScreenshot, C::SaveSprites,
                      C::SavePalette, C::RomInformation, C::Exit, C::Reset, C::ResumeFromKeyboard, C::AdvanceFrame,
                      C::Layer1, C::Layer2, C::Layer3, C::Layer4, C::Layer5, C::Layer6, C::Messages})
        w.Commands().ReplaceForTest(c, [c] { ran.push_back(c); });
    return ran;
}
} // namespace

TEST(KeyboardPoll, EachShortcutStartsItsCommandOnTheNextTick)
{
    // Each case pairs a key chord with the commands it must start. An empty list means the chord
    // starts nothing.
    const struct {
        Keys keys;
        std::vector<Command> commands;
    } cases[] = {
        {{Qt::Key_L, Qt::ControlModifier}, {C::LoadRom}},
        {{Qt::Key_F2}, {C::SaveState}},
        {{Qt::Key_F3}, {C::SaveSlots}},
        {{Qt::Key_F4}, {C::LoadState}},
        {{Qt::Key_F10}, {C::TakeScreenshot}},
        {{Qt::Key_F11}, {C::SaveSprites}},
        {{Qt::Key_F12}, {C::SavePalette}},
        {{Qt::Key_I, Qt::ControlModifier}, {C::RomInformation}},
        {{Qt::Key_X, Qt::ControlModifier}, {C::Exit}},
        {{Qt::Key_R, Qt::ControlModifier}, {C::Reset}},
        {{Qt::Key_A, Qt::ControlModifier}, {C::AdvanceFrame}},
        {{Qt::Key_1, Qt::ShiftModifier}, {C::Layer1}},
        {{Qt::Key_6, Qt::ShiftModifier}, {C::Layer6}},
        {{Qt::Key_M, Qt::ControlModifier}, {C::Messages}},
        // Without their modifier, or Esc before any run has paused: nothing.
        {{Qt::Key_L}, {}},
        {{Qt::Key_3}, {}},
        {{Qt::Key_Escape}, {}},
    };
    Harness h;
    QuiloWindow& w = h.Start();
    std::vector<Command>& ran = Record(w);
    for (const auto& c : cases) {
        // Labels any failure inside the loop with the chord's text, for example "Ctrl+L".
        SCOPED_TRACE(QKeySequence(c.keys.key | c.keys.mods).toString().toStdString());
        ran.clear();
        h.KeyDown(c.keys.key, c.keys.mods);
        // At 99 ms after the press no tick has run yet. The next millisecond reaches the 100 ms
        // tick, which sees the key still down.
        h.Advance(99);
        EXPECT_TRUE(ran.empty()) << "keys are read on the tick, not as they come";
        h.Advance(1);
        h.KeyUp(c.keys.key, c.keys.mods);
        EXPECT_EQ(ran, c.commands);
        // The 500 ms gap keeps one case's debounce from swallowing the next case's key.
        h.Advance(500); // past the debounce
    }
    // After several seconds of ticks the counter reads 10, the same value it has right after
    // start-up, so it stops counting there.
    EXPECT_EQ(w.State().PauseTicks(), 10);
}

TEST(KeyboardPoll, SleepsWhileNoKeyIsTouchedAndAKeyWakesItOnItsBeat)
{
    Harness h;
    QuiloWindow& w = h.Start();
    std::vector<Command>& ran = Record(w);
    // After 100 ms with no key down, the poll has gone to sleep.
    h.Advance(100);
    EXPECT_TRUE(w.KeyboardPollAsleep()) << "no key down: its next ticks would find nothing";
    // A tap between two beats is read on the beat after it, as when it ticked throughout.
    h.Advance(230);
    h.KeyDown(Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(w.KeyboardPollAsleep());
    h.KeyUp(Qt::Key_M, Qt::ControlModifier);
    h.Advance(69);
    EXPECT_TRUE(ran.empty());
    h.Advance(1);
    EXPECT_EQ(ran, std::vector<Command>{C::Messages});
    // With the tapped key handled and nothing held, the poll sleeps again.
    EXPECT_TRUE(w.KeyboardPollAsleep());
    // A key held keeps it awake: the poll acts on every tick while it is down.
    h.KeyDown(Qt::Key_Shift);
    h.Advance(300);
    // Shift has been held for 300 ms and the poll is still awake; 100 ms after release it sleeps.
    EXPECT_FALSE(w.KeyboardPollAsleep());
    h.KeyUp(Qt::Key_Shift);
    h.Advance(100);
    EXPECT_TRUE(w.KeyboardPollAsleep());
}

TEST(KeyboardPoll, KeysTappedBetweenTicksAreReadOncePerTickForEveryTest)
{
    Harness h;
    QuiloWindow& w = h.Start();
    std::vector<Command>& ran = Record(w);
    // Ctrl, L and M tapped together and let go before the tick: testing Ctrl
    // for Ctrl+L must not use up the press that Ctrl+M needs.
    h.KeyDown(Qt::Key_L, Qt::ControlModifier);
    h.KeyDown(Qt::Key_M, Qt::ControlModifier);
    h.KeyUp(Qt::Key_M, Qt::ControlModifier);
    h.KeyUp(Qt::Key_L, Qt::ControlModifier);
    h.Advance(100);
    // The order is LoadRom then Messages, the order in which the poll tests its shortcuts.
    EXPECT_EQ(ran, (std::vector<Command>{C::LoadRom, C::Messages}));
}

TEST(KeyboardPoll, HeldKeysRepeatOnEveryTickWithinTheirDebounce)
{
    Harness h;
    QuiloWindow& w = h.Start();
    std::vector<Command>& ran = Record(w);
    h.KeyDown(Qt::Key_F2);
    h.KeyDown(Qt::Key_R, Qt::ControlModifier);
    // The two keys are held together for 2000 ms, which is 20 ticks; each command's repeat is
    // judged on its own.
    h.Advance(2000);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), C::SaveState), 4) << "once per 500 ms over 20 ticks";
    EXPECT_EQ(std::count(ran.begin(), ran.end(), C::Reset), 20) << "reset has no debounce";
    h.KeyUp(Qt::Key_R, Qt::ControlModifier);
    h.KeyUp(Qt::Key_F2);
}

TEST(KeyboardPoll, ShiftThreeTurnsLayerThreeOffAndOnAgain)
{
    Harness h;
    QuiloWindow& w = h.Start();
    CustomMenu& emulation = w.Menus().Get(MenuBar::Emulation);
    // The first Shift+3 turns layer 3 off and the second turns it on. The 500 ms wait lets the
    // second press past the debounce.
    for (const char* expected : {"Layer 3 is turned off.", "Layer 3 is turned on."}) {
        h.KeyDown(Qt::Key_3, Qt::ShiftModifier);
        h.KeyUp(Qt::Key_3, Qt::ShiftModifier);
        h.Advance(100);
        EXPECT_EQ(w.MessageLine()->text(), expected);
        // The mark on Emulation item 10 follows the layer's state: unmarked when the layer is off.
        EXPECT_EQ(emulation.GetValue(10), QString(expected).endsWith("on.")) << "item 10 is Layer 3";
        h.Advance(500);
    }
}

TEST(KeyboardPoll, CtrlXEndsQuiloExceptInAQuiloTextBox)
{
    Harness h;
    QuiloWindow& w = h.Start();
    // A line edit inside the main window, given focus, stands for a text box of the program.
    auto* box = new QLineEdit(&w);
    box->show();
    box->setFocus();
    // Waits until the window is active so the focus really sits in the box when the poll reads
    // Ctrl+X.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(box->hasFocus());
    h.KeyDown(Qt::Key_X, Qt::ControlModifier);
    h.KeyUp(Qt::Key_X, Qt::ControlModifier);
    h.Advance(100);
    EXPECT_FALSE(h.Ended) << "the user was cutting text";

    // With the focus cleared, the same chord ends the program.
    box->clearFocus();
    h.KeyDown(Qt::Key_X, Qt::ControlModifier);
    h.KeyUp(Qt::Key_X, Qt::ControlModifier);
    h.Advance(100);
    EXPECT_TRUE(h.Ended);
}

TEST(KeyboardPoll, CtrlMShowsTheOneMessageWindowInsideTheMainWindow)
{
    Harness h;
    QuiloWindow& w = h.Start();
    // Moving the window to the screen corner lets the message window's screen rectangle be
    // compared with the window's geometry.
    w.move(0, 0);
    h.KeyDown(Qt::Key_M, Qt::ControlModifier);
    // Ctrl+M is held for 1000 ms, about ten ticks, so it is read repeatedly.
    h.Advance(1000);
    h.KeyUp(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(w.MessageWindow().isVisible());
    EXPECT_EQ(w.State().GetMessageWindowState(), MessageWindowState::Opened);
    EXPECT_EQ(w.OpenToolWindows().size(), 1u) << "held for a second: still one window";
    EXPECT_TRUE(w.geometry().contains(w.MessageWindow().ScreenRect()));
}

TEST(KeyboardPoll, EscResumesAPausedRunOnlyHalfASecondAfterThePause)
{
    Harness h;
    QuiloWindow& w = h.Start();
    RunDriver run(h);
    run.OpenRom();
    run.Pause();
    ASSERT_EQ(w.State().GetRunState(), RunState::Paused);
    // The pause counter starts again at 0 when the run is paused.
    EXPECT_EQ(w.State().PauseTicks(), 0);

    // A tap within the half second is used up by the poll's clearing.
    h.Advance(200);
    h.KeyDown(Qt::Key_Escape);
    h.KeyUp(Qt::Key_Escape);
    // Esc is tapped 200 ms after the pause. After the next 500 ms the counter reads 5 and the run
    // is still paused.
    h.Advance(500);
    EXPECT_EQ(w.State().PauseTicks(), 5);
    EXPECT_EQ(w.State().GetRunState(), RunState::Paused);

    // With the counter past its threshold, the next Esc tap resumes both the state and the run
    // loop.
    h.KeyDown(Qt::Key_Escape);
    h.KeyUp(Qt::Key_Escape);
    h.Advance(100);
    EXPECT_EQ(w.State().GetRunState(), RunState::Running);
    EXPECT_TRUE(run.Loop().Running());
    run.Pause();

    // Released, the ROM is gone: Esc says so once the half second is over.
    w.Commands().Run(C::ReleaseRom);
    // The 3000 ms wait lets the pause counter pass its threshold again before Esc is tried.
    h.Advance(3000);
    h.KeyDown(Qt::Key_Escape);
    h.KeyUp(Qt::Key_Escape);
    h.Advance(100);
    EXPECT_EQ(w.MessageLine()->text(), "No Rom Loaded");
    // With no ROM loaded, Esc only sets the message; the loop stays stopped.
    EXPECT_FALSE(run.Loop().Running());
}
