// A menu's item list as arbitrary text through the builder, then, for lists of a
// menu's size, the pointer moved over every row that shows (which opens every
// sub-panel on the way), back again, and a row renamed. Besides crashes and
// sanitizer reports it stops when the built panels or the open path stop making
// sense.
// fuzz-runs: 30000

#include "FuzzSupport.h"
#include "menu/MenuModel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quilo::MenuModel;
using quilo::fuzz::Check;

// Walking the rows costs a hit test per row over every element; past a menu's
// 50 entries the build alone is what matters.
constexpr int walkedItems = 64;

// Widths that depend on the bytes, so panels of one list come out of different widths.
int Measure(std::string_view caption)
{
    int width = 0;
    for (unsigned char c : caption)
        width += 40 + c % 64;
    return width;
}

std::vector<std::string_view> Entries(std::string_view text)
{
    std::vector<std::string_view> entries;
    while (!text.empty()) {
        const size_t bar = text.find('|');
        entries.push_back(text.substr(0, bar));
        text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
    }
    return entries;
}

void CheckBuilt(const MenuModel& menu, const std::vector<std::string_view>& entries, bool ok)
{
    Check(ok ? menu.ListCount() == static_cast<int>(entries.size())
             : menu.ListCount() < static_cast<int>(entries.size()),
          "the build kept the wrong number of entries");
    for (int n = 1; n <= menu.ListCount(); ++n) {
        Check(menu.Item(n).caption == entries[n - 1].substr(1), "a caption is not its entry without the level digit");
    }
}

void CheckState(const MenuModel& menu)
{
    const int panels = menu.PanelCount();
    Check(panels >= 1 && menu.PanelDepth(1) == 1, "no top panel");
    Check(menu.Panel(1).backdropVisible && menu.OpenPanels(1) == 1, "the top panel closed");
    for (int p = 1; p <= panels; ++p) {
        const int depth = menu.PanelDepth(p);
        Check(depth >= 1 && depth <= MenuModel::MaxDepth, "a panel deeper than four levels");
    }
    for (int depth = 1; depth <= MenuModel::MaxDepth; ++depth) {
        const int open = menu.OpenPanels(depth);
        Check(open == 0 || (open <= panels && menu.PanelDepth(open) == depth),
              "the open path names a panel of another depth");
    }
    int highlighted = 0;
    for (int n = 1; n <= menu.ListCount(); ++n) {
        const MenuModel::ItemState& item = menu.Item(n);
        Check(item.panelNumber >= 1 && item.panelNumber <= panels, "a row on no panel");
        Check(item.childPanel == 0 ||
                  (item.childPanel <= panels && item.childPanel != item.panelNumber &&
                   menu.PanelDepth(item.childPanel) == menu.PanelDepth(item.panelNumber) + 1),
              "a row opens a panel that is not one level below it");
        Check(item.captionVisible == menu.Panel(item.panelNumber).backdropVisible,
              "a caption shows without its panel or hides inside an open one");
        Check(item.barVisible == item.captionWhite, "a highlight bar without a white caption");
        Check(!item.barVisible || item.captionVisible, "a highlighted row that does not show");
        highlighted += item.barVisible;
    }
    Check(highlighted <= 1, "more than one row highlighted");
    Check(menu.ListIndex() == -1 || (menu.ListIndex() >= 1 && menu.ListIndex() <= menu.ListCount()),
          "ListIndex names no row");
    for (const MenuModel::Element& element : menu.PaintOrder()) {
        Check(element.index >= 1 &&
                  element.index <= (element.kind == MenuModel::ElementKind::Backdrop ? panels : menu.ListCount()),
              "a painted element that does not exist");
    }
}

void MoveOntoRow(MenuModel& menu, int n)
{
    const MenuModel::ItemState& item = menu.Item(n);
    if (!item.captionVisible)
        return;
    menu.PointerMoved(item.captionRect.left + 1, item.captionRect.top + MenuModel::RowHeight / 2);
    CheckState(menu);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> entries = Entries(list);
    MenuModel menu(Measure);
    const bool ok = menu.StartUp(list);
    CheckBuilt(menu, entries, ok);
    CheckState(menu);
    const int count = menu.ListCount();
    Check(!menu.StartUp(list) && menu.ListCount() == count, "a second build was accepted");
    if (count > walkedItems)
        return 0;

    menu.RefreshBackGround();
    CheckState(menu);
    Check(count == 0 || menu.ListIndex() == 1, "opening the menu does not highlight row 1");
    for (int n = 1; n <= count; ++n)
        MoveOntoRow(menu, n);
    for (int n = count; n >= 1; --n)
        MoveOntoRow(menu, n);
    if (count > 0) {
        const int last = menu.Item(count).panelNumber;
        menu.SetValue(count, true);
        Check(menu.GetValue(count), "a check mark did not stick");
        menu.ChangeNameOfMenu(last, count, list.substr(0, 8));
        CheckState(menu);
        MoveOntoRow(menu, count);
    }
    return 0;
}
