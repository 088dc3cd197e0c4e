/*
 * Checks that ROM and folder names whose bytes are not valid UTF-8 keep those exact bytes through
 * listing, organising, opening and naming their state, patch and log files. It also checks that
 * names are shown on one line as plain text, and that the folder list of a deep path grows only
 * with the path's length. Raw names are written with POSIX calls so no text conversion touches
 * them. Each step's output is then compared byte for byte, while the shown forms are compared
 * against strings built with replacement and control-picture characters.
 */
#include "RomFixtures.h"
#include "core/MessageLog.h"
#include "rom/Organizer.h"
#include "rom/PatchCodes.h"
#include "rom/RomBrowser.h"
#include "rom/RomFile.h"
#include "rom/RomFolder.h"
#include "run/SaveStates.h"

#include <QTextDocument>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quilo;
using quilo::test::Folder;
using quilo::test::GameNameBytes;
using quilo::test::GameNames;
using quilo::test::RomBytes;

namespace {

// U+FFFD, what each undecodable byte or cut-short sequence is shown as.
constexpr QChar Replacement = QChar::ReplacementCharacter;

bool IsFile(const QByteArray& path)
{
    struct stat info { };
    // lstat rather than stat, so a symlink at the path does not count as a regular file.
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Writes a ROM under the exact bytes of its name.
void MakeRom(const QByteArray& path, std::uint8_t control)
{
    const QByteArray bytes = RomBytes(control);
    // O_EXCL makes a name clash fail instead of overwriting an earlier case's file. open takes the
    // name's bytes as they are.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    // A failed ASSERT here returns only from this helper; the calling test keeps running.
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
    ::close(fd);
}

// Names that are not valid text (Latin-1 and stray bytes) are listed, probed,
// organised, opened and name their state, patch and log files by their own
// bytes, in a folder whose own name is not valid text either; they show with
// replacement characters.
TEST(Names, BytesThatAreNotTextStillListProbeOrganiseOpenAndNameTheirFiles)
{
    Folder f;
    // The temporary folder's bytes plus a lone Latin-1 byte, which is not valid UTF-8.
    const QByteArray folder = QFile::encodeName(f.Path()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    struct Case {
        QByteArray name;
        QString shown;
        QString shownStem;
    };
    // A Latin-1 byte, two bytes that never begin UTF-8, valid UTF-8 for é that must show decoded,
    // and a lead byte cut short by the dot. Each bad byte or sequence shows as one U+FFFD, so
    // \xff\xfe gives two.
    const Case cases[] = {
        {"caf\xe9.nes", QStringLiteral("caf") + Replacement + ".nes", QStringLiteral("caf") + Replacement},
        {"\xff\xfe.nes", QString(2, Replacement) + ".nes", QString(2, Replacement)},
        {"caf\xc3\xa9.nes", QStringLiteral("café.nes"), QStringLiteral("café")},
        {"\xc3.nes", QString(Replacement) + ".nes", QString(Replacement)},
    };
    for (const Case& c : cases)
        MakeRom(folder + '/' + c.name, 0x41);

    // The folder list shows the folder's own name and leads back to its bytes.
    const FolderList folders = BuildFolderList(NativePath::FromBytes(folder));
    EXPECT_TRUE(folders.listed);
    EXPECT_EQ(folders.path.Bytes(), folder);
    // The current row is the folder itself, captioned by its last component with its bad byte
    // replaced.
    EXPECT_EQ(folders.Caption(folders.currentRow), QStringLiteral("caf") + Replacement);
    EXPECT_EQ(folders.PathOf(folders.currentRow).Bytes(), folder);
    const FolderList parent = BuildFolderList(f.Path());
    // The parent holds exactly one subfolder, the bad-name one, and that row must lead back to the
    // same bytes.
    ASSERT_EQ(parent.Count(), parent.FirstSubfolderRow() + 1);
    EXPECT_EQ(parent.PathOf(parent.FirstSubfolderRow()).Bytes(), folder);

    const NameList listed = ListRomFiles(NativePath::FromBytes(folder));
    ASSERT_EQ(listed.names.size(), std::size(cases));
    Organizer organizer;
    // Both callbacks are no-ops and the order is fixed to by-name, so the result can be compared
    // byte for byte with the listing's own order.
    ASSERT_TRUE(organizer.Run(
        NativePath::FromBytes(folder), Organizer::Share(listed.names), [](double) {}, [] {},
        [] { return Organizer::Order::ByName; }));
    ASSERT_EQ(GameNameBytes(organizer.Result()), listed.names);
    EXPECT_EQ(GameNames(organizer.Result()), listed.Shown());

    // The expected shown folder goes through encodeName and decodeName, so it matches however the
    // platform decodes the temporary folder.
    const QString shownFolder = QFile::decodeName(QFile::encodeName(f.Path())) + "/caf" + Replacement;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        const auto at = std::find(listed.names.begin(), listed.names.end(), c.name);
        ASSERT_NE(at, listed.names.end());
        EXPECT_EQ(listed.Shown()[at - listed.names.begin()], c.shown);

        const NativePath path = HoverPath(NativePath::FromBytes(folder), c.name);
        EXPECT_EQ(path.Bytes(), folder + '/' + c.name);
        // The hover text is the shown path followed by the mapper and mirroring of the fixture ROM
        // written with control byte 0x41.
        EXPECT_EQ(HoverText(path), shownFolder + "/" + c.shown + " Mapper=4, Mirroring = V");

        // With no remembered choice passed, the folder to remember is still the raw-bytes folder.
        const std::optional<OpenTarget> target =
            ChooseRomToOpen(NativePath::FromBytes(folder), c.name, organizer.OrganizedFolder(), std::nullopt);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->folderToRemember.Bytes(), folder);
        LoadedRom rom;
        EXPECT_EQ(LoadRom(rom, target->romPath), std::nullopt);
        EXPECT_EQ(rom.CurrentRomPath.Bytes(), folder + '/' + c.name);
        EXPECT_EQ(RomLoadedMessage(rom.CurrentRomPath), "Rom \"" + shownFolder + "/" + c.shown + "\" loaded.");
        // chopped(4) drops the four bytes of .nes and leaves the raw stem.
        const QByteArray stem = c.name.chopped(4);
        EXPECT_EQ(rom.FileStem().Bytes(), stem);
        EXPECT_EQ(rom.FileStem().Shown(), c.shownStem);

        // The state, patch and log files under the stem's own bytes.
        const NativePath state = StateFileName(rom.FileStem(), QStringLiteral("(0)"));
        // The slot label picks the extension. (0) adds nothing to the stem and gives .QL0, while
        // [x] is kept in the name and gives .QLC.
        EXPECT_EQ(state.Bytes(), stem + ".QL0");
        EXPECT_EQ(StateFileName(rom.FileStem(), QStringLiteral("[x]")).Bytes(), stem + "[x].QLC");
        // The std::string carries the raw bytes, so the file lands under exactly those bytes, as
        // the lstat check below confirms.
        const std::filesystem::path statePath = StateFilePath(folder.toStdString(), state);
        ASSERT_TRUE(WriteStateFile(statePath, QStringLiteral("Saved At 1")));
        EXPECT_TRUE(IsFile(folder + '/' + stem + ".QL0"));
        EXPECT_EQ(ReadStateFile(statePath).line, QStringLiteral("Saved At 1"));

        const NativePath patches = PatchFilePath(folder.toStdString(), rom.CurrentRomPath);
        EXPECT_EQ(patches.Bytes(), folder + '/' + stem + ".qlp");
        PatchList codes;
        codes.Add(QStringLiteral("Name"), QStringLiteral("0000-0000-0000-0000"));
        ASSERT_TRUE(WritePatchFile(patches, codes));
        // The patch list read back must equal the one written, so the file name's bytes do not get
        // in the way of reading.
        EXPECT_EQ(ReadPatchFile(patches), codes);
        EXPECT_TRUE(IsFile(patches.Bytes()));

        // The log file is the stem's own bytes plus .msg, and its path under /m keeps those same
        // bytes.
        EXPECT_EQ(MessageLog::FileName(rom.CurrentRomPath).Bytes(), stem + ".msg");
        EXPECT_EQ(MessageLog::FilePath("/m", MessageLog::FileName(rom.CurrentRomPath)),
                  std::filesystem::path(("/m/" + stem + ".msg").toStdString()));
    }
}

// A name is shown on one line as what it is: control characters as visible
// stand-ins, and text that looks like markup never read as markup.
TEST(Names, ShownOnOneLineAsPlainText)
{
    struct Case {
        QByteArray name;
        QString shown;
    };
    // LF, CR, tab and DEL become their control pictures. NEL and the Unicode line and paragraph
    // separators all become U+2424, the C1 control U+0090 becomes U+FFFD, and markup stays
    // literal.
    const Case cases[] = {
        {"two\nlines.nes", QStringLiteral("two\u240Alines.nes")},
        {"cr\r\ttab.nes", QStringLiteral("cr\u240D\u2409tab.nes")},
        {"del\x7f.nes", QStringLiteral("del\u2421.nes")},
        {"nel\xc2\x85 c1\xc2\x90.nes", QStringLiteral("nel\u2424 c1\uFFFD.nes")},
        {"ls\xe2\x80\xa8ps\xe2\x80\xa9.nes", QStringLiteral("ls\u2424ps\u2424.nes")},
        {"<b>bold</b>.nes", QStringLiteral("<b>bold</b>.nes")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownName(c.name), c.shown) << c.name.constData();

    // Each tooltip must read back unchanged, as one block, whether or not Qt takes it for rich
    // text. Markup in a name can never be rendered or add a line.
    for (const QString& text :
         {QStringLiteral("/r/<font size=7 color=yellow>BIG<hr width=900>.nes Mapper=0, Mirroring = H"),
          QStringLiteral("&lt;b&gt; & <i>.nes"), QStringLiteral("/roms/plain.nes Mapper=1")}) {
        const QString tip = PlainToolTip(text);
        QTextDocument shown;
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        EXPECT_EQ(shown.toPlainText(), text);
        EXPECT_EQ(shown.blockCount(), 1);
    }
    // Text with nothing special in it comes back exactly as given.
    EXPECT_EQ(PlainToolTip(QStringLiteral("/roms/plain.nes Mapper=1")), QStringLiteral("/roms/plain.nes Mapper=1"));

    // Each entry of a saved log is one CR LF line, whatever a message held.
    MessageLog log;
    // The message holds a raw LF and CR. They must reach the log as control pictures, so the only
    // CR and LF bytes in the file are the two entry ends.
    log.Add(QStringLiteral("Rom \"/r/two\nlines\r.nes\" loaded."), QTime(9, 0, 0));
    log.Add(QStringLiteral("Reset"), QTime(9, 0, 1));
    const QByteArray bytes = log.FileBytes();
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_EQ(bytes.count('\n'), 2);
    EXPECT_EQ(bytes.count('\r'), 2);
    // The stored entry already holds the pictures before the file form is made.
    EXPECT_TRUE(log.Entries()[0].endsWith(QStringLiteral("Rom \"/r/two\u240Alines\u240D.nes\" loaded.")));
}

// Every row of the folder list keeps only its own name: a deep path costs
// its length, not its length times its depth.
TEST(Names, FolderListCostsWhatItShows)
{
    QByteArray deep;
    // 1500 components of /d make a 3000-byte path.
    for (int i = 0; i < 1500; ++i)
        deep += "/d";
    const FolderList list = BuildFolderList(NativePath::FromBytes(deep));
    // Row n stands for the first n components, as PathOf(2) shows, so the deepest folder is row
    // 1500.
    ASSERT_EQ(list.currentRow, 1500);
    qsizetype held = 0;
    for (const QByteArray& name : list.names)
        held += name.size();
    // Each row keeps only its own component, so all names together hold no more than the path's
    // 3000 bytes. A whole path per row would sum to 1500 × 1501 = 2,251,500 bytes.
    EXPECT_LE(held, deep.size());
    EXPECT_EQ(list.PathOf(1500).Bytes(), deep);
    EXPECT_EQ(list.PathOf(2).Bytes(), "/d/d");
    EXPECT_EQ(list.Depth(1500), 1500);
    // listed stays false for this path, yet the rows are built from its bytes alone.
    EXPECT_FALSE(list.listed);
}

} // namespace
