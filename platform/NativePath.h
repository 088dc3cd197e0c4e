#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <filesystem>
#include <string>

namespace quilo {

// A file or folder path as the file system holds it: its bytes. A name need
// not be valid in the system's encoding (old archives hold Latin-1 names), so
// a path is opened, listed and joined as bytes and turned into text only to be
// shown; text is never turned back into a path.
class NativePath {
public:
    NativePath() = default;
    // Text typed or stored as text (a setting, a literal): its encoded bytes.
    NativePath(const QString& text);
    NativePath(const char* bytes) : bytes_(bytes) { }
    static NativePath FromBytes(QByteArray bytes);
    static NativePath FromBytes(const std::string& bytes);

    const QByteArray& Bytes() const { return bytes_; }
    const char* c_str() const { return bytes_.constData(); }
    std::string StdString() const { return bytes_.toStdString(); }
    std::filesystem::path FsPath() const { return std::filesystem::path(bytes_.toStdString()); }
    bool isEmpty() const { return bytes_.isEmpty(); }
    void clear() { bytes_.clear(); }

    // The text shown for the path (see ShownName).
    QString Shown() const;

    // Everything after the last separator.
    NativePath FileName() const;
    // The file name without its last dot and what follows; the whole name
    // when it has no dot.
    NativePath Stem() const;
    // The path, a separator and the name; the separator is always added.
    NativePath Joined(QByteArrayView name) const;
    // The path with a separator at its end unless it already has one.
    NativePath WithSeparator() const;
    NativePath& operator+=(QByteArrayView more)
    {
        bytes_.append(more);
        return *this;
    }
    NativePath operator+(QByteArrayView more) const
    {
        NativePath sum(*this);
        return sum += more;
    }
    bool operator==(const NativePath&) const = default;

private:
    QByteArray bytes_;
};

// The text shown for a name's bytes: bytes that are not valid in the system's
// encoding show as replacement characters, and control characters as visible
// stand-ins (ShownText), so a name always shows on one line as what it is.
QString ShownName(QByteArrayView bytes);
// Control characters as visible stand-ins: C0 controls and DEL as their
// symbols (a line feed as the symbol for line feed), line and paragraph
// separators and NEL as the newline symbol, other C1 controls as the
// replacement character. Keeps a name, a message or a log entry on one line.
QString ShownText(QString text);
// A tooltip's text that Qt shows as plain text: a text that looks like rich
// text to Qt (a name such as "<b>x</b>.nes") is escaped and kept on one line.
QString PlainToolTip(const QString& text);

} // namespace quilo
