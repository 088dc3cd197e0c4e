#pragma once
#include <QRect>

class QWidget;

namespace quilo {

class Picture;

// What a tool window needs of the window it lives in: the parent widget,
// the host's rectangle on the screen, keeping a window inside it, and the
// current border frame for the window's strips.
class ToolWindowHost {
public:
    virtual ~ToolWindowHost() = default;
    virtual QWidget* HostWidget() = 0;
    // The host's rectangle in screen pixels.
    virtual QRect HostRect() const = 0;
    // Moves a window inside the host, below its header.
    virtual void StayInside(QWidget* window) = 0;
    virtual void PaintBorderStrips(Picture& top, Picture& bottom, Picture& left, Picture& right) const = 0;
};

} // namespace quilo
