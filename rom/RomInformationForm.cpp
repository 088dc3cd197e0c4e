#include "rom/RomInformationForm.h"

#include "core/LoadedRom.h"
#include "platform/Colors.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "rom/RomInfo.h"
#include "rom/RomWindowLook.h"
#include "toolwin/ToolWindowHost.h"

#include <QLabel>

namespace quilo {

namespace {
// The bottom border strip's height; the separator ends where it begins.
constexpr int StripSize = 16;
} // namespace

RomInformationForm::RomInformationForm(ToolWindowHost& host, const LoadedRom& rom)
    : ToolWindow(host, ToolWindowId::RomInformation)
{
    using namespace RomInfoLayout;
    const int valueLeft = ValueLeftTwips / TwipsPerPixel;
    seperatorLine_ = new QWidget(this);
    seperatorLine_->setObjectName("SeperatorLine");
    seperatorLine_->setAutoFillBackground(true);
    QPalette pal = seperatorLine_->palette();
    pal.setColor(QPalette::Window, ColorFromBgr(Rgb(0, 192, 0)));
    seperatorLine_->setPalette(pal);

    const RomInfoRows rows = RomInfoValues(rom);
    QLabel* pathName = nullptr;
    QLabel* shortFileName = nullptr;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const int top = (FirstRowTopTwips + i * RowStepTwips) / TwipsPerPixel;
        QLabel* caption = MakeGreenLabel(this, rows[i].valueName + QStringLiteral("Caption"), rows[i].caption,
                                         {CaptionLeftTwips / TwipsPerPixel, top});
        // Keeps "Internal Rom Name" left of the values.
        caption->setFont(Narrow(caption->font()));
        caption->adjustSize();
        QLabel* value = MakeGreenLabel(this, rows[i].valueName, rows[i].value, {valueLeft, top});
        if (i == 0)
            pathName = value;
        if (i == 1)
            shortFileName = value;
    }
    const int designWidth = width();
    WidenFor(pathName);
    WidenFor(shortFileName);
    // Never wider than the main window.
    const int mainWidth = host.HostRect().width();
    if (width() > mainWidth)
        resize(mainWidth, height());
    // A widened window would pass the main window's right edge, which clips
    // its children (the close image with them): it moves back inside.
    if (width() != designWidth)
        host.StayInside(this);
    PlaceSeperator();
}

void RomInformationForm::WidenFor(const QWidget* label)
{
    resize(WidenForLabel(width(), label->x() + label->width()), height());
}

void RomInformationForm::resizeEvent(QResizeEvent* event)
{
    ToolWindow::resizeEvent(event);
    PlaceSeperator();
}

void RomInformationForm::PlaceSeperator()
{
    const int top = RomInfoLayout::FirstRowTopTwips / TwipsPerPixel;
    seperatorLine_->setGeometry(RomInfoLayout::ValueLeftTwips / TwipsPerPixel, top, 1, height() - top - StripSize);
}

} // namespace quilo
