/*
 * Checks the menu bar's behaviour. Hovering a caption opens its menu and the first row's
 * sub-panel. A click on the screen area or a resize closes the menu, and rows without a command of
 * their own only close it. Each specified item number runs its command, start-up sets the first
 * marks, and the framed box of an open caption keeps its place. MenuDriver hovers captions and
 * items and chooses rows by menu, item and parent row. PanelOpen reads a panel's state from the
 * menu model, and InkColumns finds how far the caption's letters reach inside its frame.
 */
#include "harness/MenuDriver.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>
#include <algorithm>
#include <utility>
#include <vector>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::MenuDriver;

namespace {
// A panel counts as open when its backdrop is visible in the menu model.
bool PanelOpen(CustomMenu& menu, int panel) { return menu.Model().Panel(panel).backdropVisible; }

// The first and last columns inside a frame of the given width where a
// letter sets a pixel.
std::pair<int, int> InkColumns(const QImage& image, int frame)
{
    // Starting first at the width and last at -1 leaves first greater than last when no pixel has
    // ink.
    int first = image.width(), last = -1;
    for (int y = frame; y < image.height() - frame; ++y)
        for (int x = frame; x < image.width() - frame; ++x)
            if (qGreen(image.pixel(x, y)) > 96) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}
} // namespace

TEST(MenuBar, HoveringACaptionOpensItsMenuWithTheFirstRowHighlighted)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.HoverCaption(MenuBar::File);
    EXPECT_TRUE(w.Menus().IsOpen(MenuBar::File));

    m.HoverCaption(MenuBar::Settings);
    EXPECT_FALSE(w.Menus().IsOpen(MenuBar::File));
    // Hovering another caption moves the box frame from File's caption to Settings'.
    EXPECT_EQ(h.Control<QLabel>("FileMenuOpen")->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(h.Control<QLabel>("SettingsMenuOpen")->frameShape(), QFrame::Box);
    CustomMenu& settings = m.Menu(MenuBar::Settings);
    EXPECT_TRUE(settings.isVisible());
    // Opening highlights row 1.
    EXPECT_EQ(settings.ListIndex(), 1);
    EXPECT_TRUE(PanelOpen(settings, 2)) << "Input's sub-panel is open";

    // Over the open menu's caption again nothing changes, not even the highlight.
    m.HoverItem(MenuBar::Settings, 5);
    EXPECT_EQ(settings.ListIndex(), 5);
    EXPECT_TRUE(PanelOpen(settings, 3));
    m.HoverCaption(MenuBar::Settings);
    // The row and its panel stay as the pointer left them.
    EXPECT_EQ(settings.ListIndex(), 5);
    EXPECT_TRUE(PanelOpen(settings, 3));
}

TEST(MenuBar, AClickOnTheScreenAreaOrAResizeClosesTheMenuAndTheNextOpeningStartsFresh)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    CustomMenu& settings = m.Menu(MenuBar::Settings);
    m.HoverCaption(MenuBar::Settings);
    m.HoverItem(MenuBar::Settings, 5); // Resolution's sub-panel
    // The click lands at 450,400, inside the black screen area.
    h.Click(&w, {450, 400});
    EXPECT_FALSE(settings.isVisible());
    EXPECT_EQ(h.Control<QLabel>("SettingsMenuOpen")->frameShape(), QFrame::NoFrame);

    m.HoverCaption(MenuBar::Settings);
    // The reopened menu highlights row 1 with its panel, and Resolution's panel is closed again.
    EXPECT_EQ(settings.ListIndex(), 1);
    EXPECT_TRUE(PanelOpen(settings, 2));
    EXPECT_FALSE(PanelOpen(settings, 3));

    // A resize alone closes the open menu.
    w.resize(700, 500);
    EXPECT_FALSE(settings.isVisible());
}

TEST(MenuBar, ASeparatorOrAParentRowOnlyClosesTheMenu)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    for (auto [menu, item] : {std::pair{MenuBar::File, 3}, std::pair{MenuBar::Settings, 5},
                              std::pair{MenuBar::Settings, 27}, std::pair{MenuBar::Emulation, 7}}) {
        // Parent 26 is passed only for item 27, which lies in that row's sub-panel; the other rows
        // are chosen at top level.
        m.Choose(menu, item, menu == MenuBar::Settings && item == 27 ? 26 : 0);
        EXPECT_FALSE(w.Menus().IsOpen(menu)) << item;
    }
    // None of these rows shows a box or a message or changes the window's size.
    EXPECT_TRUE(h.MessageBoxes.empty());
    EXPECT_EQ(w.MessageLine()->text(), "");
    EXPECT_EQ(w.size(), QSize(593, 454));
}

// The item numbers the menus are specified by, clicked as numbers; every
// other test chooses a row by its command.
TEST(MenuBar, SpecifiedItemNumbersRunTheirCommands)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    struct Case {
        MenuBar::Menu menu;
        int item, parent;
        Command command;
    };
    // Each case gives the menu, the item number, the row whose sub-panel holds it (0 for top
    // level) and the command expected.
    const Case cases[] = {
        {MenuBar::File, 1, 0, Command::LoadRom},
        {MenuBar::File, 2, 0, Command::ReleaseRom},
        {MenuBar::File, 4, 0, Command::SaveState},
        {MenuBar::File, 5, 0, Command::SaveSlots},
        {MenuBar::File, 6, 0, Command::LoadState},
        {MenuBar::File, 9, 8, Command::LogWaveStart},
        {MenuBar::File, 10, 8, Command::LogWaveStop},
        {MenuBar::File, 12, 11, Command::LogVideoStart},
        {MenuBar::File, 13, 11, Command::LogVideoStop},
        {MenuBar::File, 14, 0, Command::TakeScreenshot},
        {MenuBar::File, 16, 0, Command::SavePalette},
        {MenuBar::File, 18, 0, Command::RomInformation},
        {MenuBar::File, 19, 0, Command::Directories},
        {MenuBar::File, 21, 0, Command::Exit},
        {MenuBar::Emulation, 1, 0, Command::Reset},
        {MenuBar::Emulation, 2, 0, Command::Resume},
        {MenuBar::Emulation, 3, 0, Command::AdvanceFrame},
        {MenuBar::Emulation, 5, 4, Command::RomPatch},
        {MenuBar::Emulation, 6, 4, Command::ChangeGameStats},
        {MenuBar::Emulation, 8, 7, Command::Layer1},
        {MenuBar::Emulation, 13, 7, Command::Layer6},
        {MenuBar::View, 1, 0, Command::Messages},
        {MenuBar::View, 2, 0, Command::PatternTables},
        {MenuBar::View, 6, 0, Command::WaveOutput},
        {MenuBar::Settings, 2, 1, Command::Player1},
        {MenuBar::Settings, 4, 1, Command::ModemLan},
        {MenuBar::Settings, 6, 5, Command::Res640x480},
        {MenuBar::Settings, 8, 5, Command::Res1024x768},
        {MenuBar::Settings, 14, 5, Command::FullScreenNoGui},
        {MenuBar::Settings, 16, 15, Command::AutoFrameSkip},
        {MenuBar::Settings, 21, 15, Command::FrameSkip5},
        {MenuBar::Settings, 25, 15, Command::FrameSkip9},
        {MenuBar::Settings, 27, 26, Command::English},
        {MenuBar::Settings, 29, 0, Command::Timing},
        {MenuBar::Settings, 30, 0, Command::Sound},
        {MenuBar::Settings, 33, 0, Command::ShowFps},
        {MenuBar::Misc, 1, 0, Command::GuiOptions},
        {MenuBar::Misc, 4, 0, Command::Information},
    };
    std::vector<Command> ran;
    for (const Case& c : cases) {
        ran.clear();
        // Only the case's own command is replaced. The lambda holds ran and c by reference, and
        // both outlive the Choose call in this loop pass.
        w.Commands().ReplaceForTest(c.command, [&ran, &c] { ran.push_back(c.command); });
        m.Choose(c.menu, c.item, c.parent);
        // The command ran exactly once for the chosen item.
        EXPECT_EQ(ran, std::vector<Command>{c.command}) << c.menu << " " << c.item;
    }
}

TEST(MenuBar, StartUpSetsTheFirstMarks)
{
    Harness h;
    QuiloWindow& w = h.Start();
    // Collects the numbers of the items, from 1 up to ListCount, that carry a mark.
    auto marked = [&](MenuBar::Menu menu) {
        std::vector<int> items;
        for (int i = 1; i <= w.Menus().Get(menu).ListCount(); ++i)
            if (w.Menus().Get(menu).GetValue(i))
                items.push_back(i);
        return items;
    };
    // By the numbered table, File's marks sit on the two Stop items of wave and video logging, and
    // Emulation's on all six layers.
    EXPECT_EQ(marked(MenuBar::File), (std::vector<int>{10, 13}));
    EXPECT_EQ(marked(MenuBar::Emulation), (std::vector<int>{8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(marked(MenuBar::View), (std::vector<int>{}));
    // Among these, 16, 27 and 33 are AutoFrameSkip, English and ShowFps in the numbered table.
    EXPECT_EQ(marked(MenuBar::Settings), (std::vector<int>{12, 16, 27, 31, 33}));
    EXPECT_EQ(marked(MenuBar::Misc), (std::vector<int>{}));
}

TEST(MenuBar, TheOpenCaptionsBoxLiesAtTheCaptionsPlaceAPixelClearOfItsTextAndClearOfTheNextCaption)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    const char* names[] = {"FileMenuOpen", "EmulationMenuOpen", "ViewMenuOpen", "SettingsMenuOpen", "MiscMenuOpen"};
    // File's caption stands at 5,16 before any menu opens.
    EXPECT_EQ(h.Control("FileMenuOpen")->pos(), QPoint(5, 16));
    for (int i = 0; i < MenuBar::MenuCount; ++i) {
        auto* caption = h.Control<QLabel>(names[i]);
        const QPoint home = caption->pos();
        m.HoverCaption(static_cast<MenuBar::Menu>(i));
        ASSERT_EQ(caption->frameShape(), QFrame::Box);
        // Below the title bar, so its top side shows; the text fits inside.
        EXPECT_EQ(caption->pos(), home) << names[i];
        // Inside the box a column of space on either side of the letters.
        const QRect box(caption->mapTo(&w, QPoint(0, 0)), caption->size());
        const auto [first, last] = InkColumns(h.Grab().copy(box), caption->frameWidth());
        // With frame width f and caption width w, letters must start at column f + 1 or later and
        // end at w - f - 2 or earlier. That leaves one blank column inside each side of the frame.
        EXPECT_GE(first, caption->frameWidth() + 1) << names[i];
        EXPECT_LE(last, caption->width() - caption->frameWidth() - 2) << names[i];
        if (i + 1 < MenuBar::MenuCount) {
            // The boxed caption's right edge does not pass the next caption's left edge.
            EXPECT_LE(caption->geometry().right(), h.Control(names[i + 1])->x()) << names[i];
        }
    }
    // Hovering File closes Misc, the last menu opened in the loop.
    m.HoverCaption(MenuBar::File);
    EXPECT_EQ(h.Control("MiscMenuOpen")->pos(), QPoint(176, 16)) << "a closed caption is back at its place";
}
