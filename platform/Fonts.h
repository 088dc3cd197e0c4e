#pragma once
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QRect;

namespace quilo {

// Where Debian's fonts-wine puts its metric-compatible MS Sans Serif: bitmap
// strikes of 13, 16 and 20 pixels, no outlines.
inline constexpr const char* DesignFaceFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Loads the design's face from that file, once per path. Without it the
// common sans face serves, and one line on standard error says so.
bool LoadDesignFace(const QString& file = QString::fromLatin1(DesignFaceFile));
bool DesignFaceLoaded();

// MS Sans Serif 8.25 points, the font of the header, menus and tool windows:
// the face's 13-pixel strike, or an 11-pixel sans face without it.
QFont MsSansSerif(bool bold = false);

// MS Sans Serif 13.5 points (the slot bar's digits, the slot picture's label):
// the 16-pixel strike.
QFont MsSansSerifLarge();

// The fallback face in its semi-condensed cut, for text placed where the
// design's narrower face fits and the fallback would run into its neighbour.
// The design's face is returned unchanged.
QFont Narrow(QFont font);

// The bitmap face has no bold cut: bold is drawn as the design's system drew
// it, each glyph twice a pixel apart, every advance a pixel wider. Italic is
// slanted row by row in DrawFaceText.
bool Overstruck(const QFont& font);
void DrawFaceText(QPainter& painter, const QRect& rect, int flags, const QString& text);

// Whether a font is the design's bitmap face (not the fallback).
bool InDesignFace(const QFont& font);

// The whole factor a device pixel ratio draws the design at: the bitmap face
// has no strikes beyond 20 pixels, so on a scaled screen its texts are the
// 96-dpi texts with each pixel drawn N x N. Fractions round down below .75,
// since a pixel design cannot be drawn at 1.5 without blur.
int PixelScale(qreal devicePixelRatio);

// A picture drawn at 96 dpi, magnified for a device of that ratio: each
// pixel N x N without smoothing, marked so that it lands pixel for pixel.
QImage Magnified(const QImage& picture, qreal devicePixelRatio);

} // namespace quilo
