#include "controls/MagnifiedText.h"

#include "platform/Fonts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace quilo {

namespace {

// The controls whose texts Qt draws itself; a list's rows are drawn in its
// viewport.
bool DrawsItsOwnText(QWidget* w)
{
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w))
        return true;
    auto* list = qobject_cast<QAbstractItemView*>(w->parentWidget());
    return list && list->viewport() == w;
}

// Draws its control at 96 dpi into a picture and that picture magnified.
class Magnifier : public QGraphicsEffect {
public:
    explicit Magnifier(QWidget* control) : QGraphicsEffect(control), control_(control) { }

protected:
    void draw(QPainter* painter) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        if (ratio == 1.0 || !control_ || !Magnifies(*control_)) {
            drawSource(painter);
            return;
        }
        QImage picture(control_->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        // Inside an effect's drawing the control draws itself as usual.
        control_->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        painter->drawImage(QPoint(0, 0), Magnified(picture, ratio));
    }

private:
    static bool ShowsDesignText(const QWidget& control)
    {
        if (!InDesignFace(control.font()))
            return false;
        // A label holding only a picture is left as pictures are drawn.
        const auto* label = qobject_cast<const QLabel*>(&control);
        return !label || !label->text().isEmpty();
    }

    // Children are drawn into the picture with their parent: one of them
    // in the design's face has the whole picture magnified.
    static bool Magnifies(const QWidget& control)
    {
        if (ShowsDesignText(control))
            return true;
        for (QWidget* c : control.findChildren<QWidget*>())
            if (DrawsItsOwnText(c) && ShowsDesignText(*c))
                return true;
        return false;
    }

    QPointer<QWidget> control_;
};

bool IsMagnified(const QWidget* w) { return dynamic_cast<Magnifier*>(w->graphicsEffect()) != nullptr; }

class PolishWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() || w->graphicsEffect() || !DrawsItsOwnText(w))
                return false;
            // One magnifier per branch: Qt cannot draw an effect inside
            // another one's drawing.
            for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
                if (IsMagnified(up))
                    return false;
            for (QWidget* below : w->findChildren<QWidget*>())
                if (IsMagnified(below))
                    below->setGraphicsEffect(nullptr);
            w->setGraphicsEffect(new Magnifier(w));
        }
        return false;
    }
};

} // namespace

void MagnifyDesignTextOnScaledScreens()
{
    static PolishWatch* watch = nullptr;
    if (watch || qApp->devicePixelRatio() == 1.0)
        return;
    watch = new PolishWatch(qApp);
    qApp->installEventFilter(watch);
}

} // namespace quilo
