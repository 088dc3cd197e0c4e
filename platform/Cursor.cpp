/*
 * The pointer's state lives in file-local variables: whether the position is real or virtual, the
 * clip rectangle, and whether the blank override cursor is pushed. GetCursorPos clamps whichever
 * position applies to the clip, and for the real pointer it also moves the pointer back. The show
 * and hide pair pushes at most one override cursor at a time, and Reset restores every default.
 */
#include "platform/Cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <climits>

namespace quilo {
namespace {
const QRect Unclipped(QPoint(INT_MIN / 2, INT_MIN / 2), QPoint(INT_MAX / 2, INT_MAX / 2));

bool virtualMode = false;
QPoint virtualPos;
QRect clip = Unclipped;
bool invisible = false;

QPoint Clamp(QPoint p)
{
    return {std::clamp(p.x(), clip.left(), clip.right()), std::clamp(p.y(), clip.top(), clip.bottom())};
}
} // namespace

QPoint Cursor::GetCursorPos()
{
    if (virtualMode) {
        // The stored virtual position is clamped too, so a position set outside the clip stays at
        // the edge from then on.
        virtualPos = Clamp(virtualPos);
        return virtualPos;
    }
    const QPoint raw = QCursor::pos();
    const QPoint kept = Clamp(raw);
    // The system does not confine the pointer for us: put it back inside.
    if (kept != raw)
        QCursor::setPos(kept);
    return kept;
}

void Cursor::ClipCursor(int left, int top, int right, int bottom)
{
    // max keeps the rectangle from inverting: ClipCursor(10, 0, 5, 0) confines x to the single
    // column 10.
    clip = QRect(QPoint(left, top), QPoint(std::max(left, right), std::max(top, bottom)));
}

QRect Cursor::ClipRect() { return clip; }

void Cursor::ShowInvisibleArrow()
{
    if (invisible)
        return;
    invisible = true;
    // Only a GUI application has override cursors; under a core-only application just the flag
    // changes.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

void Cursor::ShowNormalArrow()
{
    if (!invisible)
        return;
    invisible = false;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

bool Cursor::ArrowIsInvisible() { return invisible; }

void Cursor::UseVirtual(QPoint start)
{
    virtualMode = true;
    virtualPos = start;
    clip = Unclipped;
}

void Cursor::UseReal() { virtualMode = false; }

void Cursor::SetVirtualPos(QPoint pos) { virtualPos = pos; }

void Cursor::Reset()
{
    ShowNormalArrow();
    virtualMode = false;
    virtualPos = QPoint();
    clip = Unclipped;
}

} // namespace quilo
