#pragma once
#include "core/LoadedRom.h"

#include <QString>
#include <array>
#include <cstdint>

namespace quilo {

// The ROM information window's rows: a caption at the left, a value label
// at the right, one row every 240 twips.
namespace RomInfoLayout {
constexpr int CaptionLeftTwips = 240;
constexpr int ValueLeftTwips = 1680;
constexpr int FirstRowTopTwips = 240;
constexpr int RowStepTwips = 240;
// Room kept right of the widest value label.
constexpr int MarginPixels = 16;
// The window widens in steps of this many pixels.
constexpr int WidthStepPixels = 64;
} // namespace RomInfoLayout

struct RomInfoRow {
    QString caption;
    QString valueName; // the value label's name
    QString value;
    bool operator==(const RomInfoRow&) const = default;
};
using RomInfoRows = std::array<RomInfoRow, 15>;

// What an unfilled value shows.
inline const QString NotFilled = QStringLiteral("---");

// The fifteen rows from the loaded ROM: the header bytes as read at opening
// (missing bytes of a short file as 0), the size as the file has it now
// (sizeOnDisk, -1 when there is no file). The short name is the path itself
// where the file exists, this system having no 8.3 names, and empty where it
// does not.
RomInfoRows RomInfoValues(const LoadedRom& rom, std::int64_t sizeOnDisk);
// The same, asking the file system for the size.
RomInfoRows RomInfoValues(const LoadedRom& rom);

// The widening rule for a value label whose right edge lies at labelRight:
// a window narrower than that plus the margin grows to the first multiple
// of 64 pixels above it; otherwise it keeps its width.
int WidenForLabel(int windowWidth, double labelRight);

} // namespace quilo
