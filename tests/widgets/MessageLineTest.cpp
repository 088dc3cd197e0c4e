/*
 * Checks how long a message stays on the main window's message line, how messages reach the log of
 * the message window, and how that log is saved and shown. SetMessage puts text on the line and
 * also appends it to the log, unless the same text is still on the line. Each new message keeps
 * the line for three seconds on the harness clock. MessageForm saves to a file in the
 * application's Multimedia folder named after the ROM, through a temporary file that is gone
 * afterwards.
 */
#include "app/MessageForm.h"
#include "harness/Harness.h"
#include "platform/AtomicFile.h"
#include "toolwin/ToolWindow.h"

#include <QLabel>
#include <QPushButton>
#include <fstream>
#include <QListWidget>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Harness;

TEST(MessageLine, AMessageStaysThreeSecondsAfterTheLatestOne)
{
    Harness h;
    QuiloWindow& w = h.Start();
    w.SetMessage("first");
    h.Advance(1000);
    w.SetMessage("second");
    // The second message came at 1000 ms, so the line clears at 1000 + 3000 = 4000 ms: 2999 ms
    // later it is still shown, and 1 ms after that it is empty.
    h.Advance(2999);
    EXPECT_EQ(w.MessageLine()->text(), "second");
    h.Advance(1);
    EXPECT_EQ(w.MessageLine()->text(), "");

    // Once the line is clear the same text is a new message; posted again
    // while the line shows it, it is shown three seconds more but not logged.
    w.SetMessage("second");
    h.Advance(2000);
    w.SetMessage("second");
    // The repeat at 2000 ms pushes the clear to 5000 ms, so the line still shows it at 4000 ms and
    // is empty 1000 ms later.
    h.Advance(2000);
    EXPECT_EQ(w.MessageLine()->text(), "second");
    h.Advance(1000);
    EXPECT_EQ(w.MessageLine()->text(), "");
    const QStringList& log = w.MessageWindow().Log().Entries();
    ASSERT_EQ(log.size(), 3) << "clearing the line logs nothing";
    EXPECT_TRUE(log[0].endsWith(": first"));
    EXPECT_TRUE(log[1].endsWith(": second"));
    EXPECT_TRUE(log[2].endsWith(": second"));
    EXPECT_FALSE(w.MessageWindow().isVisible()) << "the window is loaded hidden";
}

TEST(MessageLine, SavingWritesTheLogEndingWithItsOwnEntryAndReplacesAnOlderFile)
{
    Harness h;
    QuiloWindow& w = h.Start();
    w.SetMessage("Reset");
    MessageForm& form = w.MessageWindow();
    // With no ROM the file name is only the extension. A ROM named "Super.Mario.nes" gives
    // "Super.Mario.msg", so only the last extension is replaced.
    const std::filesystem::path file = h.AppPath() / "Multimedia" / ".msg";
    // Three seconds apart, so the second save's message is not a repeat of the line.
    for (int round = 0; round < 2; ++round) {
        form.findChild<QPushButton*>("SaveToTextFile")->click();
        h.Advance(3000);
    }
    const std::string text = h.ReadFile("Multimedia/.msg");
    const QStringList& log = form.Log().Entries();
    ASSERT_EQ(log.size(), 3);
    // The log holds Reset and two save entries, and the file is all three joined with CRLF plus a
    // final CRLF. The second save's own entry is in the file, so the entry is logged before the
    // write.
    EXPECT_EQ(text, log.join("\r\n").toStdString() + "\r\n") << "the second save replaced the first";
    EXPECT_TRUE(log.back().endsWith(": Saved Messages To \".msg\"."));

    w.State().SetRom({"/roms/Super.Mario.nes", "N"});
    form.SaveToTextFile();
    EXPECT_TRUE(std::filesystem::exists(h.AppPath() / "Multimedia" / "Super.Mario.msg"));
    for (const auto& entry : std::filesystem::directory_iterator(h.AppPath() / "Multimedia"))
        EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << "the temporary file is gone";
}

TEST(MessageLine, ALogThatCannotBeWrittenSaysSo)
{
    Harness h;
    QuiloWindow& w = h.Start();
    std::filesystem::remove_all(h.AppPath() / "Multimedia");
    {
        // Puts a plain file where the Multimedia folder should be, so the save cannot create its
        // file.
        std::ofstream(h.AppPath() / "Multimedia") << "a file where the folder should be";
    }
    w.MessageWindow().SaveToTextFile();
    EXPECT_TRUE(w.MessageLine()->text().startsWith("Could not save messages to"));
    // The save entry is logged even though the write fails. The failure is then shown on the line.
    EXPECT_TRUE(w.MessageWindow().Log().Entries()[0].contains("Saved Messages To"));
}

TEST(MessageLine, ClosingTheWindowHidesItAndKeepsEveryEntry)
{
    Harness h;
    QuiloWindow& w = h.Start();
    w.SetMessage("one");
    MessageForm& form = w.MessageWindow();
    form.Open();
    EXPECT_TRUE(form.HoldsGrip());
    h.Click(form.findChild<QWidget*>("CloseButton"), {8, 8});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(w.State().GetMessageWindowState(), MessageWindowState::Closed);
    EXPECT_FALSE(form.HoldsGrip()) << "a closed message window does not hold the grip";
    // Closing hides the window, releases the grip and marks it Closed, but it stays among the open
    // tool windows and keeps its log.
    EXPECT_EQ(w.OpenToolWindows().size(), 1u) << "but it is still loaded";
    w.SetMessage("two");
    form.Open();
    EXPECT_EQ(form.Log().Entries().size(), 2);
}

TEST(MessageLine, ALongEntryIsCutAtTheLogsEdgeAndKeptWhole)
{
    Harness h;
    QuiloWindow& w = h.Start();
    const QString longText = QString(300, QLatin1Char('x'));
    w.SetMessage(longText);
    MessageForm& form = w.MessageWindow();
    form.Open();
    auto* list = form.findChild<QListWidget*>("Messages");
    ASSERT_TRUE(list);
    // A 300-character entry must not bring up a horizontal scroll bar, while both the list item
    // and the log keep the text whole.
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "no scroll bar under the save button";
    EXPECT_TRUE(list->item(0)->text().endsWith(longText));
    EXPECT_TRUE(form.Log().Entries()[0].endsWith(longText));
}
