/*
 * A 16 by 16 close picture, named as a button for screen readers, that reports a left press and
 * release inside it as Clicked.
 */
#include "controls/CloseImage.h"

#include "controls/Accessible.h"
#include "controls/PictureStore.h"

#include <QMouseEvent>

namespace quilo {

CloseImage::CloseImage(QWidget* parent) : QLabel(parent)
{
    setObjectName("CloseButton");
    setPixmap(QPixmap(PictureStore::Path("close")));
    resize(16, 16);
    NameControl(this, QStringLiteral("Close"), QAccessible::Button);
}

// The press is accepted, so it stops here and never reaches the title bar beneath.
void CloseImage::mousePressEvent(QMouseEvent* event) { event->accept(); }

void CloseImage::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

} // namespace quilo
