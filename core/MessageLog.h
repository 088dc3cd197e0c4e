#pragma once
#include "platform/NativePath.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <filesystem>
#include <string>

namespace quilo {

// The message log: one entry per message posted, oldest first, each with
// the time of day; and where a saved copy of it goes.
class MessageLog {
public:
    void Add(const QString& message, const QTime& timeOfDay);
    const QStringList& Entries() const { return entries_; }

    // "<time>: <message>", the time in the system's format without blanks
    // around it; control characters as visible stand-ins, so an entry is one
    // line on screen and in the saved file.
    static QString Entry(const QString& message, const QTime& timeOfDay);
    // The time of an entry alone; the state files' "Saved At" uses it too.
    static QString TimeText(const QTime& timeOfDay);
    // The loaded ROM's file name without its last extension, and ".msg";
    // ".msg" alone when no ROM is loaded.
    static NativePath FileName(const NativePath& currentRomPath);
    // The file in the multimedia folder, without doubling a separator the
    // folder already ends with.
    static std::filesystem::path FilePath(const std::string& multimediaFolder, const NativePath& fileName);
    // Every entry, one per line, each ending with CR LF, in the local 8-bit encoding.
    QByteArray FileBytes() const;

private:
    QStringList entries_;
};

} // namespace quilo
