#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilo {

// The logic of the cascading drop-down menu: panels, rows, highlight and the open
// path, built from one item-list text. Everything is in twips, in the coordinates
// of the menu control's own surface; the widget only draws this state and passes
// pointer positions and clicks in. Items are numbered from 1 in list order over all
// levels, panels from 1 (the top panel).
class MenuModel {
public:
    // Width in twips of a caption drawn in the menu's font.
    using CaptionMeasurer = std::function<int(std::string_view caption)>;

    struct Rect {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool Contains(int x, int y) const;
        bool operator==(const Rect&) const = default;
    };

    struct ItemState {
        std::string caption;
        int panelNumber = 0;
        int panelTop = 0;   // row position inside its panel
        int childPanel = 0; // 0: opens no panel
        Rect captionRect;   // width is the measured caption width
        Rect barRect;
        bool captionVisible = false;
        bool barVisible = false;   // the row is highlighted while its bar shows
        bool captionWhite = false; // black otherwise
        bool italic = false;       // the check mark
        int captionZ = 0;
        int barZ = 0;
    };

    struct PanelState {
        Rect rect;
        int depth = 0;
        Rect backdropRect;
        bool backdropVisible = false; // the panel is open
        int backdropZ = 0;
    };

    enum class ElementKind { Backdrop, Bar, Caption };
    struct Element {
        ElementKind kind;
        int index; // panel number for a backdrop, item number otherwise
    };

    static constexpr std::string_view MenuListErrorText = "There is an error in the menu list";
    static constexpr std::string_view MenuListErrorTitle = "Error";

    static constexpr int RowHeight = 240;
    static constexpr int CaptionIndent = 121;
    static constexpr int SubPanelOverlap = 100;
    // A sub-panel's bar stands this far below its row's top; a top-panel bar
    // stands level with its row.
    static constexpr int SubBarOffset = 60;
    static constexpr int TemplatePanelWidth = 1170;
    static constexpr int TemplatePanelHeight = 450;
    static constexpr int TemplateBarWidth = 1095;
    static constexpr int BarHeight = 255;
    static constexpr int MaxDepth = 4;

    explicit MenuModel(CaptionMeasurer measurer);

    // Builds the menu once; false on a malformed list or a second call, and the
    // caller then shows MenuListErrorText. On an error the entries before the
    // faulty one stay built and usable; the rest are dropped.
    bool StartUp(std::string_view listItems);

    // Reset for a new opening: highlights the first row and opens its panel only.
    void RefreshBackGround();
    void SetValue(int item, bool value);
    bool GetValue(int item) const;
    void ChangeNameOfMenu(int panel, int item, std::string_view text);

    // Pointer reports. yInsideCaption is relative to the caption's top, y to the
    // backdrop's top.
    void PointerOverCaption(int item, int yInsideCaption);
    void PointerOverBackdrop(int panel, int y);
    // Routes a pointer position on the control to the report of what lies on top.
    void PointerMoved(int x, int y);

    // Topmost visible element at the point, if any.
    std::optional<Element> HitAt(int x, int y) const;
    // The item whose caption or bar is on top at the point; 0 when none is.
    int ItemAt(int x, int y) const;
    // True when an open panel's backdrop is on top at the point. A click that meets
    // neither an item nor a backdrop is on the control's own surface.
    bool IsOnBackdrop(int x, int y) const;
    // Visible elements, bottom first.
    std::vector<Element> PaintOrder() const;

    int ListCount() const { return static_cast<int>(items_.size()); }
    int ListIndex() const { return listIndex_; }
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    int PanelDepth(int panel) const;
    int OpenPanels(int depth) const;
    int HoverPanel() const { return hoverPanel_; }
    std::optional<int> HoverY() const { return hoverY_; }
    const ItemState& Item(int item) const { return items_.at(item - 1); }
    const PanelState& Panel(int panel) const { return panels_.at(panel - 1); }
    // Grows whenever anything drawn changes, so the widget repaints only then.
    int Revision() const { return revision_; }

private:
    bool PlaceEntries(const std::vector<std::string>& entries);
    void AppendToPanel(int item, int panel, std::vector<int>& nextRowTop);
    void FinishBuild();
    void TrackHover();
    void OpenChildPanel(const ItemState& parent);
    void CloseOffPathPanels();
    void SetHighlight(ItemState& item, bool on);
    void BringToFront(int& z);
    template <typename T> void Assign(T& field, T value);
    bool IsItem(int item) const { return item >= 1 && item <= ListCount(); }
    bool IsPanel(int panel) const { return panel >= 1 && panel <= PanelCount(); }
    ItemState& ItemRef(int item) { return items_[item - 1]; }
    PanelState& PanelRef(int panel) { return panels_[panel - 1]; }

    CaptionMeasurer measurer_;
    bool started_ = false;
    std::vector<ItemState> items_;
    std::vector<PanelState> panels_;
    std::array<int, MaxDepth + 1> openPanels_{}; // index 1..MaxDepth
    int listIndex_ = -1;
    int hoverPanel_ = 0;
    std::optional<int> hoverY_;
    int topZ_ = 0;
    int revision_ = 0;
};

} // namespace quilo
