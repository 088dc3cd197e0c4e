/*
 * Wraps PercentBarModel in a widget. The model measures captions with CaptionFont's metrics and
 * takes its size from the widget. Its propertyChanged hook asks for a repaint and re-emits the
 * key. Each read goes through the model, which re-applies the stored value to what is shown, and
 * then asks for a repaint. paintEvent records the drawn state in drawn_, so a later write that
 * leaves the state unchanged causes no repaint.
 */
#include "controls/PercentBar.h"

#include "platform/Colors.h"
#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quilo {

QFont PercentBar::CaptionFont(int pointSize)
{
    QFont font = MsSansSerif(true);
    // Points at 96 dots per inch, as the rest of the program's drawing assumes.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0))));
    return font;
}

PercentBar::PercentBar(QWidget* parent, const char* name)
    : QWidget(parent),
      model_([](const QString& text,
                int pointSize) { return QFontMetrics(CaptionFont(pointSize)).size(Qt::TextSingleLine, text); },
             [this] { return size(); })
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_OpaquePaintEvent);
    model_.propertyChanged = [this](const QString& key) {
        // Asking again before the paint would only mark the same box again:
        // a progress run changes the bar thousands of times between paints.
        if (!repaintAsked_ && !(model_.State() == drawn_)) {
            update();
            repaintAsked_ = true;
        }
        emit PropertyChanged(key);
    };
    setEnabled(model_.State().enabled);
    // Places the caption centred before the first paint.
    model_.Resized();
}

void PercentBar::SetPercent(double percent) { model_.SetPercent(percent); }
double PercentBar::Percent()
{
    const double percent = model_.Percent();
    // Reading may have refilled the bar, which is reported only when the caption follows Percent,
    // so a repaint is asked for here.
    update();
    return percent;
}
void PercentBar::SetText(const QString& text) { model_.SetText(text); }
QString PercentBar::Text()
{
    QString text = model_.Text();
    update();
    return text;
}
void PercentBar::SetFloodColor(std::uint32_t color) { model_.SetFloodColor(color); }
std::uint32_t PercentBar::FloodColor()
{
    update();
    return model_.FloodColor();
}
void PercentBar::SetFontColor(std::uint32_t color) { model_.SetFontColor(color); }
std::uint32_t PercentBar::FontColor()
{
    update();
    return model_.FontColor();
}
void PercentBar::SetFontSize(int size) { model_.SetFontSize(size); }
int PercentBar::FontSize()
{
    update();
    return model_.FontSize();
}
void PercentBar::SetBackColor(std::uint32_t color) { model_.SetBackColor(color); }
std::uint32_t PercentBar::BackColor()
{
    update();
    return model_.BackColor();
}
void PercentBar::SetAlignment(int alignment) { model_.SetAlignment(alignment); }

void PercentBar::resizeEvent(QResizeEvent*)
{
    model_.Resized();
    update();
}

void PercentBar::paintEvent(QPaintEvent*)
{
    const PercentBarModel::Shown& shown = model_.State();
    // Recorded before drawing, so propertyChanged compares later states with this one, and the
    // pending request is cleared.
    drawn_ = shown;
    repaintAsked_ = false;
    QPainter p(this);
    p.fillRect(rect(), ResolveColor(shown.backColor, palette()));
    p.fillRect(model_.FillRect(), ResolveColor(shown.floodColor, palette()));
    p.setFont(CaptionFont(shown.fontSize));
    p.setPen(ResolveColor(shown.fontColor, palette()));
    DrawFaceText(p, model_.CaptionRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown.caption);
}

} // namespace quilo
