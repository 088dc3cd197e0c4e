/*
 * Checks RomInfoValues, which turns a LoadedRom into fifteen captioned rows keyed by valueName.
 * Header fields come from the image in memory, while names and size come from the file on disk at
 * the time of the call. WidenForLabel sizes the info window to a label's right edge.
 */
#include "RomFixtures.h"
#include "rom/RomInfo.h"

#include <gtest/gtest.h>

#include <map>

using namespace quilo;
using quilo::test::Folder;
using quilo::test::RomBytes;

namespace {

// Keys rows by valueName; a repeated name keeps the last value.
std::map<QString, QString> ByName(const RomInfoRows& rows)
{
    std::map<QString, QString> values;
    for (const RomInfoRow& row : rows)
        values[row.valueName] = row.value;
    return values;
}

TEST(RomInfo, FifteenRowsInOrderWithTheirCaptions)
{
    LoadedRom rom{"/roms/Game.nes", RomBytes(0x41)};
    const RomInfoRows rows = RomInfoValues(rom, 16);
    QStringList captions;
    for (const RomInfoRow& row : rows)
        captions.append(row.caption);
    EXPECT_EQ(captions,
              (QStringList{"Path", "Short File Name", "Full File Name", "Internal Rom Name", "Prg Count", "Chr Count",
                           "Rom Control", "Rom Control 2", "Mapper", "File Size", "Ripped By", "Mirroring", "SRAM",
                           "Trainer", "Vram Layout"}));
}

TEST(RomInfo, ValuesFromTheHeaderAsReadAtOpening)
{
    struct Case {
        const char* what;
        QByteArray image;
        std::map<QString, QString> expected;
    };
    // Control bytes show in decimal, the mapper is control 1's upper nibble, and each flag shows
    // as its bit, a dash and the text the code gives.
    const Case cases[] = {
        {"0x41",
         RomBytes(0x41),
         {{"ProgramCount", "1"},
          {"CharacterCount", "1"},
          {"RomControl", "65"},
          {"RomControl2", "0"},
          {"Mapper", "4"},
          {"Mirroring", "1-Vertical"},
          {"SRAM", "0-Disabled"},
          {"Trainer", "0-Npt Present"},
          {"VramLayout", "0-2 Page Layout"}}},
        {"0x0E",
         RomBytes(0x0E, 0xF0),
         {{"RomControl", "14"},
          {"RomControl2", "240"},
          {"Mapper", "0"},
          {"Mirroring", "0-Horizontal"},
          {"SRAM", "1-Enabled"},
          {"Trainer", "1-Present"},
          {"VramLayout", "1-4 Page Layout"}}},
        {"control 2 takes no part in the mapper", RomBytes(0x00, 0x10), {{"RomControl2", "16"}, {"Mapper", "0"}}},
        {"a file shorter than the header",
         QByteArray("NES\x1A\x02", 5),
         {{"ProgramCount", "2"},
          {"CharacterCount", "0"},
          {"RomControl", "0"},
          {"RomControl2", "0"},
          {"Mapper", "0"},
          {"Mirroring", "0-Horizontal"}}},
    };
    // A five-byte image still gives every row: PRG count 2 comes from byte 4, missing bytes read
    // as 0, and name and ripper show "---".
    for (const Case& c : cases) {
        const auto values = ByName(RomInfoValues(LoadedRom{"/roms/Game.nes", c.image}, 16));
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(values.at(name), value) << c.what << ": " << name.toStdString();
        EXPECT_EQ(values.at("InternalRomName"), "---");
        EXPECT_EQ(values.at("RippedBy"), "---");
    }
}

TEST(RomInfo, NamesAndSizeComeFromTheFileAsItIsNow)
{
    Folder f;
    const QString path = f.File(QStringLiteral("Spiel Nr. 1.v2.nes"), RomBytes(0x41, 0, 40));
    // The image is 24 bytes but the file is 40, so FileSize reports the file; ShortFileName holds
    // the whole path.
    LoadedRom rom{path, RomBytes(0x41, 0, 24)};
    auto values = ByName(RomInfoValues(rom));
    EXPECT_EQ(values.at("PathName"), path);
    EXPECT_EQ(values.at("ShortFileName"), path);
    EXPECT_EQ(values.at("FullFileName"), QStringLiteral("Spiel Nr. 1.v2.nes"));
    EXPECT_EQ(values.at("FileSize"), "40");

    QFile::remove(path);
    // Once the file is gone, the disk fields go empty while Mapper still comes from the image.
    values = ByName(RomInfoValues(rom));
    EXPECT_EQ(values.at("ShortFileName"), "");
    EXPECT_EQ(values.at("FileSize"), "");
    EXPECT_EQ(values.at("Mapper"), "4");
}

TEST(RomInfo, WindowWidensInStepsOf64)
{
    struct Case {
        int width;
        double labelRight;
        int expected;
    };
    // The cases fit this rule: keep the width while labelRight + 16 fits, otherwise take the next
    // multiple of 64 above labelRight + 16. So 209 needs 225 and gets 256, and 240 needs 256 and
    // gets 320.
    for (Case c : {Case{224, 100, 224}, Case{224, 208, 224}, Case{224, 209, 256}, Case{224, 239, 256},
                   Case{224, 240, 320}, Case{224, 241.4, 320}, Case{224, 1000, 1024}}) {
        EXPECT_EQ(WidenForLabel(c.width, c.labelRight), c.expected) << c.width << " " << c.labelRight;
    }
}

} // namespace
