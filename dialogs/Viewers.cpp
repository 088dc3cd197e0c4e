/*
 * Builds three viewer windows. PatternForm and WaveForm draw into an offscreen drawing_ and paint
 * from it; their start-up callbacks do nothing while the window is hidden and turn themselves off
 * on the first run that finds it visible. PatternForm stamps a blue tile 256 times once; WaveForm
 * grabs its own painting, then scrolls that picture left on a second callback. PaletteForm paints
 * its 32 swatches directly.
 */
#include "dialogs/Viewers.h"

#include "controls/PictureBox.h"
#include "platform/Colors.h"
#include "platform/DoEvents.h"
#include "toolwin/ToolWindowHost.h"

#include <QPainter>
#include <QPaintEvent>

namespace quilo {

namespace {
constexpr std::uint32_t Green = 0x0000C000;
constexpr std::uint32_t Blue = 0x00FF0000;
// Tiles are 23 pixels on a 24-pixel pitch, leaving a one-pixel black line between them.
constexpr int TilePitch = 24;
constexpr int TileSize = 23;
// Size and window position of the grabbed wave picture.
constexpr QSize WaveSize{225, 145};
constexpr QPoint WaveAt{16, 16};
} // namespace

PatternForm::PatternForm(ToolWindowHost& host)
    : ToolWindow(host, ToolWindowId::PatternForm), drawing_(width(), height()), showBlocks_(1, [this] { ShowBlocks(); })
{
    shapeHolder_ = new PictureBox(this, "ShapeHolder");
    shapeHolder_->setGeometry(16, 16, 25, 25);
    // The tile source: blue, kept behind the grid and hidden once the grid is drawn.
    shapeHolder_->Drawing().Fill(Blue);
    shapeHolder_->lower();
    showBlocks_.SetEnabled(true);
}

void PatternForm::ShowBlocks()
{
    // A hidden window draws nothing; the grid is made once it shows.
    if (!isVisible())
        return;
    showBlocks_.SetEnabled(false);
    drawing_.Fill(0);
    // Columns and rows start at 17, 41 and so on up to 17 + 24 * 15 = 377, so the grid ends at
    // 400.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            BitBlt(drawing_, 17 + TilePitch * c, 17 + TilePitch * r, TileSize, TileSize, &shapeHolder_->Drawing(), 0, 0,
                   RasterOp::SrcCopy);
    shapeHolder_->hide();
    update();
}

void PatternForm::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.drawImage(event->rect(), drawing_.Image(), event->rect());
}

PaletteForm::PaletteForm(ToolWindowHost& host) : ToolWindow(host, ToolWindowId::PaletteForm) { }

std::uint32_t PaletteForm::SwatchColor(int i)
{
    static constexpr std::uint32_t colors[32] = {
        Rgb(255, 255, 255), Rgb(224, 224, 224), Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(64, 64, 64),
        Rgb(0, 0, 0),       Rgb(255, 192, 192), Rgb(255, 128, 128), Rgb(255, 0, 0),     Rgb(192, 0, 0),
        Rgb(128, 0, 0),     Rgb(64, 0, 0),      Rgb(255, 224, 192), Rgb(255, 192, 128), Rgb(255, 128, 0),
        Rgb(192, 64, 0),    Rgb(128, 64, 0),    Rgb(128, 64, 64),   Rgb(255, 255, 192), Rgb(255, 255, 128),
        Rgb(255, 255, 0),   Rgb(192, 192, 0),   Rgb(128, 128, 0),   Rgb(64, 64, 0),     Rgb(192, 255, 192),
        Rgb(128, 255, 128), Rgb(0, 255, 0),     Rgb(0, 192, 0),     Rgb(0, 128, 0),     Rgb(0, 64, 0),
        Rgb(192, 255, 255), Rgb(128, 255, 255),
    };
    return colors[i];
}

// For example i = 17 gives x = 16 + 32 = 48 on the second row, at y = 48.
QRect PaletteForm::SwatchRect(int i) { return QRect(16 + 32 * (i % 16), i < 16 ? 16 : 48, 33, 33); }

void PaletteForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.fillRect(0, 0, 1, 97, ColorFromBgr(Green));
    // Neighbours overlap by one pixel; the later swatch lies on top.
    for (int i = 0; i < 32; ++i)
        p.fillRect(SwatchRect(i), ColorFromBgr(SwatchColor(i)));
}

WaveForm::WaveForm(ToolWindowHost& host)
    : ToolWindow(host, ToolWindowId::WaveForm), drawing_(width(), height()), startUp_(1, [this] { Capture(); }),
      moveWaves_(10, [this] { MoveWaves(); })
{
    startUp_.SetEnabled(true);
}

void WaveForm::Capture()
{
    if (!isVisible())
        return;
    startUp_.SetEnabled(false);
    // Pending events run first, so the window's own painting is on screen before the grab; the
    // window may be unloaded meanwhile, hence the check.
    DoEvents();
    if (Unloaded())
        return;
    // The picture comes from the screen: whatever lies over the window is taken too.
    const QImage shot = host_.HostWidget()->grab(QRect(pos() + WaveAt, WaveSize)).toImage();
    wavePicture_ = Picture(shot.convertToFormat(QImage::Format_RGB32));
    // From here paintEvent shows drawing_ instead of the shapes.
    showShapes_ = false;
    moveWaves_.SetEnabled(true);
}

void WaveForm::MoveWaves()
{
    if (!isVisible() || !wavePicture_)
        return;
    drawing_.Fill(0);
    // Three copies 225 pixels apart starting at waveOffset_; the offset falls by one each tick,
    // and at -225 it wraps to 0, where the second copy stands exactly where the first began, so
    // the scroll has no jump.
    for (int k = 0; k < 3; ++k)
        BitBlt(drawing_, waveOffset_ + WaveSize.width() * k, WaveAt.y(), WaveSize.width(), WaveSize.height(),
               &*wavePicture_, 0, 0, RasterOp::SrcCopy);
    update();
    if (--waveOffset_ == -WaveSize.width())
        waveOffset_ = 0;
}

void WaveForm::OnUnload()
{
    // Both callbacks stop and the picture goes, so a late MoveWaves returns at its null check.
    startUp_.SetEnabled(false);
    moveWaves_.SetEnabled(false);
    wavePicture_.reset();
}

void WaveForm::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (!showShapes_) {
        p.drawImage(event->rect(), drawing_.Image(), event->rect());
        return;
    }
    // Crest, trough, crest: three ellipses with the unwanted halves covered.
    p.fillRect(rect(), Qt::black);
    p.setPen(ColorFromBgr(Green));
    // Ellipses 112 wide meet at x = 80 and 192; each spans y 16 to 160.
    for (int left : {-32, 80, 192})
        p.drawEllipse(left, 16, 112, 144);
    p.fillRect(16, 98, 65, 65, Qt::black);
    p.fillRect(80, 14, 113, 65, Qt::black);
    p.fillRect(192, 98, 113, 65, Qt::black);
}

} // namespace quilo
