/*
 * Reads and writes the slot state files and carries out Save State and Load State. A file's name
 * comes from the ROM stem and the current slot label, and its path from the saves folder. Saving
 * writes a "Saved At" line and, with a loaded game, the engine's machine state, replacing the file
 * atomically. Loading first reads only the start of the file to report its line, then reads the
 * whole file up to its cap and hands the bytes after the line to the engine. ChooseSlot and the
 * slot dialog's box rules are here too.
 */
#include "run/SaveStates.h"

#include "core/GameSlot.h"
#include "core/MessageLog.h"
#include "core/RunHost.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace quilo {

const QString SlotNameForbiddenMessage =
    QStringLiteral("A filename cannot contain any of the following characters: \\ / :  * ? ") + QLatin1Char('"') +
    QStringLiteral(" < > | ");

NativePath StateFileName(const NativePath& romStem, const QString& slotLabel)
{
    // Stem "Mario" with "(3)" gives "Mario.QL3"; with "[Boss]" it gives "Mario[Boss].QLC",
    // brackets kept.
    if (slotLabel.startsWith(QLatin1Char('(')))
        return romStem + ".QL" + QFile::encodeName(slotLabel.mid(1, slotLabel.size() - 2));
    return romStem + QFile::encodeName(slotLabel) + ".QLC";
}

std::filesystem::path StateFilePath(const std::string& savesFolder, const NativePath& fileName)
{
    std::string path = savesFolder;
    if (path.empty() || path.back() != std::filesystem::path::preferred_separator)
        path += std::filesystem::path::preferred_separator;
    return path + fileName.StdString();
}

QString SavedAtLine(const QTime& timeOfDay)
{
    return (QStringLiteral("Saved At ") + MessageLog::TimeText(timeOfDay)).trimmed();
}

QString FirstStateLine(std::string_view bytes)
{
    // Cut to the cap before searching, so a file with no line break yields at most 4096 bytes.
    std::string_view line = bytes.substr(0, std::min<size_t>(bytes.size(), MaxStateLineBytes));
    const size_t end = line.find_first_of("\r\n");
    if (end != std::string_view::npos)
        line = line.substr(0, end);
    // Local 8-bit, the same encoding StateFileBytes writes the line in.
    return QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
}

StateLine ReadStateFile(const std::filesystem::path& path)
{
    const FileBytes file = ReadFilePrefix(NativePath::FromBytes(path.native()), MaxStateLineBytes);
    switch (file.status) {
    case FileStatus::Ok:
    // A file longer than the prefix is still read from its start; only its first line matters
    // here.
    case FileStatus::TooLarge: {
        const QString line =
            FirstStateLine(std::string_view(file.bytes.constData(), static_cast<size_t>(file.bytes.size())));
        // A binary file is no state this program wrote: its control bytes
        // would fill the message line and the log with boxes.
        const bool binary = std::any_of(line.begin(), line.end(), [](QChar c) {
            // Tab is allowed. CR and LF never reach this test, because FirstStateLine cuts the
            // line there.
            return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f;
        });
        if (binary)
            return {StateRead::Unreadable, {}};
        return {StateRead::Ok, line};
    }
    case FileStatus::Unreadable:
        return {StateRead::Unreadable, {}};
    case FileStatus::Missing:
    // Nothing to read at the path: the slot simply has no state.
    case FileStatus::NotRegular:
        break;
    }
    return {StateRead::NoSuchState, {}};
}

QByteArray StateFileBytes(const QString& line, const QByteArray& machineState)
{
    // The CR LF is written even with no machine state, so such a file is just the line.
    return line.toLocal8Bit() + "\r\n" + machineState;
}

QByteArray MachineStateOf(const QByteArray& fileBytes)
{
    // Searching for LF covers both CR LF and LF. "Saved At 10:00\r\nXYZ" gives "XYZ".
    const qsizetype end = fileBytes.indexOf('\n');
    return end < 0 ? QByteArray() : fileBytes.mid(end + 1);
}

bool WriteStateFile(const std::filesystem::path& path, const QString& line, const QByteArray& machineState)
{
    const QByteArray bytes = StateFileBytes(line, machineState);
    return ReplaceFileAtomically(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

SaveStates::SaveStates(SharedState& state, MessagePoster& poster, const GameSlot& game, std::function<QTime()> now)
    : state_(state), poster_(poster), now_(std::move(now)), game_(game)
{
}

void SaveStates::Save()
{
    if (!state_.Rom().Loaded()) {
        poster_.SetMessage(NoRomLoaded);
        return;
    }
    const NativePath name = StateFileName(state_.Rom().FileStem(), state_.CurrentSlotLabel());
    const QString quoted = QLatin1Char('"') + name.Shown() + QLatin1Char('"');
    const QString failed = QStringLiteral("Could Not Save To ") + quoted + QLatin1Char('.');
    QByteArray machine;
    // The machine state is taken before writing, so a failed capture leaves the old file
    // untouched.
    if (game_ && game_->Loaded()) {
        // A line without the machine would replace a good save of the slot
        // with one that restores nothing.
        const std::optional<QByteArray> saved = game_->SaveState();
        // An empty capture counts as failure, the same as none.
        if (!saved || saved->isEmpty()) {
            poster_.SetMessage(failed);
            return;
        }
        machine = *saved;
    }
    // Said only once the file is really there.
    if (WriteStateFile(StateFilePath(state_.Folders().SavesFolder, name), SavedAtLine(now_()), machine))
        poster_.SetMessage(QStringLiteral("Saved To ") + quoted + QLatin1Char('.'));
    else
        poster_.SetMessage(failed);
}

void SaveStates::Load()
{
    if (!state_.Rom().Loaded()) {
        poster_.SetMessage(NoRomLoaded);
        return;
    }
    const NativePath name = StateFileName(state_.Rom().FileStem(), state_.CurrentSlotLabel());
    const std::filesystem::path path = StateFilePath(state_.Folders().SavesFolder, name);
    // Only the line is read here. The whole file is read again only when a game can take its
    // machine state.
    const StateLine read = ReadStateFile(path);
    const QString quoted = QLatin1Char('"') + name.Shown() + QLatin1Char('"');
    switch (read.result) {
    case StateRead::NoSuchState:
        poster_.SetMessage(QStringLiteral("No Such Save State"));
        break;
    case StateRead::Unreadable:
        poster_.SetMessage(QStringLiteral("Could Not Read ") + quoted + QLatin1Char('.'));
        break;
    case StateRead::Ok:
        poster_.SetMessage(QStringLiteral("Loaded From") + quoted + QStringLiteral(". ") + read.line);
        // The line's message is posted first, and a failed restore then posts its own message in
        // its place.
        if (game_ && game_->Loaded())
            RestoreMachineState(path, quoted);
        break;
    }
}

void SaveStates::RestoreMachineState(const std::filesystem::path& path, const QString& quoted)
{
    // A file over 64 MiB, or one that cannot be read, gives no machine bytes and so the "Not
    // Restored" message.
    const FileBytes file = ReadWholeFile(NativePath::FromBytes(path.native()), MaxStateFileBytes);
    const QByteArray machine = file.status == FileStatus::Ok ? MachineStateOf(file.bytes) : QByteArray();
    // No state bytes (saved without an engine) or refused ones: the game
    // goes on as it was.
    if (machine.isEmpty() || !game_->LoadState(machine))
        poster_.SetMessage(QStringLiteral("Game State Not Restored From ") + quoted + QLatin1Char('.'));
}

void ChooseSlot(SharedState& state, RunHost& host, const QString& label, SlotChosenBy by)
{
    // The label is stored before the caption changes, which a digit key gives as "Save Slots
    // (F3)(4)".
    state.SetCurrentSlotLabel(label);
    host.RenameMenuItem(Command::SaveSlots,
                        by == SlotChosenBy::DigitKey ? QStringLiteral("Save Slots (F3)") + label
                                                     : QStringLiteral("Save Slot ") + label);
}

QString SlotNumberText(const QString& text, const QString& lastGood)
{
    if (text.isEmpty())
        return text;
    // Digits with at most a bare trailing point; a sign or a fraction is refused.
    static const QRegularExpression number(QStringLiteral("^\\s*\\+?(\\d+)\\.?\\s*$"));
    const QRegularExpressionMatch m = number.match(text);
    const QString standing = m.hasMatch() ? m.captured(1) : lastGood;
    bool ok = false;
    // Converting and writing back drops leading zeros: "007" gives "7". Digits too long for the
    // type leave ok false, and the matched text stands unchanged.
    const qulonglong value = standing.toULongLong(&ok);
    return ok ? QString::number(value) : standing;
}

bool SlotNameForbidden(const QString& name)
{
    // Checks each character against the nine that SlotNameForbiddenMessage lists.
    for (QChar c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            return true;
    return false;
}

} // namespace quilo
