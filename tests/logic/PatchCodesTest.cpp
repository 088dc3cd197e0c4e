/*
 * Tests the patch-code pieces. PatchFilePath turns a patch folder and a ROM path into a .qlp path,
 * and WritePatchFile and ReadPatchFile store a PatchList as name and code line pairs ended by
 * CRLF. ParsePatchFile and FormatPatchFile convert between a PatchList and that text, PatchMarks
 * keeps ticks by position, and CodeMask types digits over a dashed code. Folder supplies a scratch
 * directory along with FIFOs and sparse files.
 */
#include "RomFixtures.h"
#include "rom/CodeMask.h"
#include "rom/PatchCodes.h"

#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Folder;

namespace {

// Reads the raw bytes, so line endings and encoding can be compared exactly.
QByteArray FileText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(PatchCodes, FilePathIsThePatchFolderAndTheRomStem)
{
    // Only the last suffix is replaced, so "Super.Mario.Bros.nes" keeps its inner dots. A trailing
    // slash on the folder is not doubled.
    EXPECT_EQ(PatchFilePath("/p/Patches", "/roms/Super.Mario.Bros.nes"), "/p/Patches/Super.Mario.Bros.qlp");
    EXPECT_EQ(PatchFilePath("/p/Patches/", "/roms/Zelda.nes"), "/p/Patches/Zelda.qlp");
    // A ROM name without a suffix simply gets .qlp appended, and non-ASCII letters pass through.
    EXPECT_EQ(PatchFilePath("/p/Pätches", QStringLiteral("/roms/Ärger im Wald")),
              QStringLiteral("/p/Pätches/Ärger im Wald.qlp"));
}

TEST(PatchCodes, RoundTripThroughTheFolderItCreates)
{
    Folder f;
    // The folder "made/on/demand" does not exist yet, so writing must create it.
    const QString path =
        QFile::decodeName(PatchFilePath(f.At("made/on/demand").toStdString(), "/roms/Game.v1.nes").Bytes());
    PatchList list;
    list.Add("Infinite lives", "1234-5678-9012-3456");
    // An empty name or code is kept as an empty line of its pair.
    list.Add("", "0000-0000-0000-0000");
    list.Add(QStringLiteral("Sprünge"), "");
    ASSERT_TRUE(WritePatchFile(path, list));
    // Each entry is a name line and then a code line, each ended by CRLF, and non-ASCII names are
    // written in the local 8-bit encoding.
    EXPECT_EQ(FileText(path),
              QByteArray("Infinite lives\r\n1234-5678-9012-3456\r\n\r\n0000-0000-0000-0000\r\n") +
                  QStringLiteral("Sprünge").toLocal8Bit() + "\r\n\r\n");
    EXPECT_EQ(ReadPatchFile(path), list);
    // Hidden files are listed too, so a temporary file left behind would show here.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Game.v1.qlp"})
        << "the temporary file is gone";

    // An empty list leaves an empty file, read back as an empty list.
    ASSERT_TRUE(WritePatchFile(path, {}));
    EXPECT_EQ(FileText(path), "");
    EXPECT_EQ(ReadPatchFile(path), PatchList{});
    EXPECT_EQ(ReadPatchFile(f.At("missing.qlp")), PatchList{});
    // A FIFO reads as an empty list, not as a failure.
    EXPECT_EQ(ReadPatchFile(f.Fifo("pipe.qlp")), PatchList{});
    // A file that is there but cannot be taken in is not an empty list:
    // writing that list back would lose it.
    EXPECT_EQ(ReadPatchFile(f.Sparse("huge.qlp", std::int64_t(17) << 20)), std::nullopt);
}

TEST(PatchCodes, HandEditedFilesAndLineBreaks)
{
    struct Case {
        const char* what;
        QByteArray text;
        QStringList names;
        QStringList codes;
    };
    // An unpaired last name gets an empty code. A lone CR or LF also ends a line, and two empty
    // lines make one entry with an empty name and an empty code.
    const Case cases[] = {
        {"odd line count", "a\r\n1111\r\nb\r\n", {"a", "b"}, {"1111", ""}},
        {"last line unterminated", "a\r\n1111\r\nb", {"a", "b"}, {"1111", ""}},
        {"LF alone", "a\n1111\nb\n2222\n", {"a", "b"}, {"1111", "2222"}},
        {"CR alone", "a\r1111\r", {"a"}, {"1111"}},
        {"empty lines are entries", "\r\n\r\n", {""}, {""}},
        {"empty file", "", {}, {}},
    };
    for (const Case& c : cases) {
        const PatchList list = ParsePatchFile(c.text);
        EXPECT_EQ(list.names, c.names) << c.what;
        EXPECT_EQ(list.codes, c.codes) << c.what;
    }

    // A line break typed or pasted into a name would split its pair in the file.
    PatchList list;
    // Add turns each CR and each LF into a space, so CRLF becomes two spaces.
    list.Add("two\r\nlines", "1\n2");
    EXPECT_EQ(list.names, QStringList{"two  lines"});
    EXPECT_EQ(list.codes, QStringList{"1 2"});
    PatchList raw;
    raw.names = QStringList{"x\ny"};
    raw.codes = QStringList{"\r"};
    // FormatPatchFile applies the same replacement to lists filled without Add.
    EXPECT_EQ(FormatPatchFile(raw), "x y\r\n \r\n");
}

TEST(PatchCodes, FailedWriteIsReportedAndKeepsTheOldFile)
{
    Folder f;
    // The patch folder cannot be made where a file stands.
    f.File("blocked", "a file");
    // Creating the folder fails because a file named "blocked" stands where it should go, and the
    // write reports false.
    EXPECT_FALSE(WritePatchFile(f.At("blocked/Game.qlp"), {}));

    // A file the user made read-only is not replaced: it stays whole.
    PatchList old;
    old.Add("kept", "1111-1111-1111-1111");
    const QString path = f.At("Game.qlp");
    ASSERT_TRUE(WritePatchFile(path, old));
    // Owner read only, so the write must fail, and the old content must still read back whole.
    QFile::setPermissions(path, QFile::ReadOwner);
    PatchList changed = old;
    changed.Add("new", "2222-2222-2222-2222");
    EXPECT_FALSE(WritePatchFile(path, changed));
    EXPECT_EQ(ReadPatchFile(path), old);
}

TEST(PatchCodes, DeleteRemovesTheSameEntryFromBothLists)
{
    PatchList list;
    for (const char* name : {"a", "b", "c"})
        list.Add(name, QString(name).repeated(4));
    // Removing index 1 drops "b" from the names and "bbbb" from the codes together.
    list.Remove(1);
    EXPECT_EQ(list.names, (QStringList{"a", "c"}));
    EXPECT_EQ(list.codes, (QStringList{"aaaa", "cccc"}));
    // Index -1 and index 2, one past the end of a list of two, are both ignored.
    list.Remove(-1);
    list.Remove(2);
    EXPECT_EQ(list.Count(), 2);
}

TEST(PatchMarks, TickByPositionWhateverListComesNext)
{
    PatchMarks marks;
    // A fresh PatchMarks gives "A" as its text and no ticks for any length. After Record, the text
    // is one 0 or 1 per entry.
    EXPECT_EQ(marks.Text(), "A");
    EXPECT_EQ(marks.For(3), (std::vector<bool>{false, false, false}));
    marks.Record({false, true, false});
    EXPECT_EQ(marks.Text(), "010");
    EXPECT_EQ(marks.For(3), (std::vector<bool>{false, true, false}));
    // A shorter list ignores the marks beyond it; a longer one has no marks past them.
    EXPECT_EQ(marks.For(1), std::vector<bool>{false});
    EXPECT_EQ(marks.For(5), (std::vector<bool>{false, true, false, false, false}));
    // Recording an empty list gives empty text, which differs from the fresh "A".
    marks.Record({});
    EXPECT_EQ(marks.Text(), "");
}

TEST(CodeMask, DigitsOverwriteTheCodeAndStepOverDashes)
{
    const QString fresh = DefaultCode;
    struct Case {
        const char* what;
        QString text;
        int caret;
        const char* keys;
        QString result;
        int endCaret;
        const char* taken; // per key: 1 taken by the mask, 0 left to the box
    };
    // Trace of the first case: 1234 overwrite positions 0 to 3, then the caret at 4 sits on a
    // dash, so 5 lands at 5 and the caret ends at 6. At the end of a full code, and for a letter
    // or a dash, the key is not taken. Short text grows instead, and a caret past the end acts as
    // if it were at the end.
    const Case cases[] = {
        {"first group then over a dash", fresh, 0, "12345", "1234-5000-0000-0000", 6, "11111"},
        {"right before a dash", fresh, 4, "7", "0000-7000-0000-0000", 6, "1"},
        {"before the second dash", fresh, 9, "7", "0000-0000-7000-0000", 11, "1"},
        {"before the third dash", fresh, 14, "7", "0000-0000-0000-7000", 16, "1"},
        {"a whole code", fresh, 0, "1234567890123456", "1234-5678-9012-3456", 19, "1111111111111111"},
        {"full code, caret at the end", fresh, 19, "5", fresh, 19, "0"},
        {"letters are left to the box", fresh, 0, "a-", fresh, 0, "00"},
        {"last digit", fresh, 18, "9", "0000-0000-0000-0009", 19, "1"},
        {"short text grows at its end", "12", 2, "3", "123", 3, "1"},
        {"the step over a dash stops at the end", "1234", 4, "5", "12345", 5, "1"},
        {"an empty box", "", 0, "123456", "123456", 6, "111111"},
        {"caret past the end", "12", 9, "3", "123", 3, "1"},
    };
    for (const Case& c : cases) {
        CodeMask mask(c.text, c.caret);
        QString taken;
        for (const char* key = c.keys; *key; ++key)
            taken += mask.Type(QLatin1Char(*key)) ? '1' : '0';
        EXPECT_EQ(mask.Text(), c.result) << c.what;
        EXPECT_EQ(mask.Caret(), c.endCaret) << c.what;
        EXPECT_EQ(taken, QString::fromLatin1(c.taken)) << c.what;
    }
    // The mask never makes the text longer than a full code.
    CodeMask mask("", 0);
    // Thirty digits into an empty box stop growing at MaxLength.
    for (int i = 0; i < 30; ++i)
        mask.Type(QLatin1Char('1'));
    EXPECT_EQ(mask.Text().size(), CodeMask::MaxLength);
}

} // namespace
