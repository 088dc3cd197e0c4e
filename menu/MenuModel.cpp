#include "menu/MenuModel.h"

#include <algorithm>
#include <utility>

namespace quilo {

namespace {

// Every entry ends with "|"; a last entry without one takes the rest of the text.
std::vector<std::string> SplitEntries(std::string_view text)
{
    std::vector<std::string> entries;
    while (!text.empty()) {
        const size_t bar = text.find('|');
        entries.emplace_back(text.substr(0, bar));
        text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
    }
    return entries;
}

// The level digit 1 to 9; 0 for anything else, an empty entry included.
int EntryLevel(std::string_view entry)
{
    return !entry.empty() && entry[0] >= '1' && entry[0] <= '9' ? entry[0] - '0' : 0;
}

MenuModel::PanelState NewPanel(MenuModel::Rect rect, int depth)
{
    MenuModel::PanelState panel;
    panel.rect = rect;
    panel.depth = depth;
    return panel;
}

} // namespace

bool MenuModel::Rect::Contains(int x, int y) const
{
    return x >= left && x < left + width && y >= top && y < top + height;
}

MenuModel::MenuModel(CaptionMeasurer measurer) : measurer_(std::move(measurer)) { }

bool MenuModel::StartUp(std::string_view listItems)
{
    if (started_)
        return false;
    started_ = true;
    const std::vector<std::string> entries = SplitEntries(listItems);
    panels_.push_back(NewPanel({0, 0, TemplatePanelWidth, TemplatePanelHeight}, 1));
    openPanels_[1] = 1;
    const bool ok = PlaceEntries(entries);
    FinishBuild();
    ++revision_;
    return ok;
}

// Assigns every entry its panel and row; stops before the first faulty entry.
bool MenuModel::PlaceEntries(const std::vector<std::string>& entries)
{
    std::vector<int> nextRowTop{0, 0};      // by panel number
    std::array<int, MaxDepth> levelPanel{}; // the panel to return to, by level
    int level = 1;
    int panel = 1;
    for (const std::string& entry : entries) {
        const int entryLevel = EntryLevel(entry);
        const bool opensPanel = entryLevel > level;
        // A first entry above level 1 would open a panel that no row leads to.
        if (entryLevel == 0 || (opensPanel && (level == MaxDepth || items_.empty())))
            return false;
        ItemState item;
        item.caption = entry; // measured with its level digit while building
        item.captionRect = {CaptionIndent, 0, measurer_(entry), RowHeight};
        items_.push_back(std::move(item));
        const int n = ListCount();
        if (opensPanel) {
            levelPanel[level] = panel;
            ++level; // one step deeper, however far the digit jumps
            const int width = Item(n).captionRect.width + CaptionIndent;
            panels_.push_back(NewPanel({0, 0, width, RowHeight}, level));
            nextRowTop.push_back(RowHeight);
            panel = PanelCount();
            ItemRef(n - 1).childPanel = panel;
            ItemRef(n).panelNumber = panel;
        } else {
            if (entryLevel < level) {
                level = entryLevel;
                panel = levelPanel[level];
            }
            AppendToPanel(n, panel, nextRowTop);
        }
    }
    return true;
}

void MenuModel::AppendToPanel(int item, int panel, std::vector<int>& nextRowTop)
{
    ItemState& row = ItemRef(item);
    PanelState& frame = PanelRef(panel);
    row.captionRect.top = row.panelTop = nextRowTop[panel];
    row.panelNumber = panel;
    nextRowTop[panel] += RowHeight;
    frame.rect.height = nextRowTop[panel];
    frame.rect.width = std::max(frame.rect.width, row.captionRect.width + CaptionIndent);
}

// Bars, captions without their digit and backdrops; the top panel is shown in place.
// Items of other panels are placed when their panel opens.
void MenuModel::FinishBuild()
{
    const int topWidth = Panel(1).rect.width;
    for (ItemState& item : items_) {
        const int barWidth = item.panelNumber == 1 ? topWidth : TemplateBarWidth;
        item.barRect = {0, item.captionRect.top, barWidth, BarHeight};
        BringToFront(item.barZ);
        BringToFront(item.captionZ);
        item.caption.erase(0, 1);
        item.captionRect.width = measurer_(item.caption);
        item.captionVisible = item.panelNumber == 1;
    }
    for (PanelState& panel : panels_)
        panel.backdropRect = {0, 0, panel.rect.width, panel.rect.height};
    PanelRef(1).backdropVisible = true;
}

void MenuModel::RefreshBackGround()
{
    hoverPanel_ = 1;
    hoverY_ = 0;
    TrackHover();
}

void MenuModel::SetValue(int item, bool value)
{
    if (IsItem(item))
        Assign(ItemRef(item).italic, value);
}

bool MenuModel::GetValue(int item) const { return IsItem(item) && Item(item).italic; }

void MenuModel::ChangeNameOfMenu(int panel, int item, std::string_view text)
{
    if (!IsPanel(panel) || !IsItem(item))
        return;
    ItemState& renamed = ItemRef(item);
    renamed.caption = text;
    renamed.captionRect.width = measurer_(text);
    // Recomputed from (almost) nothing, so the panel can also shrink.
    PanelState& frame = PanelRef(panel);
    frame.rect.width = 15;
    for (const ItemState& row : items_) {
        const int width = row.captionRect.width + CaptionIndent;
        if (row.panelNumber == panel && width > frame.rect.width)
            frame.rect.width = frame.backdropRect.width = width;
    }
    for (ItemState& row : items_) {
        if (row.panelNumber == panel)
            row.barRect.width = frame.rect.width;
    }
    ++revision_;
}

// A report at the same height on another panel is news too: rows of a sub-panel line
// up with rows of its parent, and a quick sideways move can jump from one caption to
// the other without crossing a backdrop. Skipping it would leave the old row
// highlighted, and a click on the new row would report the old one.
void MenuModel::PointerOverCaption(int item, int yInsideCaption)
{
    if (!IsItem(item) || !IsPanel(Item(item).panelNumber))
        return;
    const int panel = Item(item).panelNumber;
    const int y = Item(item).captionRect.top + yInsideCaption;
    if (hoverPanel_ == panel && hoverY_ == y)
        return;
    hoverPanel_ = panel;
    hoverY_ = y;
    TrackHover();
}

// The backdrop reports its own y; adding the panel's top gives the control's y,
// where the rows of a sub-panel lie.
void MenuModel::PointerOverBackdrop(int panel, int y)
{
    if (!IsPanel(panel))
        return;
    hoverPanel_ = panel;
    hoverY_ = Panel(panel).rect.top + y;
    TrackHover();
}

void MenuModel::PointerMoved(int x, int y)
{
    const std::optional<Element> hit = HitAt(x, y);
    if (!hit)
        return;
    if (hit->kind == ElementKind::Caption)
        PointerOverCaption(hit->index, y - Item(hit->index).captionRect.top);
    else if (hit->kind == ElementKind::Backdrop)
        PointerOverBackdrop(hit->index, y - Panel(hit->index).backdropRect.top);
}

void MenuModel::TrackHover()
{
    if (!IsPanel(hoverPanel_) || !hoverY_)
        return;
    const int y = *hoverY_ + 1;
    for (ItemState& item : items_) {
        const Rect& row = item.captionRect;
        if (item.panelNumber != hoverPanel_ || row.top >= y || y >= row.top + row.height) {
            SetHighlight(item, false);
            continue;
        }
        if (item.barVisible)
            return;
        SetHighlight(item, true);
        BringToFront(item.captionZ);
        Assign(listIndex_, static_cast<int>(&item - items_.data()) + 1);
        const int depth = PanelDepth(hoverPanel_);
        Assign(openPanels_[depth], hoverPanel_);
        for (int deeper = depth + 1; deeper <= MaxDepth; ++deeper)
            Assign(openPanels_[deeper], 0);
        if (item.childPanel != 0)
            OpenChildPanel(item);
        CloseOffPathPanels();
    }
}

void MenuModel::OpenChildPanel(const ItemState& parent)
{
    const int child = parent.childPanel;
    const PanelState& hover = Panel(hoverPanel_);
    PanelState& frame = PanelRef(child);
    Assign(frame.rect.top, parent.captionRect.top);
    Assign(frame.rect.left, hover.rect.left + hover.rect.width - SubPanelOverlap);
    if (!frame.backdropVisible) {
        Assign(frame.backdropRect.left, frame.rect.left);
        Assign(frame.backdropRect.top, frame.rect.top);
        BringToFront(frame.backdropZ);
        Assign(frame.backdropVisible, true);
    }
    for (ItemState& row : items_) {
        if (row.panelNumber != child)
            continue;
        Assign(row.captionRect.left, frame.rect.left + CaptionIndent);
        Assign(row.captionRect.top, frame.rect.top + row.panelTop);
        BringToFront(row.captionZ);
        Assign(row.captionVisible, true);
        Assign(row.barRect.width, frame.rect.width);
        Assign(row.barRect.left, frame.rect.left);
        Assign(row.barRect.top, row.captionRect.top + SubBarOffset);
        BringToFront(row.barZ);
    }
    const int depth = PanelDepth(hoverPanel_) + 1;
    if (depth <= MaxDepth)
        Assign(openPanels_[depth], child);
}

// Closes every panel that is not on the open path or lies more than one step below
// the hovered panel.
void MenuModel::CloseOffPathPanels()
{
    const int hoverDepth = PanelDepth(hoverPanel_);
    for (int p = 1; p <= PanelCount(); ++p) {
        const int depth = PanelDepth(p);
        if (openPanels_[depth] == p && depth <= hoverDepth + 1)
            continue;
        for (ItemState& row : items_) {
            if (row.panelNumber == p) {
                Assign(row.captionVisible, false);
                Assign(row.barVisible, false);
            }
        }
        Assign(PanelRef(p).backdropVisible, false);
    }
}

void MenuModel::SetHighlight(ItemState& item, bool on)
{
    Assign(item.barVisible, on);
    Assign(item.captionWhite, on);
}

// Raised elements get unique z values above 0, so only the topmost one equals topZ_.
void MenuModel::BringToFront(int& z)
{
    if (z == 0 || z != topZ_)
        Assign(z, ++topZ_);
}

template <typename T> void MenuModel::Assign(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    ++revision_;
}

std::optional<MenuModel::Element> MenuModel::HitAt(int x, int y) const
{
    const std::vector<Element> order = PaintOrder();
    for (auto element = order.rbegin(); element != order.rend(); ++element) {
        const int i = element->index;
        const Rect& rect = element->kind == ElementKind::Backdrop ? Panel(i).backdropRect
            : element->kind == ElementKind::Bar                   ? Item(i).barRect
                                                                  : Item(i).captionRect;
        if (rect.Contains(x, y))
            return *element;
    }
    return std::nullopt;
}

int MenuModel::ItemAt(int x, int y) const
{
    const std::optional<Element> hit = HitAt(x, y);
    return hit && hit->kind != ElementKind::Backdrop ? hit->index : 0;
}

bool MenuModel::IsOnBackdrop(int x, int y) const
{
    const std::optional<Element> hit = HitAt(x, y);
    return hit && hit->kind == ElementKind::Backdrop;
}

std::vector<MenuModel::Element> MenuModel::PaintOrder() const
{
    std::vector<std::pair<int, Element>> layers;
    for (int p = 1; p <= PanelCount(); ++p) {
        if (Panel(p).backdropVisible)
            layers.push_back({Panel(p).backdropZ, {ElementKind::Backdrop, p}});
    }
    for (int n = 1; n <= ListCount(); ++n) {
        if (Item(n).barVisible)
            layers.push_back({Item(n).barZ, {ElementKind::Bar, n}});
        if (Item(n).captionVisible)
            layers.push_back({Item(n).captionZ, {ElementKind::Caption, n}});
    }
    std::stable_sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Element> order;
    for (const auto& layer : layers)
        order.push_back(layer.second);
    return order;
}

int MenuModel::PanelDepth(int panel) const { return IsPanel(panel) ? Panel(panel).depth : 0; }

int MenuModel::OpenPanels(int depth) const { return depth >= 1 && depth <= MaxDepth ? openPanels_[depth] : 0; }

} // namespace quilo
