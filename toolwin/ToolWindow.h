#pragma once
#include "core/ToolWindowId.h"
#include "platform/Timer.h"

#include <QPoint>
#include <QWidget>
#include <array>

class QLabel;

namespace quilo {

class CloseImage;
class PictureBox;
class ToolWindowHost;

// The common frame of every tool window: four animated border strips, a
// title, a close image, and a drag by any strip or the title that keeps the
// window inside the main window below its header. Tool windows are frameless
// children of the main window, so they lie above its drawing, travel with it
// and are clipped to it.
class ToolWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the frame for the window's row of the tool-window table and runs
    // the common load steps: close image, place at the table's offset, border.
    ToolWindow(ToolWindowHost& host, ToolWindowId id);
    ~ToolWindow() override;

    // After a border step only what it changes is repainted.
    void PaintBorders(bool stepOnly = false);
    // Whether the window holds the main window's grip back from shrinking it.
    virtual bool HoldsGrip() const { return true; }
    // Unloaded windows are on their way out and no longer count as open.
    bool Unloaded() const { return unloaded_; }
    // Runs the window's own unload step, then destroys it (at the next pass
    // of the event loop, so no handler on the stack loses its window; and
    // only once every StayAlive guard has gone).
    void Unload();

    // The window's rectangle in screen pixels.
    QRect ScreenRect() const;

    // x, y: the pressed point inside the given strip.
    void BeginToolWindowDrag(QPointF xy, int strip);
    void TrackToolWindowDrag();
    bool Dragging() const { return stayInsideQuilo_.Enabled(); }

    PictureBox* Strip(int i) const { return strips_[i]; }

protected:
    // Held by a handler that lets events run (a long loop): an unload that
    // arrives meanwhile destroys the window only after the handler returns.
    // Events let run inside a handler also deliver a later deleteLater, so
    // that alone would not wait for it.
    class StayAlive {
    public:
        explicit StayAlive(ToolWindow& window);
        ~StayAlive();
        StayAlive(const StayAlive&) = delete;
        StayAlive& operator=(const StayAlive&) = delete;

    private:
        ToolWindow& window_;
    };

    // What the close image does; most windows unload.
    virtual void CloseClicked() { Unload(); }
    // The window's own unload step: stop its timers, let go of what it holds.
    virtual void OnUnload() { }
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    ToolWindowHost& host_;
    QLabel* titleLabel_ = nullptr;
    CloseImage* closeButton_ = nullptr;

private:
    void LayOutStrips();

    std::array<PictureBox*, 4> strips_{};
    Timer stayInsideQuilo_;
    QPoint dragAnchor_;
    bool unloaded_ = false;
    int stayAlive_ = 0;
};

} // namespace quilo
