#pragma once
#include <QImage>
#include <QRect>
#include <cstdint>

namespace quilo {

// Raster operations of the block copies the program uses.
enum class RasterOp : std::uint32_t {
    SrcCopy = 0x00CC0020,   // copy
    DstInvert = 0x00550009, // invert the destination
    SrcAnd = 0x008800C6,    // destination AND source
    SrcPaint = 0x00EE0086,  // destination OR source
    Black = 1,              // paint the block black
};

// An off-screen picture with a device context's drawing calls: a 32-bit
// opaque image that block copies read from and write to.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height); // starts black
    explicit Picture(const QImage& image);

    bool IsNull() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }

    // Grows or shrinks the picture, keeping what it holds; new area is black.
    void Resize(int width, int height);
    void Fill(std::uint32_t bgr);

private:
    QImage image_;
};

// Block copy of width x height pixels from src (x, y) to dst (x, y), clipped
// to both pictures. src may be null for operations that read no source.
void BitBlt(Picture& dst, int x, int y, int width, int height, const Picture* src, int srcX, int srcY, RasterOp op);
// Scaled copy of a source rectangle into a destination rectangle.
void StretchBlt(Picture& dst, int x, int y, int width, int height, const Picture& src, int srcX, int srcY, int srcWidth,
                int srcHeight);
// Draws the picture over the target's rectangle (clipped to the target),
// each pixel the picture's pixel under its centre: sharp, and several times
// cheaper a frame than a painter's scaled drawing. Both are 32 bits a pixel.
void ScaleSharp(const QImage& picture, QImage& target, const QRect& to);
// The pixel's colour as 0x00BBGGRR, or 0xFFFFFFFF outside the picture.
std::uint32_t GetPixel(const Picture& picture, int x, int y);

} // namespace quilo
