/*
 * Holds paths as raw bytes and derives file names, stems and joins by searching the bytes for '/',
 * turning bytes into text only through ShownName and ShownText, which replace control characters
 * so a name stays on one line.
 */
#include "platform/NativePath.h"

#include <QFile>
#include <QTextDocument>

namespace quilo {

namespace {
constexpr char Separator = '/';
}

NativePath::NativePath(const QString& text) : bytes_(QFile::encodeName(text)) { }

NativePath NativePath::FromBytes(QByteArray bytes)
{
    NativePath path;
    path.bytes_ = std::move(bytes);
    return path;
}

NativePath NativePath::FromBytes(const std::string& bytes) { return FromBytes(QByteArray::fromStdString(bytes)); }

QString NativePath::Shown() const { return ShownName(bytes_); }

// lastIndexOf gives -1 when there is no separator, so the +1 makes mid start at 0 and the whole
// path is the name; a path ending in '/' gives an empty name.
NativePath NativePath::FileName() const { return FromBytes(bytes_.mid(bytes_.lastIndexOf(Separator) + 1)); }

NativePath NativePath::Stem() const
{
    QByteArray name = FileName().bytes_;
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0)
        name.truncate(dot);
    return FromBytes(std::move(name));
}

NativePath NativePath::Joined(QByteArrayView name) const
{
    QByteArray joined;
    joined.reserve(bytes_.size() + 1 + name.size());
    joined.append(bytes_).append(Separator).append(name);
    return FromBytes(std::move(joined));
}

NativePath NativePath::WithSeparator() const
{
    return bytes_.endsWith(Separator) ? *this : FromBytes(bytes_ + Separator);
}

QString ShownName(QByteArrayView bytes) { return ShownText(QString::fromLocal8Bit(bytes)); }

QString ShownText(QString text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // C0 controls map into the Control Pictures block at 0x2400 plus the code, so a line feed
        // 0x0A becomes 0x240A.
        if (u < 0x20)
            c = QChar(char16_t(0x2400 + u));
        else if (u == 0x7f)
            c = QChar(char16_t(0x2421));
        else if (u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QChar(char16_t(0x2424));
        else if (u >= 0x80 && u < 0xa0)
            c = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

QString PlainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Escaped, and kept from wrapping as a plain tooltip is.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace quilo
