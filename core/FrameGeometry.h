#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace quilo {

// The main window's fixed geometry and the arithmetic of its drags, kept
// apart from the widgets so it can be checked without a window.
namespace FrameGeometry {

inline constexpr QSize DesignSize{593, 454};
inline constexpr QPoint DesignPos{298, 305};
inline constexpr int HeaderHeight = 33; // rows 0..32; the screen area starts at 33
inline constexpr int TitleHeight = 16;
inline constexpr int GripSize = 32;
inline constexpr QSize LogoSize{415, 114};

// Where the logo goes: centred across, and in the band below row 32, with
// halves rounded to the even neighbour.
QPoint LogoPosition(QSize client);

// A pointer rectangle as left, top, right and bottom, edges included.
struct ClipRect {
    int left, top, right, bottom;
    bool operator==(const ClipRect&) const = default;
};

// Confinement for moving by the title bar: the window cannot leave the screen.
ClipRect MoveClip(QPoint grab, QSize client, QSize screen);

// Confinement for resizing by the grip: never below the design size, nor so
// small that an open tool window would stick out at the right or bottom.
ClipRect ResizeClip(QPoint windowPos, QSize screen, const std::vector<QRect>& toolWindows, QPointF gripOffset);

// The new size while the grip is dragged: the pressed point stays under the cursor.
QSize ResizeTo(QPoint cursor, QPoint windowPos, QPointF gripOffset);

// The place that keeps a window inside the main window, below its header.
QPoint StayInside(QRect window, QRect main);

} // namespace FrameGeometry
} // namespace quilo
