#include "harness/MenuDriver.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::MenuDriver;

namespace {
bool PanelOpen(CustomMenu& menu, int panel) { return menu.Model().Panel(panel).backdropVisible; }
}

TEST(MenuBar, HoveringACaptionOpensItsMenuWithTheFirstRowHighlighted)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.HoverCaption(MenuBar::File);
    EXPECT_TRUE(w.Menus().IsOpen(MenuBar::File));

    m.HoverCaption(MenuBar::Settings);
    EXPECT_FALSE(w.Menus().IsOpen(MenuBar::File));
    EXPECT_EQ(h.Control<QLabel>("FileMenuOpen")->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(h.Control<QLabel>("SettingsMenuOpen")->frameShape(), QFrame::Box);
    CustomMenu& settings = m.Menu(MenuBar::Settings);
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(settings.ListIndex(), 1);
    EXPECT_TRUE(PanelOpen(settings, 2)) << "Input's sub-panel is open";

    // Over the open menu's caption again nothing changes, not even the highlight.
    m.HoverItem(MenuBar::Settings, 5);
    EXPECT_EQ(settings.ListIndex(), 5);
    EXPECT_TRUE(PanelOpen(settings, 3));
    m.HoverCaption(MenuBar::Settings);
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
    h.Click(&w, {450, 400});
    EXPECT_FALSE(settings.isVisible());
    EXPECT_EQ(h.Control<QLabel>("SettingsMenuOpen")->frameShape(), QFrame::NoFrame);

    m.HoverCaption(MenuBar::Settings);
    EXPECT_EQ(settings.ListIndex(), 1);
    EXPECT_TRUE(PanelOpen(settings, 2));
    EXPECT_FALSE(PanelOpen(settings, 3));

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
        m.Choose(menu, item, menu == MenuBar::Settings && item == 27 ? 26 : 0);
        EXPECT_FALSE(w.Menus().IsOpen(menu)) << item;
    }
    EXPECT_TRUE(h.MessageBoxes.empty());
    EXPECT_EQ(w.MessageLine()->text(), "");
    EXPECT_EQ(w.size(), QSize(593, 454));
}

TEST(MenuBar, StartUpSetsTheFirstMarks)
{
    Harness h;
    QuiloWindow& w = h.Start();
    auto marked = [&](MenuBar::Menu menu) {
        std::vector<int> items;
        for (int i = 1; i <= w.Menus().Get(menu).ListCount(); ++i)
            if (w.Menus().Get(menu).GetValue(i))
                items.push_back(i);
        return items;
    };
    EXPECT_EQ(marked(MenuBar::File), (std::vector<int>{10, 13}));
    EXPECT_EQ(marked(MenuBar::Emulation), (std::vector<int>{8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(marked(MenuBar::View), (std::vector<int>{}));
    EXPECT_EQ(marked(MenuBar::Settings), (std::vector<int>{12, 16, 27, 31, 33}));
    EXPECT_EQ(marked(MenuBar::Misc), (std::vector<int>{}));
}

TEST(MenuBar, TheOpenCaptionsBoxLiesAtTheCaptionsPlaceAndClearOfTheNextCaption)
{
    Harness h;
    h.Start();
    MenuDriver m(h);
    const char* names[] = {"FileMenuOpen", "EmulationMenuOpen", "ViewMenuOpen", "SettingsMenuOpen", "MiscMenuOpen"};
    EXPECT_EQ(h.Control("FileMenuOpen")->pos(), QPoint(5, 16));
    for (int i = 0; i < MenuBar::MenuCount; ++i) {
        auto* caption = h.Control<QLabel>(names[i]);
        const QPoint home = caption->pos();
        m.HoverCaption(static_cast<MenuBar::Menu>(i));
        ASSERT_EQ(caption->frameShape(), QFrame::Box);
        // Below the title bar, so its top side shows; the text fits inside.
        EXPECT_EQ(caption->pos(), home) << names[i];
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->contentsRect().width()) << names[i];
        if (i + 1 < MenuBar::MenuCount)
            EXPECT_LE(caption->geometry().right(), h.Control(names[i + 1])->x()) << names[i];
    }
    m.HoverCaption(MenuBar::File);
    EXPECT_EQ(h.Control("MiscMenuOpen")->pos(), QPoint(176, 16)) << "a closed caption is back at its place";
}
