/*
 * A named, opaque widget that paints its Picture and reports left presses through MouseDown.
 */
#include "controls/PictureBox.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace quilo {

PictureBox::PictureBox(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Picture& PictureBox::Drawing()
{
    // The picture is resized to the widget before every use, so callers and paints see the current
    // size.
    drawing_.Resize(width(), height());
    return drawing_;
}

// True only while something is connected to MouseDown.
bool PictureBox::TakesPresses() const { return isSignalConnected(QMetaMethod::fromSignal(&PictureBox::MouseDown)); }

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    for (const QRect& r : event->region())
        p.drawImage(r, Drawing().Image(), r);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit MouseDown(event->position());
}

} // namespace quilo
