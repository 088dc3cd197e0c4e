/*
 * Pure arithmetic for the main window: where the logo goes, where the cursor may go while moving
 * or resizing, the size the cursor implies, and where a tool window must sit to stay inside.
 */
#include "core/FrameGeometry.h"

#include <cmath>

namespace quilo::FrameGeometry {
namespace {
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
} // namespace

QPoint LogoPosition(QSize client)
{
    // 207.5 and 57 are half the logo's width and height. A 593 by 454 client gives (296.5 - 207.5,
    // 243 - 57) = (89, 186).
    return {RoundHalfEven(client.width() / 2.0 - 207.5), RoundHalfEven((client.height() + 32) / 2.0 - 57)};
}

ClipRect MoveClip(QPoint grab, QSize client, QSize screen)
{
    return {grab.x(), grab.y(), screen.width() - client.width() + grab.x(),
            screen.height() - client.height() + grab.y()};
}

ClipRect ResizeClip(QPoint windowPos, QSize screen, const std::vector<QRect>& toolWindows, QPointF gripOffset)
{
    int left = windowPos.x() + DesignSize.width();
    int top = windowPos.y() + DesignSize.height();
    for (const QRect& w : toolWindows) {
        left = std::max(left, w.x() + w.width());
        top = std::max(top, w.y() + w.height());
    }
    // Subtracting the grip and adding the pressed offset turns the smallest allowed window edge
    // into the cursor position that ResizeTo maps back to it.
    left += -GripSize + static_cast<int>(std::lround(gripOffset.x()));
    top += -GripSize + static_cast<int>(std::lround(gripOffset.y()));
    return {left, top, screen.width(), screen.height()};
}

QSize ResizeTo(QPoint cursor, QPoint windowPos, QPointF gripOffset)
{
    return {static_cast<int>(std::lround(cursor.x() - windowPos.x() + GripSize - gripOffset.x())),
            static_cast<int>(std::lround(cursor.y() - windowPos.y() + GripSize - gripOffset.y()))};
}

QPoint StayInside(QRect window, QRect main)
{
    int left = window.x();
    int top = window.y();
    if (left < main.x())
        left = main.x();
    if (left + window.width() > main.x() + main.width())
        left = main.x() + main.width() - window.width();
    if (top < main.y() + HeaderHeight)
        top = main.y() + HeaderHeight;
    if (top + window.height() > main.y() + main.height())
        top = main.y() + main.height() - window.height();
    return {left, top};
}

} // namespace quilo::FrameGeometry
