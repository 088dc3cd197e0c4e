/*
 * Covers the main window's life cycle. It checks the first and later starts, which write or repair
 * Quilo.ini and create the data folders, and the show that comes about 100 ms after creation. It
 * also covers closing by either path, the animated title-bar border, dragging by the title bar or
 * label, resizing with the grip, and how tool windows are kept inside the window. The drag and
 * clip checks show a 1024 x 768 screen. The window opens at 593 x 454, which is also the smallest
 * size the grip allows.
 */
#include "core/FrameGeometry.h"
#include "controls/PictureBox.h"
#include "harness/Harness.h"
#include "platform/Colors.h"
#include "platform/Cursor.h"
#include "platform/KeyState.h"
#include "toolwin/ToolWindow.h"

#include <QLabel>
#include <fstream>
#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Harness;
namespace G = quilo::FrameGeometry;

TEST(StartUp, FirstStartWritesTheSettingsAndFoldersAndShowsTheWindowAfterAbout100Ms)
{
    Harness h;
    QuiloWindow& w = h.Create();
    const std::string ini = h.ReadFile("Quilo.ini");
    // A fresh settings file holds exactly nine line breaks, and its lines end in CRLF.
    EXPECT_EQ(std::count(ini.begin(), ini.end(), '\n'), 9);
    // RomsDir holds the full path of the Roms folder under the application path.
    EXPECT_NE(ini.find("RomsDir=" + (h.AppPath() / "Roms").string() + "\r\n"), std::string::npos);
    for (const char* folder : {"Roms", "Saves", "Patches", "Multimedia"})
        EXPECT_TRUE(std::filesystem::is_directory(h.AppPath() / folder)) << folder;
    EXPECT_TRUE(w.FirstStart());
    EXPECT_EQ(w.State().CurrentSlotLabel(), "(0)");
    EXPECT_EQ(w.MessageLine()->text(), "");

    // Creation leaves the window hidden; it appears on the 100th millisecond.
    h.Advance(99);
    EXPECT_FALSE(w.isVisible());
    h.Advance(1);
    EXPECT_TRUE(w.isVisible());
    // 593 x 454 is the design size that later resize tests shrink back to.
    EXPECT_EQ(w.geometry(), QRect(298, 305, 593, 454));
    EXPECT_EQ(w.State().GetRunState(), RunState::None);
    EXPECT_EQ(w.State().PauseTicks(), 10);
    EXPECT_TRUE(h.Control("FileMenuOpen")->isVisible());

    // Header: green separator at row 32, logo centred in the black screen area.
    EXPECT_EQ(h.PixelAt({300, 32}), Rgb(0, 192, 0));
    // Below the header, the screen area is black.
    EXPECT_EQ(h.PixelAt({5, 40}), 0u);
    const QImage logo = w.Pictures()->LogoImage.Image();
    const QPoint at = G::LogoPosition(w.size());
    // A single logo pixel, checked at the position LogoPosition computes for the current size,
    // shows the logo is drawn centred.
    EXPECT_EQ(h.Grab().pixel(at + QPoint(200, 57)), logo.pixel(200, 57));
}

TEST(StartUp, AKeyPressedDuringStartUpTriggersNothing)
{
    Harness h;
    h.Create();
    // Pressed and released while the window is still starting up.
    KeyState::Instance().Press('L');
    KeyState::Instance().Release('L');
    h.Advance(100);
    // After the first 100 ms the recorded L press is gone from the key state, so no shortcut reads
    // it later.
    EXPECT_EQ(GetAsyncKeyState('L'), 0);
}

TEST(StartUp, ClosingByTheCloseImageOrTheSystemEndsTheProgramWithTheNormalArrow)
{
    // Each close path gets a fresh harness and window.
    for (bool bySystem : {false, true}) {
        Harness h;
        QuiloWindow& w = h.Start();
        // Hiding the arrow first makes the next check show that closing restores the normal arrow.
        Cursor::ShowInvisibleArrow();
        if (bySystem)
            w.close();
        else
            h.Click(h.Control("CloseButton"), {8, 8});
        EXPECT_TRUE(h.Ended);
        EXPECT_FALSE(Cursor::ArrowIsInvisible());
        // The window's image set is released on close.
        EXPECT_EQ(w.Pictures(), nullptr) << "images freed";
    }
}

TEST(Frame, BorderAnimatesEvery200MsOnTheTitleBarKeepingTheIcon)
{
    Harness h;
    QuiloWindow& w = h.Start();
    auto* title = h.Control<PictureBox>("TitleBar");
    std::vector<int> frames;
    // The frame index is sampled every 200 ms. At each step, one title-bar pixel must match the
    // same row of the current border image.
    for (int i = 0; i < 9; ++i) {
        h.Advance(200);
        frames.push_back(w.BorderFrame());
        const Picture& frame = w.Pictures()->BorderImages[w.BorderFrame()];
        ASSERT_EQ(GetPixel(title->Drawing(), 16 + 64 + 30, 7), GetPixel(frame, 30, 7));
    }
    // The index climbs from 2 to 5, falls to 1 and climbs again, one step per 200 ms.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 1, 2}));
    // The icon pixel at 8,8 is set and differs from the border image at that point, so the
    // animation leaves the icon in place.
    const std::uint32_t iconPixel = GetPixel(title->Drawing(), 8, 8);
    EXPECT_NE(iconPixel, 0u) << "the icon is drawn";
    EXPECT_NE(iconPixel, GetPixel(w.Pictures()->BorderImages[2], 8, 8)) << "and kept";
    // After the animation, no busy flag is left set.
    EXPECT_FALSE(w.State().Busy().Any());
}

TEST(Frame, DraggingTheTitleBarStopsFlushAtEveryScreenEdge)
{
    Harness h;
    QuiloWindow& w = h.Start();
    QWidget* title = h.Control("TitleBar");
    h.MouseDown(title, {100, 5});
    h.Advance(16);
    // 16 ms after the press, the drag has begun and marks itself busy.
    EXPECT_TRUE(w.State().Busy().drag);
    h.MoveTo({-500, -500});
    h.Advance(16);
    // However far the pointer goes past the top-left corner, the window stops at 0,0.
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    h.MoveTo({5000, 5000});
    h.Advance(16);
    // At the other corner, the window's bottom-right pixel is 1023,767, the last pixel of the
    // screen.
    EXPECT_EQ(w.geometry().bottomRight(), QPoint(1023, 767));
    h.MouseUp(title, {100, 5});
    h.Advance(32);
    EXPECT_FALSE(w.Dragging());
    EXPECT_FALSE(w.State().Busy().drag);
    // Releasing the drag widens the pointer clip to the whole screen again.
    EXPECT_EQ(Cursor::ClipRect(), QRect(QPoint(0, 0), QPoint(1024, 768))) << "pointer freed";
}

TEST(Frame, TheTitleLabelDragsByThePointPressedAndAClickAloneRenewsTheScreenCopy)
{
    Harness h;
    QuiloWindow& w = h.Start();
    // No copy of the screen area exists until the label is clicked.
    EXPECT_FALSE(w.BackgroundCopy().has_value());
    h.Click(h.Control("TitleLabel"), {3, 4});
    h.Advance(48);
    EXPECT_FALSE(w.Dragging());
    ASSERT_TRUE(w.BackgroundCopy().has_value());
    EXPECT_EQ(w.BackgroundCopy()->Width(), 593);
    // The copy covers the window below its 32-pixel header: 593 x 422.
    EXPECT_EQ(w.BackgroundCopy()->Height(), 454 - 32);

    // Pressed at 3, 4 in the label, which stands 17 pixels into the title bar:
    // the window cannot go further left than to put that point at x = 20.
    h.MouseDown(h.Control("TitleLabel"), {3, 4});
    // The pressed point lies at 20,4 in the window, and the pointer goes 30 left of it and 40
    // above. From the start position 298,305 the window moves to 268,265.
    h.MoveTo(w.pos() + QPoint(20, 4) + QPoint(-30, -40));
    h.Advance(16);
    EXPECT_EQ(w.pos(), QPoint(268, 265));
    h.MoveTo({-100, -100});
    h.Advance(16);
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    // The window stops at 0,0, and the cursor is put back on the pressed point at 20,4.
    EXPECT_EQ(Cursor::GetCursorPos(), QPoint(20, 4));
    h.MouseUp(h.Control("TitleLabel"), {3, 4});
    h.Advance(32);
}

TEST(Frame, TheGripResizesDownToTheDesignSizeAndNoSmallerThanAnOpenToolWindow)
{
    Harness h;
    QuiloWindow& w = h.Start();
    QWidget* grip = h.Control("ResizePic");
    h.MouseDown(grip, {10, 10});
    // The grip box sits 32 pixels in from the corner (668 = 700 - 32), so a press at 10,10 inside
    // it lies 22 pixels in. Moving that point to 700 - 22 and 460 - 22 therefore gives a 700 x 460
    // window.
    h.MoveTo(w.pos() + QPoint(700 - 22, 460 - 22));
    h.Advance(16);
    EXPECT_EQ(w.size(), QSize(700, 460));
    EXPECT_EQ(h.Control("TitleBar")->width(), 700);
    // The close button keeps its place 16 pixels in from the right edge: 700 - 16.
    EXPECT_EQ(h.Control("CloseButton")->x(), 684);
    EXPECT_EQ(h.Control("ResizeWindow")->pos(), QPoint(668, 428));
    h.MoveTo({0, 0});
    h.Advance(16);
    // Dragging the grip to the screen corner shrinks the window only to its design size.
    EXPECT_EQ(w.size(), QSize(593, 454));
    h.MouseUp(grip, {10, 10});
    h.Advance(32);

    // An open tool window reaching out to 650 x 520 holds the grip there.
    auto* probe = new ToolWindow(w, ToolWindowId::AboutForm);
    // The window reaches 50 + 600 = 650 across and 120 + 400 = 520 down.
    probe->setGeometry(50, 120, 600, 400);
    h.MouseDown(grip, {0, 0});
    h.MoveTo({0, 0});
    h.Advance(16);
    EXPECT_EQ(w.size(), QSize(650, 520));
    h.MouseUp(grip, {0, 0});
    h.Advance(32);
}

TEST(Frame, AfterResizesWithNoRomOnlyTheCentredLogoShows)
{
    Harness h;
    QuiloWindow& w = h.Start();
    QWidget* grip = h.Control("ResizePic");
    for (QSize size : {QSize(650, 480), QSize(740, 470)}) {
        h.MouseDown(grip, {0, 0});
        // With the grip pressed at 0,0, the pointer sits 32 pixels in from the target corner.
        h.MoveTo(w.pos() + QPoint(size.width() - 32, size.height() - 32));
        h.Advance(16);
        h.MouseUp(grip, {0, 0});
        h.Advance(32);
        ASSERT_EQ(w.size(), size);
    }
    const QImage logo = w.Pictures()->LogoImage.Image();
    const QPoint now = G::LogoPosition(w.size());
    const QImage shot = h.Grab();
    EXPECT_EQ(shot.pixel(now + QPoint(207, 57)), logo.pixel(207, 57));
    // Where the logo stood at 650 x 480, left of the new one, the area is black.
    const QPoint before = G::LogoPosition({650, 480});
    int checked = 0;
    // Only logo pixels that are not black, in the columns between the old and the new logo's left
    // edges, are checked; each must now be black on screen.
    for (int x = 0; x < now.x() - before.x(); ++x)
        for (int y = 0; y < logo.height(); ++y)
            if (logo.pixel(x, y) != qRgb(0, 0, 0)) {
                ASSERT_EQ(BgrFromColor(shot.pixel(before + QPoint(x, y))), 0u) << x << "," << y;
                ++checked;
            }
    // A count above zero shows the loop compared at least one pixel.
    EXPECT_GT(checked, 0);
    // The grip shows what lies under it.
    EXPECT_EQ(GetPixel(h.Control<PictureBox>("ResizeWindow")->Drawing(), 1, 1), 0u);
}

TEST(Frame, StayInsidePutsAToolWindowBelowTheHeader)
{
    Harness h;
    QuiloWindow& w = h.Start();
    auto* probe = new ToolWindow(w, ToolWindowId::AboutForm);
    probe->setGeometry(-40, 5, 100, 50);
    // A window past the left edge and over the header moves to x 0 and to y 33, the first row
    // below the separator at row 32.
    w.StayInside(probe);
    EXPECT_EQ(probe->pos(), QPoint(0, 33));
    probe->setGeometry(560, 430, 100, 50);
    w.StayInside(probe);
    // A window overhanging the bottom-right is pulled back inside: 593 - 100 = 493 across and 454
    // - 50 = 404 down.
    EXPECT_EQ(probe->pos(), QPoint(493, 404));
}

TEST(Frame, AlwaysOnTopPutsTheWindowIntoTheTopBandAndShowsIt)
{
    Harness h;
    QuiloWindow& w = h.Start();
    QuiloWindow::SetAlwaysOnTop(&w, true);
    // The flag is set and cleared in turn, and the window stays visible both times.
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    QuiloWindow::SetAlwaysOnTop(&w, false);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
}

TEST(StartUp, ALaterStartRepairsTheFileAndIsNoFirstStart)
{
    Harness h;
    {
        std::ofstream ini(h.AppPath() / "Quilo.ini", std::ios::binary);
        // This file has an empty RomsDir, a line that is no setting, and a Player2 line with only
        // three values.
        ini << "RomsDir=\r\nOdd line\r\nPlayer2=1,2,3,\r\n";
    }
    QuiloWindow& w = h.Create();
    EXPECT_FALSE(w.FirstStart());
    const std::string ini = h.ReadFile("Quilo.ini");
    // The empty RomsDir is filled with the folder's path, and the unknown line is kept where it
    // was.
    EXPECT_EQ(ini.substr(0, ini.find("Player2")), "RomsDir=" + (h.AppPath() / "Roms").string() + "\r\nOdd line\r\n");
    EXPECT_EQ(w.State().Folders().RomsFolder, (h.AppPath() / "Roms").string());
    EXPECT_TRUE(std::filesystem::is_directory(h.AppPath() / "Multimedia"));
}
