#pragma once
#include "platform/NativePath.h"

#include <QString>
#include <QTime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quilo {

class GameSlot;
class MessagePoster;
class RunHost;
class SharedState;

// A state file holds one line, "Saved At" and the time of saving. With a
// game on an engine, the machine's state follows that line's CR LF in the
// same file.
//
// The file of a slot: the ROM's file stem, then ".QL" and the number for a
// numbered slot "(n)", or the whole label and ".QLC" for a named one "[name]".
// The stem keeps the ROM file's own bytes.
NativePath StateFileName(const NativePath& romStem, const QString& slotLabel);
// The file in the save folder, without doubling a separator the folder
// already ends with.
std::filesystem::path StateFilePath(const std::string& savesFolder, const NativePath& fileName);
QString SavedAtLine(const QTime& timeOfDay);

// Only the first line's start is read: a state file is one short line, and
// a huge or foreign file must not be read whole.
inline constexpr int MaxStateLineBytes = 4096;
// The first line of the bytes, without its CR LF or LF.
QString FirstStateLine(std::string_view bytes);

enum class StateRead { Ok, NoSuchState, Unreadable };
struct StateLine {
    StateRead result = StateRead::NoSuchState;
    QString line;
};
// A folder, a device or nothing at the path is no state; a file that is
// there but cannot be read, or whose first line holds control bytes (a
// binary file), is Unreadable.
StateLine ReadStateFile(const std::filesystem::path& path);
// The file's bytes: the line, CR LF, then the machine state if any.
QByteArray StateFileBytes(const QString& line, const QByteArray& machineState);
// What follows the first line's end (CR LF or LF); empty when nothing does.
QByteArray MachineStateOf(const QByteArray& fileBytes);
// Replaces the file atomically with the line, CR LF and the machine state;
// false when the new file could not be written, the old one then left as it was.
bool WriteStateFile(const std::filesystem::path& path, const QString& line, const QByteArray& machineState = {});
// The most a state file may hold for its machine state to be read.
inline constexpr std::int64_t MaxStateFileBytes = 64 << 20;

// Save State and Load State of the current slot (the router debounces
// both commands).
class SaveStates {
public:
    // game: the game whose machine state the files carry, when one is loaded on it.
    SaveStates(SharedState& state, MessagePoster& poster, const GameSlot& game,
               std::function<QTime()> now = &QTime::currentTime);

    void Save();
    void Load();

private:
    void RestoreMachineState(const std::filesystem::path& path, const QString& quoted);

    SharedState& state_;
    MessagePoster& poster_;
    std::function<QTime()> now_;
    const GameSlot& game_;
};

// Makes label the current slot and gives File item 5 its caption, which
// says how the slot was chosen: "Save Slots (F3)(n)" from a digit key while
// a ROM runs, "Save Slot (n)" from the slot dialog's OK. The game name
// follows the slot by itself.
enum class SlotChosenBy { DigitKey, Dialog };
void ChooseSlot(SharedState& state, RunHost& host, const QString& label, SlotChosenBy by);

// The slot dialog's rules for its two boxes.
//
// The number box after a change: empty stays empty; a text that is not a
// whole non-negative number (a letter, a sign, a fraction such as ".5")
// gives the last good text back; what stands is written back in plain
// decimal ("07" becomes "7", "7." becomes "7").
QString SlotNumberText(const QString& text, const QString& lastGood);
// Whether a custom name holds a character no file name may hold.
bool SlotNameForbidden(const QString& name);
extern const QString SlotNameForbiddenMessage;

} // namespace quilo
