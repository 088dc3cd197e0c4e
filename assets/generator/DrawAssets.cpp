// Draws every picture of the program and writes them as PNG files.
// Usage: quilo_drawassets <output folder>
// The output is deterministic: no randomness, no clock, one fixed font.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace quilo {
namespace {

using PixelRows = std::vector<const char*>;
using Palette = std::map<char, QColor>;

// Fills the pointer frames around the arrow; the pointer window's shape comes from the first
// frame, so this colour marks the pixels outside it.
const QColor kKeyColour(255, 0, 255);

// ---------------------------------------------------------------- helpers

QImage NewImage(int width, int height, const QColor& fill)
{
    // ARGB32 keeps an alpha channel, so transparent fills such as the grip's and the desktop
    // icons' survive until Stored picks the output format.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Pixel art: one character a pixel, looked up in the palette ('.' keeps the background).
void PaintPixels(QImage& image, int left, int top, const PixelRows& rows, const Palette& palette)
{
    for (int y = 0; y < int(rows.size()); ++y) {
        // Each row is read up to its terminating null, so rows may differ in length; a character
        // missing from the palette, such as '.', leaves that pixel as it was.
        for (int x = 0; rows[y][x] != '\0'; ++x) {
            const auto found = palette.find(rows[y][x]);
            if (found != palette.end())
                image.setPixelColor(left + x, top + y, found->second);
        }
    }
}

// Per-channel linear blend, alpha included: t = 0 gives a, t = 1 gives b, and t = 0.5 with red 0
// and 200 gives red 100.
QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// A fixed, repeatable pseudo-noise in [0, 1) for subtle textures.
double Hash(int x, int y)
{
    // Unsigned arithmetic wraps on overflow, so the mixing is well defined for any x and y,
    // negative ones included.
    unsigned v = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    v = (v ^ (v >> 13)) * 1274126177u;
    // The low 16 bits divided by 65536 give 0 up to 65535/65536, so the result never reaches 1.
    return double((v ^ (v >> 16)) & 0xFFFF) / 65536.0;
}

QFont BoldFont(double pixelSize)
{
    // main checks that this family is actually matched and exits otherwise, so every text path
    // here uses the same glyph outlines.
    QFont font("DejaVu Sans");
    font.setBold(true);
    // Pixel sizes are rounded to whole pixels: 76 stays 76, and 10.5 would become 11.
    font.setPixelSize(int(std::lround(pixelSize)));
    // With hinting off, outlines are not snapped to the pixel grid differently from one rasteriser
    // setting to another.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPainterPath TextPath(const QFont& font, const QString& text, QPointF baseline)
{
    QPainterPath path;
    // addText puts the text's baseline, not its top, at the given point.
    path.addText(baseline, font, text);
    return path;
}

QPainterPath Outline(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    // The stroke alone is a ring along the edges. Uniting it with the path fills the inside too,
    // so the result is the shape grown by half the width on every side.
    return stroker.createStroke(path).united(path);
}

void Antialiased(QPainter& painter) { painter.setRenderHint(QPainter::Antialiasing); }

// ---------------------------------------------------------------- border band

// Frame 1 is the calmest, frame 5 the brightest; the band pulses between them.
double BorderGlow(int frame) { return (frame - 1) / 4.0; }

QColor BorderBody(int y, double glow)
{
    const QColor top(232, 248, 222);
    const QColor middle(176, 226, 160);
    const QColor bottom(96, 168, 84);
    // Rows 1 to 6 blend top toward middle and rows 7 to 13 blend middle toward bottom; y = 7 gives
    // exactly the middle colour.
    QColor body = y < 7 ? Mix(top, middle, y / 7.0) : Mix(middle, bottom, (y - 7) / 7.0);
    // Leans at most 35% toward the bright tint, reached at frame 5, where glow is 1.
    return Mix(body, QColor(210, 255, 150), 0.35 * glow);
}

// Light diagonal bands every 16 pixels, so the band tiles both ways; they drift with the glow.
double BorderStripe(int x, int y, int frame)
{
    // Adding 16 before the second modulo keeps the phase in 0 to 15 when the frame shift exceeds x
    // + y. For x = 0, y = 1, frame 5: (1 - 8) % 16 is -7, and (-7 + 16) % 16 is 9.
    const int phase = ((x + y - 2 * (frame - 1)) % 16 + 16) % 16;
    const double distance = std::abs(phase - 8) / 8.0; // 1 at the band's edge, 0 at its centre
    // Only phases within about 3.6 of 8 are lit. Phase 8 gives 1, while phases 4 and 12 give 1 -
    // 0.5 × 2.2 = -0.1, clamped to 0.
    return std::clamp(1.0 - distance * 2.2, 0.0, 1.0);
}

QImage DrawBorder(int frame)
{
    const double glow = BorderGlow(frame);
    QImage image = NewImage(64, 16, Qt::black);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            QColor colour;
            // Row 0 is the highlight lip, rows 14 and 15 the shadow, and rows 1 to 13 the striped
            // body. The stripe's weight runs from 0.25 at frame 1 to 0.6 at frame 5.
            if (y == 0)
                colour = Mix(QColor(250, 255, 245), QColor(255, 255, 230), glow);
            else if (y == 15)
                colour = QColor(0, 72, 0);
            else if (y == 14)
                colour = Mix(QColor(54, 120, 46), QColor(70, 150, 40), glow);
            else
                colour =
                    Mix(BorderBody(y, glow), QColor(255, 255, 240), (0.25 + 0.35 * glow) * BorderStripe(x, y, frame));
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

QImage DrawClose()
{
    // Starts from the first 16 columns of the calmest border frame, so the four '.' corner pixels
    // of the art show the band.
    QImage image = DrawBorder(1).copy(0, 0, 16, 16);
    const Palette palette{{'#', QColor(0, 72, 0)},    {'h', QColor(250, 255, 245)}, {'s', QColor(70, 130, 60)},
                          {'x', QColor(150, 20, 20)}, {'d', QColor(70, 0, 0)},      {'f', QColor(205, 236, 190)}};
    const PixelRows rows{
        ".##############.", "#hhhhhhhhhhhhhs#", "#hffffffffffffs#", "#hfdxffffffdxfs#",
        "#hfxxdffffdxxfs#", "#hffxxdffdxxffs#", "#hfffxxddxxfffs#", "#hffffdxxdffffs#",
        "#hffffdxxdffffs#", "#hfffxxddxxfffs#", "#hffxxdffdxxffs#", "#hfxxdffffdxxfs#",
        "#hfdxffffffdxfs#", "#hffffffffffffs#", "#ssssssssssssss#", ".##############.",
    };
    PaintPixels(image, 0, 0, rows, palette);
    return image;
}

// ---------------------------------------------------------------- grip

QImage DrawGrip()
{
    // The transparent fill is kept by Stored, so only the ridges cover whatever lies under the
    // grip.
    QImage image = NewImage(32, 32, Qt::transparent);
    const QColor light(210, 245, 190);
    const QColor mid(120, 190, 100);
    const QColor shadow(0, 60, 0);
    // Four ridges across the corner, each a light line with a mid tone and a dark groove under it.
    for (int ridge = 0; ridge < 4; ++ridge) {
        // k is 7, 14, 21 and 28. Each ridge runs k + 1 pixels on a diagonal from (31 - k, 31) to
        // (31, 31 - k).
        const int k = 7 + ridge * 7;
        for (int i = 0; i <= k; ++i) {
            const int x = 31 - k + i;
            const int y = 31 - i;
            image.setPixelColor(x, y, light);
            // Pixels past the right edge are skipped. At i = k, x is 31, so only the light pixel
            // is set there.
            if (x + 1 < 32)
                image.setPixelColor(x + 1, y, mid);
            if (x + 2 < 32)
                image.setPixelColor(x + 2, y, shadow);
        }
    }
    return image;
}

// ---------------------------------------------------------------- chickens

const Palette& ChickenPalette()
{
    // Built once on first use and shared by every sprite and mask call.
    static const Palette palette{
        {'o', QColor(58, 44, 40)}, // outline, never pure black so the mask keeps it
        {'W', QColor(255, 255, 255)}, {'w', QColor(214, 214, 226)}, {'g', QColor(168, 168, 186)},
        {'R', QColor(232, 28, 36)},   {'r', QColor(160, 12, 20)},   {'Y', QColor(255, 206, 40)},
        {'O', QColor(240, 130, 20)},  {'E', QColor(24, 24, 48)},
    };
    return palette;
}

// Facing left; the second pose lifts the wing and swaps the legs.
const PixelRows& ChickenRows(int pose)
{
    static const PixelRows first{
        "................", "...oRRo.........", "..oRRRRo........", "..oWWWWo........",
        ".oWEWWWo......o.", "oYYWWWWo.....oWo", ".oOoWWWo....oWWo", ".oRrWWWWoooooWwo",
        "..orWWWWWWWWWWwo", "..oWWWWggggWWWgo", "...oWWgwwwwgWgo.", "....oWWggggWgo..",
        ".....ooOooOoo...", "......oOo.oOo...", ".....oOOo.oOOo..", "................",
    };
    static const PixelRows second{
        "................", "................", "...oRRo.........", "..oRRRRo........",
        "..oWWWWo......o.", ".oWEWWWo.....oWo", "oYYWWWWo....oWWo", ".oOoWWWWoooooWwo",
        ".oRrWWWggggWWWwo", "..orWWgwwwwgWWgo", "...oWWWggggWWgo.", "....oWWWWWWWgo..",
        ".....ooOoooOo...", ".....oOo...oOo..", "....oOOo...oOOo.", "................",
    };
    // Any pose other than 0 gives the second pose.
    return pose == 0 ? first : second;
}

QImage DrawChicken(int sprite)
{
    QImage left = NewImage(16, 16, Qt::black);
    // sprite % 2 picks the pose, so sprites 0 and 2 share the first pose and sprites 1 and 3 the
    // second.
    PaintPixels(left, 0, 0, ChickenRows(sprite % 2), ChickenPalette());
    // Sprites 2 and 3 are mirrored left to right so they face right; sprites 0 and 1 keep the
    // left-facing art.
    return sprite < 2 ? left : left.mirrored(true, false);
}

// Black where the sprite has colour, white elsewhere: ANDed first, then the sprite is ORed on.
QImage DrawChickenMask(int sprite)
{
    const QImage chicken = DrawChicken(sprite);
    QImage mask = NewImage(16, 16, Qt::white);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The alpha byte is masked off, since the fill is opaque. Only pixels still at the
            // black fill stay white; every pixel with any colour becomes black.
            if ((chicken.pixel(x, y) & 0xFFFFFF) != 0)
                mask.setPixelColor(x, y, Qt::black);
        }
    }
    return mask;
}

// ---------------------------------------------------------------- controller buttons
// Drawn unlit; the run loop inverts a button's rectangle to light it, so every part is a
// colour whose negative also reads well (light grey turns dark, red turns a glowing cyan).

const QColor kFrameGrey(188, 188, 192);
// Shared by the tiny labels of the round and middle buttons.
const QColor kLabelRed(200, 24, 30);

// A tiny 3 by 5 pixel font for the buttons' labels.
const PixelRows& TinyGlyph(char letter)
{
    static const std::map<char, PixelRows> glyphs{
        {'S', {"###", "#..", "###", "..#", "###"}}, {'E', {"###", "#..", "##.", "#..", "###"}},
        {'L', {"#..", "#..", "#..", "#..", "###"}}, {'C', {"###", "#..", "#..", "#..", "###"}},
        {'T', {"###", ".#.", ".#.", ".#.", ".#."}}, {'A', {"###", "#.#", "###", "#.#", "#.#"}},
        {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    };
    // at throws for a letter outside the table. The labels drawn here (A, B, SELECT, START) use
    // only the letters it holds.
    return glyphs.at(letter);
}

void PaintTinyText(QImage& image, int left, int top, const char* text, const QColor& colour)
{
    // Glyphs are 3 wide with one blank column after each, so letters step 4 pixels. The palette
    // maps only '#', so '.' pixels stay as they were.
    for (int i = 0; text[i] != '\0'; ++i)
        PaintPixels(image, left + i * 4, top, TinyGlyph(text[i]), {{'#', colour}});
}

void FillBevelled(QPainter& painter, const QRect& rect, const QColor& face)
{
    // Top and left edges are lit and bottom and right edges darkened, for a raised look. QRect
    // corners are inclusive, so all four lines lie inside the rectangle.
    painter.fillRect(rect, face);
    painter.setPen(face.lighter(125));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(face.darker(160));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

QImage DrawRoundButton(const char* label)
{
    QImage image = NewImage(32, 32, Qt::black);
    QPainter painter(&image);
    // The bevel is drawn before antialiasing is turned on, so its edge lines stay exactly one
    // pixel wide.
    FillBevelled(painter, QRect(0, 0, 32, 32), kFrameGrey);
    Antialiased(painter);
    const QPointF centre(16, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 120, 126));
    // A darker disc of radius 13.5 under the red face of radius 12 leaves a 1.5-pixel ring around
    // it.
    painter.drawEllipse(centre, 13.5, 13.5);
    // The gradient's centre sits up and to the left of the button's centre, so the brightest spot
    // is off-centre.
    QRadialGradient red(QPointF(12.5, 11.5), 14);
    red.setColorAt(0, QColor(246, 84, 76));
    red.setColorAt(0.45, QColor(220, 30, 34));
    red.setColorAt(1, QColor(130, 8, 14));
    painter.setBrush(red);
    painter.drawEllipse(centre, 12, 12);
    painter.setBrush(QColor(255, 255, 255, 45));
    painter.drawEllipse(QPointF(11.5, 10.5), 4, 2.6);
    // The painter is ended so the label's direct pixel writes come after all painting.
    painter.end();
    // The 3 by 5 glyph lands at columns 27 to 29 and rows 26 to 30, in the bottom-right corner.
    PaintTinyText(image, 27, 26, label, kLabelRed);
    return image;
}

// One arm of the cross pad; the same picture serves both ends, so it has no direction.
QImage DrawPadArm(bool horizontal)
{
    // 31 by 15 for the horizontal arm and 15 by 31 for the vertical one.
    QImage image = NewImage(horizontal ? 31 : 15, horizontal ? 15 : 31, Qt::black);
    QPainter painter(&image);
    FillBevelled(painter, image.rect(), QColor(62, 62, 68));
    // Three grooves across the middle, each a dark line with a lit edge beside it.
    for (int i = 0; i < 6; ++i) {
        // Offsets are 11, 12, 15, 16, 19 and 20: each even i draws the dark line and the odd i
        // after it draws the lit line one pixel further on.
        const int offset = 11 + (i / 2) * 4 + i % 2;
        painter.setPen(i % 2 == 0 ? QColor(36, 36, 40) : QColor(96, 96, 104));
        if (horizontal)
            painter.drawLine(offset, 4, offset, 10);
        else
            painter.drawLine(4, offset, 10, offset);
    }
    return image;
}

QImage DrawMiddleButton(int width, const char* label)
{
    QImage image = NewImage(width, 15, Qt::black);
    {
        QPainter painter(&image);
        FillBevelled(painter, image.rect(), kFrameGrey);
        const int pillWidth = 15;
        // Centred across the width: for width 31 the pill's left is 8, and for width 23 it is 4.
        const QRect pill((width - pillWidth) / 2, 9, pillWidth, 4);
        painter.fillRect(pill, QColor(44, 44, 50));
        // Inset one pixel at each side and only one row high (4 - 3), along the pill's top.
        painter.fillRect(pill.adjusted(1, 0, -1, -3), QColor(92, 92, 100));
        painter.setPen(QColor(120, 120, 126));
        // pill.bottom() is 12, so this line lies on row 13, still inside the 15-pixel height.
        painter.drawLine(pill.left(), pill.bottom() + 1, pill.right(), pill.bottom() + 1);
    }
    // Letters are 4 pixels apart with no gap after the last. SELECT is 6 × 4 - 1 = 23 wide, placed
    // at (31 - 23) / 2 = 4; START is 19 wide, placed at (23 - 19) / 2 = 2.
    const int textWidth = int(std::strlen(label)) * 4 - 1;
    PaintTinyText(image, (width - textWidth) / 2, 2, label, kLabelRed);
    return image;
}

QImage DrawButton(int index)
{
    // Indexes 0 to 5 give A, B, the horizontal arm, the vertical arm, SELECT and START; any other
    // index also falls to START.
    switch (index) {
    case 0:
        return DrawRoundButton("A");
    case 1:
        return DrawRoundButton("B");
    case 2:
        return DrawPadArm(true);
    case 3:
        return DrawPadArm(false);
    case 4:
        return DrawMiddleButton(31, "SELECT");
    default:
        return DrawMiddleButton(23, "START");
    }
}

// ---------------------------------------------------------------- menu backdrop

// The raised lips along the top and bottom edges: which colour a row leans to, and how far.
std::pair<QColor, double> BackdropEdge(int y)
{
    const QColor light(255, 251, 238);
    const QColor groove(196, 174, 132);
    // Rows 0 to 5 fade the top lip from weight 1.0 to 0.25. Rows 6 and 175 are grooves, and rows
    // 176 to 180 form a lower lip (0.9, then 0.55 down to 0.31). Row 181 is the bottom groove.
    // Every other row gets weight 0 and keeps the body colour.
    if (y == 0)
        return {light, 1.0};
    if (y <= 5)
        return {light, 0.75 - 0.1 * y};
    if (y == 6 || y == 175)
        return {groove, 0.45};
    if (y == 176)
        return {light, 0.9};
    if (y >= 177 && y <= 180)
        return {light, 0.55 - 0.08 * (y - 177)};
    if (y == 181)
        return {groove, 0.9};
    return {light, 0.0};
}

QImage DrawBackdrop()
{
    QImage image = NewImage(206, 182, Qt::black);
    const QColor top(242, 230, 200);
    const QColor bottom(222, 204, 166);
    for (int y = 0; y < 182; ++y) {
        // y / 181 runs from 0 to exactly 1 across the 182 rows.
        const QColor row = Mix(top, bottom, y / 181.0);
        const auto [edge, amount] = BackdropEdge(y);
        for (int x = 0; x < 206; ++x) {
            // A soft light across the middle and a faint grain.
            const double across = 1.0 - std::pow(std::abs(x - 102.5) / 102.5, 2.0);
            QColor colour = Mix(row, QColor(250, 242, 220), 0.35 * across);
            // Hash stays below 1, so the grain moves a pixel under 5% toward the darker tone.
            colour = Mix(colour, QColor(200, 180, 140), 0.05 * Hash(x, y));
            // An edge weight of 0 leaves the body colour unchanged.
            image.setPixelColor(x, y, Mix(colour, edge, amount));
        }
    }
    return image;
}

// ---------------------------------------------------------------- mouse pointer
// Four frames on the key colour; all share one silhouette because the window's shape is
// taken from the first frame only. The frames sweep a sheen down the arrow.

QPainterPath PointerPath()
{
    QPainterPath path;
    path.moveTo(3.5, 3.5);
    path.lineTo(3.5, 46.5);
    path.lineTo(13.5, 37.5);
    path.lineTo(20.5, 53.5);
    path.lineTo(27.5, 50.5);
    path.lineTo(20.5, 34.5);
    path.lineTo(33.5, 34.5);
    path.closeSubpath();
    return path;
}

QImage DrawPointer(int frame)
{
    // The canvas starts all key colour, and the arrow takes only its upper-left part.
    QImage image = NewImage(55, 88, kKeyColour);
    QPainter painter(&image);
    const QPainterPath arrow = PointerPath();
    // The wide pale outline goes first and the narrow dark one over it, leaving a light rim
    // outside a dark edge. Antialiasing is not switched on here, so edge pixels never blend with
    // the key colour.
    painter.fillPath(Outline(arrow, 5.0), QColor(236, 250, 230));
    painter.fillPath(Outline(arrow, 2.0), QColor(10, 40, 10));
    // The gradient runs vertically from y = 1 to y = 51, about the arrow's height.
    QLinearGradient body(0, 1, 0, 51);
    body.setColorAt(0, QColor(210, 255, 190));
    body.setColorAt(0.5, QColor(40, 200, 40));
    body.setColorAt(1, QColor(0, 110, 20));
    painter.fillPath(arrow, body);
    // Frame 1 has no sheen. Frames 2, 3 and 4 centre a 28-pixel band at y = 4, 20 and 36, and
    // fillPath limits it to the arrow.
    if (frame > 1) {
        const double centre = 4 + (frame - 2) * 16;
        QLinearGradient sheen(0, centre - 14, 0, centre + 14);
        sheen.setColorAt(0, QColor(255, 255, 255, 0));
        sheen.setColorAt(0.5, QColor(255, 255, 220, 220));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillPath(arrow, sheen);
    }
    painter.setPen(QColor(240, 255, 230));
    // Drawn last so the light line along the left edge lies over the sheen.
    painter.drawLine(4, 7, 4, 42);
    return image;
}

// ---------------------------------------------------------------- program icon

// A small controller with its cord; features are two pixels wide so the picture
// survives being shrunk to 16 by 16. Drawn on the background given, each
// pixel a square of scale by scale.
QImage DrawIconOn(QColor background, int scale)
{
    const Palette palette{
        {'c', QColor(96, 96, 106)},   {'C', QColor(150, 150, 160)}, {'h', QColor(240, 240, 244)},
        {'G', QColor(198, 198, 204)}, {'g', QColor(126, 126, 134)}, {'k', QColor(30, 30, 34)},
        {'D', QColor(128, 128, 138)}, {'d', QColor(84, 84, 92)},    {'s', QColor(118, 118, 126)},
        {'S', QColor(172, 172, 178)}, {'p', QColor(44, 44, 50)},    {'R', QColor(232, 30, 36)},
        {'W', QColor(255, 150, 140)}, {'r', QColor(150, 10, 16)},
    };
    const PixelRows rows{
        ".........................CCcc...", ".......................CCcc.....", ".....................CCcc.......",
        "...................CCcc.........", ".................CCcc...........", "...............CCcc.............",
        ".............CCcc...............", "............Ccc.................", "...........Ccc..................",
        "..........Ccc...................", "..........Ccc...................", "..........Ccc...................",
        "..........Ccc...................", "..........Ccc...................", "..hhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
        ".hGGGGGGGGGGGGGGGGGGGGGGGGGGGGg.", "hGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGg", "hGkkkkkkkkkkkkkkkkkkkkkkkkkkkkGg",
        "hGkkkkkkkkkksssssskkkkkkkkkkkkGg", "hGkkkkDDkkkkkkkkkkkkkkkkkkkkkkGg", "hGkkkkDDkkkkkkkkkkkkkRRkkkRRkkGg",
        "hGkkDDDDDDkSSSSSSSSkRWRRkRWRRkGg", "hGkkDDddDDkSppSSppSkRRRRkRRRRkGg", "hGkkkkDDkkkSSSSSSSSkkrrkkkrrkkGg",
        "hGkkkkDDkkkkkkkkkkkkkkkkkkkkkkGg", "hGkkkkkkkkkkkkkkkkkkkkkkkkkkkkGg", "hGkkkkkkkkkkkkkkkkkkkkkkkkkkkkGg",
        "hGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGg", ".gGGGGGGGGGGGGGGGGGGGGGGGGGGGGg.", "..gggggggggggggggggggggggggggg..",
        "................................", "................................",
    };
    // Pixels the art leaves as '.' keep the caller's background, black or transparent.
    QImage image = NewImage(32, 32, background);
    PaintPixels(image, 0, 0, rows, palette);
    // FastTransformation repeats pixels without smoothing, so scale 4 turns each pixel into a 4 by
    // 4 block; scale 1 returns the same size.
    return image.scaled(32 * scale, 32 * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The title bar's icon sits on black.
QImage DrawIcon() { return DrawIconOn(Qt::black, 1); }

// The desktop's icons (installed, not compiled in) lie on whatever the desktop
// shows, so around the controller they are clear.
QImage DrawDesktopIcon(int scale) { return DrawIconOn(Qt::transparent, scale); }

// ---------------------------------------------------------------- logo

const QColor kLetterColours[] = {QColor(236, 44, 44), QColor(255, 146, 0), QColor(250, 212, 0), QColor(40, 200, 64),
                                 QColor(40, 132, 255)};

// The union of a horizontal and a vertical rounded bar, both centred on the point. arm is each
// bar's thickness, and half is the distance from the centre to each tip.
QPainterPath PadPath(QPointF centre, double arm, double half)
{
    QPainterPath horizontal;
    horizontal.addRoundedRect(QRectF(centre.x() - half, centre.y() - arm / 2, 2 * half, arm), 3, 3);
    QPainterPath vertical;
    vertical.addRoundedRect(QRectF(centre.x() - arm / 2, centre.y() - half, arm, 2 * half), 3, 3);
    return horizontal.united(vertical);
}

struct StickerPart {
    QPainterPath path;
    QColor colour;
};

// The logo's style: a drop shadow, a white rim, a dark rim, glossy gradient faces.
void PaintSticker(QPainter& painter, const std::vector<StickerPart>& parts)
{
    QPainterPath shape;
    for (const auto& part : parts)
        shape.addPath(part.path);
    // Merges overlapping parts into one outline, so the rims trace the group as a whole instead of
    // each piece.
    shape = shape.simplified();
    // The order matters: the shadow is offset by (4, 5), the white rim goes over it, then a dark
    // rim 2.5 pixels narrower per side. That leaves a 2.5-pixel white band showing around the dark
    // rim.
    painter.fillPath(Outline(shape, 12).translated(4, 5), QColor(40, 40, 72));
    painter.fillPath(Outline(shape, 12), QColor(250, 250, 255));
    painter.fillPath(Outline(shape, 7), QColor(18, 18, 36));
    const QRectF box = shape.boundingRect();
    for (const auto& part : parts) {
        // Every part's gradient spans the whole group's box, so all parts shade in step from top
        // to bottom.
        QLinearGradient fill(0, box.top(), 0, box.bottom());
        fill.setColorAt(0, part.colour.lighter(135));
        fill.setColorAt(0.5, part.colour);
        fill.setColorAt(1, part.colour.darker(165));
        painter.fillPath(part.path, fill);
    }
    painter.save();
    // Clipped to the merged shape, so the gloss over the top 46% touches only the faces, not the
    // rims; restore lifts the clip.
    painter.setClipPath(shape);
    const QRectF upper(box.left(), box.top(), box.width(), box.height() * 0.46);
    QLinearGradient gloss(0, upper.top(), 0, upper.bottom());
    gloss.setColorAt(0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1, QColor(255, 255, 255, 40));
    painter.fillRect(upper, gloss);
    painter.restore();
}

std::vector<StickerPart> LogoWord(const QFont& font, double baseline)
{
    const QFontMetricsF metrics(font);
    const QString word = "Quilo";
    const double spacing = 2;
    // Centres the word in the 415-pixel width, counting the full advance plus 2 pixels in each of
    // the 4 gaps between the 5 letters.
    double x = (415 - (metrics.horizontalAdvance(word) + spacing * (word.size() - 1))) / 2;
    std::vector<StickerPart> letters;
    for (int i = 0; i < word.size(); ++i) {
        // Each letter takes the colour at its position; kLetterColours has five entries, one per
        // letter of the word.
        letters.push_back({TextPath(font, word[i], QPointF(x, baseline)), kLetterColours[i]});
        // The next letter starts after this letter's own advance plus the spacing.
        x += metrics.horizontalAdvance(word[i]) + spacing;
    }
    return letters;
}

QImage DrawLogo()
{
    QImage image = NewImage(415, 114, Qt::black);
    QPainter painter(&image);
    Antialiased(painter);
    const double baseline = 80;
    const std::vector<StickerPart> word = LogoWord(BoldFont(76), baseline);
    // The letters are painted as one sticker, so their rims merge into a single outline.
    PaintSticker(painter, word);
    // The word sits between a cross pad and two buttons, like the middle of a controller.
    QRectF box;
    // box gathers the letters' bounds so the pad and the buttons can be placed on either side of
    // the word.
    for (const auto& letter : word)
        box = box.united(letter.path.boundingRect());
    const double middle = 56;
    // The pad is centred halfway between the image's left edge and the word's left end, 56 down;
    // it gets its own sticker and rim.
    PaintSticker(painter, {{PadPath(QPointF(box.left() / 2, middle), 16, 26), QColor(84, 84, 100)}});
    // The buttons are centred halfway between the word's right end and the image's right edge.
    // They sit 16 pixels to either side and 6 pixels down or up, so they lie on a diagonal.
    const double right = (box.right() + 415) / 2;
    QPainterPath buttons;
    buttons.addEllipse(QPointF(right - 16, middle + 6), 12, 12);
    buttons.addEllipse(QPointF(right + 16, middle - 6), 12, 12);
    PaintSticker(painter, {{buttons, QColor(226, 36, 40)}});
    return image;
}

// ---------------------------------------------------------------- controller picture

void DrawBody(QPainter& painter)
{
    // The cord leaves the top edge.
    QLinearGradient cord(64, 0, 74, 0);
    cord.setColorAt(0, QColor(60, 60, 66));
    cord.setColorAt(0.4, QColor(128, 128, 136));
    cord.setColorAt(1, QColor(44, 44, 50));
    // The cord is drawn first, so the relief and the body cover its lower end.
    painter.fillRect(QRectF(65, 0, 9, 8), cord);
    QLinearGradient relief(58, 0, 81, 0);
    relief.setColorAt(0, QColor(70, 70, 78));
    relief.setColorAt(0.4, QColor(150, 150, 158));
    relief.setColorAt(1, QColor(56, 56, 62));
    painter.setPen(Qt::NoPen);
    painter.setBrush(relief);
    painter.drawRoundedRect(QRectF(59, 4, 21, 9), 3, 3);
    const QRectF body(2.5, 9.5, 436, 172);
    QLinearGradient grey(0, body.top(), 0, body.bottom());
    grey.setColorAt(0, QColor(222, 222, 226));
    grey.setColorAt(0.12, QColor(204, 204, 210));
    grey.setColorAt(1, QColor(166, 166, 174));
    painter.setPen(QPen(QColor(92, 92, 100), 1.5));
    painter.setBrush(grey);
    painter.drawRoundedRect(body, 12, 12);
    painter.setPen(QPen(QColor(246, 246, 250), 1));
    painter.setBrush(Qt::NoBrush);
    // The highlight is inset 2 pixels with radius 10, so it follows the body's 12-radius corners.
    painter.drawRoundedRect(body.adjusted(2, 2, -2, -2), 10, 10);
}

void DrawFacePlate(QPainter& painter)
{
    const QRectF plate(15.5, 25.5, 410, 146);
    painter.setPen(QPen(QColor(246, 246, 250), 1.5));
    painter.setBrush(Qt::NoBrush);
    // The light line is drawn 1.5 pixels lower first. The plate then covers all of it but a sliver
    // along the bottom edge.
    painter.drawRoundedRect(plate.translated(0, 1.5), 6, 6);
    QLinearGradient black(0, plate.top(), 0, plate.bottom());
    black.setColorAt(0, QColor(14, 14, 16));
    black.setColorAt(1, QColor(36, 36, 40));
    painter.setPen(QPen(QColor(60, 60, 66), 1));
    painter.setBrush(black);
    painter.drawRoundedRect(plate, 6, 6);
}

QPainterPath Triangle(QPointF tip, QPointF direction, double size)
{
    // side is the direction turned a quarter turn. The base lies size behind the tip and 0.7 ×
    // size to each side: tip (0, 0), direction (1, 0) and size 9 give (-9, 6.3) and (-9, -6.3).
    const QPointF side(-direction.y(), direction.x());
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(tip - direction * size + side * size * 0.7);
    path.lineTo(tip - direction * size - side * size * 0.7);
    path.closeSubpath();
    return path;
}

void DrawCrossPad(QPainter& painter)
{
    const QPointF centre(90, 96);
    const double arm = 34;
    const double half = 53;
    // Two larger pads go underneath: a grey rim 3 pixels wider on each side, then a black gap 2
    // pixels wider.
    painter.fillPath(PadPath(centre, arm + 6, half + 3), QColor(58, 58, 64));
    painter.fillPath(PadPath(centre, arm + 4, half + 2), QColor(6, 6, 8));
    const QPainterPath pad = PadPath(centre, arm, half);
    QLinearGradient fill(0, centre.y() - half, 0, centre.y() + half);
    fill.setColorAt(0, QColor(76, 76, 84));
    fill.setColorAt(1, QColor(30, 30, 34));
    painter.fillPath(pad, fill);
    painter.setPen(QPen(QColor(120, 120, 130), 1));
    // Highlights along the top edges of the left and right arms and the top end of the upper arm.
    painter.drawLine(QPointF(centre.x() - half + 3, centre.y() - arm / 2 + 1.5),
                     QPointF(centre.x() - arm / 2, centre.y() - arm / 2 + 1.5));
    painter.drawLine(QPointF(centre.x() + arm / 2, centre.y() - arm / 2 + 1.5),
                     QPointF(centre.x() + half - 3, centre.y() - arm / 2 + 1.5));
    painter.drawLine(QPointF(centre.x() - arm / 2 + 3, centre.y() - half + 1.5),
                     QPointF(centre.x() + arm / 2 - 3, centre.y() - half + 1.5));
    // Raised arrows near the four tips, and the dimple in the middle.
    const double reach = half - 8;
    // Each pair is a pointing direction and the tip's offset from the centre. With reach 45 and
    // half 53, every arrow's tip sits 8 pixels in from its arm's end.
    const std::pair<QPointF, QPointF> arrows[] = {
        {{-1, 0}, {-reach, 0}}, {{1, 0}, {reach, 0}}, {{0, -1}, {0, -reach}}, {{0, 1}, {0, reach}}};
    for (const auto& [direction, offset] : arrows) {
        // A dark copy shifted 0.8 pixels down and right is filled first as a shadow.
        painter.fillPath(Triangle(centre + offset + QPointF(0.8, 0.8), direction, 9), QColor(14, 14, 16));
        painter.fillPath(Triangle(centre + offset, direction, 9), QColor(104, 104, 114));
    }
    QRadialGradient dimple(centre + QPointF(0, 3), 11);
    dimple.setColorAt(0, QColor(60, 60, 66));
    dimple.setColorAt(1, QColor(18, 18, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dimple);
    painter.drawEllipse(centre, 10, 10);
}

void DrawLabel(QPainter& painter, const QString& text, QPointF centre, double size, bool italic = false)
{
    QFont font = BoldFont(size);
    font.setItalic(italic);
    const QFontMetricsF metrics(font);
    // Centres the text on the point: half the advance to the left, and the baseline half the cap
    // height below, so capitals straddle the point vertically.
    const QPointF baseline(centre.x() - metrics.horizontalAdvance(text) / 2, centre.y() + metrics.capHeight() / 2);
    painter.fillPath(TextPath(font, text, baseline), QColor(214, 28, 36));
}

void DrawMiddle(QPainter& painter)
{
    const double left = 170;
    const double width = 116;
    for (int i = 0; i < 4; ++i) {
        // Four stripes, 8 pixels tall, at y = 34, 47, 60 and 73.
        const QRectF stripe(left, 34 + i * 13, width, 8);
        QLinearGradient grey(0, stripe.top(), 0, stripe.bottom());
        grey.setColorAt(0, QColor(190, 190, 196));
        grey.setColorAt(1, QColor(134, 134, 142));
        painter.setPen(Qt::NoPen);
        painter.setBrush(grey);
        painter.drawRoundedRect(stripe, 2, 2);
    }
    const QRectF band(left, 90, width, 64);
    QLinearGradient grey(0, band.top(), 0, band.bottom());
    grey.setColorAt(0, QColor(196, 196, 202));
    grey.setColorAt(1, QColor(150, 150, 158));
    painter.setBrush(grey);
    painter.drawRoundedRect(band, 4, 4);
    // The labels sit at x = 200 and 256, the same centres as the pills drawn below them.
    DrawLabel(painter, "SELECT", QPointF(200, 105), 10);
    DrawLabel(painter, "START", QPointF(256, 105), 10);
    painter.setBrush(QColor(20, 20, 22));
    // The radius is half the 23-pixel height, so the tray's ends are full semicircles.
    painter.drawRoundedRect(QRectF(177, 117, 102, 23), 11.5, 11.5);
    for (const double x : {200.0, 256.0}) {
        const QRectF pill(x - 17, 123, 34, 10);
        QLinearGradient rubber(0, pill.top(), 0, pill.bottom());
        rubber.setColorAt(0, QColor(110, 110, 118));
        rubber.setColorAt(1, QColor(46, 46, 52));
        painter.setBrush(rubber);
        painter.drawRoundedRect(pill, 5, 5);
    }
}

void DrawActionButton(QPainter& painter, QPointF centre, const QString& label)
{
    const QRectF frame(centre.x() - 23, centre.y() - 23, 46, 46);
    QLinearGradient grey(0, frame.top(), 0, frame.bottom());
    grey.setColorAt(0, QColor(226, 226, 230));
    grey.setColorAt(1, QColor(164, 164, 172));
    painter.setPen(QPen(QColor(100, 100, 108), 1));
    painter.setBrush(grey);
    painter.drawRoundedRect(frame, 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 90, 98));
    painter.drawEllipse(centre + QPointF(0, 1), 19.5, 19.5);
    QRadialGradient red(centre + QPointF(-6, -7), 24);
    red.setColorAt(0, QColor(255, 120, 110));
    red.setColorAt(0.4, QColor(222, 32, 36));
    red.setColorAt(1, QColor(128, 8, 14));
    painter.setBrush(red);
    painter.drawEllipse(centre, 18, 18);
    painter.setBrush(QColor(255, 255, 255, 80));
    painter.drawEllipse(centre + QPointF(-6, -8), 7, 4);
    // The label sits 16 pixels right of and 34 pixels below the button's centre, under its lower
    // right.
    DrawLabel(painter, label, centre + QPointF(16, 34), 13);
}

QImage DrawController()
{
    // The parts are drawn in this order so later ones cover earlier ones: body, face plate, then
    // pad, middle and buttons on the plate.
    QImage image = NewImage(441, 186, Qt::black);
    QPainter painter(&image);
    Antialiased(painter);
    DrawBody(painter);
    DrawFacePlate(painter);
    DrawCrossPad(painter);
    DrawMiddle(painter);
    DrawActionButton(painter, QPointF(336, 128), "B");
    DrawActionButton(painter, QPointF(392, 128), "A");
    DrawLabel(painter, "QUILO", QPointF(370, 50), 20, true);
    return image;
}

// ---------------------------------------------------------------- about background

QImage DrawAbout()
{
    QImage image = NewImage(320, 240, Qt::black);
    for (int y = 0; y < 240; ++y) {
        const QColor row = Mix(QColor(12, 20, 40), QColor(2, 4, 10), y / 239.0);
        for (int x = 0; x < 320; ++x) {
            // A dot wherever both x and y leave remainder 4 when divided by 8, that is every 8
            // pixels, starting at (4, 4).
            const bool dot = x % 8 == 4 && y % 8 == 4;
            image.setPixelColor(x, y, dot ? Mix(row, QColor(60, 90, 140), 0.25) : row);
        }
    }
    QPainter painter(&image);
    Antialiased(painter);
    // A faint giant letter of the logo as a watermark.
    const QPainterPath letter = TextPath(BoldFont(230), "Q", QPointF(78, 196));
    // Alphas of 16 and 26 out of 255 keep the watermark faint over the dotted background.
    painter.fillPath(Outline(letter, 10), QColor(120, 150, 210, 16));
    painter.fillPath(letter, QColor(40, 70, 130, 26));
    // A thin strip of the logo's colours along the top and bottom.
    for (int i = 0; i < 5; ++i) {
        // Five 64-pixel blocks fill the 320-pixel width; the bottom strip runs the colours in
        // reverse order.
        painter.fillRect(QRectF(i * 64, 0, 64, 3), kLetterColours[i].darker(130));
        painter.fillRect(QRectF(i * 64, 237, 64, 3), kLetterColours[4 - i].darker(130));
    }
    return image;
}

bool Save(const QImage& image, const QDir& folder, const QString& name)
{
    // The .png suffix is added here; the names come from AllPictures.
    const QString path = folder.filePath(name + ".png");
    if (image.save(path, "PNG"))
        return true;
    // Returns false instead of exiting, so the caller can still write the remaining pictures.
    QTextStream(stderr) << "cannot write " << path << "\n";
    return false;
}

struct Picture {
    QString name;
    QImage image;
};

std::vector<Picture> AllPictures()
{
    // Names become file names. In the loops below, chicken0 to chicken3 are the sprites and
    // chicken4 to chicken7 their masks, in the same order.
    std::vector<Picture> pictures{{"logo", DrawLogo()},
                                  {"close", DrawClose()},
                                  {"grip", DrawGrip()},
                                  {"icon", DrawIcon()},
                                  {"backdrop", DrawBackdrop()},
                                  {"controller", DrawController()},
                                  {"about", DrawAbout()},
                                  {"desktop_icon32", DrawDesktopIcon(1)},
                                  {"desktop_icon128", DrawDesktopIcon(4)}};
    // border1 to border5, from the calmest frame to the brightest.
    for (int frame = 1; frame <= 5; ++frame)
        pictures.push_back({QString("border%1").arg(frame), DrawBorder(frame)});
    for (int sprite = 0; sprite < 4; ++sprite) {
        pictures.push_back({QString("chicken%1").arg(sprite), DrawChicken(sprite)});
        pictures.push_back({QString("chicken%1").arg(sprite + 4), DrawChickenMask(sprite)});
    }
    for (int index = 0; index < 6; ++index)
        pictures.push_back({QString("button%1").arg(index), DrawButton(index)});
    for (int frame = 1; frame <= 4; ++frame)
        pictures.push_back({QString("pointer%1").arg(frame), DrawPointer(frame)});
    return pictures;
}

// Only the grip and the desktop's icons need their alpha channel; the rest are
// stored opaque.
QImage Stored(const Picture& picture)
{
    // Only these keep the alpha channel. Every other picture starts from an opaque fill and is
    // converted to RGB32.
    if (picture.name == "grip" || picture.name.startsWith("desktop_icon"))
        return picture.image;
    return picture.image.convertToFormat(QImage::Format_RGB32);
}

} // namespace
} // namespace quilo

int main(int argc, char** argv)
{
    // Set before QGuiApplication is built, so Qt selects the offscreen platform and the program
    // runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exit code 2 means wrong usage; 1 means a missing font, a folder that cannot be made or a
    // failed save.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // QFontInfo reports the family actually matched, so a substituted font stops the run here
    // instead of changing the outlines.
    if (QFontInfo(quilo::BoldFont(12)).family() != "DejaVu Sans") {
        std::fprintf(stderr, "the DejaVu Sans font is needed\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath creates the folder and any missing parents, and it also succeeds when the folder
    // already exists.
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    bool saved = true;
    for (const auto& picture : quilo::AllPictures())
        saved = quilo::Save(quilo::Stored(picture), folder, picture.name) && saved;
    return saved ? 0 : 1;
}
