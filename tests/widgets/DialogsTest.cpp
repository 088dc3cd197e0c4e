/*
 * Drives the running window through the Harness and MenuDriver to check the tool windows and the
 * files they write. It covers the Directories form with its ask-then-create flow, screenshot,
 * sprite and palette captures, wave and video recording, the pattern, palette and wave viewers,
 * the volume slider, the digit-only stats box, the About link and the first-start information
 * window. Widgets are found by object name through In, and drawn pixels are compared as BGR values
 * through WindowPixel. Results are read back from the message line, from files on disk and from
 * Quilo.ini under the harness's AppPath.
 */
#include "app/DialogWiring.h"
#include "dialogs/SettingsWindows.h"
#include "dialogs/TextWindows.h"
#include "dialogs/Viewers.h"
#include "harness/FakeGame.h"
#include "harness/Harness.h"
#include "harness/MenuDriver.h"
#include "menu/MenuBar.h"
#include "platform/Colors.h"
#include "toolwin/ToolWindowTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::MenuDriver;
namespace fs = std::filesystem;

namespace {
// Commands report success or refusal on this line, so most tests compare against its text.
QString Message(QuiloWindow& w) { return w.MessageLine()->text(); }

// Finds a child by type and object name; gives null when the window itself is null or no such
// child exists.
template <typename T = QWidget> T* In(ToolWindow* window, const char* name)
{
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Renders the whole window again on each call and turns one pixel into the program's BGR value, so
// it compares directly with Rgb(...) and 0u.
std::uint32_t WindowPixel(QWidget* window, QPoint at)
{
    return BgrFromColor(QColor(window->grab().toImage().pixel(at)));
}
} // namespace

// A folder whose name is not valid text shows replacement characters; OK
// with its box left alone keeps the folder's own bytes.
TEST(Directories, AnUntouchedBoxKeepsItsFoldersBytes)
{
    Harness h;
    QuiloWindow& w = h.Start();
    const std::string latin1 = (h.AppPath() / "caf\xe9").string();
    fs::create_directories(latin1);
    w.State().SetFolder(&FolderSettings::RomsFolder, latin1);
    MenuDriver m(h);
    // File menu item 19 opens the Directories form here; the next test reaches the same form
    // through Command::Directories.
    m.Choose(MenuBar::File, 19);
    ToolWindow* form = w.ToolWindows().Find(ToolWindowId::DirectoriesForm);
    ASSERT_TRUE(form && form->isVisible());
    // With no box edited, OK asks nothing and unloads the form straight away.
    In<QPushButton>(form, "OKButton")->click();
    EXPECT_TRUE(In<QLabel>(form, "QuestionLabel")->text().isEmpty());
    EXPECT_TRUE(form->Unloaded());
    EXPECT_EQ(w.State().Folders().RomsFolder, latin1);
    // The stored value must be the raw bytes followed by a CRLF line end in the ini file.
    EXPECT_NE(h.ReadFile("Quilo.ini").find("RomsDir=" + latin1 + "\r\n"), std::string::npos);
}

TEST(Directories, NewFoldersAreAskedAboutCreatedAndStored)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.Choose(Command::Directories);
    ToolWindow* form = w.ToolWindows().Find(ToolWindowId::DirectoriesForm);
    ASSERT_TRUE(form && form->isVisible());
    auto* roms = In<QLineEdit>(form, "RomsDirectory");
    auto* question = In<QLabel>(form, "QuestionLabel");
    auto* ok = In<QPushButton>(form, "OKButton");
    auto* cancel = In<QPushButton>(form, "CancelButton");
    EXPECT_EQ(roms->text().toStdString(), w.State().Folders().RomsFolder);
    auto* main = In<QLineEdit>(form, "MainDirectory");
    // The main box shows the folder in use and cannot be edited.
    EXPECT_EQ(main->text().toStdString(), h.AppPath().string()) << "the folder in use, wherever that is";
    EXPECT_FALSE(main->isEnabled());

    const fs::path fresh = h.AppPath() / "a" / "b";
    roms->setText(QString::fromStdString(fresh.string()));
    // An empty saves box makes OK refuse before any create question is asked.
    In<QLineEdit>(form, "SavesDirectory")->setText(QString());
    ok->click();
    EXPECT_TRUE(question->text().contains("empty")) << "an empty box is refused unasked";
    EXPECT_TRUE(roms->isEnabled());

    In<QPushButton>(form, "OriginalDir")->click(); // the roms box's Original
    EXPECT_EQ(roms->text().toStdString(), w.State().Folders().RomsFolder);
    const auto originals = form->findChildren<QPushButton*>("OriginalDir");
    // The second Original button must refill the saves box emptied above, or the next OK would
    // stop at the empty-box refusal instead of asking to create.
    originals[1]->click();
    // The roms box's Original button undid the new path, so it is typed in again.
    roms->setText(QString::fromStdString(fresh.string()));

    ok->click();
    EXPECT_EQ(question->text(), QStringLiteral("Create \"%1\"?").arg(QString::fromStdString(fresh.string())));
    // While a question is pending the box is disabled, so the path asked about cannot change under
    // it.
    EXPECT_FALSE(roms->isEnabled());
    // Cancel answers no: the question clears, the box opens again, nothing is created and the form
    // stays loaded.
    cancel->click(); // no
    EXPECT_TRUE(question->text().isEmpty());
    EXPECT_TRUE(roms->isEnabled());
    EXPECT_FALSE(form->Unloaded());
    EXPECT_FALSE(fs::exists(fresh));

    // The first click asks again; the second answers yes.
    ok->click();
    ok->click(); // yes
    EXPECT_TRUE(fs::is_directory(fresh)) << "both levels after one yes";
    EXPECT_TRUE(form->Unloaded());
    EXPECT_EQ(w.State().Folders().RomsFolder, fresh.string());
    EXPECT_NE(h.ReadFile("Quilo.ini").find("RomsDir=" + fresh.string() + "\r\n"), std::string::npos);
}

TEST(Captures, PicturesAreSavedNumberedInARecreatedMultimediaFolder)
{
    Harness h;
    QuiloWindow& w = h.Start();
    const fs::path folder = w.State().Folders().MultimediaFolder;
    // The folder is removed so the capture must create it again.
    fs::remove_all(folder);
    const QImage seen = w.Dialogs().ScreenShot(); // the message posted after saving changes the window
    w.Commands().Run(Command::TakeScreenshot);
    EXPECT_EQ(Message(w), "Screen Shot Saved");
    // The first capture in a fresh folder is numbered 0 and is read back as a BMP the size of the
    // window.
    const QImage shot(QString::fromStdString((folder / "QuiloSht0.bmp").string()), "BMP");
    EXPECT_EQ(shot.size(), w.size());
    EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB32), seen);

    struct Case {
        Command command;
        const char* file;
        const char* message;
    };
    for (Case c : {Case{Command::SaveSprites, "QuiloSpr0.bmp", "Sprites Saved"},
                   Case{Command::SavePalette, "QuiloPal0.bmp", "Pallete Saved"}}) {
        w.Commands().Run(c.command);
        EXPECT_EQ(Message(w), c.message);
        const QImage picture(QString::fromStdString((folder / c.file).string()), "BMP");
        EXPECT_EQ(picture.size(), QSize(300, 300)) << c.file;
        // Only RGB is compared; the bottom-right corner of each 300×300 picture must be black.
        EXPECT_EQ(picture.pixel(299, 299) & 0xFFFFFF, 0u) << c.file;
    }
    // Moving the clock on by 600 gets past the debounce, so the next shot is saved as number 1;
    // the one straight after it is dropped, so number 2 never appears.
    h.Advance(600);
    w.Commands().Run(Command::TakeScreenshot);
    w.Commands().Run(Command::TakeScreenshot); // within the debounce
    EXPECT_TRUE(fs::exists(folder / "QuiloSht1.bmp"));
    EXPECT_FALSE(fs::exists(folder / "QuiloSht2.bmp"));
}

TEST(Captures, AFailedWritePostsAFailure)
{
    Harness h;
    QuiloWindow& w = h.Start();
    // A plain file stands where a folder is needed, so the path below it can be neither created
    // nor written.
    const fs::path blocker = h.AppPath() / "file";
    std::ofstream(blocker) << "x";
    w.State().SetFolder(&FolderSettings::MultimediaFolder, (blocker / "below").string());
    w.Commands().Run(Command::SaveSprites);
    EXPECT_TRUE(Message(w).startsWith("Could not save")) << Message(w).toStdString();
}

TEST(Recording, RefusalsKeepTheFileMenuOpenAndAStopWritesThePlaceholder)
{
    Harness h;
    QuiloWindow& w = h.Start();
    int now = 86395; // 23:59:55
    // Recording reads the time of day from this lambda, in seconds since midnight, so the test
    // controls the recorded length.
    w.Dialogs().Recording().SetTimeOfDaySource([&now] { return now; });
    MenuDriver m(h);
    CustomMenu& file = m.Menu(MenuBar::File);

    m.Choose(Command::LogWaveStop);
    EXPECT_EQ(Message(w), "Not yet recording wave");
    EXPECT_TRUE(file.isVisible()) << "refused: the menu stays open";

    m.Choose(Command::LogWaveStart);
    EXPECT_EQ(Message(w), "Recording Wave");
    EXPECT_FALSE(file.isVisible());
    EXPECT_TRUE(w.Mark(Command::LogWaveStart));
    EXPECT_FALSE(w.Mark(Command::LogWaveStop));

    // A video start is refused while a wave is recording, and the File menu stays open as for any
    // refusal.
    m.Choose(Command::LogVideoStart);
    EXPECT_EQ(Message(w), "Already recording multimedia");
    EXPECT_TRUE(file.isVisible());
    m.Choose(Command::LogVideoStop);
    EXPECT_EQ(Message(w), "Currently Recording Wave");

    // The length wraps at midnight: 86400 - 86395 = 5 seconds before it plus 7 after gives the 12
    // in the placeholder below.
    now = 7; // across midnight
    m.Choose(Command::LogWaveStop);
    EXPECT_EQ(Message(w), "Finished Recording Wave");
    EXPECT_FALSE(file.isVisible());
    EXPECT_TRUE(w.Mark(Command::LogWaveStop));
    // With no game sound to record, Stop writes a one-line text placeholder under the numbered
    // .wav name.
    std::ifstream in(fs::path(w.State().Folders().MultimediaFolder) / "Quilo0.wav", std::ios::binary);
    std::string line((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(line, "12 Seconds would go here\r\n");
}

// With a game's sound to record, Stop writes what played as a real WAV file
// under the same numbered name, and the sound's tap is let go.
TEST(Recording, AGamesSoundIsWrittenAsAWaveFile)
{
    Harness h;
    QuiloWindow& w = h.Start();
    test::FakeGame& game = test::PutFakeGame(w.PlayedGame());
    game.sampleRate = 32000;
    const Game::SoundTap& tap = game.tap;
    MenuDriver m(h);
    m.Choose(Command::LogWaveStart);
    // Starting the recording must have hooked the fake game's tap.
    ASSERT_TRUE(tap);
    const std::int16_t block[] = {1, -1, 300, -300, 32767, -32768};
    // The count is in pairs of values: 3 pairs take all six, then 2 pairs take the first four, so
    // 5 pairs × 4 bytes = 20 data bytes follow the 44-byte header.
    tap(block, 3);
    tap(block, 2);
    m.Choose(Command::LogWaveStop);
    EXPECT_EQ(Message(w), "Finished Recording Wave");
    EXPECT_FALSE(tap);
    std::ifstream in(fs::path(w.State().Folders().MultimediaFolder) / "Quilo0.wav", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 44u + 5 * 4);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    // Bytes 24 and 25 are the low half of the little-endian sample-rate field in the standard WAV
    // header; 32000 fits in them.
    EXPECT_EQ(static_cast<unsigned char>(bytes[24]) | static_cast<unsigned char>(bytes[25]) << 8, 32000);
    // Data starts at byte 44: the whole block first, then its first four values again.
    EXPECT_EQ(bytes.substr(44, 12), std::string("\x01\x00\xff\xff\x2c\x01\xd4\xfe\xff\x7f\x00\x80", 12));
    EXPECT_EQ(bytes.substr(56), std::string("\x01\x00\xff\xff\x2c\x01\xd4\xfe", 8));

    // A video recording keeps its placeholder while a game plays.
    m.Choose(Command::LogVideoStart);
    m.Choose(Command::LogVideoStop);
    std::ifstream video(fs::path(w.State().Folders().MultimediaFolder) / "Quilo0.avi", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(video)), {});
    // Only the ending is checked, so the seconds figure may be anything.
    EXPECT_TRUE(text.ends_with(" Seconds would go here\r\n")) << text;
}

TEST(Viewers, PatternPaletteAndWaveDrawTheirPictures)
{
    Harness h;
    QuiloWindow& w = h.Start();
    ToolWindow& pattern = w.ToolWindows().Show(ToolWindowId::PatternForm);
    ToolWindow& palette = w.ToolWindows().Show(ToolWindowId::PaletteForm);
    // One tick lets both viewers draw before they are read.
    h.Advance(16);
    const std::uint32_t blue = Rgb(0, 0, 255);
    // Tiles start at (17,17) and repeat every 24 pixels; x = 40 falls in the gap after the first
    // tile, and 17 + 24 × 15 + 22 = 399 lies inside the sixteenth tile of the sixteenth row.
    EXPECT_EQ(WindowPixel(&pattern, {17, 17}), blue) << "the first tile, where the stamp stood";
    EXPECT_EQ(WindowPixel(&pattern, {16, 16}), 0u) << "no stamp square";
    EXPECT_EQ(WindowPixel(&pattern, {40, 17}), 0u) << "the gap";
    EXPECT_EQ(WindowPixel(&pattern, {17 + 24 * 15 + 22, 17 + 24 * 15 + 22}), blue) << "the last tile";
    // Swatch centres come from SwatchRect, so the checks follow the form's own layout.
    EXPECT_EQ(WindowPixel(&palette, PaletteForm::SwatchRect(5).center()), Rgb(0, 0, 0));
    EXPECT_EQ(WindowPixel(&palette, PaletteForm::SwatchRect(8).center()), Rgb(255, 0, 0));
    EXPECT_EQ(WindowPixel(&palette, PaletteForm::SwatchRect(31).center()), Rgb(128, 255, 255));

    auto& wave = static_cast<WaveForm&>(w.ToolWindows().Show(ToolWindowId::WaveForm));
    h.Advance(16);
    ASSERT_TRUE(wave.Captured());
    const QImage first = wave.grab().toImage();
    h.Advance(16);
    h.Advance(16);
    // Two more ticks must move the offset below zero, which is what scrolls the picture.
    EXPECT_LT(wave.WaveOffset(), 0);
    EXPECT_NE(wave.grab().toImage(), first) << "the wave scrolls";

    wave.hide(); // running mode hides it: nothing is drawn
    const int offset = wave.WaveOffset();
    h.Advance(160);
    // While hidden, 160 more of clock time leave the offset exactly where it was.
    EXPECT_EQ(wave.WaveOffset(), offset);
}

TEST(Viewers, ClosingTheWaveWindowBeforeItsFirstTickIsSafe)
{
    Harness h;
    QuiloWindow& w = h.Start();
    w.ToolWindows().Show(ToolWindowId::WaveForm);
    // The window is unloaded before its first tick; the later ticks must not reach it, and Find
    // then returns null.
    w.ToolWindows().Unload(ToolWindowId::WaveForm);
    h.Advance(100);
    EXPECT_EQ(w.ToolWindows().Find(ToolWindowId::WaveForm), nullptr);
}

TEST(Sound, TheSliderFollowsAndSetsTheVolume)
{
    Harness h;
    QuiloWindow& w = h.Start();
    // The volume is set before the form opens, so the slider must read it from the state when
    // shown.
    w.State().SetVolume(7);
    MenuDriver m(h);
    m.Choose(Command::Sound);
    ToolWindow* form = w.ToolWindows().Find(ToolWindowId::SoundForm);
    ASSERT_TRUE(form);
    auto* slider = In<QScrollBar>(form, "VolumeControl");
    auto* label = In<QLabel>(form, "VolumeLevelLabel");
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(label->text(), "Volume Level = 7");
    slider->setValue(100);
    EXPECT_EQ(w.State().Volume(), 100);
    EXPECT_EQ(label->text(), "Volume Level = 100");
    // After the unload and a tick, reopening builds a new form that again reads the volume, now
    // 100, from the state.
    form->Unload();
    h.Advance(16);
    m.Choose(Command::Sound);
    EXPECT_EQ(In<QScrollBar>(w.ToolWindows().Find(ToolWindowId::SoundForm), "VolumeControl")->value(), 100);
}

TEST(Stats, NeedARomAndTakeDigitsOnly)
{
    Harness h;
    QuiloWindow& w = h.Start();
    w.Commands().Run(Command::ChangeGameStats);
    EXPECT_EQ(Message(w), "No Rom Loaded");
    // With no ROM the command only posts a message and creates no window.
    EXPECT_EQ(w.ToolWindows().Find(ToolWindowId::InGameStats), nullptr);

    // An empty path with 32 bytes of data is enough for the stats command to count a ROM as
    // loaded.
    w.State().SetRom({{}, QByteArray(32, 'x')});
    w.Commands().Run(Command::ChangeGameStats);
    ToolWindow* form = w.ToolWindows().Find(ToolWindowId::InGameStats);
    ASSERT_TRUE(form && form->isVisible());
    auto* box = In<QLineEdit>(form, "ValueBox1");
    box->setText("12");
    box->setCursorPosition(2);
    // A letter is dropped both at the end and at the start, and the cursor does not move.
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(box->cursorPosition(), 2);
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_B);
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(box->cursorPosition(), 0);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // Clearing every digit leaves "0" rather than an empty box.
    EXPECT_EQ(box->text(), "0");
}

TEST(About, TheLinkGoesToTheDesktopOpener)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.Choose(Command::About);
    ToolWindow* about = w.ToolWindows().Find(ToolWindowId::AboutForm);
    ASSERT_TRUE(about && about->isVisible());
    QLabel* link = In<QLabel>(about, "GoToWebPage");
    struct Case {
        bool opens;
        const char* message;
    };
    for (Case c : {Case{true, ""}, Case{false, "Could not find your Browser"}}) {
        std::vector<QUrl> opened;
        AboutForm::SetUrlOpener([&](const QUrl& url) {
            opened.push_back(url);
            return c.opens;
        });
        // The message is cleared first, so an empty line afterwards shows that a successful open
        // posted nothing.
        w.SetMessage(QString());
        h.Click(link, {10, 5});
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], AboutForm::WebPage());
        EXPECT_EQ(Message(w), c.message);
    }
    // The opener is static; resetting it keeps later tests from calling a lambda that holds this
    // test's dead locals.
    AboutForm::SetUrlOpener({});
}

TEST(Information, OpensByItselfOnlyAtTheFirstStart)
{
    {
        Harness h;
        h.KeepInformationWindow = true;
        QuiloWindow& w = h.Start();
        ToolWindow* info = w.ToolWindows().Find(ToolWindowId::InfoForm);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->isVisible());
    }
    Harness h;
    h.KeepInformationWindow = true;
    // Both starts set KeepInformationWindow, so the only difference is this existing Quilo.ini,
    // which keeps the window from opening.
    std::ofstream(h.AppPath() / "Quilo.ini") << "RomsDir=Roms\r\n";
    QuiloWindow& w = h.Start();
    EXPECT_EQ(w.ToolWindows().Find(ToolWindowId::InfoForm), nullptr);
}

TEST(Windows, EveryMenuItemOpensItsWindow)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    struct Case {
        Command command;
        ToolWindowId window;
    };
    using W = ToolWindowId;
    for (Case c : {Case{Command::Timing, W::TimingForm}, Case{Command::ModemLan, W::ModemLanForm},
                   Case{Command::Information, W::InfoForm}, Case{Command::PatternTables, W::PatternForm},
                   Case{Command::Palette, W::PaletteForm}, Case{Command::WaveOutput, W::WaveForm}}) {
        m.Choose(c.command);
        ToolWindow* window = w.ToolWindows().Find(c.window);
        // The window's name labels any case that fails.
        EXPECT_TRUE(window && window->isVisible()) << ToolWindowName(c.window);
    }
}
