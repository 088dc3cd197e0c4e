#pragma once
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "toolwin/PointerAnimation.h"

#include <QWidget>
#include <array>

namespace quilo {

// The animated pointer: a frameless child of the main window, transparent
// to the mouse, shaped like the pointer's first frame, its top-left corner
// at the mouse. A timer moves and animates it; it hides while the mouse is
// outside the main window and stays above every other child.
class MouseForm : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize WindowSize{53, 86};

    explicit MouseForm(QWidget* host);
    ~MouseForm() override;

    // MoveCursorWindow: to the mouse, shown only over the main window.
    void MoveCursorWindow();
    const PointerAnimation& Animation() const { return animation_; }
    int FrameShown() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Tick();

    QWidget* host_;
    std::array<Picture, 4> frames_;
    PointerAnimation animation_;
    int frame_ = 1;
    std::uint32_t lastTick_;
    Timer timer_;
};

} // namespace quilo
