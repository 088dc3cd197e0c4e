#pragma once
#include "platform/NativePath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace quilo {

// A ROM's named patch codes: two parallel lists, names and codes, always of
// the same length.
struct PatchList {
    QStringList names;
    QStringList codes;

    int Count() const { return static_cast<int>(names.size()); }
    // Appends as typed, apart from line breaks, which would split the pair
    // in the file; they become blanks.
    void Add(const QString& name, const QString& code);
    // Removes the same entry from both lists; an index outside them is ignored.
    void Remove(int index);
    bool operator==(const PatchList&) const = default;
};

inline const QString DefaultCodeName = QStringLiteral("Code Name Here");
inline const QString DefaultCode = QStringLiteral("0000-0000-0000-0000");

// The patch folder, a separator (unless the folder ends in one), the ROM's
// file stem and ".qlp"; the stem keeps the ROM file's own bytes.
NativePath PatchFilePath(const std::string& patchesFolder, const NativePath& currentRomPath);

// The file's text: a name line and a code line per entry, in list order,
// each ended by CR LF, in the local 8-bit encoding. Line breaks inside a
// name or code are written as blanks.
QByteArray FormatPatchFile(const PatchList& list);
// Reads the text back as pairs of lines; a line ends at CR LF, LF or CR. A
// last name without its code line (a hand-edited file) gets an empty code.
PatchList ParsePatchFile(QByteArrayView bytes);

// The file's entries; a file that is missing or not a regular file gives
// empty lists. nullopt when a file is there but cannot be read (no read
// permission, or far too large for a patch list): writing over it would lose it.
std::optional<PatchList> ReadPatchFile(const NativePath& path);
// Creates the patch folder when missing, then replaces the file atomically
// (written whole to a temporary file, then renamed over it). False when the
// file could not be written; the old file is then left as it was.
bool WritePatchFile(const NativePath& path, const PatchList& list);

// Which entries were ticked at the last OK: "1" for a ticked entry, "0"
// for the others, by position. "A" at start, which ticks nothing. Belongs
// to no ROM: applied by position to whatever list is loaded next; marks
// beyond the list are ignored.
class PatchMarks {
public:
    const QString& Text() const { return text_; }
    bool Ticked(int index) const { return index >= 0 && index < text_.size() && text_[index] == QLatin1Char('1'); }
    // The ticks to show for a list of this many entries.
    std::vector<bool> For(int count) const;
    void Record(const std::vector<bool>& ticks);

private:
    QString text_ = QStringLiteral("A");
};

} // namespace quilo
