/*
 * Wraps a QImage kept in 32-bit RGB and gives it block-copy calls: BitBlt clips and combines
 * pixels row by row on the raw bits, StretchBlt and Resize go through QPainter, ScaleSharp picks
 * the pixel under each centre, and GetPixel converts to a BGR value. BitBlt ORs the alpha byte
 * into each pixel it writes, so the image stays opaque.
 */
#include "platform/Picture.h"

#include "platform/Colors.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>

namespace quilo {

Picture::Picture(int width, int height) : image_(width, height, QImage::Format_RGB32) { image_.fill(Qt::black); }

Picture::Picture(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) { }

void Picture::Resize(int width, int height)
{
    if (width == Width() && height == Height())
        return;
    // Negative sizes clamp to 0; the old picture is painted at the top-left, so shrinking crops
    // its right and bottom.
    QImage grown(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    grown.fill(Qt::black);
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
}

void Picture::Fill(std::uint32_t bgr) { image_.fill(ColorFromBgr(bgr)); }

void BitBlt(Picture& dst, int x, int y, int width, int height, const Picture* src, int srcX, int srcY, RasterOp op)
{
    const bool readsSource = op == RasterOp::SrcCopy || op == RasterOp::SrcAnd || op == RasterOp::SrcPaint;
    if (readsSource && (!src || src->IsNull()))
        return;
    if (dst.IsNull())
        return;
    // Clip against the destination, and against the source when it is read.
    int left = std::max({0, x, readsSource ? x - srcX : 0});
    int top = std::max({0, y, readsSource ? y - srcY : 0});
    int right = std::min(x + width, dst.Width());
    int bottom = std::min(y + height, dst.Height());
    if (readsSource) {
        // The source's right edge mapped into destination coordinates: with x 10, srcX 5 and a
        // source 20 wide, no destination column at or past 25 is written.
        right = std::min(right, x + src->Width() - srcX);
        bottom = std::min(bottom, y + src->Height() - srcY);
    }
    if (left >= right || top >= bottom)
        return;

    // One loop per operation, each over a row's run of pixels: the border
    // animation and the pointer copy blocks several times a second.
    constexpr QRgb opaque = 0xFF000000u; // pictures stay opaque
    QImage& out = dst.Image();
    uchar* const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    const uchar* const srcBits = readsSource ? src->Image().constBits() : nullptr;
    const qsizetype srcStride = readsSource ? src->Image().bytesPerLine() : 0;
    const int count = right - left;
    for (int row = top; row < bottom; ++row) {
        // Offsets use each image's own bytesPerLine, as the two pictures can differ in width.
        QRgb* d = reinterpret_cast<QRgb*>(outBits + row * outStride) + left;
        // The source row and column are the destination's, moved by (srcX - x, srcY - y).
        const QRgb* s = readsSource
            ? reinterpret_cast<const QRgb*>(srcBits + (row - y + srcY) * srcStride) + (left - x + srcX)
            : nullptr;
        switch (op) {
        case RasterOp::SrcCopy:
            for (int i = 0; i < count; ++i)
                d[i] = s[i] | opaque;
            break;
        case RasterOp::DstInvert:
            for (int i = 0; i < count; ++i)
                d[i] = ~d[i] | opaque;
            break;
        case RasterOp::SrcAnd:
            for (int i = 0; i < count; ++i)
                d[i] = (d[i] & s[i]) | opaque;
            break;
        case RasterOp::SrcPaint:
            for (int i = 0; i < count; ++i)
                d[i] = d[i] | s[i] | opaque;
            break;
        case RasterOp::Black:
            for (int i = 0; i < count; ++i)
                d[i] = opaque;
            break;
        }
    }
}

void StretchBlt(Picture& dst, int x, int y, int width, int height, const Picture& src, int srcX, int srcY, int srcWidth,
                int srcHeight)
{
    // SmoothPixmapTransform makes this scaled copy filtered, unlike ScaleSharp's nearest pixels.
    if (dst.IsNull() || src.IsNull())
        return;
    QPainter p(&dst.Image());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(x, y, width, height), src.Image(), QRect(srcX, srcY, srcWidth, srcHeight));
}

void ScaleSharp(const QImage& picture, QImage& target, const QRect& to)
{
    // Only the part of to inside the target is drawn, but positions are still measured from to, so
    // a rectangle hanging off the edge keeps its scale.
    const QRect drawn = to.intersected(target.rect());
    if (picture.isNull() || drawn.isEmpty() || picture.depth() != 32 || target.depth() != 32)
        return;
    const qint64 sw = picture.width(), sh = picture.height();
    std::vector<int> columns(static_cast<std::size_t>(drawn.width()));
    for (int i = 0; i < drawn.width(); ++i)
        columns[i] = static_cast<int>((2 * qint64(drawn.x() + i - to.x()) + 1) * sw / (2 * qint64(to.width())));
    const auto rowBytes = static_cast<std::size_t>(drawn.width()) * 4;
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    int lastRow = -1;
    const uchar* lastLine = nullptr;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        const int row = static_cast<int>((2 * qint64(y - to.y()) + 1) * sh / (2 * qint64(to.height())));
        auto* line = reinterpret_cast<quint32*>(bits + y * stride) + drawn.x();
        // Scaling up repeats rows: copy the one just made.
        if (row == lastRow) {
            std::memcpy(line, lastLine, rowBytes);
        } else {
            const auto* from = reinterpret_cast<const quint32*>(picture.constScanLine(row));
            for (int i = 0; i < drawn.width(); ++i)
                line[i] = from[columns[i]];
            lastRow = row;
        }
        lastLine = reinterpret_cast<const uchar*>(line);
    }
}

std::uint32_t GetPixel(const Picture& picture, int x, int y)
{
    if (picture.IsNull() || !picture.Image().valid(x, y))
        return 0xFFFFFFFFu;
    return BgrFromColor(QColor(picture.Image().pixel(x, y)));
}

} // namespace quilo
