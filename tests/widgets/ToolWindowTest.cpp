/*
 * Drives tool windows through the test harness with simulated presses, pointer moves and clock
 * ticks, and checks how they move. A drag by any border strip is clamped flush to the main
 * window's edges and kept below its header. Moving the main window carries tool windows along, and
 * a smaller window size pulls them back into sight. It also checks that the border strips draw the
 * main window's current border animation frame. Finally, it checks that the registry reuses a live
 * window, builds an unloaded one anew and throws when no factory is registered.
 */
#include "app/MessageForm.h"
#include "controls/PictureBox.h"
#include "harness/Harness.h"
#include "harness/MenuDriver.h"
#include "menu/MenuBar.h"
#include "toolwin/ToolWindowRegistry.h"
#include "platform/Cursor.h"

#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::MenuDriver;

namespace {
// Presses strip i of the window, moves the pointer to a screen point, releases.
void DragStrip(Harness& h, ToolWindow& window, int strip, QPoint at, QPoint to)
{
    // The release is given in the strip's own coordinates at the press point, and each Advance
    // runs the clock between steps so that the press, the move and the release arrive separately.
    h.MouseDown(window.Strip(strip), at);
    h.Advance(16);
    h.MoveTo(to);
    h.Advance(16);
    h.MouseUp(window.Strip(strip), at);
    h.Advance(32);
}
} // namespace

TEST(ToolWindow, ADragByAnyStripStopsFlushWithEveryEdgeAndBelowTheHeader)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MessageForm& form = w.MessageWindow();
    form.Open();
    const QPoint main = w.pos();
    struct Case {
        int strip;
        QPoint to;
        QPoint expected;
    };
    // Cases run in order, and each drag starts where the last one stopped. The form is 384x166, so
    // flush right is x 593-384 = 209 and flush bottom is y 454-166 = 288.
    for (Case c : {Case{0, {-900, 500}, {0, 86}},                // left, by the top strip
                   Case{1, {5000, 500}, {593 - 384, 86}},        // right, by the bottom strip
                   Case{2, {500, 5000}, {593 - 384, 454 - 166}}, // bottom, by a side strip
                   Case{3, {500, -900}, {593 - 384, 33}}}) {     // up: 33 below the main top
        const QPoint grab{5, 5};
        // The screen point under the grab is found by summing the offsets of the main window, the
        // form and the strip.
        const QPoint pressed = main + form.pos() + form.Strip(c.strip)->pos() + grab;
        DragStrip(h, form, c.strip, grab,
                  {c.to.x() == 500 ? pressed.x() : c.to.x(), c.to.y() == 500 ? pressed.y() : c.to.y()});
        EXPECT_EQ(form.pos(), c.expected) << "strip " << c.strip;
        EXPECT_FALSE(form.Dragging());
    }
    // The clip rectangle covering the full 1024x768 screen shows that the drag let go of the
    // pointer.
    EXPECT_EQ(Cursor::ClipRect(), QRect(QPoint(0, 0), QPoint(1024, 768))) << "released: pointer free";
}

TEST(ToolWindow, DuringADragATopLessThan31PixelsBelowTheMainTopIsPlacedAt33)
{
    Harness h;
    QuiloWindow& w = h.Start();
    MessageForm& form = w.MessageWindow();
    form.Open();
    QWidget* title = form.findChild<QWidget*>("TitleLabel");
    // Moves made during the drag stand in for the pointer, and each Advance lets the position be
    // checked: tops at 32 and 31 stay where they are, while 30 is placed at 33.
    form.move(100, 32);
    h.MouseDown(title, {2, 2}); // the title drags like the top strip
    h.Advance(16);
    EXPECT_TRUE(form.Dragging());
    EXPECT_EQ(form.pos(), QPoint(100, 32)) << "32 below the main top stays";
    form.move(100, 31);
    h.Advance(16);
    EXPECT_EQ(form.pos(), QPoint(100, 31)) << "31 below stays";
    form.move(100, 30);
    h.Advance(16);
    EXPECT_EQ(form.pos(), QPoint(100, 33)) << "30 below is placed at 33";
    h.MouseUp(title, {2, 2});
    h.Advance(32);
    EXPECT_FALSE(form.Dragging());
    (void)w;
}

TEST(ToolWindow, MovingTheMainWindowCarriesEveryToolWindowAlongAndTheBorderAnimatesOnIt)
{
    Harness h;
    QuiloWindow& w = h.Start();
    w.SetMessage("hidden log");
    MessageForm& form = w.MessageWindow();
    const QRect before = form.ScreenRect();
    QWidget* title = h.Control("TitleBar");
    h.MouseDown(title, {100, 5});
    h.MoveTo(w.pos() + QPoint(100, 5) + QPoint(-50, -60));
    h.Advance(16);
    h.MouseUp(title, {100, 5});
    h.Advance(32);
    // The message form is still hidden, yet it moves with the main window by the same offset of
    // -50 and -60.
    EXPECT_EQ(form.ScreenRect(), before.translated(-50, -60)) << "the hidden message window moved too";

    form.Open();
    // Over three 200 ms ticks the strips must match whichever border frame is current at each
    // tick, so they follow the animation rather than one fixed frame.
    for (int tick = 0; tick < 3; ++tick) {
        h.Advance(200);
        const Picture& frame = w.Pictures()->BorderImages[w.BorderFrame()];
        EXPECT_EQ(GetPixel(form.Strip(0)->Drawing(), 70, 3), GetPixel(frame, 6, 3));
        EXPECT_EQ(GetPixel(form.Strip(2)->Drawing(), 4, 20), GetPixel(frame, 23 + 4, 4));
    }
}

namespace {
// A window that counts its own unload steps.
class Counted : public ToolWindow {
public:
    // It is built as the About window so that it can stand in for that table row.
    Counted(ToolWindowHost& host, int& unloads) : ToolWindow(host, ToolWindowId::AboutForm), unloads_(unloads) { }

protected:
    void OnUnload() override { ++unloads_; }

private:
    // This refers to the test's counter, which must outlive the window.
    int& unloads_;
};
} // namespace

TEST(ToolWindowRegistry, ShowsTheLiveWindowAgainAndFailsLoudlyWithoutAFactory)
{
    Harness h;
    QuiloWindow& w = h.Start();
    ToolWindowRegistry& registry = w.ToolWindows();
    int made = 0, unloads = 0;
    registry.Register(ToolWindowId::AboutForm, [&] {
        ++made;
        return new Counted(w, unloads);
    });
    ToolWindow& first = registry.Show(ToolWindowId::AboutForm);
    ToolWindow& again = registry.Show(ToolWindowId::AboutForm);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(first.isVisible());

    // The second Unload finds nothing loaded and must not run OnUnload again.
    registry.Unload(ToolWindowId::AboutForm);
    registry.Unload(ToolWindowId::AboutForm);
    EXPECT_EQ(unloads, 1) << "the window's own unload step runs once";
    EXPECT_EQ(registry.Find(ToolWindowId::AboutForm), nullptr);
    registry.Show(ToolWindowId::AboutForm);
    EXPECT_EQ(made, 2) << "an unloaded window is made anew";

    // A window the table does not hold cannot be named: ToolWindowId.
    ToolWindowRegistry bare; // holds no factories, whichever windows have landed
    // A default registry holds no factories, so Show throws std::logic_error instead of returning
    // a window.
    EXPECT_THROW(bare.Show(ToolWindowId::WaveForm), std::logic_error) << "a table row without a factory";
}

TEST(ToolWindow, ASmallerWindowSizeKeepsOpenToolWindowsInSight)
{
    Harness h({1280, 1024});
    QuiloWindow& w = h.Start();
    MenuDriver m(h);
    m.Choose(Command::Res1024x768);
    ASSERT_EQ(w.size(), QSize(1024, 800));
    MessageForm& form = w.MessageWindow();
    form.Open();
    // The form is placed flush with the bottom-right corner of the 1024x800 window. After the
    // change to 640x512 it must sit flush with the new corner, at 256,346.
    form.move(1024 - 384, 800 - 166);
    m.Choose(Command::Res640x480);
    ASSERT_EQ(w.size(), QSize(640, 512));
    EXPECT_EQ(form.pos(), QPoint(640 - 384, 512 - 166));
    EXPECT_TRUE(w.rect().contains(form.geometry()));
}
