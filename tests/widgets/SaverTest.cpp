/*
 * Tests the pause-time screen savers (chickens, a mask tint, and a puzzle that only runs a timer),
 * the GUI options dialog, and the custom pointer window. Each Program writes an ini holding a
 * single GuiOptions line and starts on it. Judging by what the tests store and read back, field 0
 * turns the pointer on, field 1 picks the saver (0 none, 1 chicken, 2 puzzle, 3 mask), field 2 is
 * the chicken count, fields 4 and 5 are the puzzle piece numbers, and fields 6 to 8 are the mask
 * colour. RunAndPause enters a run and pauses it past the Esc guard, which is where savers start.
 * ShowsChicken rebuilds a chicken's square from the background copy and the sprite pictures and
 * compares it with the screen.
 */
#include "app/SaverWiring.h"
#include "harness/MenuDriver.h"
#include "harness/RunDriver.h"
#include "platform/Colors.h"
#include "platform/Cursor.h"
#include "saver/GuiOptionsForm.h"
#include "toolwin/MouseForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::MenuDriver;
using quilo::test::RunDriver;

namespace {

// A program started on the given GuiOptions line.
struct Program {
    Harness h;
    // Bound in the constructor's initialiser list. Because the harness is declared first, it
    // already exists when StartWith uses it.
    QuiloWindow& w;
    RunDriver run{h};
    MenuDriver menus{h};

    explicit Program(const char* options = "0,1,20,0,5,5,128,128,128") : w(StartWith(h, options)) { }

    static QuiloWindow& StartWith(Harness& h, const char* options)
    {
        // The temporary stream is flushed and closed at the end of the statement, before Start
        // reads the file.
        std::ofstream(h.AppPath() / "Quilo.ini") << "GuiOptions=" << options << "\r\n";
        return h.Start();
    }

    Savers& saver() { return w.Savers().Saver(); }
    std::string Stored() { return w.Config().ReadSetting("GuiOptions"); }

    void RunAndPause()
    {
        run.OpenRom();
        // One pass past the guard, so this Esc pauses the run instead of being swallowed.
        run.Passes(RunLoop::EscGuardPasses + 1);
        h.KeyDown(Qt::Key_Escape);
        run.Passes(1);
        h.KeyUp(Qt::Key_Escape);
        ASSERT_EQ(w.State().GetRunState(), RunState::Paused);
    }

    GuiOptionsForm& OpenDialog()
    {
        menus.Choose(Command::GuiOptions);
        auto* form = h.Control<GuiOptionsForm>("GuiOptions");
        EXPECT_TRUE(form && form->isVisible());
        return *form;
    }

    QScrollBar* Scroll(int i)
    {
        // The three colour scroll bars are named ColorScroll0 to ColorScroll2, for red, green and
        // blue in that order, judging by the colours checked below.
        return h.Control<QScrollBar>(QStringLiteral("ColorScroll%1").arg(i).toLatin1().constData());
    }
};

// What the screen should show at a chicken's square: the background with
// the mask ANDed in and the sprite ORed over it.
bool ShowsChicken(Harness& h, const Chicken& c)
{
    const QImage screen = h.Grab();
    const PictureStore& pics = *h.Window().Pictures();
    const Picture& copy = *h.Window().BackgroundCopy();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int sx = c.x + x, sy = c.y + y;
            // A chicken near the right or bottom edge is clipped; pixels off screen are not
            // checked.
            if (sx >= screen.width() || sy >= screen.height())
                continue;
            // The background copy starts 33 screen rows down, hence sy - 33.
            const std::uint32_t bg = GetPixel(copy, sx, sy - 33);
            // Pose + 4 picks the mask picture for the pose, and the pose itself picks the sprite.
            const std::uint32_t want =
                (bg & GetPixel(pics.ChickenImages[c.pose + 4], x, y)) | GetPixel(pics.ChickenImages[c.pose], x, y);
            // The screen pixel is converted to the same BGR form that GetPixel returns.
            if (BgrFromColor(QColor(screen.pixel(sx, sy))) != want)
                return false;
        }
    return true;
}

} // namespace

TEST(Savers, ChickensPlayOnlyWhilePausedAndMoveOverTheFrozenPicture)
{
    Program p;
    EXPECT_EQ(p.saver().Kind(), SaverKind::Chicken);
    p.h.Advance(200);
    // Paused at start-up with no ROM run yet, the saver's timer is still off.
    EXPECT_FALSE(p.saver().TimerOn()) << "no saver before a ROM has run";

    p.RunAndPause();
    EXPECT_TRUE(p.saver().TimerOn());
    // One 16 ms tick lets the flock appear.
    p.h.Advance(16);
    const std::vector<Chicken> first = p.saver().Chickens().Chickens();
    ASSERT_EQ(first.size(), 20u);
    p.h.Advance(16);
    // This is a reference into the live flock, so it shows positions after the second tick.
    const std::vector<Chicken>& now = p.saver().Chickens().Chickens();
    int moved = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Counts only horizontal moves; all 20 chickens must have moved along x.
        moved += now[i].x != first[i].x;
        EXPECT_NE(now[i].pose, first[i].pose) << "flaps every tick";
    }
    EXPECT_EQ(moved, 20);
    int shown = 0;
    for (const Chicken& c : now)
        shown += ShowsChicken(p.h, c);
    // Overlapping chickens hide parts of each other; most show whole.
    EXPECT_GE(shown, 15);
    // The saver's busy flag is raised during a tick and lowered once the tick ends.
    EXPECT_FALSE(p.w.State().Busy().saver) << "lowered after each tick";

    // Running again stops the flock and scatters it afresh.
    p.h.Advance(600);
    p.h.KeyDown(Qt::Key_Escape);
    p.h.Advance(100);
    p.h.KeyUp(Qt::Key_Escape);
    ASSERT_TRUE(p.run.Loop().Running());
    EXPECT_FALSE(p.saver().TimerOn());
}

TEST(Savers, MaskTintsTheScreenAreaWithoutTouchingTheDrawingAndReleaseEndsIt)
{
    Program p("0,3,20,0,5,5,0,0,255");
    p.RunAndPause();
    EXPECT_TRUE(p.saver().TintShown());
    EXPECT_FALSE(p.saver().TimerOn());
    const QImage screen = p.h.Grab();
    const Picture& drawing = p.w.Drawing();
    for (QPoint at : {QPoint(300, 300), QPoint(10, 60), QPoint(50, 240)})
        EXPECT_EQ(BgrFromColor(QColor(screen.pixel(at))), GetPixel(drawing, at.x(), at.y()) | 0x00FF0000u) << at.x();
    EXPECT_EQ(GetPixel(drawing, 300, 300), 0u) << "the drawing stays untinted";
    EXPECT_EQ(GetPixel(*p.w.BackgroundCopy(), 300, 300), 0u);

    // Releasing the ROM ends the tint and returns the run state to None.
    p.w.Commands().Run(Command::ReleaseRom);
    EXPECT_FALSE(p.saver().TintShown());
    EXPECT_EQ(p.w.State().GetRunState(), RunState::None);
    EXPECT_NE(p.h.Grab(), screen) << "the logo is back";
}

TEST(Savers, PuzzleRunsItsTimerButDrawsNothingAndHugeFlocksAreCapped)
{
    {
        Program p("0,2,20,0,3,4,1,2,3");
        p.RunAndPause();
        const QImage before = p.h.Grab();
        p.h.Advance(100);
        EXPECT_TRUE(p.saver().TimerOn());
        EXPECT_EQ(p.h.Grab(), before);
    }
    Program p("0,1,99999999,0,5,5,128,128,128");
    // The absurd count is capped at MaxChickens, while the stored text stays as written.
    EXPECT_EQ(p.saver().Chickens().Chickens().size(), std::size_t(MaxChickens));
    EXPECT_EQ(p.Stored(), "0,1,99999999,0,5,5,128,128,128") << "the text stays as written";
    p.RunAndPause();
    // Two ticks with the largest flock run before the menu is tried.
    p.h.Advance(32);
    // A click still opens a menu at once.
    MenuDriver(p.h).HoverCaption(MenuBar::File);
    EXPECT_TRUE(p.w.Menus().IsOpen(MenuBar::File));
}

TEST(GuiOptionsDialog, LoadsTheStoredLinePreviewsLiveAndTheCloseImageRestoresTheColour)
{
    Program p;
    p.RunAndPause();
    GuiOptionsForm& form = p.OpenDialog();
    EXPECT_TRUE(p.h.Control<QRadioButton>("ChickenSaver")->isChecked());
    EXPECT_EQ(p.h.Control<QLineEdit>("NumberOfChickens")->text(), "20");
    EXPECT_FALSE(p.h.Control<QCheckBox>("BackwardsChickens")->isChecked());
    EXPECT_EQ(p.h.Control<QLineEdit>("PuzzlePieceNumber1")->text(), "5");
    EXPECT_EQ(p.h.Control<QLineEdit>("PuzzlePieceNumber2")->text(), "5");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.Scroll(i)->value(), 128);
        EXPECT_EQ(p.Scroll(i)->maximum(), 255);
        EXPECT_EQ(p.Scroll(i)->pageStep(), 20);
    }

    // Moving the scroll bars updates the saver's mask colour and the label's preview at once.
    p.Scroll(0)->setValue(255);
    p.Scroll(2)->setValue(0);
    EXPECT_EQ(p.saver().MaskColor(), Rgb(255, 128, 0));
    EXPECT_EQ(p.h.Control<QLabel>("GuiColorLabel")->palette().color(QPalette::Window), QColor(255, 128, 0));

    // Text boxes refuse what would break the stored line.
    QLineEdit* count = p.h.Control<QLineEdit>("NumberOfChickens");
    count->setFocus();
    count->selectAll();
    // Typing 3 replaces the selected text, the comma is refused, and the 0 is appended, leaving
    // 30.
    for (const char* typed : {"3", ",", "0"})
        QTest::keyClicks(count, QString::fromLatin1(typed));
    EXPECT_EQ(count->text(), "30");

    const std::string before = p.h.ReadFile("Quilo.ini");
    // Closing restores the mask colour that was loaded, writes nothing to the ini, and unloads the
    // form after one tick.
    p.h.Click(form.findChild<QWidget*>("CloseButton"), {8, 8});
    p.h.Advance(1);
    EXPECT_EQ(p.saver().MaskColor(), Rgb(128, 128, 128));
    EXPECT_EQ(p.h.ReadFile("Quilo.ini"), before) << "nothing stored";
    EXPECT_EQ(p.h.Control<GuiOptionsForm>("GuiOptions"), nullptr);
}

TEST(GuiOptionsDialog, UntickedBoxesAndUnchosenOptionsAreDrawnAsTheSoundWindowsAre)
{
    Program p; // the pointer off, chickens chosen, not backwards
    GuiOptionsForm& form = p.OpenDialog();
    p.w.Commands().Run(Command::Sound);
    QWidget* sound = p.w.ToolWindows().Find(ToolWindowId::SoundForm);
    ASSERT_NE(sound, nullptr);
    auto* stereo = p.h.Control<QCheckBox>("StereoSound");
    ASSERT_FALSE(stereo->isChecked());
    // The indicator of a button as its window shows it.
    auto indicator = [](QWidget* window, QAbstractButton* button, QStyle::SubElement part) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        const QRect r = button->style()->subElementRect(part, &opt, button);
        return window->grab().toImage().copy(QRect(button->mapTo(window, r.topLeft()), r.size()));
    };
    const QImage box = indicator(sound, stereo, QStyle::SE_CheckBoxIndicator);
    // An option button made as the Sound window makes its check boxes, in
    // the first one's place.
    auto* option = new QRadioButton(QStringLiteral("Option"), sound);
    option->setFont(stereo->font());
    option->setStyleSheet(QStringLiteral("QRadioButton { color: rgb(0, 192, 0); }"));
    option->setGeometry(stereo->geometry());
    stereo->hide();
    option->show();
    const QImage circle = indicator(sound, option, QStyle::SE_RadioButtonIndicator);
    for (const QImage& shown : {box, circle}) {
        int lit = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                lit += (shown.pixel(x, y) & 0xFFFFFFu) != 0;
        EXPECT_GT(lit, 10) << "seen on the black window";
    }
    for (const char* name : {"TheMouseState", "BackwardsChickens"})
        EXPECT_EQ(indicator(&form, p.h.Control<QCheckBox>(name), QStyle::SE_CheckBoxIndicator), box) << name;
    for (const char* name : {"UseNone", "PuzzleSaver", "MaskColor"})
        EXPECT_EQ(indicator(&form, p.h.Control<QRadioButton>(name), QStyle::SE_RadioButtonIndicator), circle) << name;
}

TEST(GuiOptionsDialog, OkStoresTheLineAndAppliesTheChoiceAtOnce)
{
    Program p;
    p.RunAndPause();
    p.OpenDialog();
    p.h.Click(p.h.Control("MaskColor"), {5, 8});
    // Scrolls 0 to 2 land in fields 6 to 8 of the stored line once OK is clicked.
    p.Scroll(0)->setValue(0);
    p.Scroll(1)->setValue(64);
    p.Scroll(2)->setValue(200);
    p.h.Click(p.h.Control("OKButton"), {10, 10});
    p.h.Advance(1);
    EXPECT_EQ(p.Stored(), "0,3,20,0,5,5,0,64,200");
    EXPECT_FALSE(p.saver().TimerOn() && p.saver().Kind() == SaverKind::Chicken);
    EXPECT_TRUE(p.saver().TintShown());
    // The drawing here is black, so ORing in the colour leaves exactly that colour.
    EXPECT_EQ(p.h.PixelAt({300, 300}), Rgb(0, 64, 200)) << "black ORed with the colour";

    // Chicken with a new count starts the new flock at once.
    p.OpenDialog();
    p.h.Click(p.h.Control("ChickenSaver"), {5, 8});
    // The spaces are trimmed, and 7 is stored in field 2.
    p.h.Control<QLineEdit>("NumberOfChickens")->setText(QStringLiteral(" 7 "));
    p.h.Click(p.h.Control("OKButton"), {10, 10});
    p.h.Advance(20);
    EXPECT_EQ(p.Stored(), "0,1,7,0,5,5,0,64,200");
    EXPECT_FALSE(p.saver().TintShown());
    EXPECT_TRUE(p.saver().TimerOn());
    EXPECT_EQ(p.saver().Chickens().Chickens().size(), 7u);

    // None clears the picture.
    p.OpenDialog();
    p.h.Click(p.h.Control("UseNone"), {5, 8});
    p.h.Click(p.h.Control("OKButton"), {10, 10});
    p.h.Advance(20);
    EXPECT_EQ(p.saver().Kind(), SaverKind::None);
    // Choosing None clears the tint, leaving the black drawing.
    EXPECT_EQ(p.h.PixelAt({300, 300}), 0u);
    EXPECT_EQ(p.Stored(), "0,0,7,0,5,5,0,64,200");
}

TEST(Pointer, FollowsTheMouseOverQuiloGoesAwayWhileRunningAndComesBackAtOnce)
{
    Program p;
    auto pointers = [&] { return p.w.findChildren<MouseForm*>().size(); };
    EXPECT_EQ(pointers(), 0u);
    // On and off many times leaves one pointer window, or none.
    for (int i = 0; i < 5; ++i) {
        p.OpenDialog();
        p.h.Click(p.h.Control("TheMouseState"), {5, 8});
        p.h.Click(p.h.Control("OKButton"), {10, 10});
        p.h.Advance(20);
        const bool on = i % 2 == 0;
        EXPECT_EQ(pointers(), on ? 1u : 0u) << i;
        EXPECT_EQ(Cursor::ArrowIsInvisible(), on) << i;
        EXPECT_EQ(p.w.State().CustomCursorOn(), on) << i;
        EXPECT_EQ(p.Stored()[0], on ? '1' : '0');
    }
    MouseForm* pointer = p.w.Savers().Pointer();
    ASSERT_NE(pointer, nullptr);
    const QPoint origin = p.w.mapToGlobal(QPoint(0, 0));
    // The pointer window takes the mouse's position relative to the main window.
    p.h.MoveTo(origin + QPoint(200, 150));
    p.h.Advance(20);
    EXPECT_EQ(pointer->pos(), QPoint(200, 150));
    EXPECT_TRUE(pointer->isVisible());
    EXPECT_TRUE(pointer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(pointer->mask().contains(QPoint(0, 0))) << "the pixel under the mouse is not the pointer's";
    // A menu panel shown later lies below the pointer.
    p.menus.HoverCaption(MenuBar::File);
    p.h.MoveTo(origin + QPoint(20, 40));
    p.h.Advance(20);
    // The last child of a Qt widget is drawn on top, so the pointer is raised above the menu
    // panel.
    EXPECT_EQ(p.w.children().constLast(), pointer);
    p.h.MoveTo(origin + QPoint(-30, 40));
    p.h.Advance(20);
    EXPECT_FALSE(pointer->isVisible()) << "outside the main window";

    // The animation follows the clock: frame 1 for about a second, then 2, 3, 4.
    p.h.MoveTo(origin + QPoint(200, 150));
    std::vector<int> frames{pointer->FrameShown()};
    // The loop steps 16 ms at a time for up to 1300 ms, stopping once frame 4 shows.
    for (int ms = 0; ms < 1300 && frames.back() != 4; ms += 16) {
        p.h.Advance(16);
        if (pointer->FrameShown() != frames.back())
            frames.push_back(pointer->FrameShown());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4}));

    p.run.OpenRom();
    // Entering the run removes the pointer window, while the arrow stays hidden.
    EXPECT_EQ(pointers(), 0u);
    EXPECT_TRUE(Cursor::ArrowIsInvisible()) << "the arrow stays hidden over Quilo while running";
    p.run.Passes(RunLoop::EscGuardPasses + 1);
    p.h.KeyDown(Qt::Key_Escape);
    p.run.Passes(1);
    p.h.KeyUp(Qt::Key_Escape);
    // The pointer window is rebuilt as soon as the pause begins.
    EXPECT_EQ(pointers(), 1u) << "back at once after the pause";

    // Switched off at the end so later tests start with the normal arrow.
    p.OpenDialog();
    p.h.Click(p.h.Control("TheMouseState"), {5, 8});
    p.h.Click(p.h.Control("OKButton"), {10, 10});
    EXPECT_FALSE(Cursor::ArrowIsInvisible());
}
