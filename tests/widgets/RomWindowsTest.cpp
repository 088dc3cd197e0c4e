/*
 * Drives the ROM browser, the ROM information window and the patch window through a started
 * program, using clicks on rows and buttons looked up by object name. The Browser fixture starts
 * the program with a fresh temporary folder as its ROM folder. SlowOrganize swaps in a header
 * probe that moves the virtual clock on by one yield interval per file and then calls a hook, so a
 * test can act while Organize is still under way. The tests check the message line, the RomsDir
 * line of Quilo.ini, the shared state's ROM and folders, and which tool windows are registered.
 * Whether a window has gone is read through a QPointer after h.Advance(0).
 */
#include "app/RomWiring.h"
#include "controls/PercentBar.h"
#include "harness/MenuDriver.h"
#include "logic/RomFixtures.h"
#include "platform/Clock.h"
#include "rom/OpenFileForm.h"
#include "rom/RomBrowser.h"
#include "rom/RomFile.h"
#include "rom/RomInfo.h"
#include "rom/RomInformationForm.h"
#include "rom/RomPatchForm.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

// Readable failures for texts and lists of texts.
QT_BEGIN_NAMESPACE
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
// PrintTo sits in Qt's namespace so that GoogleTest finds it by argument-dependent lookup whenever
// it prints a QString.
QT_END_NAMESPACE

using namespace quilo;
using quilo::test::Folder;
using quilo::test::Harness;
using quilo::test::MenuDriver;

namespace {

// The rows a list shows, whether it holds its own items or views a model's column.
QStringList Texts(const QListView* list)
{
    QStringList texts;
    // Every model row is read, including rows scrolled out of view, through the display role of
    // the view's own column.
    for (int i = 0; i < list->model()->rowCount(); ++i)
        texts << list->model()->index(i, list->modelColumn()).data().toString();
    return texts;
}

// Returns the RomsDir line without its CRLF ending, for example "RomsDir=/tmp/r" from
// "RomsDir=/tmp/r\r\n".
std::string RomsDirLine(const Harness& h)
{
    const std::string ini = h.ReadFile("Quilo.ini");
    const size_t at = ini.find("RomsDir=");
    // If the line is the last one and has no CRLF, find gives npos, and substr then takes
    // everything up to the end. If the key is missing, at is npos and substr throws
    // std::out_of_range.
    return ini.substr(at, ini.find("\r\n", at) - at);
}

// A started program whose ROM folder is a fresh temporary folder.
struct Browser {
    // Members are built in declaration order: h comes first because w is h.Start(), and m needs h.
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m{h};
    Folder roms;

    // The body runs after all members exist, so the program is already started and the temporary
    // folder already made when it becomes the ROM folder.
    Browser() { w.State().SetFolder(&FolderSettings::RomsFolder, roms.Path().toStdString()); }

    OpenFileForm* Open()
    {
        m.Choose(Command::LoadRom);
        // Callers check the result against null before they use it.
        return h.Control<OpenFileForm>("OpenFile");
    }
    // Replaces the browser's header probe; the next opening uses it.
    void UseProbe(Organizer::Prober probe)
    {
        RomWiring* wiring = &w.Roms();
        // The factory copies the wiring pointer and the probe, so it stays valid after this call
        // returns. Only windows built after this call use the new probe.
        w.ToolWindows().Register(ToolWindowId::OpenFile, [wiring, probe] { return wiring->MakeOpenFile(probe); });
    }
    template <typename T = QListWidget> T* Child(const char* name) { return h.Control<T>(name); }
    // The index uses the view's model column, so this works for views on a model as well as for
    // plain list widgets. The rectangle is in viewport coordinates.
    QPoint RowCentre(QListView* l, int row) { return l->visualRect(l->model()->index(row, l->modelColumn())).center(); }
    void ClickRow(const char* list, int row)
    {
        QListView* l = Child<QListView>(list);
        // Clicks go to the viewport because row rectangles are measured there, not in the list
        // widget itself.
        h.Click(l->viewport(), RowCentre(l, row));
    }
    void DoubleClickRow(const char* list, int row)
    {
        // A single click at the same point comes before the double click.
        ClickRow(list, row);
        QListView* l = Child<QListView>(list);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, RowCentre(l, row));
    }
    // Organize changes this label to "Organizing" while it runs, and the tests read it to tell the
    // two states apart.
    QString Title(const char* window) { return Child<QWidget>(window)->findChild<QLabel*>("TitleLabel")->text(); }
    void Press(const char* button)
    {
        QWidget* b = Child<QWidget>(button);
        h.Click(b, b->rect().center());
    }
    QString Message() const { return w.MessageLine()->text(); }
};

} // namespace

TEST(RomBrowser, RefusedOpensChangeNothing)
{
    Browser b;
    // The starting RomsDir line and ROM folder are kept so that each refusal can be checked
    // against them.
    const std::string romsDir = RomsDirLine(b.h);
    const std::string romsFolder = b.w.State().Folders().RomsFolder;
    // Listed as regular files; each is spoilt between the listing and Open.
    b.roms.File("a empty.nes", {});
    b.roms.Rom("b gone.nes", 0x00);
    b.roms.Rom("c fifo.nes", 0x00);
    b.roms.Rom("d folder.nes", 0x00);
    // One byte past MaxRomBytes, written as a sparse file so the test does not fill the disk.
    b.roms.Sparse("e huge.nes", MaxRomBytes + 1);
    ASSERT_NE(b.Open(), nullptr);

    // With no row selected, Open is refused before any file is touched.
    b.Press("OpenFileButton");
    EXPECT_EQ(b.Message(), "No Rom Selected");

    // q is the message prefix shared by every case: Rom, a quote, then the folder and a slash.
    const QString q = QStringLiteral("Rom \"") + b.roms.Path() + QLatin1Char('/');
    // Rows follow the names' alphabetical order, a to e. Each spoil runs after its row is clicked
    // but before Open, so the listing still saw a regular file.
    const struct {
        int row;
        std::function<void()> spoil;
        QString message;
    } cases[] = {
        {0, [] {}, q + "a empty.nes\" is empty."},
        {1, [&] { QFile::remove(b.roms.At("b gone.nes")); }, q + "b gone.nes\" not found."},
        {2,
         [&] {
             QFile::remove(b.roms.At("c fifo.nes"));
             b.roms.Fifo("c fifo.nes");
         },
         q + "c fifo.nes\" is not a file."},
        {3,
         [&] {
             QFile::remove(b.roms.At("d folder.nes"));
             b.roms.Dir("d folder.nes");
         },
         q + "d folder.nes\" is not a file."},
        {4, [] {}, q + "e huge.nes\" is larger than 64 MB."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        b.ClickRow("FileBox", c.row);
        // The file is spoilt after the selection has been made, so only the open step meets the
        // changed file.
        c.spoil();
        b.Press("OpenFileButton");
        EXPECT_EQ(b.Message(), c.message);
        EXPECT_FALSE(b.w.State().Rom().Loaded());
        EXPECT_EQ(b.w.State().Rom().CurrentRomPath, QString());
        EXPECT_EQ(b.w.State().GetRunState(), RunState::None);
        EXPECT_EQ(RomsDirLine(b.h), romsDir);
        EXPECT_EQ(b.w.State().Folders().RomsFolder, romsFolder);
        // After each refusal the browser stays open, so the next case can click straight into it.
        EXPECT_NE(b.w.ToolWindows().Find(ToolWindowId::OpenFile), nullptr);
    }
}

TEST(RomBrowser, OpenLoadsRemembersTheFolderAndStartsRunning)
{
    Browser b;
    const QString path = b.roms.Rom("Zelda, the Legend.v1.nes", 0x41);
    QPointer<OpenFileForm> form = b.Open();
    // What running mode finds when it is entered.
    int runs = 0;
    // The replacement checks the order of events: the run state is already Running1 and the
    // browser is already unregistered by the time running mode starts.
    b.w.Commands().ReplaceForTest(Command::RunRom, [&] {
        ++runs;
        EXPECT_EQ(b.w.State().GetRunState(), RunState::Running1);
        EXPECT_EQ(b.w.ToolWindows().Find(ToolWindowId::OpenFile), nullptr);
    });

    b.ClickRow("FileBox", 0);
    b.Press("OpenFileButton");

    EXPECT_EQ(runs, 1);
    EXPECT_EQ(b.w.State().Rom().CurrentRomPath, path);
    EXPECT_EQ(b.w.State().Rom().RomImage, test::RomBytes(0x41));
    EXPECT_EQ(b.Message(), "Rom \"" + path + "\" loaded.");
    // A successful Open writes the folder, with no trailing slash, to Quilo.ini.
    EXPECT_EQ(RomsDirLine(b.h), "RomsDir=" + b.roms.Path().toStdString());
    EXPECT_EQ(b.w.State().Folders().RomsFolder, b.roms.Path().toStdString());
    // The game-name label shows the file name followed by ",(0)".
    EXPECT_EQ(b.h.Control<QLabel>("TheGameName")->text(), "Zelda, the Legend.v1.nes,(0)");
    // The form is still an object until events run. Only after Advance(0) does the QPointer read
    // null.
    b.h.Advance(0);
    EXPECT_TRUE(form.isNull());
}

TEST(RomBrowser, HoverTextFollowsTheRowUnderThePointer)
{
    Browser b;
    const QString rom = b.roms.Rom("a.nes", 0x41);
    b.roms.File("b.NES", "not a rom");
    b.Open();
    QListWidget* files = b.Child("FileBox");
    // Counts the tooltip's changes.
    struct Counter : QObject {
        int changes = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Every ToolTipChange event is counted. The event is passed on, so the list still
            // handles it.
            changes += e->type() == QEvent::ToolTipChange;
            return false;
        }
    } counter;
    files->installEventFilter(&counter);

    b.h.MouseMove(files->viewport(), {20, 3});
    // The tooltip is rewritten only when the pointer reaches a different row.
    b.h.MouseMove(files->viewport(), {30, 9}); // the same row: the tooltip is left alone
    EXPECT_EQ(files->toolTip(), rom + " Mapper=4, Mirroring = V");
    EXPECT_EQ(counter.changes, 1);
    // FileRowHeight + 2 lies inside the second row.
    b.h.MouseMove(files->viewport(), {20, FileRowHeight + 2});
    EXPECT_EQ(files->toolTip(), "Not a valid nes file!");
    // Three row heights down is below both rows. The tooltip keeps the last row's text and is not
    // rewritten, so the count stays at 2.
    b.h.MouseMove(files->viewport(), {20, 3 * FileRowHeight}); // past the last entry
    EXPECT_EQ(files->toolTip(), "Not a valid nes file!");
    EXPECT_EQ(counter.changes, 2);
}

TEST(RomBrowser, TheHoverTextStaysWhileThePointerMovesWithinItsRow)
{
    Browser b;
    const QString rom = b.roms.Rom("a.nes", 0x41);
    b.roms.File("b.NES", "not a rom");
    b.Open();
    QListWidget* files = b.Child("FileBox");
    QWidget* view = files->viewport();
    // Moves the pointer, then asks for the tip as the application does once it rests.
    auto restAt = [&](QPoint at) {
        b.h.MouseMove(view, at);
        // This is the same QHelpEvent that Qt sends when the pointer rests, so QToolTip really
        // shows the text.
        QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
        QCoreApplication::sendEvent(view, &help);
    };
    for (QPoint at : {QPoint(20, 3), QPoint(23, 3), QPoint(26, 6), QPoint(23, 9)}) {
        restAt(at);
        EXPECT_TRUE(QToolTip::isVisible()) << at.x() << "," << at.y();
        EXPECT_EQ(QToolTip::text(), rom + " Mapper=4, Mirroring = V");
    }
    restAt({20, FileRowHeight + 2});
    EXPECT_EQ(QToolTip::text(), "Not a valid nes file!") << "the next row's text";
    // QToolTip is shared by the whole process, so it is hidden here to keep its state out of later
    // tests.
    QToolTip::hideText();
}

TEST(RomBrowser, OrganizedEntriesOpenFromTheOrganizedFolder)
{
    Browser b;
    // Mappers 4, 0, 4 in file-list order, a file that is not a ROM, a subfolder.
    b.roms.Rom("a.nes", 0x41);
    b.roms.Rom("B.Nes", 0x00);
    b.roms.Rom("c.NES", 0x40);
    b.roms.File("d.nes", "nes");
    b.roms.Dir("sub");
    b.roms.Rom("sub/e.nes", 0xF1);
    b.Open();

    b.Press("OrganizeNow");
    // Only the current folder's ROMs are organised: d.nes and sub/e.nes are left out. B.Nes comes
    // first, and a.nes and c.NES keep their file-list order.
    EXPECT_EQ(Texts(b.Child<QListView>("GameNameList")), (QStringList{"B.Nes", "a.nes", "c.NES"}));
    // Each row gives the mapper and mirroring of the game in the same row of GameNameList.
    EXPECT_EQ(Texts(b.Child<QListView>("MapperList")), (QStringList{"0,H", "4,V", "4,H"}));
    EXPECT_EQ(b.Title("OpenFile"), "Open File");
    EXPECT_EQ(b.Child<PercentBar>("ProgressBar")->Text(), "0%");

    // Into the subfolder: its file list, the organised lists kept.
    b.DoubleClickRow("DirBox", b.Child("DirBox")->count() - 1);
    // Moving into the subfolder replaces the file list, while the organised lists keep the parent
    // folder's games.
    EXPECT_EQ(Texts(b.Child("FileBox")), QStringList{"e.nes"});
    b.ClickRow("FileBox", 0);
    // A click in the organised list after a click in the file list decides what Open loads. Here
    // it is c.NES from the parent, and MapperList moves to the same row.
    b.ClickRow("GameNameList", 2);
    EXPECT_EQ(b.Child<QListView>("MapperList")->currentIndex().row(), 2);
    b.Press("OpenFileButton");
    EXPECT_EQ(b.w.State().Rom().CurrentRomPath, b.roms.At("c.NES"));
    // An organised entry writes its folder to Quilo.ini with a trailing slash, unlike the plain
    // Open above.
    EXPECT_EQ(RomsDirLine(b.h), "RomsDir=" + b.roms.Path().toStdString() + "/");
}

TEST(RomBrowser, AFolderWithALineBreakOpensButIsNotRemembered)
{
    Browser b;
    const std::string romsDir = RomsDirLine(b.h);
    const QString folder = b.roms.Dir("two\nlines");
    b.roms.Rom("two\nlines/x.nes", 0x00);
    b.w.State().SetFolder(&FolderSettings::RomsFolder, folder.toStdString());
    b.Open();
    b.ClickRow("FileBox", 0);
    b.Press("OpenFileButton");
    EXPECT_EQ(b.w.State().Rom().CurrentRomPath, folder + "/x.nes");
    // Lines in Quilo.ini end in CRLF, so a folder name containing a line feed is kept out of the
    // file. The folder held in memory still follows it.
    EXPECT_EQ(RomsDirLine(b.h), romsDir);
    EXPECT_EQ(b.w.State().Folders().RomsFolder, folder.toStdString());
}

// Organize lets events run between files; what arrives meanwhile.
struct SlowOrganize : Browser {
    // The files probed, by the organiser or by the hover text.
    QStringList probed;
    // The hook receives how many files have been probed so far, counting from 1.
    std::function<void(int probe)> during = [](int) {};

    SlowOrganize()
    {
        for (const char* name : {"a.nes", "b.nes", "c.nes", "d.nes", "e.nes"})
            roms.Rom(name, 0x10);
        roms.Dir("other");
        roms.Rom("other/z.nes", 0x00);
        UseProbe([this](const NativePath& path) {
            // Each file takes long enough for events to run after it.
            Clock::SetVirtualNow(Clock::Now() + Organizer::YieldIntervalMs);
            probed << FileNamePart(path).Shown();
            during(static_cast<int>(probed.size()));
            // After recording the file and calling the hook, the real header probe gives the
            // result.
            return ProbeRomHeader(path);
        });
    }
};

TEST(RomBrowser, OrganizeIgnoresASecondClickAndKeepsItsFolder)
{
    SlowOrganize s;
    s.Open();
    std::vector<QString> titles;
    s.during = [&](int probe) {
        titles.push_back(s.Title("OpenFile"));
        // At the second file, a second Organize click and a move into "other" both happen while
        // the first Organize is still running.
        if (probe == 2) {
            s.Press("OrganizeNow");
            s.DoubleClickRow("DirBox", s.Child("DirBox")->count() - 1); // into "other"
        }
    };
    s.Press("OrganizeNow");
    // Each file is probed once, all from the starting folder. The second click starts nothing, and
    // the move into "other" does not redirect the run.
    EXPECT_EQ(s.probed, (QStringList{"a.nes", "b.nes", "c.nes", "d.nes", "e.nes"}));
    EXPECT_EQ(titles, std::vector<QString>(5, "Organizing"));
    EXPECT_EQ(Texts(s.Child<QListView>("GameNameList")), (QStringList{"a.nes", "b.nes", "c.nes", "d.nes", "e.nes"}));
    // The move into "other" still takes effect in the file list, even though the organised games
    // come from the starting folder.
    EXPECT_EQ(Texts(s.Child("FileBox")), QStringList{"z.nes"});

    s.ClickRow("GameNameList", 1);
    s.Press("OpenFileButton");
    EXPECT_EQ(s.w.State().Rom().CurrentRomPath, s.roms.At("b.nes"));
}

TEST(RomBrowser, ClosingOrOpeningMidOrganizeStopsItAndThenTheWindowGoes)
{
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "Open" : "close image");
        SlowOrganize s;
        // Running mode is not the point here: the browser must come back afterwards.
        s.w.Commands().ReplaceForTest(Command::RunRom, [] {});
        QPointer<OpenFileForm> form = s.Open();
        s.during = [&](int probe) {
            if (probe != 2)
                return;
            if (open) {
                // Row 3 is d.nes.
                s.ClickRow("FileBox", 3);
                s.Press("OpenFileButton");
            } else {
                QWidget* close = form->findChild<QWidget*>("CloseButton");
                s.h.Click(close, {8, 8});
            }
            // Events keep running under the organiser: the window stays.
            s.h.Advance(0);
            EXPECT_FALSE(form.isNull());
        };
        s.Press("OrganizeNow");
        // Stopped after the second file ("d.nes" is the hover text's, on the way to Open).
        EXPECT_EQ(s.probed, open ? (QStringList{"a.nes", "b.nes", "d.nes"}) : (QStringList{"a.nes", "b.nes"}));
        // Closing or opening unregisters the window at once, but the object is deleted only after
        // the organiser returns and events run.
        EXPECT_EQ(s.w.ToolWindows().Find(ToolWindowId::OpenFile), nullptr);
        EXPECT_EQ(s.w.State().Rom().CurrentRomPath, open ? s.roms.At("d.nes") : QString());
        s.h.Advance(0);
        EXPECT_TRUE(form.isNull());
        // Asked again, the browser comes back afresh.
        ASSERT_NE(s.Open(), nullptr);
        EXPECT_EQ(s.Title("OpenFile"), "Open File");
    }
}

TEST(RomInformation, RowsOfAShortFileAndTheSizeOnDiskNow)
{
    Browser b;
    b.m.Choose(Command::RomInformation);
    // With no ROM loaded, the command gives a message and opens no window.
    EXPECT_EQ(b.Message(), "No Rom Loaded");
    EXPECT_EQ(b.w.ToolWindows().Find(ToolWindowId::RomInformation), nullptr);

    const QString path = b.roms.File("short.nes", QByteArray("NES\x1A\x02", 5));
    // An empty result means the file was opened, because the following steps rely on a loaded ROM.
    ASSERT_FALSE(test::OpenRomFile(b.w.State(), path).has_value());
    // Grown on disk after opening: the size is the new one, the header the old.
    b.roms.Rom("short.nes", 0x41);
    b.m.Choose(Command::RomInformation);
    ASSERT_NE(b.w.ToolWindows().Find(ToolWindowId::RomInformation), nullptr);

    // FileSize shows the file's present size on disk, while the count fields still come from the
    // five-byte header read at open.
    const std::pair<const char*, QString> shown[] = {
        {"PathName", path},         {"ShortFileName", path},      {"FullFileName", "short.nes"},
        {"InternalRomName", "---"}, {"ProgramCount", "2"},        {"CharacterCount", "0"},
        {"RomControl", "0"},        {"RomControl2", "0"},         {"Mapper", "0"},
        {"FileSize", "16"},         {"RippedBy", "---"},          {"Mirroring", "0-Horizontal"},
        {"SRAM", "0-Disabled"},     {"Trainer", "0-Npt Present"}, {"VramLayout", "0-2 Page Layout"},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(b.h.Control<QLabel>(name)->text(), text) << name;
}

TEST(RomInformation, ALongPathWidensTheWindowInStepsButNotPastTheMainWindow)
{
    for (const int length : {30, 200}) {
        SCOPED_TRACE(length);
        Browser b;
        const QString path = b.roms.Rom(QString(length, QLatin1Char('n')) + ".nes", 0x00);
        ASSERT_FALSE(test::OpenRomFile(b.w.State(), path).has_value());
        b.m.Choose(Command::RomInformation);
        auto* form = b.h.Control<RomInformationForm>("RomInformation");
        const QLabel* label = b.h.Control<QLabel>("PathName");
        // needed is the path label's right edge plus a margin of 16.
        const int needed = label->x() + label->width() + 16;
        if (needed < b.w.width()) {
            // The width is rounded up to the next multiple of 64 strictly above needed. For
            // example, needed 300 gives 320, and needed 320 gives 384.
            EXPECT_EQ(form->width() % 64, 0);
            EXPECT_GT(form->width(), needed);
            EXPECT_LE(form->width(), needed + 64);
        } else {
            // When even needed reaches the main window's width, the form is clamped to exactly
            // that width.
            EXPECT_EQ(form->width(), b.w.width());
        }
        // Inside the main window, the close image in the top-right corner.
        EXPECT_LE(form->geometry().right(), b.w.width() - 1);
        EXPECT_EQ(form->findChild<QWidget*>("CloseButton")->geometry().right(), form->width() - 1);
    }
}

TEST(RomPatch, RoundTripWithAFailedWrite)
{
    Browser b;
    // The patch folder is set before the ROM is opened, because the patch file is fixed at that
    // point.
    b.w.State().SetFolder(&FolderSettings::PatchesFolder, b.roms.At("Patches").toStdString());
    const QString rom = b.roms.Rom("Game.v1.nes", 0x00);
    ASSERT_FALSE(test::OpenRomFile(b.w.State(), rom).has_value());
    // Hand-edited: the last name has no code line.
    b.roms.Dir("Patches");
    const QString file = b.roms.File("Patches/Game.v1.qlp", "first\r\n1111-1111-1111-1111\r\nlast\r\n");
    auto openWindow = [&] {
        b.m.Choose(Command::RomPatch);
        return QPointer<RomPatchForm>(b.h.Control<RomPatchForm>("RomPatch"));
    };

    QPointer<RomPatchForm> form = openWindow();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(Texts(b.Child("CodeName")), (QStringList{"first", "last"}));
    // A name with no code line below it gets an empty code.
    EXPECT_EQ(Texts(b.Child("Code")), (QStringList{"1111-1111-1111-1111", ""}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(b.Child("Code")->item(i)->flags() & Qt::ItemIsUserCheckable) << "a tick box per code";
        EXPECT_EQ(b.Child("Code")->item(i)->checkState(), Qt::Unchecked);
    }
    // The file stays the one of the ROM loaded when the window opened.
    b.w.State().SetFolder(&FolderSettings::PatchesFolder, b.roms.At("Elsewhere").toStdString());

    // An entry with an empty name and a code typed through the mask.
    auto* name = b.Child<QLineEdit>("CodeNameAdd");
    auto* code = b.Child<QLineEdit>("CodeAdd");
    name->clear();
    code->setCursorPosition(0);
    QTest::keyClicks(code, "12345");
    // The mask fills the unused places with zeros and inserts the dashes. After "1234", the cursor
    // skips the dash at 4, so '5' lands at 5 and the cursor ends at 6.
    EXPECT_EQ(code->text(), "1234-5000-0000-0000");
    EXPECT_EQ(code->cursorPosition(), 6);
    b.Press("AddButton");
    b.Child("CodeName")->item(2)->setCheckState(Qt::Checked);
    // Only ticks in the name list are kept. A tick in the code list changes nothing that is saved.
    b.Child("Code")->item(1)->setCheckState(Qt::Checked); // counts for nothing
    b.ClickRow("CodeName", 0);
    b.Press("DeleteButton");
    // Deleting row 0 removes "first" together with its code, and the code list shrinks in step.
    EXPECT_EQ(Texts(b.Child("CodeName")), (QStringList{"last", ""}));
    EXPECT_EQ(Texts(b.Child("Code")), (QStringList{"", "1234-5000-0000-0000"}));

    // A patch file the user made read-only is not replaced: the write fails.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    b.Press("OKButton");
    EXPECT_EQ(b.Message(), "Could not write the patch codes to \"" + file + "\".");
    ASSERT_FALSE(form.isNull());
    // A failed write leaves the form open, with the user's edits still in it.
    EXPECT_FALSE(form->isHidden());
    EXPECT_EQ(Texts(b.Child("CodeName")), (QStringList{"last", ""}));
    EXPECT_EQ(b.w.Roms().Marks().Text(), "A");

    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    b.Press("OKButton");
    b.h.Advance(0);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(b.w.Roms().Marks().Text(), "01");
    // The file was written under Patches even though the folder had changed to Elsewhere. The
    // folder is set back before the file is read.
    b.w.State().SetFolder(&FolderSettings::PatchesFolder, b.roms.At("Patches").toStdString());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Each entry is written as a name line followed by a code line: "last" with an empty code,
    // then the empty name with the typed code.
    EXPECT_EQ(written.readAll(), "last\r\n\r\n\r\n1234-5000-0000-0000\r\n");

    // Reopened: the entries in order, the second ticked. The close image
    // drops a deletion.
    form = openWindow();
    EXPECT_EQ(Texts(b.Child("CodeName")), (QStringList{"last", ""}));
    EXPECT_EQ(b.Child("CodeName")->item(1)->checkState(), Qt::Checked);
    b.ClickRow("CodeName", 1);
    b.Press("DeleteButton");
    // The close image throws away the deletion, so reopening shows both entries and the marks are
    // unchanged.
    b.h.Click(form->findChild<QWidget*>("CloseButton"), {8, 8});
    b.h.Advance(0);
    form = openWindow();
    EXPECT_EQ(Texts(b.Child("CodeName")), (QStringList{"last", ""}));
    EXPECT_EQ(b.w.Roms().Marks().Text(), "01");
}

TEST(RomPatch, AFileThatCannotBeReadIsNeverWrittenOver)
{
    Browser b;
    b.w.State().SetFolder(&FolderSettings::PatchesFolder, b.roms.At("Patches").toStdString());
    ASSERT_FALSE(test::OpenRomFile(b.w.State(), b.roms.Rom("Game.nes", 0x00)).has_value());
    b.roms.Dir("Patches");
    // Far larger than any patch list: its entries never reach the window.
    const QString file = b.roms.Sparse("Patches/Game.qlp", std::int64_t(20) << 20);
    const QString unread = "Could not read the patch codes in \"" + file + "\".";

    b.m.Choose(Command::RomPatch);
    QPointer<RomPatchForm> form(b.h.Control<RomPatchForm>("RomPatch"));
    ASSERT_FALSE(form.isNull());
    // The read failure is reported as soon as the window opens, and the lists start empty.
    EXPECT_EQ(b.Message(), unread);
    EXPECT_EQ(b.Child("CodeName")->count(), 0);

    b.Press("AddButton");
    // OK repeats the read message and keeps the form open. The file's size stays the same, so
    // nothing was written over it.
    b.Press("OKButton");
    b.h.Advance(0);
    EXPECT_EQ(b.Message(), unread);
    ASSERT_FALSE(form.isNull());
    EXPECT_FALSE(form->isHidden());
    EXPECT_EQ(QFileInfo(file).size(), std::int64_t(20) << 20);
}

namespace {

// What Qt shows for a tooltip's text.
QString ShownToolTip(const QString& tip)
{
    QTextDocument shown;
    // Qt's own test decides whether the text is treated as HTML or as plain text, in the same way
    // Qt does for a tooltip.
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    return shown.toPlainText();
}

} // namespace

// Names that look like markup, or hold a line feed, show as one line of
// plain text: in the lists, the hover text, the game name, the message line
// and the log.
TEST(RomBrowser, NamesShowAsOnePlainLine)
{
    Browser b;
    const QString markup = QStringLiteral("<font size=7 color=yellow>BIG<hr width=900>.nes");
    b.roms.Rom(markup, 0x41);
    b.roms.Rom("two\nlines.nes", 0x00);
    b.w.Commands().ReplaceForTest(Command::RunRom, [] {});
    b.Open();
    QListWidget* files = b.Child("FileBox");
    // The line feed shows in the list as U+240A, so the row stays on one line.
    EXPECT_EQ(Texts(files), (QStringList{markup, QStringLiteral("two\u240Alines.nes")}));
    b.h.MouseMove(files->viewport(), {20, 3});
    // Once rendered, the tooltip shows the markup name literally, so the markup was escaped rather
    // than interpreted.
    EXPECT_EQ(ShownToolTip(files->toolTip()), b.roms.Path() + "/" + markup + " Mapper=4, Mirroring = V");

    const QString shown[] = {markup, QStringLiteral("two\u240Alines.nes")};
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        // The first Open closed the browser, so it is shown again before the second row is opened.
        if (row > 0)
            b.w.ToolWindows().Show(ToolWindowId::OpenFile);
        b.ClickRow("FileBox", row);
        b.Press("OpenFileButton");
        EXPECT_EQ(b.Message(), "Rom \"" + b.roms.Path() + "/" + shown[row] + "\" loaded.");
        auto* gameName = b.h.Control<QLabel>("TheGameName");
        EXPECT_EQ(gameName->text(), shown[row] + ",(0)");
        for (QLabel* label : {gameName, b.w.MessageLine()}) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
            // A label taller than one line of its font plus 2 pixels would mean the name had been
            // broken onto a second line.
            EXPECT_LE(label->sizeHint().height(), QFontMetrics(label->font()).height() + 2);
        }
    }
    const QStringList log = Texts(b.h.Control<QListWidget>("Messages"));
    ASSERT_FALSE(log.isEmpty());
    // The log's last entry carries the same message, possibly after a prefix.
    EXPECT_TRUE(log.back().endsWith("Rom \"" + b.roms.Path() + "/" + shown[1] + "\" loaded."))
        << log.back().toStdString();
}

// A folder that cannot be listed says so; a deep one keeps its rows' names
// in sight.
TEST(RomBrowser, UnlistableAndDeepFolders)
{
    {
        Browser b;
        const QString file = b.roms.File("not a folder", "x");
        b.w.State().SetFolder(&FolderSettings::RomsFolder, file.toStdString());
        ASSERT_NE(b.Open(), nullptr);
        // A path that names a file still opens the browser, which reports the folder as
        // unreadable.
        EXPECT_EQ(b.Message(), "Folder \"" + file + "\" cannot be read.");
    }

    Browser b;
    QString deep = b.roms.Path();
    // Two hundred nested "d" folders give a path far longer than the folder list is wide.
    for (int level = 0; level < 200; ++level)
        deep += "/d";
    QDir().mkpath(deep);
    b.w.State().SetFolder(&FolderSettings::RomsFolder, deep.toStdString());
    b.Open();
    QListWidget* folders = b.Child("DirBox");
    // The current item is the deepest folder, shown by its name alone.
    ASSERT_EQ(folders->currentItem()->text(), "d");
    // The current folder's parent, 199 levels down, shows its name (green)
    // within the list.
    const QImage shot = folders->viewport()->grab().toImage();
    const QRect row =
        folders->visualItemRect(folders->item(folders->currentRow() - 1)).intersected(folders->viewport()->rect());
    ASSERT_FALSE(row.isEmpty());
    int lit = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            lit += qGreen(shot.pixel(x, y)) > 100 && qRed(shot.pixel(x, y)) < 100;
    EXPECT_GT(lit, 5);
}
