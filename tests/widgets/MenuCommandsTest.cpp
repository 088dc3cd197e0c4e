#include "core/FrameGeometry.h"
#include "app/MessageForm.h"
#include "harness/MenuDriver.h"
#include "platform/Colors.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::MenuDriver;

namespace {
std::vector<int> Marked(CustomMenu& menu, int first, int last)
{
    std::vector<int> items;
    for (int i = first; i <= last; ++i)
        if (menu.GetValue(i))
            items.push_back(i);
    return items;
}
const QString refused = "That resolution does now work for what you are already at.";
}

TEST(MenuCommands, WindowSizesAreRefusedWhenTheScreenIsTooSmall)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    CustomMenu& settings = m.Menu(MenuBar::Settings);

    m.Choose(MenuBar::Settings, 8, 5); // "1024X786" on a 1024 x 768 screen
    EXPECT_EQ(w.MessageLine()->text(), refused);
    EXPECT_EQ(w.size(), QSize(593, 454));
    EXPECT_EQ(Marked(settings, 6, 14), (std::vector<int>{12}));
    EXPECT_FALSE(settings.isVisible());

    m.Choose(MenuBar::Settings, 7, 5); // "800X600"
    EXPECT_EQ(w.size(), QSize(800, 632));
    EXPECT_EQ(Marked(settings, 6, 14), (std::vector<int>{7}));
    EXPECT_FALSE(settings.isVisible());
    const QPoint logo = FrameGeometry::LogoPosition(w.size());
    EXPECT_EQ(h.Grab().pixel(logo + QPoint(207, 57)), w.Pictures()->LogoImage.Image().pixel(207, 57));
    ASSERT_TRUE(w.BackgroundCopy().has_value());
    EXPECT_EQ(w.BackgroundCopy()->Width(), 800);

    // Starting a resize by the grip leaves "Custom Res" the only size mark.
    h.MouseDown(h.Control("ResizePic"), {5, 5});
    EXPECT_EQ(Marked(settings, 6, 14), (std::vector<int>{12}));
    h.MouseUp(h.Control("ResizePic"), {5, 5});
    h.Advance(32);
}

TEST(MenuCommands, AWideEnoughScreenStillRefusesAWidthThatDoesNotFit)
{
    Harness h({1280, 1024});
    QuiloWindow& w = h.Start();
    MenuDriver(h).Choose(MenuBar::Settings, 9, 5); // "1280X960"
    EXPECT_EQ(w.MessageLine()->text(), refused);
    EXPECT_EQ(w.size(), QSize(593, 454));
}

TEST(MenuCommands, FullScreenFillsTheScreen)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.Choose(MenuBar::Settings, 13, 5);
    EXPECT_EQ(w.geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(Marked(m.Menu(MenuBar::Settings), 6, 14), (std::vector<int>{13}));
}

TEST(MenuCommands, FrameSkipAndTogglesMoveOnlyTheirOwnMarks)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    CustomMenu& settings = m.Menu(MenuBar::Settings);
    m.Choose(MenuBar::Settings, 21, 15); // "5"
    EXPECT_EQ(w.State().FrameSkip(), 5);
    EXPECT_EQ(Marked(settings, 16, 25), (std::vector<int>{21}));
    EXPECT_EQ(Marked(settings, 6, 14), (std::vector<int>{12}));
    EXPECT_EQ(w.MessageLine()->text(), "");
    m.Choose(MenuBar::Settings, 16, 15); // "Auto Frame Skip"
    EXPECT_EQ(w.State().FrameSkip(), 0);
    EXPECT_EQ(Marked(settings, 16, 25), (std::vector<int>{16}));

    m.Choose(MenuBar::Settings, 31);
    EXPECT_FALSE(settings.GetValue(31));
    m.Choose(MenuBar::Settings, 31);
    EXPECT_TRUE(settings.GetValue(31)) << "Enable Sound clicked twice is marked again";
    m.Choose(MenuBar::Settings, 32);
    EXPECT_TRUE(settings.GetValue(32));
}

TEST(MenuCommands, ReleaseRomNeedsALoadedRom)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.Choose(MenuBar::File, 2);
    EXPECT_EQ(w.MessageLine()->text(), "No Rom Loaded");
    EXPECT_EQ(w.State().GetRunState(), RunState::None);

    w.State().Rom.CurrentRomPath = "/roms/Game.nes";
    w.State().Rom.RomImage = QByteArray(16, 'N');
    w.State().SetRunState(RunState::Paused);
    m.Choose(MenuBar::File, 2);
    EXPECT_EQ(w.MessageLine()->text(), "Rom released");
    EXPECT_EQ(w.State().GetRunState(), RunState::None);
    EXPECT_FALSE(w.State().Rom.Loaded());
    EXPECT_EQ(w.State().Rom.CurrentRomPath, "");
}

TEST(MenuCommands, CommandsThatNeedARomSayNoRomLoaded)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    struct Case { MenuBar::Menu menu; int item, parent; };
    for (Case c : {Case{MenuBar::Emulation, 1, 0}, Case{MenuBar::Emulation, 2, 0}, Case{MenuBar::Emulation, 3, 0},
                   Case{MenuBar::Emulation, 5, 4}, Case{MenuBar::Emulation, 6, 4}, Case{MenuBar::File, 18, 0}}) {
        w.SetMessage(QString());
        m.Choose(c.menu, c.item, c.parent);
        EXPECT_EQ(w.MessageLine()->text(), "No Rom Loaded") << c.menu << " " << c.item;
    }
    w.State().Rom.RomImage = QByteArray(16, 'N');
    m.Choose(MenuBar::Emulation, 1);
    EXPECT_EQ(w.MessageLine()->text(), "Reset");
}

TEST(MenuCommands, LayersToggleAtMostOncePer500Ms)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    CustomMenu& emulation = m.Menu(MenuBar::Emulation);
    m.Choose(MenuBar::Emulation, 10, 7); // "Layer 3 (Shift+3)"
    EXPECT_EQ(w.MessageLine()->text(), "Layer 3 is turned off.");
    EXPECT_FALSE(emulation.GetValue(10));
    w.SetMessage(QString());
    m.Choose(MenuBar::Emulation, 10, 7);
    EXPECT_EQ(w.MessageLine()->text(), "") << "within 500 ms: nothing";
    h.Advance(500);
    m.Choose(MenuBar::Emulation, 10, 7);
    EXPECT_EQ(w.MessageLine()->text(), "Layer 3 is turned on.");
    EXPECT_TRUE(emulation.GetValue(10));
}

TEST(MenuCommands, ViewNotesAndTheMessageWindow)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.Choose(MenuBar::View, 3);
    m.Choose(MenuBar::View, 5);
    ASSERT_EQ(h.MessageBoxes.size(), 2u);
    EXPECT_EQ(h.MessageBoxes[0].first, "Anyone know what is supposed to go here?  Nesticle has this but I don't "
                                       "know... (Press Enter to Contiune)");
    EXPECT_EQ(h.MessageBoxes[0].second, "hm...");
    EXPECT_EQ(h.MessageBoxes[1].first,
              "Well, I am not sure if I will do this option in the end, we'll see, but if I do it will have all the "
              "text said in a whole game in a listbox.  This would be great for games like RPG's (Press Enter to "
              "Contiune)");
    EXPECT_EQ(h.MessageBoxes[1].second, "hm...");

    m.Choose(MenuBar::View, 1);
    MessageForm& log = w.MessageWindow();
    EXPECT_TRUE(log.isVisible());
    EXPECT_EQ(w.State().GetMessageWindowState(), MessageWindowState::Opened);
    EXPECT_EQ(log.pos(), QPoint(17, 86));
}

TEST(MenuCommands, ExitEndsTheProgram)
{
    Harness h;
    h.Start();
    MenuDriver(h).Choose(MenuBar::File, 21);
    EXPECT_TRUE(h.Ended);
}
