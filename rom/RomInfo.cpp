/*
 * Builds the fifteen caption, name and value rows of the ROM information window from the loaded
 * ROM's header bytes, its path and the file's current size. It also holds the rule for widening
 * that window to fit a value label.
 */
#include "rom/RomInfo.h"

#include "platform/RegularFile.h"
#include "rom/RomHeader.h"

#include <cmath>

namespace quilo {

RomInfoRows RomInfoValues(const LoadedRom& rom, std::int64_t sizeOnDisk)
{
    // The mapper row and all four flag rows decode this one control byte; control byte 2 appears
    // only as a number.
    const std::uint8_t control = rom.HeaderByte(RomHeader::ControlOffset);
    // A negative size means there is no file, and it blanks both the short name row and the file
    // size row.
    const bool exists = sizeOnDisk >= 0;
    auto byte = [&](int offset) { return QString::number(rom.HeaderByte(offset)); };
    auto flag = [](bool set, const char* on, const char* off) { return QString::fromLatin1(set ? on : off); };
    auto row = [](const char* caption, const char* name, QString value) {
        return RomInfoRow{QString::fromLatin1(caption), QString::fromLatin1(name), std::move(value)};
    };
    return {
        row("Path", "PathName", rom.CurrentRomPath.Shown()),
        row("Short File Name", "ShortFileName", exists ? rom.CurrentRomPath.Shown() : QString()),
        row("Full File Name", "FullFileName", FileNamePart(rom.CurrentRomPath).Shown()),
        row("Internal Rom Name", "InternalRomName", NotFilled),
        row("Prg Count", "ProgramCount", byte(RomHeader::ProgramCountOffset)),
        row("Chr Count", "CharacterCount", byte(RomHeader::CharacterCountOffset)),
        row("Rom Control", "RomControl", byte(RomHeader::ControlOffset)),
        row("Rom Control 2", "RomControl2", byte(RomHeader::Control2Offset)),
        row("Mapper", "Mapper", QString::number(MapperNumber(control))),
        row("File Size", "FileSize", exists ? QString::number(sizeOnDisk) : QString()),
        row("Ripped By", "RippedBy", NotFilled),
        row("Mirroring", "Mirroring", flag(VerticalMirroring(control), "1-Vertical", "0-Horizontal")),
        row("SRAM", "SRAM", flag(SramEnabled(control), "1-Enabled", "0-Disabled")),
        row("Trainer", "Trainer", flag(TrainerPresent(control), "1-Present", "0-Npt Present")),
        row("Vram Layout", "VramLayout", flag(FourPageLayout(control), "1-4 Page Layout", "0-2 Page Layout")),
    };
}

RomInfoRows RomInfoValues(const LoadedRom& rom) { return RomInfoValues(rom, RegularFileSize(rom.CurrentRomPath)); }

int WidenForLabel(int windowWidth, double labelRight)
{
    using namespace RomInfoLayout;
    // A label ending at or inside the margin keeps the width: labelRight 484 in a 500 pixel window
    // stays at 500.
    if (labelRight <= windowWidth - MarginPixels)
        return windowWidth;
    const auto needed = static_cast<long long>(std::nearbyint(labelRight + MarginPixels));
    // Dividing, then adding one step, gives the multiple strictly above. For labelRight 500.4,
    // needed rounds to 516, 516 / 64 is 8, and the width becomes 9 * 64 = 576; a needed of exactly
    // 512 also becomes 576.
    return static_cast<int>((needed / WidthStepPixels + 1) * WidthStepPixels);
}

} // namespace quilo
