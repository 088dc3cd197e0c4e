/*
 * Tests MenuModel, which builds a cascading menu from entries separated by "|", each a level digit
 * 1 to 4 followed by its caption. An entry one level deeper than the one before opens a new panel
 * under that item, and later entries go back to the panel of their level. All sizes are twips: a
 * caption's width comes from the measuring callback, rows are 240 high, captions sit 121 in from
 * their panel's left, and a sub-panel opens 100 left of its parent panel's right edge at the
 * parent's row. Pointer reports move the highlight and the path of open panels; the tests read
 * Revision to see that a repeated report changed nothing.
 */
#include "menu/MenuLists.h"
#include "menu/MenuModel.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quilo {

// Lets gtest print a Rect in failure messages; it sits in quilo, Rect's enclosing namespace, so
// argument-dependent lookup finds it.
void PrintTo(const MenuModel::Rect& r, std::ostream* os)
{
    *os << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

namespace {

using Rect = MenuModel::Rect;

// A fixed width per character makes every measured width an exact multiple, for example 17
// characters at 60 twips give 1020.
MenuModel::CaptionMeasurer PerChar(int twips)
{
    return [twips](std::string_view caption) { return static_cast<int>(caption.size()) * twips; };
}

// EXPECT rather than ASSERT, so a failed build still returns the model for the caller to inspect.
MenuModel Built(std::string_view list, int twipsPerChar = 60)
{
    MenuModel menu(PerChar(twipsPerChar));
    EXPECT_TRUE(menu.StartUp(list)) << list;
    return menu;
}

std::vector<int> Highlighted(const MenuModel& menu)
{
    std::vector<int> items;
    for (int n = 1; n <= menu.ListCount(); ++n) {
        // Every item's caption turns white exactly when its bar shows; this helper checks that for
        // each item while collecting the highlighted ones.
        EXPECT_EQ(menu.Item(n).captionWhite, menu.Item(n).barVisible) << "item " << n;
        if (menu.Item(n).barVisible)
            items.push_back(n);
    }
    return items;
}

std::vector<int> OpenPanels(const MenuModel& menu)
{
    std::vector<int> panels;
    for (int p = 1; p <= menu.PanelCount(); ++p) {
        if (menu.Panel(p).backdropVisible)
            panels.push_back(p);
    }
    return panels;
}

std::vector<int> VisibleCaptions(const MenuModel& menu)
{
    std::vector<int> items;
    for (int n = 1; n <= menu.ListCount(); ++n) {
        if (menu.Item(n).captionVisible)
            items.push_back(n);
    }
    return items;
}

std::array<int, 4> OpenPath(const MenuModel& menu)
{
    // OpenPanels(d) gives the panel open at depth d, 0 when none, so the array reads the open path
    // from the top.
    return {menu.OpenPanels(1), menu.OpenPanels(2), menu.OpenPanels(3), menu.OpenPanels(4)};
}

// Onto the item's row, left of its caption, as a pointer coming from the side.
void MoveOnto(MenuModel& menu, int item)
{
    const MenuModel::ItemState& row = menu.Item(item);
    // x lands 10 twips into the panel, left of the caption at 121; y is mid-row, 120 into the
    // 240-twip row.
    menu.PointerMoved(menu.Panel(row.panelNumber).rect.left + 10, row.captionRect.top + 120);
}

// Item 1 opens panel 2 holding items 2 and 3; item 4 is the top panel's second row.
constexpr std::string_view LogWave = "1Log Wave Output|2Start|2Stop|1Log Video Output|";

TEST(MenuModelTest, TopPanelWidthCountsTheLevelDigitAndKeeps1170AsMinimum)
{
    struct Case {
        int twipsPerChar;
        int panelWidth;
    };
    // "1Load Rom (Ctrl+L)" has 18 characters; without its digit 60 twips each would fit.
    for (const Case& c : {Case{50, 1170}, Case{58, 1170}, Case{59, 1183}, Case{60, 1201}}) {
        SCOPED_TRACE(c.twipsPerChar);
        // Width is the larger of 1170 and 121 plus the entry measured with its digit: 18 × 59 +
        // 121 = 1183, while 18 × 58 + 121 = 1165 falls back to 1170. The caption itself is
        // measured without the digit.
        const MenuModel menu = Built("1Load Rom (Ctrl+L)|1Release Rom|", c.twipsPerChar);
        ASSERT_EQ(menu.ListCount(), 2);
        EXPECT_EQ(menu.PanelCount(), 1);
        EXPECT_EQ(menu.Panel(1).rect, (Rect{0, 0, c.panelWidth, 480}));
        EXPECT_EQ(menu.Panel(1).backdropRect, menu.Panel(1).rect);
        EXPECT_EQ(menu.Item(1).caption, "Load Rom (Ctrl+L)");
        EXPECT_EQ(menu.Item(2).caption, "Release Rom");
        EXPECT_EQ(menu.Item(1).captionRect, (Rect{121, 0, 17 * c.twipsPerChar, 240}));
        EXPECT_EQ(menu.Item(2).captionRect, (Rect{121, 240, 11 * c.twipsPerChar, 240}));
        // Bars run the full panel width and are 255 high, 15 more than a row.
        EXPECT_EQ(menu.Item(1).barRect, (Rect{0, 0, c.panelWidth, 255}));
        EXPECT_EQ(menu.Item(2).barRect, (Rect{0, 240, c.panelWidth, 255}));
    }
}

TEST(MenuModelTest, BuildShowsTheTopPanelUnhighlighted)
{
    const MenuModel menu = Built(LogWave);
    EXPECT_EQ(VisibleCaptions(menu), (std::vector<int>{1, 4}));
    EXPECT_EQ(Highlighted(menu), std::vector<int>{});
    EXPECT_EQ(OpenPanels(menu), std::vector<int>{1});
    EXPECT_EQ(OpenPath(menu), (std::array<int, 4>{1, 0, 0, 0}));
    // Nothing is highlighted until a pointer report or RefreshBackGround, so the index is -1.
    EXPECT_EQ(menu.ListIndex(), -1);
    EXPECT_FALSE(menu.HoverY().has_value());
}

TEST(MenuModelTest, EmptyListShowsTheBareTemplatePanel)
{
    MenuModel menu = Built("");
    EXPECT_EQ(menu.ListCount(), 0);
    EXPECT_EQ(menu.PanelCount(), 1);
    // With no entries the panel keeps a 1170 × 450 backdrop, and RefreshBackGround finds no row to
    // highlight.
    EXPECT_EQ(menu.Panel(1).backdropRect, (Rect{0, 0, 1170, 450}));
    EXPECT_TRUE(menu.Panel(1).backdropVisible);
    menu.RefreshBackGround();
    EXPECT_EQ(menu.ListIndex(), -1);
}

TEST(MenuModelTest, LevelsRiseOneStepAndReturnToTheirPanel)
{
    struct Row {
        int panel;
        int panelTop;
        int childPanel;
    };
    struct Case {
        std::string_view list;
        std::vector<Row> rows;
        std::vector<int> panelDepths;
    };
    // In the first case 3B follows 1A yet lands at depth 2, one step below A; in the last, F at
    // level 1 returns to the top panel's second row and opens panel 5 at depth 2.
    const std::vector<Case> cases{
        {"1A|3B|2C|3D|", {{1, 0, 2}, {2, 0, 0}, {2, 240, 3}, {3, 0, 0}}, {1, 2, 3}},
        {"1A|2B|3C|1D|", {{1, 0, 2}, {2, 0, 3}, {3, 0, 0}, {1, 240, 0}}, {1, 2, 3}},
        {"1A|2B|3C|2D|", {{1, 0, 2}, {2, 0, 3}, {3, 0, 0}, {2, 240, 0}}, {1, 2, 3}},
        {"1A|2B|3C|4D|4E|1F|2G|",
         {{1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 0}, {4, 240, 0}, {1, 240, 5}, {5, 0, 0}},
         {1, 2, 3, 4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const MenuModel menu = Built(c.list);
        ASSERT_EQ(menu.ListCount(), static_cast<int>(c.rows.size()));
        for (int n = 1; n <= menu.ListCount(); ++n) {
            const Row& row = c.rows[n - 1];
            EXPECT_EQ(menu.Item(n).panelNumber, row.panel) << "item " << n;
            EXPECT_EQ(menu.Item(n).panelTop, row.panelTop) << "item " << n;
            EXPECT_EQ(menu.Item(n).childPanel, row.childPanel) << "item " << n;
        }
        ASSERT_EQ(menu.PanelCount(), static_cast<int>(c.panelDepths.size()));
        for (int p = 1; p <= menu.PanelCount(); ++p)
            EXPECT_EQ(menu.PanelDepth(p), c.panelDepths[p - 1]) << "panel " << p;
    }
}

TEST(MenuModelTest, MalformedListsStopTheBuildAndKeepWhatWasBuilt)
{
    struct Case {
        std::string_view list;
        int builtItems;
        int builtPanels;
    };
    // Building stops at an entry with no level digit, at level 0, at level 5 or more, or at a
    // first entry above level 1; the rows before it stay.
    const std::vector<Case> cases{
        {"1A|xB|1C|", 1, 1}, {"1A|0B|", 1, 1},          {"1A||1C|", 1, 1}, // an empty entry has no level
        {"|", 0, 1},         {"1A|2B|3C|4D|5E|", 4, 4}, {"1A|2B|3C|4D|9E|1F|", 4, 4},
        {"2A|1B|", 0, 1}, // nothing could ever open the first panel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        MenuModel menu(PerChar(60));
        EXPECT_FALSE(menu.StartUp(c.list));
        EXPECT_EQ(menu.ListCount(), c.builtItems);
        EXPECT_EQ(menu.PanelCount(), c.builtPanels);
        EXPECT_TRUE(menu.Panel(1).backdropVisible);
        menu.RefreshBackGround();
        // Even after a failed build RefreshBackGround highlights item 1 and opens the panel it
        // heads, when they exist.
        EXPECT_EQ(menu.ListIndex(), c.builtItems > 0 ? 1 : -1);
        EXPECT_EQ(menu.OpenPanels(2), c.builtPanels > 1 ? 2 : 0);
    }
}

TEST(MenuModelTest, SecondStartUpFailsAndChangesNothing)
{
    MenuModel menu = Built(LogWave);
    const int revision = menu.Revision();
    EXPECT_FALSE(menu.StartUp("1Other|"));
    EXPECT_EQ(menu.ListCount(), 4);
    EXPECT_EQ(menu.Item(1).caption, "Log Wave Output");
    EXPECT_EQ(menu.Revision(), revision);
}

TEST(MenuModelTest, HoveringAParentOpensItsPanelBesideItAndLeavingItClosesIt)
{
    MenuModel menu = Built(LogWave);
    menu.PointerOverCaption(1, 100);
    EXPECT_EQ(menu.ListIndex(), 1);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{1});
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 2}));
    EXPECT_EQ(OpenPath(menu), (std::array<int, 4>{1, 2, 0, 0}));
    // 100 twips left of the top panel's right edge, at the parent's top.
    const Rect panel2{1070, 0, 6 * 60 + 121, 480};
    // Panel 2 starts at 1170 - 100 = 1070 and is 6 × 60 + 121 = 481 wide: sub-panels have no 1170
    // minimum and count the digit of "2Start".
    EXPECT_EQ(menu.Panel(2).rect, panel2);
    EXPECT_EQ(menu.Panel(2).backdropRect, panel2);
    EXPECT_EQ(VisibleCaptions(menu), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(menu.Item(2).captionRect, (Rect{1191, 0, 300, 240}));
    EXPECT_EQ(menu.Item(3).captionRect, (Rect{1191, 240, 240, 240}));
    EXPECT_EQ(menu.Item(2).barRect, (Rect{1070, 60, 481, 255}));
    EXPECT_EQ(menu.Item(3).barRect, (Rect{1070, 300, 481, 255}));

    // Item 4 is the top panel's second row.
    menu.PointerOverCaption(4, 100);
    // Leaving item 1 for another row of its panel closes panel 2 and hides its captions again.
    EXPECT_EQ(menu.ListIndex(), 4);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{4});
    EXPECT_EQ(OpenPanels(menu), std::vector<int>{1});
    EXPECT_EQ(VisibleCaptions(menu), (std::vector<int>{1, 4}));
    EXPECT_EQ(OpenPath(menu), (std::array<int, 4>{1, 0, 0, 0}));
}

TEST(MenuModelTest, CaptionReportsRunOnlyOnANewPositionBackdropReportsAlways)
{
    MenuModel menu = Built(LogWave);
    menu.PointerOverCaption(1, 100);
    const int revision = menu.Revision();
    // A second report at the same place changes nothing, seen by Revision staying as it was.
    menu.PointerOverCaption(1, 100);
    EXPECT_EQ(menu.Revision(), revision);
    // Backdrop reports are handled even when repeated; y 100 on panel 2 falls in its first row,
    // item 2.
    menu.PointerOverBackdrop(2, 100);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{2});
    EXPECT_EQ(menu.ListIndex(), 2);
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 2}));
}

TEST(MenuModelTest, SidewaysJumpBetweenCaptionsAtTheSameHeightMovesTheHighlight)
{
    // Item 3 ("Stop") lies at the height of item 4 ("Log Video Output").
    MenuModel menu = Built(LogWave);
    menu.PointerOverCaption(1, 100);
    menu.PointerOverCaption(3, 100);
    ASSERT_EQ(menu.ListIndex(), 3);
    // Item 4 lies at the height of item 3's row, so a jump straight across to it moves the
    // highlight and closes panel 2.
    menu.PointerOverCaption(4, 100);
    EXPECT_EQ(menu.ListIndex(), 4);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{4});
    EXPECT_EQ(OpenPanels(menu), std::vector<int>{1});
    // And back: item 1's row again, at the height of item 2 on the sub-panel.
    menu.PointerOverCaption(1, 100);
    menu.PointerOverCaption(2, 100);
    EXPECT_EQ(menu.ListIndex(), 2);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{2});
}

TEST(MenuModelTest, SubPanelBackdropReportsAreTakenFromThePanelsTop)
{
    MenuModel menu = Built(SettingsMenuItems);
    menu.PointerOverCaption(5, 10); // "Resolution", second row: its panel opens at 240
    // The y given to PointerOverBackdrop counts from the panel's top: 240 + 250 = 490, the panel's
    // second row (480 to 719), which is item 7.
    ASSERT_EQ(menu.Panel(3).rect.top, 240);
    menu.PointerOverBackdrop(3, 250); // the panel's second row
    EXPECT_EQ(menu.HoverY(), 490);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{7});
    EXPECT_EQ(menu.Item(7).caption, "800X600");

    // The same through a position on the control, beside the caption.
    const Rect& row = menu.Item(9).captionRect;
    // 50 twips into panel 3, left of the caption, hits item 9's row through its position alone.
    menu.PointerMoved(menu.Panel(3).rect.left + 50, row.top + 100);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{9});
}

TEST(MenuModelTest, ClicksHitTheTopmostCaptionBarOrBackdrop)
{
    MenuModel menu = Built(LogWave);
    menu.PointerOverCaption(1, 100);
    struct Case {
        int x;
        int y;
        int item;
        bool backdrop;
    };
    // Panel 1 is 1170 wide and 480 high; panel 2 covers x 1070 to 1551. Bars of rows that are not
    // highlighted are hidden, so (1500, 400) and (50, 300) reach the backdrop; (200, 600) lies
    // below panel 1 and (2000, 100) beyond both panels.
    const std::vector<Case> cases{
        {200, 100, 1, false},                        // the parent's caption
        {1050, 100, 1, false},                       // the parent's bar beyond its caption
        {1100, 100, 0, true},                        // the sub-panel covers the parent's bar
        {1200, 100, 2, false},                       // a sub-panel caption
        {1500, 400, 0, true},                        // sub-panel backdrop, bar of item 3 hidden
        {50, 300, 0, true},                          // top panel, item 4's bar hidden
        {200, 300, 4, false},  {200, 600, 0, false}, // the control's own surface
        {2000, 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(menu.ItemAt(c.x, c.y), c.item);
        EXPECT_EQ(menu.IsOnBackdrop(c.x, c.y), c.backdrop);
    }
}

TEST(MenuModelTest, SeparatorIsAnOrdinaryRow)
{
    MenuModel menu = Built("1Load|1-|1Exit|");
    // Rows count from the panel top, so y 300 is the second row, the separator, which takes the
    // highlight like any row; its bar then shows, so x 1000, past the one-character caption, still
    // hits it.
    menu.PointerOverBackdrop(1, 300);
    EXPECT_EQ(menu.ListIndex(), 2);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{2});
    EXPECT_EQ(menu.ItemAt(130, 300), 2);
    EXPECT_EQ(menu.ItemAt(1000, 300), 2);
}

TEST(MenuModelTest, RefreshBackGroundHighlightsTheFirstRowOnce)
{
    MenuModel menu = Built(LogWave);
    menu.PointerOverCaption(4, 100);
    // RefreshBackGround moves the highlight back to item 1 and opens the panel item 1 heads.
    menu.RefreshBackGround();
    EXPECT_EQ(menu.ListIndex(), 1);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{1});
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 2}));
    const int revision = menu.Revision();
    // A second refresh with item 1 already highlighted changes nothing.
    menu.RefreshBackGround();
    EXPECT_EQ(menu.Revision(), revision);
}

TEST(MenuModelTest, SettingsMenuMovesTheOpenPathWithThePointer)
{
    MenuModel menu = Built(SettingsMenuItems);
    menu.RefreshBackGround();
    EXPECT_EQ(menu.Item(1).caption, "Input");
    EXPECT_EQ(Highlighted(menu), std::vector<int>{1});
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 2}));
    // The top panel's rows of the settings list; with Input's panel open its items 2 to 4 show
    // right after it.
    const std::vector<int> topRows{1, 5, 15, 26, 29, 30, 31, 32, 33};
    std::vector<int> withInput = topRows;
    withInput.insert(withInput.begin() + 1, {2, 3, 4});
    EXPECT_EQ(VisibleCaptions(menu), withInput);

    // Resolution replaces Input's panel 2 with its own panel 3 at the second depth.
    MoveOnto(menu, 5); // "Resolution"
    EXPECT_EQ(Highlighted(menu), std::vector<int>{5});
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 3}));
    EXPECT_EQ(OpenPath(menu), (std::array<int, 4>{1, 3, 0, 0}));
    EXPECT_FALSE(menu.Item(2).captionVisible);
    EXPECT_TRUE(menu.Item(14).captionVisible);

    // Into the sub-panel: the parent loses its bar, its panel stays open.
    MoveOnto(menu, 8);
    // Moving into panel 3 moves the highlight there while the path of open panels stays as it was.
    EXPECT_EQ(menu.ListIndex(), 8);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{8});
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 3}));
    EXPECT_EQ(OpenPath(menu), (std::array<int, 4>{1, 3, 0, 0}));

    // Reopening starts again from "Input".
    menu.RefreshBackGround();
    EXPECT_EQ(Highlighted(menu), std::vector<int>{1});
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 2}));
    EXPECT_EQ(VisibleCaptions(menu), withInput);
}

TEST(MenuModelTest, DeepPathStaysOpenWhileItsRowsAreHovered)
{
    MenuModel menu = Built("1A|2B|3C|3D|2E|1F|");
    MoveOnto(menu, 1);
    MoveOnto(menu, 2);
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 2, 3}));
    // Each sub-panel opens 100 twips left of its parent panel's right edge.
    EXPECT_EQ(menu.Panel(3).rect.left, menu.Panel(2).rect.left + menu.Panel(2).rect.width - 100);
    MoveOnto(menu, 4);
    EXPECT_EQ(Highlighted(menu), std::vector<int>{4});
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(OpenPath(menu), (std::array<int, 4>{1, 2, 3, 0}));
    // Item 5 is a level-2 row of panel 2, so hovering it closes panel 3; item 6 at level 1 then
    // closes panel 2.
    MoveOnto(menu, 5);
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 2}));
    EXPECT_EQ(VisibleCaptions(menu), (std::vector<int>{1, 2, 5, 6}));
    MoveOnto(menu, 6);
    EXPECT_EQ(OpenPanels(menu), std::vector<int>{1});
    EXPECT_EQ(OpenPath(menu), (std::array<int, 4>{1, 0, 0, 0}));
}

TEST(MenuModelTest, CheckMarkIsTheCaptionsItalic)
{
    MenuModel menu = Built("1A|1B|1C|");
    // The check mark is kept as the caption's italic; an item number past the list is ignored and
    // reads false.
    menu.SetValue(3, true);
    EXPECT_TRUE(menu.GetValue(3));
    EXPECT_TRUE(menu.Item(3).italic);
    EXPECT_FALSE(menu.GetValue(2));
    menu.SetValue(3, false);
    EXPECT_FALSE(menu.GetValue(3));
    menu.SetValue(99, true);
    EXPECT_FALSE(menu.GetValue(99));
}

TEST(MenuModelTest, RenamingRecomputesThePanelWidthFromScratch)
{
    struct Case {
        std::string_view list;
        int panel;
        int item;
        std::string_view text;
        int width;
    };
    // Five top-level entries; the widest, "1Load Rom (Ctrl+L)", is 18 characters with its digit.
    constexpr std::string_view five = "1Load Rom (Ctrl+L)|1Release Rom|1-|1Save State (F2)|1Save Slots (F3) (0)|";
    // After a rename the width is 121 plus the widest caption measured without its digit, with no
    // 1170 minimum: 17 × 40 + 121 = 801 for the top panel, 15 × 40 + 121 = 721 for panel 2.
    const std::vector<Case> cases{
        // The widest caption left is "Load Rom (Ctrl+L)", now without its digit.
        {five, 1, 5, "Slots", 17 * 40 + 121},
        {five, 1, 5, "Save Slots (F3) (123456789012)", 30 * 40 + 121},
        {LogWave, 2, 2, "Start recording", 15 * 40 + 121},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MenuModel menu = Built(c.list, 40);
        const Rect topBefore = menu.Panel(1).rect;
        menu.ChangeNameOfMenu(c.panel, c.item, c.text);
        EXPECT_EQ(menu.Item(c.item).caption, c.text);
        EXPECT_EQ(menu.Item(c.item).captionRect.width, static_cast<int>(c.text.size()) * 40);
        EXPECT_EQ(menu.Panel(c.panel).rect.width, c.width);
        EXPECT_EQ(menu.Panel(c.panel).backdropRect.width, c.width);
        for (int n = 1; n <= menu.ListCount(); ++n) {
            if (menu.Item(n).panelNumber == c.panel) {
                EXPECT_EQ(menu.Item(n).barRect.width, c.width) << "item " << n;
            }
        }
        // Renaming in a sub-panel leaves the top panel's rectangle alone.
        if (c.panel != 1) {
            EXPECT_EQ(menu.Panel(1).rect, topBefore);
        }
    }
}

TEST(MenuModelTest, MenuBarListsBuildWithTheirSubPanels)
{
    struct Case {
        std::string_view name;
        std::string_view list;
        int listCount;
        std::vector<std::pair<int, int>> parents; // item, the panel it opens
    };
    // Every parent in these lists opens a panel at depth 2, and panels are numbered in the order
    // their parents appear.
    const std::vector<Case> cases{
        {"File", FileMenuItems, 21, {{8, 2}, {11, 3}}},
        {"Emulation", EmulationMenuItems, 13, {{4, 2}, {7, 3}}},
        {"View", ViewMenuItems, 6, {}},
        {"Settings", SettingsMenuItems, 33, {{1, 2}, {5, 3}, {15, 4}, {26, 5}}},
        {"Misc", MiscMenuItems, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuModel menu = Built(c.list);
        EXPECT_EQ(menu.ListCount(), c.listCount);
        EXPECT_EQ(menu.PanelCount(), static_cast<int>(c.parents.size()) + 1);
        std::vector<std::pair<int, int>> parents;
        for (int n = 1; n <= menu.ListCount(); ++n) {
            if (menu.Item(n).childPanel != 0)
                parents.emplace_back(n, menu.Item(n).childPanel);
        }
        EXPECT_EQ(parents, c.parents);
        for (int p = 2; p <= menu.PanelCount(); ++p)
            EXPECT_EQ(menu.PanelDepth(p), 2);
    }
    // A backslash in the list is kept as an ordinary character of the caption.
    EXPECT_EQ(Built(SettingsMenuItems).Item(4).caption, "Modem\\Lan Game");
}

TEST(MenuModelTest, ListsBeyondFiftyEntriesBuildWhole)
{
    // Sixty parent and child pairs give 120 items and 61 panels; item 119, the last parent, opens
    // panel 61.
    std::string list;
    for (int i = 0; i < 60; ++i)
        list += "1Parent|2Child|";
    MenuModel menu = Built(list);
    EXPECT_EQ(menu.ListCount(), 120);
    EXPECT_EQ(menu.PanelCount(), 61);
    MoveOnto(menu, 119);
    EXPECT_EQ(OpenPanels(menu), (std::vector<int>{1, 61}));
    EXPECT_TRUE(menu.Item(120).captionVisible);
}

TEST(MenuModelTest, LastEntryWithoutItsBarIsStillAnEntry)
{
    // The last entry needs no closing bar.
    const MenuModel menu = Built("1Load|1Exit");
    ASSERT_EQ(menu.ListCount(), 2);
    EXPECT_EQ(menu.Item(2).caption, "Exit");
    EXPECT_EQ(menu.Item(2).captionRect.top, 240);
}

TEST(MenuModelTest, PaintOrderPutsAnOpenedPanelAboveItsParent)
{
    MenuModel menu = Built(LogWave);
    menu.PointerOverCaption(1, 100);
    // After item 1 opens panel 2, panel 1's backdrop paints first, item 1's bar under its caption,
    // and panel 2 above them; item 2's hidden bar is left out of the order.
    const std::vector<MenuModel::Element> order = menu.PaintOrder();
    const auto position = [&](MenuModel::ElementKind kind, int index) {
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i].kind == kind && order[i].index == index)
                return static_cast<int>(i);
        }
        return -1;
    };
    using Kind = MenuModel::ElementKind;
    EXPECT_EQ(position(Kind::Backdrop, 1), 0);
    EXPECT_LT(position(Kind::Bar, 1), position(Kind::Caption, 1));
    EXPECT_LT(position(Kind::Caption, 1), position(Kind::Backdrop, 2));
    EXPECT_LT(position(Kind::Backdrop, 2), position(Kind::Caption, 2));
    EXPECT_EQ(position(Kind::Bar, 2), -1);
}

} // namespace
} // namespace quilo
