/*
 * Covers saving and loading with F2 and F4, choosing the slot with a digit key while running, and
 * the Save Slots dialog with its number and custom-name boxes. Tap presses a key, holds it 100 ms
 * and waits long enough that the next tap is accepted. LoadRom sets a ROM in the shared state
 * without running it. File results are read back through the harness, and the slot shows up in
 * three places: the state's label, the File menu's sixth item, and the game-name label.
 */
#include "app/StateWiring.h"
#include "controls/CloseImage.h"
#include "harness/MenuDriver.h"
#include "harness/RunDriver.h"
#include "menu/CustomMenu.h"
#include "run/SaveSlots.h"
#include "toolwin/ToolWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::MenuDriver;
using quilo::test::RunDriver;

namespace {

QString Message(QuiloWindow& w) { return w.MessageLine()->text(); }

void Tap(Harness& h, Qt::Key key)
{
    h.KeyDown(key);
    h.Advance(100);
    h.KeyUp(key);
    h.Advance(500); // past the debounce
}

// The size is passed explicitly so the array holds exactly these four header bytes.
void LoadRom(QuiloWindow& w, const QString& path) { w.State().SetRom({path, QByteArray("NES\x1a", 4)}); }

// Item 5 is the File menu entry whose caption carries the current slot label.
std::string FileMenuCaption(QuiloWindow& w) { return w.Menus().Get(MenuBar::File).Model().Item(5).caption; }

ToolWindow* Slots(QuiloWindow& w) { return w.ToolWindows().Find(ToolWindowId::SaveSlots); }
} // namespace

TEST(SaveStates, F2SavesAndF4LoadsTheCurrentSlotWhileIdle)
{
    Harness h;
    QuiloWindow& w = h.Start();
    Tap(h, Qt::Key_F2);
    EXPECT_EQ(Message(w), QStringLiteral("No Rom Loaded"));

    LoadRom(w, QStringLiteral("/roms/Game.nes"));
    Tap(h, Qt::Key_F4);
    // F4 before any save finds no file for slot 0.
    EXPECT_EQ(Message(w), QStringLiteral("No Such Save State"));
    Tap(h, Qt::Key_F2);
    // The file name is the ROM's base name plus QL and the slot digit, kept under Saves.
    EXPECT_EQ(Message(w), QStringLiteral("Saved To \"Game.QL0\"."));
    const std::string saved = h.ReadFile("Saves/Game.QL0");
    ASSERT_TRUE(saved.starts_with("Saved At ")) << saved;
    ASSERT_TRUE(saved.ends_with("\r\n"));
    Tap(h, Qt::Key_F4);
    EXPECT_EQ(Message(w),
              QStringLiteral("Loaded From\"Game.QL0\". ") + QString::fromStdString(saved.substr(0, saved.size() - 2)));
}

TEST(SaveStates, DigitKeyWhileRunningChoosesTheSlotThatF2SavesInto)
{
    Harness h;
    QuiloWindow& w = h.Start();
    RunDriver run(h);
    // The file name contains two dots; only the last extension is replaced, giving Mario.Hack.QL3.
    run.OpenRom(QStringLiteral("/roms/Mario.Hack.nes"));
    h.KeyDown(Qt::Key_3);
    // Here the key stays held across two passes instead of being tapped.
    run.Passes(2);
    h.KeyUp(Qt::Key_3);
    EXPECT_EQ(w.State().CurrentSlotLabel(), QStringLiteral("(3)"));
    EXPECT_EQ(FileMenuCaption(w), "Save Slots (F3)(3)");
    EXPECT_TRUE(run.SaveBar().Visible());
    EXPECT_EQ(run.SaveBar().SelectedNumber(), 3);
    h.KeyDown(Qt::Key_F2);
    run.Passes(2);
    h.KeyUp(Qt::Key_F2);
    EXPECT_EQ(Message(w), QStringLiteral("Saved To \"Mario.Hack.QL3\"."));
    EXPECT_TRUE(h.ReadFile("Saves/Mario.Hack.QL3").starts_with("Saved At "));
}

TEST(SaveSlotsDialog, F3OpensItWithTheCurrentNumberAndOkSetsTheSlot)
{
    Harness h;
    QuiloWindow& w = h.Start();
    Tap(h, Qt::Key_F3);
    ToolWindow* dialog = Slots(w);
    ASSERT_TRUE(dialog && dialog->isVisible()) << "no ROM is needed";
    auto* number = h.Control<QLineEdit>("SaveStateNumber");
    EXPECT_EQ(number->text(), QStringLiteral("0"));
    // The custom-name box stays disabled while the number option is chosen.
    EXPECT_FALSE(h.Control<QLineEdit>("CustomSaveName")->isEnabled());

    QTest::keyClicks(number, QStringLiteral("x"));
    EXPECT_EQ(number->text(), QStringLiteral("0")) << "a letter disappears at once";
    QTest::keyClicks(number, QStringLiteral("7"));
    // Typing 7 after 0 leaves 7, not 07.
    EXPECT_EQ(number->text(), QStringLiteral("7")) << "the leading zero is dropped";
    h.Click(h.Control("OkButton"), {5, 5});
    EXPECT_EQ(w.State().CurrentSlotLabel(), QStringLiteral("(7)"));
    EXPECT_EQ(FileMenuCaption(w), "Save Slot (7)");
    // With no ROM loaded, the label is empty before the comma.
    EXPECT_EQ(h.Control<QLabel>("TheGameName")->text(), QStringLiteral(",(7)"));
    // One tick lets the dialog unload after OK.
    h.Advance(1);
    EXPECT_EQ(Slots(w), nullptr) << "OK unloads it";
}

TEST(SaveSlotsDialog, EmptyBoxesKeepItOpenAndCustomNamesAreTrimmed)
{
    Harness h;
    QuiloWindow& w = h.Start();
    LoadRom(w, QStringLiteral("/roms/Game.nes"));
    MenuDriver(h).Choose(Command::SaveSlots);
    ASSERT_NE(Slots(w), nullptr);
    auto* number = h.Control<QLineEdit>("SaveStateNumber");
    number->clear();
    h.Click(h.Control("OkButton"), {5, 5});
    EXPECT_EQ(Message(w), QStringLiteral("You must put in a number."));
    EXPECT_NE(Slots(w), nullptr);

    // Choosing the custom option swaps which of the two boxes is enabled.
    h.Click(h.Control("CustomSave"), {5, 5});
    auto* name = h.Control<QLineEdit>("CustomSaveName");
    EXPECT_TRUE(name->isEnabled());
    EXPECT_FALSE(number->isEnabled());
    name->setText(QStringLiteral(" Boss "));
    // The forbidden character is refused with a message, and the text from before the keystroke is
    // put back.
    QTest::keyClicks(name, QStringLiteral("?"));
    EXPECT_EQ(Message(w), SlotNameForbiddenMessage);
    EXPECT_EQ(name->text(), QStringLiteral(" Boss ")) << "the previous text comes back";
    name->clear();
    h.Click(h.Control("OkButton"), {5, 5});
    EXPECT_EQ(Message(w), QStringLiteral("You must put in a name."));

    name->setText(QStringLiteral(" Boss "));
    h.Click(h.Control("OkButton"), {5, 5});
    // The name is trimmed and shown in brackets instead of parentheses.
    EXPECT_EQ(w.State().CurrentSlotLabel(), QStringLiteral("[Boss]"));
    EXPECT_EQ(FileMenuCaption(w), "Save Slot [Boss]");
    EXPECT_EQ(h.Control<QLabel>("TheGameName")->text(), QStringLiteral("Game.nes,[Boss]"));
    h.Advance(600);
    Tap(h, Qt::Key_F2);
    // A custom slot saves to the ROM's base name plus the bracketed name and the extension QLC.
    EXPECT_EQ(Message(w), QStringLiteral("Saved To \"Game[Boss].QLC\"."));

    // Opened again, it shows the name; Cancel changes nothing.
    Tap(h, Qt::Key_F3);
    // Reopening the dialog shows the trimmed name, with the custom option selected.
    EXPECT_EQ(h.Control<QLineEdit>("CustomSaveName")->text(), QStringLiteral("Boss"));
    EXPECT_TRUE(h.Control<QRadioButton>("CustomSave")->isChecked());
    h.Click(h.Control("CancelButton"), {5, 5});
    h.Advance(1);
    EXPECT_EQ(Slots(w), nullptr);
    EXPECT_EQ(w.State().CurrentSlotLabel(), QStringLiteral("[Boss]"));
}

TEST(SaveSlotsDialog, TheCloseImageChangesNothing)
{
    Harness h;
    QuiloWindow& w = h.Start();
    w.Commands().Run(Command::SaveSlots);
    ToolWindow* dialog = Slots(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->pos(), QPoint(368, 62));
    // The box is changed, but closing through the image must not apply the change.
    h.Control<QLineEdit>("SaveStateNumber")->setText(QStringLiteral("42"));
    auto* close = dialog->findChild<CloseImage*>();
    ASSERT_NE(close, nullptr);
    h.Click(close, {8, 8});
    h.Advance(1);
    EXPECT_EQ(Slots(w), nullptr);
    EXPECT_EQ(w.State().CurrentSlotLabel(), QStringLiteral("(0)"));
    EXPECT_EQ(FileMenuCaption(w), "Save Slots (F3) (0)");
}
