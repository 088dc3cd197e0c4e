/*
 * Builds labels in the design's face. FaceLabel paints the text itself through DrawFaceText
 * whenever Overstruck says the font needs it. Label creates, colours, places and sizes either kind
 * of label.
 */
#include "controls/FaceLabel.h"

#include "platform/Colors.h"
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
    // The pen takes its colour from the enabled or the disabled palette group, so a disabled label
    // is still drawn greyed.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    DrawFaceText(p, contentsRect(), int(alignment()), text());
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, QPoint at, std::uint32_t bgr, bool bold)
{
    QLabel* label = bold ? new FaceLabel(text, parent) : new QLabel(text, parent);
    // Names and messages are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setFont(MsSansSerif(bold));
    QPalette pal = label->palette();
    // A disabled label keeps the palette's greyed text.
    pal.setColor(QPalette::Active, QPalette::WindowText, ColorFromBgr(bgr));
    // Inactive is set as well, so the colour stays the same when the window loses focus.
    pal.setColor(QPalette::Inactive, QPalette::WindowText, ColorFromBgr(bgr));
    label->setPalette(pal);
    label->move(at);
    label->adjustSize();
    return label;
}

} // namespace quilo
