#pragma once
#include <QPoint>
#include <QRect>

namespace quilo {

// The pointer: its screen position, confinement to a rectangle, and the
// normal or invisible arrow over our window. Tests drive a virtual pointer.
class Cursor {
public:
    // Position in screen pixels, kept inside the confinement rectangle.
    static QPoint GetCursorPos();
    // Confines the pointer to left..right, top..bottom (screen pixels, edges
    // included so a dragged window can sit flush with the screen's edge).
    // Confining to the whole screen frees it.
    static void ClipCursor(int left, int top, int right, int bottom);
    static QRect ClipRect();

    static void ShowInvisibleArrow();
    static void ShowNormalArrow();
    static bool ArrowIsInvisible();

    static void UseVirtual(QPoint start);
    static void UseReal();
    static void SetVirtualPos(QPoint pos);
    // Back to the real pointer, free, with the normal arrow.
    static void Reset();
};

} // namespace quilo
