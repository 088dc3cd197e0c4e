#include "core/MessageLog.h"

#include "core/LoadedRom.h"

#include <QDir>
#include <QLocale>

namespace quilo {

void MessageLog::Add(const QString& message, const QTime& timeOfDay) { entries_.append(Entry(message, timeOfDay)); }

QString MessageLog::Entry(const QString& message, const QTime& timeOfDay)
{
    return TimeText(timeOfDay) + QStringLiteral(": ") + ShownText(message);
}

QString MessageLog::TimeText(const QTime& timeOfDay)
{
    // The long format carries the seconds; a time zone has no place in a log
    // line. The default locale is the system's; tests fix it.
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(timeOfDay, format.trimmed()).trimmed();
}

NativePath MessageLog::FileName(const NativePath& currentRomPath) { return RomFileStem(currentRomPath) + ".msg"; }

std::filesystem::path MessageLog::FilePath(const std::string& multimediaFolder, const NativePath& fileName)
{
    std::string path = multimediaFolder;
    if (path.empty() || path.back() != std::filesystem::path::preferred_separator)
        path += std::filesystem::path::preferred_separator;
    return path + fileName.StdString();
}

QByteArray MessageLog::FileBytes() const
{
    QByteArray bytes;
    for (const QString& entry : entries_)
        bytes += entry.toLocal8Bit() + "\r\n";
    return bytes;
}

} // namespace quilo
