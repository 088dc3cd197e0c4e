/*
 * Checks how ROM files are read. DecodeRomHeader turns raw bytes into a RomProbe of validity and
 * two control bytes, and the bit helpers split control byte one into mapper and flags.
 * ProbeRomHeader does this for a path, while HoverText and HoverRow feed the browser's hover line.
 * ReadRomFile and LoadRom open a file for play with fixed refusal messages. Real files in a
 * temporary Folder cover links, FIFOs, and empty, missing, huge and unreadable files.
 */
#include "RomFixtures.h"
#include "core/LoadedRom.h"
#include "rom/RomBrowser.h"
#include "rom/RomFile.h"
#include "rom/RomHeader.h"

#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Folder;
using quilo::test::RomBytes;

namespace {

// Takes an explicit length so embedded zero bytes and cut-off headers survive.
QByteArray Bytes(const char* text, int size) { return QByteArray(text, size); }

TEST(RomHeader, DecodesValidityAndControlBytes)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        RomProbe expected;
    };
    // Only the upper-case letters "NES" decide validity. Bytes 6 and 7 are the control bytes and
    // read as 0 when the data ends first; under three bytes nothing is valid.
    const Case cases[] = {
        {"standard header", RomBytes(0x41, 0x10), {true, 0x41, 0x10}},
        {"byte 3 is not checked", Bytes("NES!\1\1\x0E\0", 8), {true, 0x0E, 0}},
        {"lower case", Bytes("nes\x1A\1\1\x41\0", 8), {false, 0x41, 0}},
        {"third letter other than S", Bytes("NEZ\x1A\1\1\x41\0", 8), {false, 0x41, 0}},
        {"mixed case", Bytes("NeS\x1A\1\1\x41\0", 8), {false, 0x41, 0}},
        {"empty", {}, {false, 0, 0}},
        {"two bytes", Bytes("NE", 2), {false, 0, 0}},
        {"magic only: control bytes read as 0", Bytes("NES", 3), {true, 0, 0}},
        {"seven bytes: control byte 2 reads as 0", Bytes("NES\x1A\1\1\xF1", 7), {true, 0xF1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeRomHeader(c.bytes), c.expected) << c.what;
}

TEST(RomHeader, MapperAndFlagsComeFromControlByteOneOnly)
{
    struct Case {
        std::uint8_t control;
        int mapper;
        char mirroring;
        bool sram, trainer, fourPage;
    };
    // The mapper is control byte 1's upper nibble, and its low bits are the flags: bit 0 vertical
    // mirroring, bit 1 SRAM, bit 2 trainer, bit 3 four-page layout. So 0x41 is mapper 4 with V,
    // and 0x0E is mapper 0 with H and the other three flags set.
    for (Case c : {Case{0x41, 4, 'V', false, false, false}, Case{0x0E, 0, 'H', true, true, true},
                   Case{0xF0, 15, 'H', false, false, false}, Case{0x00, 0, 'H', false, false, false},
                   Case{0xFF, 15, 'V', true, true, true}}) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(MapperNumber(c.control), c.mapper);
        EXPECT_EQ(MirroringLetter(c.control), c.mirroring);
        EXPECT_EQ(SramEnabled(c.control), c.sram);
        EXPECT_EQ(TrainerPresent(c.control), c.trainer);
        EXPECT_EQ(FourPageLayout(c.control), c.fourPage);
    }
    // The upper half in control byte 2 is never added.
    const RomProbe probe = DecodeRomHeader(RomBytes(0x00, 0x10));
    EXPECT_EQ(MapperNumber(probe.romControl), 0);
    // 0xF0 in both bytes still yields 15, not 255.
    EXPECT_EQ(MapperNumber(DecodeRomHeader(RomBytes(0xF0, 0xF0)).romControl), 15);
    EXPECT_EQ(MapperEntry(4, 'V'), "4,V");
    EXPECT_EQ(MapperEntry(12, 'H'), "12,H");
}

TEST(RomHeader, ProbeReadsRegularFilesOnlyAndNeverBlocks)
{
    Folder f;
    const QString rom = f.Rom("Super Mario Bros. (W) [!].nes", 0x41);
    struct Case {
        const char* what;
        QString path;
        RomProbe expected;
    };
    // "readme.nes" is invalid, yet bytes 6 and 7, the 't' and 'h' of "Hello there", are still
    // returned. Empty, missing, folder, FIFO and dangling-link paths give a default probe, and the
    // FIFO must not block.
    const Case cases[] = {
        {"valid", rom, {true, 0x41, 0}},
        {"blanks, several dots", f.Rom("a b.c d.nes", 0x13, 0x22), {true, 0x13, 0x22}},
        {"non-ASCII name", f.Rom(QStringLiteral("Über Spiel é.nes"), 0x20), {true, 0x20, 0}},
        {"short file", f.File("short.nes", Bytes("NES\x1A\1", 5)), {true, 0, 0}},
        {"text file", f.File("readme.nes", "Hello there, this is no ROM"), {false, 't', 'h'}},
        {"empty", f.File("empty.nes", {}), {}},
        {"missing", f.At("missing.nes"), {}},
        {"folder", f.Dir("folder.nes"), {}},
        {"FIFO", f.Fifo("pipe.nes"), {}},
        {"link to a ROM", f.Link("link.nes", rom), {true, 0x41, 0}},
        {"dangling link", f.Link("dangling.nes", f.At("gone.nes")), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProbeRomHeader(c.path), c.expected) << c.what;
}

TEST(RomHeader, HoverTextNamesMapperAndMirroringOfValidFiles)
{
    Folder f;
    f.Rom("Zelda.nes", 0x41);
    f.File("junk.nes", "nes");
    // HoverPath joins folder and name with "/".
    const NativePath path = HoverPath(f.Path(), "Zelda.nes");
    EXPECT_EQ(path, f.Path() + "/Zelda.nes");
    EXPECT_EQ(HoverText(path), path.Shown() + " Mapper=4, Mirroring = V");
    EXPECT_EQ(HoverText("/x/y.nes", RomProbe{true, 0xF0, 0}), "/x/y.nes Mapper=15, Mirroring = H");
    EXPECT_EQ(HoverText(HoverPath(f.Path(), "junk.nes")), "Not a valid nes file!");
    // The separator is always added, also after a folder ending in one.
    EXPECT_EQ(HoverPath("/", "a.nes"), "//a.nes");

    struct Row {
        int top, y, count;
        std::optional<int> row;
    };
    // Rows are 13 pixels tall, counted from the top row: y 12 is row 0, 13 is row 1, and with top
    // 5, y 26 is 5 + 2 = 7. A row at or past count, such as y 39 with count 3, gives nullopt.
    for (Row r : {Row{0, 0, 3, 0}, Row{0, 12, 3, 0}, Row{0, 13, 3, 1}, Row{0, 38, 3, 2}, Row{0, 39, 3, std::nullopt},
                  Row{5, 26, 8, 7}, Row{5, 39, 8, std::nullopt}, Row{0, 0, 0, std::nullopt}}) {
        EXPECT_EQ(HoverRow(r.top, r.y, r.count), r.row) << r.top << " " << r.y << " " << r.count;
    }
}

TEST(RomFileStem, DropsOnlyTheLastExtension)
{
    struct Case {
        const char* path;
        const char* stem;
    };
    // Only the text after the last dot goes, so "Ends." loses just the dot and ".nes" leaves an
    // empty stem.
    for (Case c : {Case{"/roms/Mario.nes", "Mario"}, Case{"/roms/Super.Mario.Bros.nes", "Super.Mario.Bros"},
                   Case{"/roms.old/NoDot", "NoDot"}, Case{"/roms/Ends.", "Ends"}, Case{"/roms/.nes", ""},
                   Case{"/roms/a b.c d.nes", "a b.c d"}, Case{"/roms/Ünïcødé.nes", "Ünïcødé"}, Case{"", ""}}) {
        EXPECT_EQ(RomFileStem(QString::fromUtf8(c.path)), QString::fromUtf8(c.stem)) << c.path;
    }
    // The dot in the folder "a.b" does not split the name.
    EXPECT_EQ(FileNamePart("/roms/a.b/c.nes"), "c.nes");
}

TEST(RomFile, OpenRefusesWhatIsNotAReadableNonEmptyFile)
{
    Folder f;
    struct Case {
        const char* what;
        QString path;
        const char* refusal;
    };
    // Each refusal is "Rom", the quoted path, then this ending, and the bytes stay empty.
    const Case cases[] = {
        {"empty", f.File("empty.nes", {}), " is empty."},
        {"missing", f.At("missing.nes"), " not found."},
        {"missing folder", f.At("nowhere/missing.nes"), " not found."},
        {"folder", f.Dir("folder.nes"), " is not a file."},
        {"FIFO", f.Fifo("pipe.nes"), " is not a file."},
        {"over 64 MB", f.Sparse("huge.nes", MaxRomBytes + 1), " is larger than 64 MB."},
    };
    for (const Case& c : cases) {
        const RomRead read = ReadRomFile(c.path);
        EXPECT_FALSE(read.Ok()) << c.what;
        EXPECT_EQ(read.refusal, "Rom \"" + c.path + "\"" + c.refusal) << c.what;
        EXPECT_TRUE(read.bytes.isEmpty()) << c.what;
    }
    // The root user reads files whatever their mode, so the unreadable case is only checked for
    // other users.
    if (::geteuid() != 0) {
        const QString locked = f.Rom("locked.nes", 0x41);
        ::chmod(QFile::encodeName(locked).constData(), 0);
        EXPECT_EQ(ReadRomFile(locked).refusal, "Rom \"" + locked + "\" cannot be read.");
    }
}

TEST(RomFile, LoadCommitsOnlyAWholeRead)
{
    Folder f;
    // 40000 bytes, far past the header, so the whole image must be kept.
    const QByteArray first = RomBytes(0x41, 0, 40000);
    const QString firstPath = f.File(QStringLiteral("Ünïcødé game.nes"), first);
    LoadedRom rom;
    EXPECT_EQ(LoadRom(rom, firstPath), std::nullopt);
    EXPECT_TRUE(rom.Loaded());
    EXPECT_EQ(rom.CurrentRomPath, firstPath);
    EXPECT_EQ(rom.RomImage, first);
    EXPECT_EQ(RomLoadedMessage(firstPath), "Rom \"" + firstPath + "\" loaded.");

    // A refused open leaves the loaded ROM as it was.
    EXPECT_EQ(LoadRom(rom, f.File("empty.nes", {})), "Rom \"" + f.At("empty.nes") + "\" is empty.");
    EXPECT_EQ(rom.CurrentRomPath, firstPath);
    EXPECT_EQ(rom.RomImage, first);

    // No header check at load time: any file the browser opens is loaded.
    EXPECT_EQ(LoadRom(rom, f.File("text.nes", "plain text")), std::nullopt);
    EXPECT_EQ(rom.RomImage, "plain text");
}

} // namespace
