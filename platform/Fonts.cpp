/*
 * Picks either a bitmap design face read from a file or a scalable fallback family, and draws text
 * to look as the bitmaps do. LoadDesignFace sets the shared designLoaded flag that Face reads;
 * after that, the family name tells the other helpers which case they hold. DrawFaceText makes
 * bold by drawing the text twice one pixel apart and italic by shifting rows above the baseline.
 * At device pixel ratios other than 1 it draws at 1x into an image and enlarges it by a whole
 * factor.
 */
#include "platform/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace quilo {

namespace {
const QString designFamily = QStringLiteral("MS Sans Serif");
const QString fallbackFamily = QStringLiteral("DejaVu Sans");
// Pixel heights of the design face's two strikes; the fallback family is sized 11 and 18 pixels
// instead.
constexpr int SmallStrike = 13;
constexpr int LargeStrike = 16;
bool designLoaded = false;

// Qt registers a bitmap-only face at its first strike only; a copy whose
// strike table lists the 16-pixel strike first makes that size known too.
QByteArray WithStrikeFirst(QByteArray ttf, int ppem)
{
    const auto* d = reinterpret_cast<const uchar*>(ttf.constData());
    const auto size = static_cast<quint32>(ttf.size());
    // The header holds the table count at byte 4; 16-byte directory entries follow, each giving
    // its table's offset at byte 8.
    if (size < 12)
        return {};
    const quint16 tables = qFromBigEndian<quint16>(d + 4);
    for (quint32 i = 0; i < tables && 12 + 16 * (i + 1) <= size; ++i) {
        const uchar* entry = d + 12 + 16 * i;
        if (std::memcmp(entry, "EBLC", 4) != 0)
            continue;
        const quint32 table = qFromBigEndian<quint32>(entry + 8);
        if (table + 8 > size)
            return {};
        const quint32 strikes = qFromBigEndian<quint32>(d + table + 4);
        constexpr quint32 Record = 48, PpemY = 45;
        // Each strike record is 48 bytes long, counted from table+8, with its vertical pixel size
        // at byte 45; the loop stops before any record that would run past the end.
        for (quint32 s = 0; s < strikes && table + 8 + Record * (s + 1) <= size; ++s) {
            const quint32 at = table + 8 + Record * s;
            if (d[at + PpemY] != ppem)
                continue;
            // Offsets in the records count from the table's start, so the
            // records can change places; the table's checksum stays the same.
            const QByteArray wanted = ttf.mid(at, Record);
            const QByteArray before = ttf.mid(table + 8, Record * s);
            ttf.replace(table + 8, Record, wanted);
            ttf.replace(table + 8 + Record, Record * s, before);
            return ttf;
        }
    }
    return {};
}

QFont Face(int designPixels, int fallbackPixels)
{
    QFont font(designLoaded ? designFamily : fallbackFamily);
    font.setPixelSize(designLoaded ? designPixels : fallbackPixels);
    if (designLoaded) {
        // The strikes as drawn, never smoothed.
        font.setStyleStrategy(QFont::NoAntialias);
    }
    return font;
}
} // namespace

bool LoadDesignFace(const QString& file)
{
    // Files already registered; a repeat call only sets the flag, so a file is not added twice.
    static QSet<QString> loaded;
    if (loaded.contains(file)) {
        designLoaded = true;
        return true;
    }
    QFile in(file);
    QByteArray data;
    if (in.open(QIODevice::ReadOnly))
        data = in.readAll();
    // The file as read registers its first strike, and the reordered copy registers the 16-pixel
    // one. All three steps must succeed, otherwise the flag stays false and Face falls back.
    const QByteArray large = WithStrikeFirst(data, LargeStrike);
    designLoaded = !large.isEmpty() && QFontDatabase::addApplicationFont(file) >= 0 &&
        QFontDatabase::addApplicationFontFromData(large) >= 0;
    if (designLoaded) {
        loaded.insert(file);
    } else {
        std::fprintf(stderr, "quilo: %s not found or not usable (package fonts-wine); drawing texts in %s\n",
                     qPrintable(file), qPrintable(fallbackFamily));
    }
    return designLoaded;
}

bool DesignFaceLoaded() { return designLoaded; }

QFont MsSansSerif(bool bold)
{
    QFont font = Face(SmallStrike, 11);
    font.setBold(bold);
    // Overstruck text gains a column on the right, so the letters get one more pixel of spacing.
    if (Overstruck(font))
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

QFont MsSansSerifLarge() { return Face(LargeStrike, 18); }

QFont Narrow(QFont font)
{
    if (font.family() != designFamily)
        font.setStretch(QFont::SemiCondensed);
    return font;
}

bool Overstruck(const QFont& font) { return font.bold() && font.family() == designFamily; }

bool InDesignFace(const QFont& font) { return font.family() == designFamily; }

// Rounds to a whole factor, going up only from .75: 1.5 gives 1, 1.75 gives 2, and anything below
// 1.75 gives 1.
int PixelScale(qreal devicePixelRatio) { return std::max(1, int(std::floor(devicePixelRatio + 0.25))); }

QImage Magnified(const QImage& picture, qreal devicePixelRatio)
{
    const int n = PixelScale(devicePixelRatio);
    QImage big = n == 1 ? picture : picture.scaled(picture.size() * n, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    big.setDevicePixelRatio(devicePixelRatio);
    return big;
}

void DrawFaceText(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    const QFont font = painter.font();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // The image painted below has ratio 1, so the nested call takes one of the branches that
    // follow, and the recursion ends there.
    if (ratio != 1.0 && InDesignFace(font)) {
        // The 96-dpi text, magnified. The picture reaches past the box for
        // the overstruck column and the italic lean, and over all the text
        // where it is not clipped.
        const QFontMetrics metrics(font);
        QRect area = rect.adjusted(0, 0, metrics.height(), 0);
        if (flags & Qt::TextDontClip)
            area |= metrics.boundingRect(rect, flags, text).adjusted(0, 0, metrics.height(), 0);
        QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setFont(font);
            p.setPen(painter.pen());
            p.setLayoutDirection(painter.layoutDirection());
            p.translate(-area.topLeft());
            DrawFaceText(p, rect, flags, text);
        }
        painter.drawImage(area.topLeft(), Magnified(picture, ratio));
        return;
    }
    if (!font.italic() || font.family() != designFamily) {
        painter.drawText(rect, flags, text);
        if (Overstruck(font))
            painter.drawText(rect.translated(1, 0), flags, text);
        return;
    }
    // Nor has it an italic cut: the rows above the baseline lean right, one
    // pixel for every third row, as the design's system slanted it.
    const int ascent = QFontMetrics(font).ascent();
    // One pixel of lean for every three rows of ascent: an ascent of 11 gives 3, and the picture
    // is widened by that much.
    const int lean = ascent / 3;
    const QRect box(QPoint(0, 0), rect.size());
    QImage upright(rect.size() + QSize(lean, 0), QImage::Format_ARGB32_Premultiplied);
    upright.fill(Qt::transparent);
    {
        QPainter p(&upright);
        p.setFont(font);
        p.setPen(painter.pen());
        p.drawText(box, flags, text);
        if (Overstruck(font))
            p.drawText(box.translated(1, 0), flags, text);
    }
    QImage slanted(upright.size(), QImage::Format_ARGB32_Premultiplied);
    slanted.fill(Qt::transparent);
    // The row where the text starts when it is centred vertically; the baseline row is then
    // top+ascent.
    const int top = (flags & Qt::AlignVCenter) ? (rect.height() - QFontMetrics(font).height()) / 2 : 0;
    for (int y = 0; y < upright.height(); ++y) {
        // Rows at or below the baseline get no shift. With top 0 and ascent 11, row 0 shifts 3,
        // row 8 shifts 1 and row 9 does not shift.
        const int shift = std::clamp((top + ascent - y) / 3, 0, lean);
        const auto* from = reinterpret_cast<const QRgb*>(upright.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(slanted.scanLine(y));
        for (int x = 0; x + shift < upright.width(); ++x)
            to[x + shift] = from[x];
    }
    painter.drawImage(rect.topLeft(), slanted);
}

} // namespace quilo
