/*
 * Reads and writes a ROM's patch list as a text file in the patches folder. Line breaks are turned
 * into blanks on Add and again when formatting, so each entry takes exactly two lines, and parsing
 * splits the bytes back into lines and pairs them. ReadPatchFile tells "no file yet" (empty list)
 * apart from "a file that cannot be read" (nullopt), so callers can avoid writing over the latter.
 * PatchMarks stores the ticks as a string of '1' and '0' by position.
 */
#include "rom/PatchCodes.h"

#include "core/FolderSettings.h"
#include "core/LoadedRom.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quilo {

namespace {

// No patch list comes anywhere near this; a larger file is not one.
constexpr std::int64_t MaxPatchFileBytes = std::int64_t(16) << 20;

QString OneLine(QString text)
{
    // Each CR and each LF becomes one blank, so "a\r\nb" becomes "a  b" with two blanks; the
    // length never changes.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

void PatchList::Add(const QString& name, const QString& code)
{
    names.append(OneLine(name));
    codes.append(OneLine(code));
}

void PatchList::Remove(int index)
{
    // Checked before either list is touched, so both stay the same length; -1 or Count() leaves
    // the list as it was.
    if (index < 0 || index >= Count())
        return;
    names.removeAt(index);
    codes.removeAt(index);
}

NativePath PatchFilePath(const std::string& patchesFolder, const NativePath& currentRomPath)
{
    // The stem's bytes are appended raw, so a ROM "Game.nes" with patches folder "/p" gives
    // "/p/Game.qlp".
    return NativePath::FromBytes(patchesFolder).WithSeparator() + RomFileStem(currentRomPath).Bytes() + ".qlp";
}

QByteArray FormatPatchFile(const PatchList& list)
{
    QByteArray bytes;
    for (int i = 0; i < list.Count(); ++i) {
        // Cleaned again here because the lists can also be filled directly rather than through
        // Add.
        bytes += OneLine(list.names[i]).toLocal8Bit() + "\r\n";
        bytes += OneLine(list.codes[i]).toLocal8Bit() + "\r\n";
    }
    return bytes;
}

PatchList ParsePatchFile(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype start = 0;
    // One pass over the bytes; each CR, LF or CR LF ends the line that began at start.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(QString::fromLocal8Bit(bytes.sliced(start, i - start)));
        // CR followed by LF counts as one break, so "a\r\nb" gives two lines rather than three
        // with an empty one between; "a\n\nb" still gives an empty middle line.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break is a line too; a file that ends in a break adds no empty line.
    if (start < bytes.size())
        lines.append(QString::fromLocal8Bit(bytes.sliced(start)));
    // With an odd count the last name gets an empty code, so the pairing loop never reads past the
    // end; an empty file gives an empty list.
    if (lines.size() % 2 != 0)
        lines.append(QString());
    PatchList list;
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        list.names.append(lines[i]);
        list.codes.append(lines[i + 1]);
    }
    return list;
}

std::optional<PatchList> ReadPatchFile(const NativePath& path)
{
    const FileBytes file = ReadWholeFile(path, MaxPatchFileBytes);
    switch (file.status) {
    case FileStatus::Ok:
        return ParsePatchFile(file.bytes);
    case FileStatus::Missing:
    case FileStatus::NotRegular:
        return PatchList{};
    case FileStatus::Unreadable:
    case FileStatus::TooLarge:
        break;
    }
    return std::nullopt;
}

bool WritePatchFile(const NativePath& path, const PatchList& list)
{
    const std::filesystem::path target = path.FsPath();
    // Its result is not checked; only the replace decides what this returns.
    CreateMissingFolders(target.parent_path().string());
    const QByteArray bytes = FormatPatchFile(list);
    return ReplaceFileAtomically(target, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::vector<bool> PatchMarks::For(int count) const
{
    // A negative count gives an empty vector instead of a huge size_t.
    std::vector<bool> ticks(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        ticks[static_cast<size_t>(i)] = Ticked(i);
    return ticks;
}

void PatchMarks::Record(const std::vector<bool>& ticks)
{
    // The text is replaced whole, which also drops the initial "A"; an empty ticks vector leaves
    // an empty string.
    text_.clear();
    for (bool ticked : ticks)
        text_ += QLatin1Char(ticked ? '1' : '0');
}

} // namespace quilo
