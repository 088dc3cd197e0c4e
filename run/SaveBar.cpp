/*
 * Draws the slot bar from its model. The widget copies the model's place and visibility each time
 * the model emits Changed. Each paint builds the whole strip in an off-screen image, then copies
 * that image to the widget in one step. The strip holds a frame, separators, the digits and a
 * selector XORed over them.
 */
#include "run/SaveBar.h"

#include "platform/Fonts.h"
#include "controls/Accessible.h"
#include "run/SaveBarModel.h"

#include <QImage>
#include <QPainter>

namespace quilo {

namespace {
const QColor green(0, 192, 0);
constexpr int LineWidth = 3;
} // namespace

SaveBar::SaveBar(QWidget* parent, const SaveBarModel& model) : QWidget(parent), model_(model)
{
    setObjectName("SaveBar");
    // It shows the chosen slot; a screen reader says what the strip is.
    NameControl(this, QStringLiteral("Save Slots"), QAccessible::Indicator);
    // The paint fills every pixel of the widget, so Qt need not erase the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&model, &SaveBarModel::Changed, this, &SaveBar::Follow);
    // Takes the model's geometry and visibility at once rather than waiting for its first Changed.
    Follow();
}

void SaveBar::Follow()
{
    setGeometry(model_.Geometry());
    setVisible(model_.Visible());
    update();
}

void SaveBar::paintEvent(QPaintEvent*)
{
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter p(&picture);
        p.setPen(QPen(green, LineWidth));
        // Inset by one pixel and shortened by the pen width, so the three-pixel frame stays within
        // the picture.
        p.drawRect(QRectF(1, 1, width() - LineWidth, height() - LineWidth));
        // One separator at each cell's right edge. At width 240 the first is centred on x 24, and
        // the tenth falls on the right frame.
        for (int cell = 0; cell < SaveBarModel::Cells; ++cell)
            p.fillRect(QRectF(model_.SeparatorX(cell) - 1, 0, LineWidth, height()), green);

        p.setFont(MsSansSerifLarge());
        p.setPen(green);
        // At width 240 the digit 2 starts at 240/24 + 2*24 = 58.
        for (int cell = 0; cell < SaveBarModel::Cells; ++cell)
            p.drawText(QRectF(model_.LabelLeft(cell), 0, model_.CellWidth(), height()),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::number(cell));

        // The selector is blue by exclusive-or, so the digit and the lines
        // under it stay readable.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(QRectF(model_.SelectorLeft(), SaveBarModel::SelectorTop, model_.SelectorWidth(),
                          SaveBarModel::SelectorSize),
                   QColor(0, 0, 255));
    }
    QPainter(this).drawImage(0, 0, picture);
}

} // namespace quilo
