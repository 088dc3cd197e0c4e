/*
 * Drives the main window's menu commands through a harness and checks what each leaves behind: the
 * message line, the window size, check marks, run state, message boxes and whether the program
 * ended. MenuDriver picks a command by its id, and CustomMenu::GetValue tells whether an item is
 * marked. Marked collects those marks over one group of items so that each group can be checked
 * alone. Each test builds its own Harness and calls Start before anything else, and Advance moves
 * the harness clock for anything that depends on time.
 */
#include "core/FrameGeometry.h"
#include "app/MessageForm.h"
#include "harness/MenuDriver.h"
#include "platform/Colors.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::MenuDriver;

namespace {
// Returns the indexes in the inclusive range first..last whose items are marked, in ascending
// order. An empty vector means nothing in the range is marked.
std::vector<int> Marked(CustomMenu& menu, int first, int last)
{
    std::vector<int> items;
    for (int i = first; i <= last; ++i)
        if (menu.GetValue(i))
            items.push_back(i);
    return items;
}
// The exact text the message line must show when a window size is refused, compared as it stands.
const QString refused = "That resolution does now work for what you are already at.";
} // namespace

TEST(MenuCommands, WindowSizesAreRefusedWhenTheScreenIsTooSmall)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    CustomMenu& settings = m.Menu(MenuBar::Settings);

    // The choice equals the whole screen, so it is refused: the window keeps its starting 593 x
    // 454 and the mark stays on item 12.
    m.Choose(Command::Res1024x768); // on a 1024 x 768 screen
    EXPECT_EQ(w.MessageLine()->text(), refused);
    EXPECT_EQ(w.size(), QSize(593, 454));
    EXPECT_EQ(Marked(settings, 6, 14), (std::vector<int>{12}));
    EXPECT_FALSE(settings.isVisible());

    m.Choose(Command::Res800x600);
    // The window comes out 32 pixels taller than the chosen 800 x 600, while the background copy
    // below matches the chosen width.
    EXPECT_EQ(w.size(), QSize(800, 632));
    EXPECT_EQ(Marked(settings, 6, 14), (std::vector<int>{7}));
    EXPECT_FALSE(settings.isVisible());
    // A pixel of the screen grab, offset from the logo's position for this window size, must equal
    // the same pixel of the logo image, so the logo is drawn where FrameGeometry puts it.
    const QPoint logo = FrameGeometry::LogoPosition(w.size());
    EXPECT_EQ(h.Grab().pixel(logo + QPoint(207, 57)), w.Pictures()->LogoImage.Image().pixel(207, 57));
    ASSERT_TRUE(w.BackgroundCopy().has_value());
    EXPECT_EQ(w.BackgroundCopy()->Width(), 800);

    // Starting a resize by the grip leaves "Custom Res" the only size mark.
    h.MouseDown(h.Control("ResizePic"), {5, 5});
    EXPECT_EQ(Marked(settings, 6, 14), (std::vector<int>{12}));
    h.MouseUp(h.Control("ResizePic"), {5, 5});
    // Lets time pass after the release before the test ends.
    h.Advance(32);
}

TEST(MenuCommands, AWideEnoughScreenStillRefusesAWidthThatDoesNotFit)
{
    // A 1280 x 1024 screen, so the screen is at least as wide as the 1280 x 960 choice.
    Harness h({1280, 1024});
    QuiloWindow& w = h.Start();
    MenuDriver(h).Choose(Command::Res1280x960);
    EXPECT_EQ(w.MessageLine()->text(), refused);
    EXPECT_EQ(w.size(), QSize(593, 454));
}

TEST(MenuCommands, FullScreenFillsTheScreen)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.Choose(Command::FullScreenWindows);
    // Full screen takes the harness's default 1024 x 768 screen from its origin and marks item 13
    // among the size items.
    EXPECT_EQ(w.geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(Marked(m.Menu(MenuBar::Settings), 6, 14), (std::vector<int>{13}));
}

TEST(MenuCommands, FrameSkipAndTogglesMoveOnlyTheirOwnMarks)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    CustomMenu& settings = m.Menu(MenuBar::Settings);
    m.Choose(Command::FrameSkip5);
    EXPECT_EQ(w.State().FrameSkip(), 5);
    // Frame skip marks start at item 16 for a skip of 0, so a skip of 5 marks 16 + 5 = 21. The
    // size mark at 12 does not move.
    EXPECT_EQ(Marked(settings, 16, 25), (std::vector<int>{21}));
    EXPECT_EQ(Marked(settings, 6, 14), (std::vector<int>{12}));
    EXPECT_EQ(w.MessageLine()->text(), "");
    m.Choose(Command::AutoFrameSkip);
    EXPECT_EQ(w.State().FrameSkip(), 0);
    // Auto frame skip sets the skip to 0 and marks item 16, the first of the group.
    EXPECT_EQ(Marked(settings, 16, 25), (std::vector<int>{16}));

    m.Choose(Command::EnableSound);
    EXPECT_FALSE(settings.GetValue(31));
    m.Choose(Command::EnableSound);
    // Each choice flips the sound mark at 31, so two choices put it back as it started.
    EXPECT_TRUE(settings.GetValue(31)) << "Enable Sound clicked twice is marked again";
    m.Choose(Command::FlipMirroring);
    EXPECT_TRUE(settings.GetValue(32));
}

TEST(MenuCommands, ReleaseRomNeedsALoadedRom)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.Choose(Command::ReleaseRom);
    EXPECT_EQ(w.MessageLine()->text(), "No Rom Loaded");
    EXPECT_EQ(w.State().GetRunState(), RunState::None);

    // A path and 16 bytes are enough to count as a loaded ROM. The paused state shows that release
    // also ends a run that is in progress.
    w.State().SetRom({"/roms/Game.nes", QByteArray(16, 'N')});
    w.State().SetRunState(RunState::Paused);
    m.Choose(Command::ReleaseRom);
    EXPECT_EQ(w.MessageLine()->text(), "Rom released");
    EXPECT_EQ(w.State().GetRunState(), RunState::None);
    EXPECT_FALSE(w.State().Rom().Loaded());
    EXPECT_EQ(w.State().Rom().CurrentRomPath, "");
}

TEST(MenuCommands, CommandsThatNeedARomSayNoRomLoaded)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    for (Command c : {Command::Reset, Command::Resume, Command::AdvanceFrame, Command::RomPatch,
                      Command::ChangeGameStats, Command::RomInformation}) {
        // Clears the line so that each check sees only the message from this command.
        w.SetMessage(QString());
        m.Choose(c);
        EXPECT_EQ(w.MessageLine()->text(), "No Rom Loaded") << static_cast<int>(c);
    }
    // A ROM with an empty path still counts as loaded, so Reset goes ahead.
    w.State().SetRom({{}, QByteArray(16, 'N')});
    m.Choose(Command::Reset);
    EXPECT_EQ(w.MessageLine()->text(), "Reset");
}

TEST(MenuCommands, LayersToggleAtMostOncePer500Ms)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    CustomMenu& emulation = m.Menu(MenuBar::Emulation);
    m.Choose(Command::Layer3);
    EXPECT_EQ(w.MessageLine()->text(), "Layer 3 is turned off.");
    EXPECT_FALSE(emulation.GetValue(10));
    w.SetMessage(QString());
    m.Choose(Command::Layer3);
    // A second choice within 500 ms is ignored: no message appears and the mark is unchanged.
    EXPECT_EQ(w.MessageLine()->text(), "") << "within 500 ms: nothing";
    h.Advance(500);
    m.Choose(Command::Layer3);
    EXPECT_EQ(w.MessageLine()->text(), "Layer 3 is turned on.");
    EXPECT_TRUE(emulation.GetValue(10));
}

TEST(MenuCommands, ViewNotesAndTheMessageWindow)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.Choose(Command::NameTables);
    m.Choose(Command::InGameText);
    // The harness records each message box as a pair of text and title instead of showing it, so
    // both notes can be read back in order.
    ASSERT_EQ(h.MessageBoxes.size(), 2u);
    EXPECT_EQ(h.MessageBoxes[0].first,
              "Anyone know what is supposed to go here?  Nesticle has this but I don't "
              "know... (Press Enter to Contiune)");
    EXPECT_EQ(h.MessageBoxes[0].second, "hm...");
    EXPECT_EQ(h.MessageBoxes[1].first,
              "Well, I am not sure if I will do this option in the end, we'll see, but if I do it will have all the "
              "text said in a whole game in a listbox.  This would be great for games like RPG's (Press Enter to "
              "Contiune)");
    EXPECT_EQ(h.MessageBoxes[1].second, "hm...");

    m.Choose(Command::Messages);
    MessageForm& log = w.MessageWindow();
    EXPECT_TRUE(log.isVisible());
    EXPECT_EQ(w.State().GetMessageWindowState(), MessageWindowState::Opened);
    EXPECT_EQ(log.pos(), QPoint(17, 86));
}

TEST(MenuCommands, TheNotesAreShownInTheDesignsFace)
{
    Harness h;
    h.Start();
    MenuDriver m(h);
    for (Command note : {Command::NameTables, Command::InGameText}) {
        // The real box this time, looked at and closed as soon as it is up.
        MessageBox::SetAnswerer({});
        QString family;
        QTimer closer;
        // A zero-interval timer runs inside the dialog's modal loop. It reads the font family of
        // the last non-empty label, rejects the box and stops itself.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    family = QFontInfo(label->font()).family();
            box->reject();
            closer.stop();
        });
        closer.start(0);
        m.Choose(note);
        // The timer stops only after it has found a modal box, so a timer that is still active
        // means no box appeared.
        EXPECT_FALSE(closer.isActive()) << "no box came up";
        EXPECT_EQ(family.toStdString(), QFontInfo(MsSansSerif()).family().toStdString());
    }
}

TEST(MenuCommands, ExitEndsTheProgram)
{
    Harness h;
    h.Start();
    MenuDriver(h).Choose(Command::Exit);
    EXPECT_TRUE(h.Ended);
}
