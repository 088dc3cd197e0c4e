/*
 * Tests MenuCommands as reached through a CommandRouter. FakeShell stands in for the main window,
 * recording messages, marks and calls, and modelling the screen area as text. The fixture sets the
 * virtual clock to 1000 ms and binds the menu commands as the composition does. It also routes
 * SharedState's frame-skip signal to ShowFrameSkip and sets the initial marks. TearDown puts the
 * real clock back. The menu row table's mapping between menu items and commands is checked as
 * well.
 */
#include "core/CommandRouter.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "menu/MenuCommands.h"
#include "menu/MenuRows.h"
#include "platform/Clock.h"
#include "platform/Picture.h"
#include "toolwin/ToolWindowTable.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace quilo;

namespace {
// Records what the handlers ask of the main window.
class FakeShell : public Shell, public ScreenArea {
public:
    std::vector<QString> messages;
    std::map<Command, bool> marks;
    std::vector<QString> calls;
    // The screen size the window-size handler checks against; each case can change it.
    QSize screen{1024, 768};
    // The main window's starting rectangle, which the size and full-screen handlers move and
    // resize.
    QRect main{0, 0, 593, 454};
    Picture drawing{1, 1};

    void SetMessage(const QString& text) override { messages.push_back(text); }
    ScreenArea& Area() override { return *this; }
    // A command that was never marked counts as unmarked.
    bool Mark(Command c) const override { return marks.count(c) && marks.at(c); }
    void SetMark(Command c, bool on) override { marks[c] = on; }
    void CloseMenuOf(Command) override { calls.push_back("close menu"); }
    QSize ScreenSize() const override { return screen; }
    void ResizeMain(QSize size) override { main.setSize(size); }
    void PlaceMain(const QRect& rect) override { main = rect; }
    // The main window size at the moment of the call is recorded, so tests can check the tool
    // windows were kept inside the final size.
    void KeepToolWindowsInside() override
    {
        calls.push_back("keep inside");
        keptInsideOf = main.size();
    }
    void ShowToolWindow(ToolWindowId window) override
    {
        const std::string_view name = ToolWindowName(window);
        calls.push_back(QString::fromUtf8(name.data(), name.size()));
    }
    void ShowMessageBox(const QString& text, const QString&) override { calls.push_back(text); }
    void Exit() override { calls.push_back("exit"); }

    // The screen area as text: what is drawn, its saved copy, what is shown.
    QString shows, copy, onScreen;
    QSize keptInsideOf;
    Picture& Drawing() override { return drawing; }
    void ClearDrawing() override { shows.clear(); }
    void DrawLogo() override { shows += "logo"; }
    void RemakeBackgroundCopy() override { copy = shows; }
    void RestoreBackgroundCopy() override { shows = copy; }
    void Refresh() override { onScreen = shows; }
    void RefreshRect(const QRect&) override { onScreen = shows; }
};

struct Commands : ::testing::Test {
    void SetUp() override
    {
        Clock::UseVirtual(1000);
        // The menus' own commands, bound as the composition binds them.
        using C = Command;
        // Layer1 to Layer6 are consecutive commands, so Offset(Layer1, n − 1) is layer n.
        for (int layer = 1; layer <= 6; ++layer)
            router.On(Offset(C::Layer1, layer - 1), [this, layer] { commands.ToggleLayer(layer); });
        for (int i = 0; i < 6; ++i) {
            const C size = Offset(C::Res640x480, i);
            // The size handlers return a value that Run passes back to say whether the menu should
            // close, so they are wrapped in Handler explicitly.
            router.On(size, CommandRouter::Handler([this, size] { return commands.ChangeWindowSize(size); }));
        }
        for (C which : {C::FullScreenWindows, C::FullScreenNoGui})
            router.On(which, [this, which] { commands.FullScreen(which); });
        for (int skip = 0; skip <= 9; ++skip)
            router.On(Offset(C::AutoFrameSkip, skip), [this, skip] { commands.ChooseFrameSkip(skip); });
        router.On(C::ReleaseRom, [this] { commands.ReleaseRom(); });
        for (C toggle : {C::EnableSound, C::FlipMirroring, C::ShowFps})
            router.On(toggle, [this, toggle] { commands.ToggleMark(toggle); });
        QObject::connect(&state, &SharedState::FrameSkipChanged, [this](int skip) { commands.ShowFrameSkip(skip); });
        commands.SetInitialMarks();
    }
    void TearDown() override { Clock::UseReal(); }

    // Counts marked commands in the inclusive range from first to last. For example, Res640x480 to
    // FullScreenNoGui covers every size item and both full-screen items.
    int MarkedAmong(Command first, Command last) const
    {
        int n = 0;
        for (int i = 0; i <= Distance(first, last); ++i)
            n += shell.Mark(Offset(first, i));
        return n;
    }

    FakeShell shell;
    SharedState state;
    CommandRouter router;
    MenuCommands commands{shell, state};
};
} // namespace

TEST(MenuRows, ItemNumbersFollowTheLists)
{
    EXPECT_EQ(CommandOf(MenuId::File, 1), Command::LoadRom);
    EXPECT_EQ(CommandOf(MenuId::File, 13), Command::LogVideoStop);
    EXPECT_EQ(CommandOf(MenuId::File, 21), Command::Exit);
    // An item number past the File list maps to None.
    EXPECT_EQ(CommandOf(MenuId::File, 22), Command::None);
    EXPECT_EQ(CommandOf(MenuId::Settings, 8), Command::Res1024x768);
    EXPECT_EQ(CommandOf(MenuId::Settings, 21), Command::FrameSkip5);
    EXPECT_EQ(CommandOf(MenuId::Misc, 4), Command::Information);
    const auto at = MenuItemOf(Command::Layer3);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->menu, MenuId::Emulation);
    EXPECT_EQ(at->item, 10);
    EXPECT_FALSE(MenuItemOf(Command::ResumeFromKeyboard));
    EXPECT_FALSE(MenuItemOf(Command::RunRom));
    // Every command but the keyboard's Esc and the browser's run has exactly one row.
    for (int c = 1; c < CommandCount; ++c) {
        if (Command(c) != Command::ResumeFromKeyboard && Command(c) != Command::RunRom) {
            EXPECT_TRUE(MenuItemOf(Command(c))) << c;
        }
    }
}

TEST_F(Commands, RequestsAreDebouncedPerSlotWhoeverAsks)
{
    int saves = 0, resets = 0;
    router.On(Command::SaveState, [&] { ++saves; });
    router.On(Command::Reset, [&] { ++resets; });
    router.Run(Command::SaveState); // from the menu
    // The clock has not moved, so the second run inside the 500 ms slot is dropped.
    router.Run(Command::SaveState); // from F2 at once: same slot
    EXPECT_EQ(saves, 1);
    Clock::SetVirtualNow(1499);
    // At 1499, 499 ms after the first run, the command is still dropped. At 1500 the full 500 ms
    // has passed.
    router.Run(Command::SaveState);
    EXPECT_EQ(saves, 1);
    Clock::SetVirtualNow(1500);
    router.Run(Command::SaveState);
    EXPECT_EQ(saves, 2);
    // Reset has no debounce slot.
    router.Run(Command::Reset);
    router.Run(Command::Reset);
    EXPECT_EQ(resets, 2);
}

TEST_F(Commands, LayersToggleWithTheirMessagesAndTheirOwnSlots)
{
    // The layers start marked, so the first toggle turns layer 3 off and says so.
    router.Run(Command::Layer3);
    router.Run(Command::Layer4); // another slot: not debounced by Layer 3
    router.Run(Command::Layer3); // within 500 ms: ignored
    EXPECT_FALSE(shell.Mark(Command::Layer3));
    EXPECT_FALSE(shell.Mark(Command::Layer4));
    Clock::SetVirtualNow(1600);
    router.Run(Command::Layer3);
    EXPECT_TRUE(shell.Mark(Command::Layer3));
    EXPECT_EQ(shell.messages,
              (std::vector<QString>{"Layer 3 is turned off.", "Layer 4 is turned off.", "Layer 3 is turned on."}));
}

TEST_F(Commands, WindowSizesAreRefusedOrTakenWithOneMarkAndToolWindowsKeptInside)
{
    struct Case {
        QSize screen;
        Command size;
        bool taken;
        QSize window;
    };
    // A size that is taken comes out 32 pixels taller than its name. For example, Res800x600 gives
    // 800x632 and Res640x480 gives 640x512.
    for (Case c :
         {Case{{1024, 768}, Command::Res1024x768, false, {}}, Case{{1024, 768}, Command::Res800x600, true, {800, 632}},
          Case{{1280, 1024}, Command::Res1280x960, false, {}},
          Case{{1280, 1024}, Command::Res1024x768, true, {1024, 800}},
          Case{{800, 600}, Command::Res640x480, true, {640, 512}}, Case{{800, 480}, Command::Res640x480, false, {}}}) {
        FakeShell fresh;
        // The calls are emptied by swapping with a fresh list; main and the marks carry over from
        // case to case.
        std::swap(shell.calls, fresh.calls);
        shell.messages.clear();
        shell.screen = c.screen;
        const QRect before = shell.main;
        // Run's result says whether the menu should close. On refusal the handler closes the menu
        // itself and returns false.
        const bool close = router.Run(c.size);
        if (c.taken) {
            EXPECT_TRUE(close);
            EXPECT_EQ(shell.main.size(), c.window);
            EXPECT_TRUE(shell.Mark(c.size));
            // Exactly one item among the sizes and full-screen modes is marked after a size is
            // taken.
            EXPECT_EQ(MarkedAmong(Command::Res640x480, Command::FullScreenNoGui), 1);
            EXPECT_EQ(shell.calls.back(), "keep inside");
        } else {
            EXPECT_FALSE(close) << "a refusal closes the menu itself";
            EXPECT_EQ(shell.main, before);
            EXPECT_EQ(shell.calls, std::vector<QString>{"close menu"});
            EXPECT_EQ(shell.messages,
                      std::vector<QString>{"That resolution does now work for what you are already at."});
        }
    }
}

// What the screen area ends up showing and holding as its copy, and where
// the tool windows were kept, whatever steps led there.
TEST_F(Commands, FullScreenCoversTheScreenAndBringsTheLogoBackWithNoRom)
{
    shell.screen = {1280, 1024};
    shell.shows = "old picture";
    shell.copy = "logo at its old place";
    router.Run(Command::FullScreenNoGui);
    // Full screen makes the main window cover the whole screen from the origin.
    EXPECT_EQ(shell.main, QRect(0, 0, 1280, 1024));
    EXPECT_TRUE(shell.Mark(Command::FullScreenNoGui));
    EXPECT_FALSE(shell.Mark(Command::CustomRes));
    EXPECT_EQ(shell.onScreen, "logo") << "the logo alone, on black";
    EXPECT_EQ(shell.copy, "") << "the copy is black, so no old logo comes back";
    EXPECT_EQ(shell.keptInsideOf, QSize(1280, 1024));

    // Paused, the game's last picture comes back from the copy.
    state.SetRunState(RunState::Paused);
    shell.shows = "menu trail";
    shell.copy = "paused game";
    router.Run(Command::FullScreenWindows);
    EXPECT_EQ(shell.onScreen, "paused game");
    EXPECT_EQ(shell.copy, "paused game");
    // The tool windows are kept inside the main window as it is after the change.
    EXPECT_EQ(shell.keptInsideOf, shell.main.size());
}

TEST_F(Commands, FrameSkipMarksOneItemAndSetsTheSharedValue)
{
    int signalled = -1;
    QObject::connect(&state, &SharedState::FrameSkipChanged, [&](int skip) { signalled = skip; });
    router.Run(Command::FrameSkip5);
    EXPECT_EQ(state.FrameSkip(), 5);
    EXPECT_EQ(signalled, 5);
    EXPECT_EQ(MarkedAmong(Command::AutoFrameSkip, Command::FrameSkip9), 1);
    EXPECT_TRUE(shell.Mark(Command::FrameSkip5));
    // CustomRes is marked by SetInitialMarks, and choosing a frame skip does not touch it.
    EXPECT_TRUE(shell.Mark(Command::CustomRes)) << "the resolution mark stays";
    // Choosing a frame skip shows no message.
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(Commands, ReleaseRomNeedsARomAndSignalsTheNewRunState)
{
    router.Run(Command::ReleaseRom);
    // With no ROM loaded, the only effect is the message.
    EXPECT_EQ(shell.messages, std::vector<QString>{"No Rom Loaded"});

    std::vector<RunState> states;
    QObject::connect(&state, &SharedState::RunStateChanged, [&](RunState s) { states.push_back(s); });
    state.SetRom({"/roms/a.nes", QByteArray(16, 'N')});
    state.SetRunState(RunState::Paused);
    router.Run(Command::ReleaseRom);
    EXPECT_FALSE(state.Rom().Loaded());
    EXPECT_TRUE(state.Rom().CurrentRomPath.isEmpty());
    EXPECT_EQ(shell.messages.back(), "Rom released");
    // Paused comes from SetRunState, and None from the release.
    EXPECT_EQ(states, (std::vector<RunState>{RunState::Paused, RunState::None}));
}

TEST_F(Commands, TogglesTurnTheirOwnMarkOver)
{
    router.Run(Command::EnableSound);
    // Sound starts marked, so the first run unmarks it. FlipMirroring starts unmarked.
    EXPECT_FALSE(shell.Mark(Command::EnableSound));
    router.Run(Command::EnableSound);
    EXPECT_TRUE(shell.Mark(Command::EnableSound));
    router.Run(Command::FlipMirroring);
    EXPECT_TRUE(shell.Mark(Command::FlipMirroring));
}
