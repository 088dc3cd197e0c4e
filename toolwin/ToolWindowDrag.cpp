/*
 * Screen-pixel geometry for dragging a tool window: the cursor clip set at the start of a drag,
 * and the clamped top-left for each step.
 */
#include "toolwin/ToolWindowDrag.h"

namespace quilo::ToolWindowDrag {

FrameGeometry::ClipRect BeginClip(QRect mainClient, QSize window, QPoint grab)
{
    // Allowed window top-lefts shifted by grab. For client (100, 50, 640x480), window 347x269 and
    // grab (3, 56): left 103, right 396, bottom 317.
    return {mainClient.x() + grab.x(), mainClient.y() + FrameGeometry::HeaderHeight + grab.y(),
            mainClient.x() + mainClient.width() - window.width() + grab.x(),
            mainClient.y() + mainClient.height() - window.height() + grab.y()};
}

QPoint Track(QRect window, QRect mainClient, QPoint delta)
{
    int left = window.x() + delta.x();
    if (left < mainClient.x())
        left = mainClient.x();
    else if (left + window.width() > mainClient.x() + mainClient.width())
        left = mainClient.x() + mainClient.width() - window.width();

    int top = window.y() + delta.y();
    // The horizontal clamp is checked against the left edge first, then the right.
    if (top < mainClient.y() + 31)
        top = mainClient.y() + 33;
    else if (top + window.height() > mainClient.y() + mainClient.height())
        top = mainClient.y() + mainClient.height() - window.height();
    return {left, top};
}

} // namespace quilo::ToolWindowDrag
