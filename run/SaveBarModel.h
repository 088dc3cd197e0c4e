#pragma once
#include <QObject>
#include <QRect>
#include <QSize>

namespace quilo {

// The slot bar: ten cells with the digits 0 to 9 along the bottom of the
// main window, the selected one marked by a selector. The run loop slides
// it in when a digit key chooses a slot; the slide is counted in passes.
class SaveBarModel : public QObject {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 240; // 3600 twips
    static constexpr int Height = 26;       // 390 twips
    static constexpr int Cells = 10;
    // The slide's phases, in passes: rising one pixel a pass, resting, sinking.
    static constexpr int RisenAt = 25;
    static constexpr int SinkFrom = 3600;
    static constexpr int GoneAt = 3625;

    int SelectedNumber() const { return selected_; }
    // 0 to 9; moves the selector to its cell.
    void SetSelectedNumber(int number);

    QRect Geometry() const { return geometry_; }
    bool Visible() const { return visible_; }
    // The main window's layout: along the bottom, one pixel narrower than the client area.
    void PlaceAlongBottom(QSize client);

    // SaveBarTicks: the passes of the slide so far, 0 while the bar rests.
    int Ticks() const { return ticks_; }
    // A digit key: select its cell, show the bar just below the visible
    // area and start the slide.
    void SlideIn(int number, int clientHeight);
    // One pass of the slide.
    void Step();

    // Where the parts lie for the current width, in pixels: a cell is a
    // tenth of the width; the selector covers one cell and the line at its
    // left, one pixel below the top.
    double CellWidth() const { return geometry_.width() / double(Cells); }
    double LabelLeft(int cell) const { return geometry_.width() / 24.0 + cell * CellWidth(); }
    double SeparatorX(int cell) const { return (cell + 1) * CellWidth(); }
    double SelectorLeft() const { return selected_ == 0 ? 1 : SeparatorX(selected_ - 1); }
    double SelectorWidth() const { return SeparatorX(0) + 1; }
    static constexpr double SelectorTop = 1;
    static constexpr double SelectorSize = 340 / 15.0;

signals:
    void Changed();

private:
    void Move(int dy);

    int selected_ = 0;
    QRect geometry_{0, 0, DesignWidth, Height};
    bool visible_ = false;
    int ticks_ = 0;
};

} // namespace quilo
