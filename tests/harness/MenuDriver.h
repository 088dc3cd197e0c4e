#pragma once
#include "harness/Harness.h"
#include "menu/CustomMenu.h"
#include "menu/MenuBar.h"
#include "menu/MenuRows.h"

#include <gtest/gtest.h>
#include <optional>

namespace quilo::test {

// Drives the menus as a user does: hover a caption, hover rows, click a row.
class MenuDriver {
public:
    explicit MenuDriver(Harness& h) : h_(h) { }

    CustomMenu& Menu(MenuBar::Menu menu) { return h_.Window().Menus().Get(menu); }

    void HoverCaption(MenuBar::Menu menu)
    {
        static const char* names[] = {"FileMenuOpen", "EmulationMenuOpen", "ViewMenuOpen", "SettingsMenuOpen",
                                      "MiscMenuOpen"};
        QWidget* caption = h_.Control(names[menu]);
        h_.MouseMove(caption, {2, 3});
        h_.MouseMove(caption, {3, 4});
    }

    // The middle of a row's caption, in the menu control's pixels.
    QPoint ItemPoint(MenuBar::Menu menu, int item)
    {
        const auto& r = Menu(menu).Model().Item(item).captionRect;
        return {r.left / 15 + 4, r.top / 15 + 8};
    }

    // Like a real pointer, reaches the row across its panel's backdrop first.
    void HoverItem(MenuBar::Menu menu, int item)
    {
        const MenuModel& model = Menu(menu).Model();
        const auto& panel = model.Panel(model.Item(item).panelNumber).rect;
        const QPoint row = ItemPoint(menu, item);
        h_.MouseMove(&Menu(menu), {(panel.left + panel.width) / 15 - 3, row.y()});
        h_.MouseMove(&Menu(menu), row);
    }

    // Opens the menu, walks to the row (through its parent row when it is in
    // a sub-panel) and clicks it.
    void Choose(MenuBar::Menu menu, int item, int parent = 0)
    {
        HoverCaption(menu);
        if (parent)
            HoverItem(menu, parent);
        HoverItem(menu, item);
        h_.Click(&Menu(menu), ItemPoint(menu, item));
    }

    // Chooses the row of a command wherever the menus hold it, through its
    // parent row when it is in a sub-panel. Only one table test needs the
    // item numbers themselves.
    void Choose(Command command)
    {
        const std::optional<MenuItem> at = MenuItemOf(command);
        if (!at) {
            ADD_FAILURE() << "no menu row runs command " << static_cast<int>(command);
            return;
        }
        const auto menu = static_cast<MenuBar::Menu>(at->menu);
        Choose(menu, at->item, ParentOf(menu, at->item));
    }

    // The row whose sub-panel holds an item; 0 for a row of the top panel.
    int ParentOf(MenuBar::Menu menu, int item)
    {
        const MenuModel& model = Menu(menu).Model();
        const int panel = model.Item(item).panelNumber;
        for (int i = 1; i <= model.ListCount(); ++i)
            if (panel != 1 && model.Item(i).childPanel == panel)
                return i;
        return 0;
    }

private:
    Harness& h_;
};

} // namespace quilo::test
