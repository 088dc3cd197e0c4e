/*
 * Drives the player-controls and game-keys capture dialogs through the harness. It checks which
 * key presses land in the boxes, what OK writes to the settings file and to the live key tables,
 * and how an open dialog treats focus, the menu captions and other tool windows. Dialog looks a
 * dialog up by its tool-window id. Press taps a key across two harness advances. CaptionInk
 * samples the Emulation caption's pixels so a greyed caption can be told from a normal one.
 */
#include "harness/MenuDriver.h"
#include "input/KeyDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::MenuDriver;

namespace {

// Find yields null when no such window is open, and static_cast keeps that null, so callers can
// assert on the result.
KeyDialog* Dialog(QuiloWindow& w, ToolWindowId id) { return static_cast<KeyDialog*>(w.ToolWindows().Find(id)); }

// A key pressed and let go while the capture timer runs.
void Press(Harness& h, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    // The key is held for 40 ms and the 40 ms after release also passes, so the capture timer runs
    // both while it is down and after it is up before the next step.
    h.KeyDown(key, mods);
    h.Advance(40);
    h.KeyUp(key, mods);
    h.Advance(40);
}

bool CaptionsEnabled(Harness& h) { return h.Control("FileMenuOpen")->isEnabled(); }

// Pixels of the Emulation caption in its green, and in any colour but black.
std::pair<int, int> CaptionInk(Harness& h)
{
    // grab renders the caption widget as it is currently drawn, disabled look included.
    const QImage shot = h.Control("EmulationMenuOpen")->grab().toImage();
    std::pair<int, int> ink{0, 0};
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Each comparison adds 0 or 1, so the pair counts exact-green pixels and non-black
            // pixels.
            ink.first += c == QColor(0, 192, 0);
            ink.second += c != QColor(0, 0, 0);
        }
    return ink;
}
} // namespace

TEST(PlayerControls, CaptureIntoBoxesThenOkStoresTheLine)
{
    Harness h;
    QuiloWindow& w = h.Start();
    // Pressed before the dialog opens: must not land in the first box.
    h.KeyDown(Qt::Key_K);
    h.KeyUp(Qt::Key_K);
    // Going through the menu, not Commands().Run, exercises the path that disables the captions.
    MenuDriver(h).Choose(Command::Player2);
    KeyDialog* dialog = Dialog(w, ToolWindowId::PlayerControls);
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(h.Control<QLabel>("PlayerNumber")->text(), QStringLiteral("Player 2"));
    EXPECT_FALSE(CaptionsEnabled(h));
    EXPECT_EQ(QApplication::focusWidget(), dialog);
    h.Advance(100);
    // 100 ms after opening, box 0 still shows its stored key, so the K tapped before the dialog
    // existed was not carried in.
    EXPECT_EQ(dialog->Box(0)->text(), QStringLiteral("D")) << "nothing captured yet";

    Press(h, Qt::Key_K);
    EXPECT_EQ(dialog->Box(0)->text(), QStringLiteral("K"));
    Press(h, Qt::Key_Up);
    EXPECT_EQ(dialog->Box(0)->text(), QStringLiteral("K")) << "player 1 holds Up";
    Press(h, Qt::Key_Apostrophe);
    EXPECT_EQ(dialog->Box(0)->text(), QStringLiteral("K")) << "a restart would drop 222";

    // Space into a turbo box: captured, never a click on OK.
    h.Click(dialog->Box(8), {5, 5});
    // The click on box 8 has selected it, so the Space press goes there instead of to the focused
    // button.
    Press(h, Qt::Key_Space);
    EXPECT_EQ(dialog->Box(8)->text(), QStringLiteral("Space"));
    Press(h, Qt::Key_Tab);
    EXPECT_EQ(dialog->Box(8)->text(), QStringLiteral("Space")) << "Tab is player 1's Select";
    EXPECT_EQ(QApplication::focusWidget(), dialog) << "Tab moves no focus";
    h.Click(dialog->Box(1), {5, 5});
    Press(h, Qt::Key_Escape);
    // Escape empties the selected box without closing the dialog; that empty box is stored as the
    // 0 in the second field below.
    EXPECT_EQ(dialog->Box(1)->text(), QString());
    ASSERT_TRUE(dialog->isVisible());

    h.Click(h.Control("OKButton"), {5, 5});
    h.Advance(100);
    // Field 0 is 75, the captured K (its code is checked next), field 1 is the 0 left by Escape,
    // and field 8 is 32 from Space; the other fields are whatever the boxes held.
    EXPECT_EQ(w.Config().ReadSetting("Player2"), "75,0,65,83,16,20,69,81,32,0,0,0,0,0,0,0,");
    EXPECT_EQ(w.State().Keys().PlayerKeys[1][0].code, 75);
    EXPECT_EQ(w.State().Keys().PlayerKeys[1][8].code, 32);
    EXPECT_EQ(w.ToolWindows().Find(ToolWindowId::PlayerControls), nullptr);
    EXPECT_TRUE(CaptionsEnabled(h));
    // The poll runs again: F3 opens the slot dialog.
    h.KeyDown(Qt::Key_F3);
    // F3 stays down for a full 100 ms so a poll tick sees it.
    h.Advance(100);
    h.KeyUp(Qt::Key_F3);
    EXPECT_NE(w.ToolWindows().Find(ToolWindowId::SaveSlots), nullptr);
}

TEST(GameKeys, RebindingFreesTheOldKeyForThePlayerDialogAtOnce)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver(h).Choose(Command::GameKeys);
    KeyDialog* keys = Dialog(w, ToolWindowId::GameKeys);
    ASSERT_TRUE(keys && keys->isVisible());
    EXPECT_FALSE(CaptionsEnabled(h));
    // Drawn greyed, as a disabled label is.
    EXPECT_EQ(CaptionInk(h).first, 0);
    EXPECT_GT(CaptionInk(h).second, 20);
    EXPECT_EQ(keys->Box(5)->text(), QStringLiteral("R"));
    h.Click(keys->Box(5), {5, 5});
    Press(h, Qt::Key_T);
    EXPECT_EQ(keys->Box(5)->text(), QStringLiteral("T"));
    // The reserved-key table frees R while the dialog is still open, before OK, which is what lets
    // the player dialog take R straight away.
    EXPECT_EQ(w.State().Keys().ReservedKeys['R'], 0) << "freed at once";
    Press(h, Qt::Key_Left);
    EXPECT_EQ(keys->Box(5)->text(), QStringLiteral("T")) << "player 1's Left";
    keys->Ok();
    // One millisecond lets the close triggered by Ok take effect before the stored values are
    // read.
    h.Advance(1);
    // Only the sixth field changed: 84 is the T that ResetGame is checked to hold on the next
    // line.
    EXPECT_EQ(w.Config().ReadSetting("GameKeys"), "187,189,190,188,192,84,");
    EXPECT_EQ(w.State().Keys().GameKeyCodes[ResetGame], 'T');
    EXPECT_TRUE(CaptionsEnabled(h));
    // After the dialog closes, the caption is drawn in its green again.
    EXPECT_GT(CaptionInk(h).first, 20);
}

TEST(GameKeys, ACodeOutOfRangeInTheFileShowsAnEmptyBox)
{
    Harness h;
    QuiloWindow& w = h.Start();
    (void)w.Config().WriteSetting("GameKeys", "300,-4,190,188,192,82,");
    w.Commands().Run(Command::GameKeys);
    KeyDialog* keys = Dialog(w, ToolWindowId::GameKeys);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->Capture().Code(0), 0);
    // A code of 0 is shown as an empty box, not as a key name.
    EXPECT_EQ(keys->Box(0)->text(), QString());
    EXPECT_EQ(keys->Capture().Code(1), 0);
    keys->Ok();
}

TEST(PlayerControls, HoldsTheFocusWhileOpenAndGivesItBackOnClose)
{
    Harness h;
    QuiloWindow& w = h.Start();
    w.Commands().Run(Command::SaveSlots);
    auto* number = h.Control<QLineEdit>("SaveStateNumber");
    ASSERT_NE(number, nullptr);
    number->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), number);

    // Held when the dialog opens: still counts.
    h.KeyDown(Qt::Key_J);
    w.Commands().Run(Command::Player1);
    KeyDialog* dialog = Dialog(w, ToolWindowId::PlayerControls);
    ASSERT_NE(dialog, nullptr);
    // J was pressed before the dialog opened and released 40 ms after, and it still counts for box
    // 0.
    h.Advance(40);
    h.KeyUp(Qt::Key_J);
    EXPECT_EQ(dialog->Box(0)->text(), QStringLiteral("J"));

    h.Click(dialog->Box(2), {5, 5});
    Press(h, Qt::Key_5);
    Press(h, Qt::Key_Return);
    // The slot dialog's number box had focus before the dialog opened; its unchanged "0" shows the
    // dialog took all keyboard input.
    EXPECT_EQ(number->text(), QStringLiteral("0")) << "no key reaches the slot dialog's box";
    EXPECT_EQ(dialog->Box(2)->text(), QStringLiteral("Left")) << "a digit is the run loop's";
    EXPECT_TRUE(dialog->isVisible()) << "Enter clicks nothing";

    dialog->Ok();
    h.Advance(1);
    // Closing returns focus to the widget that had it before the dialog opened.
    EXPECT_EQ(QApplication::focusWidget(), number);
    EXPECT_EQ(w.State().Keys().PlayerKeys[0][0].code, 'J');
}

TEST(GameKeys, TheRomBrowserHidesWhileItIsOpen)
{
    Harness h;
    QuiloWindow& w = h.Start();
    // Registers a plain ToolWindow factory under OpenFile so Show can create the browser.
    w.ToolWindows().Register(ToolWindowId::OpenFile, [&w] { return new ToolWindow(w, ToolWindowId::OpenFile); });
    ToolWindow& browser = w.ToolWindows().Show(ToolWindowId::OpenFile);
    w.Commands().Run(Command::GameKeys);
    // Opening the game-keys dialog hides the browser, and Ok shows it again.
    EXPECT_FALSE(browser.isVisible());
    Dialog(w, ToolWindowId::GameKeys)->Ok();
    EXPECT_TRUE(browser.isVisible());
}
