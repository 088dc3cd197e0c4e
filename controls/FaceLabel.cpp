#include "controls/FaceLabel.h"

#include "platform/Fonts.h"

#include <QPainter>

namespace quilo {

FaceLabel::FaceLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setTextFormat(Qt::PlainText); }

void FaceLabel::paintEvent(QPaintEvent* event)
{
    if (!Overstruck(font())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    DrawFaceText(p, contentsRect(), int(alignment()), text());
}

} // namespace quilo
