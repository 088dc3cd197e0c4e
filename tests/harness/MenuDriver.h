#pragma once
#include "harness/Harness.h"
#include "menu/CustomMenu.h"
#include "menu/MenuBar.h"

namespace quilo::test {

// Drives the menus as a user does: hover a caption, hover rows, click a row.
class MenuDriver {
public:
    explicit MenuDriver(Harness& h) : h_(h) {}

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

private:
    Harness& h_;
};

} // namespace quilo::test
