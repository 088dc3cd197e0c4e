#pragma once
#include "core/FrameGeometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quilo::ToolWindowDrag {

// Where the pointer may go while a tool window pressed at grab (inside the
// window) is dragged: the window then lies inside the main window's client
// area and below its header.
FrameGeometry::ClipRect BeginClip(QRect mainClient, QSize window, QPoint grab);

// One step of a drag by delta, clamped against the main window's current
// place. A top less than 31 pixels below the main window's top snaps to 33.
QPoint Track(QRect window, QRect mainClient, QPoint delta);

} // namespace quilo::ToolWindowDrag
