#include "menu/CustomMenu.h"
#include "menu/MenuLists.h"
#include "platform/MessageBox.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

using namespace quilo;

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QRect PixelRect(const MenuModel::Rect& r)
{
    return {QPoint(r.left, r.top) / 15, QPoint(r.left + r.width, r.top + r.height) / 15 - QPoint(1, 1)};
}

// Text is smoothed, so its pixels are counted by how light they are.
bool IsWhitish(QRgb pixel) { return qRed(pixel) > 220 && qGreen(pixel) > 220 && qBlue(pixel) > 220; }
bool IsDark(QRgb pixel) { return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

int Count(const QImage& image, const QRect& area, bool (*matches)(QRgb))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += matches(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// A black host window with one menu in it, driven through the host's window so
// events take Qt's own path; message boxes are collected instead of shown.
class CustomMenuTest : public testing::Test {
protected:
    void Open(std::string_view list)
    {
        MessageBox::SetAnswerer(
            [this](const QString& text, const QString& title) { messages_.emplace_back(text, title); });
        host_.setPalette(QPalette(Qt::black));
        host_.setAutoFillBackground(true);
        host_.resize(700, 400);
        menu_ = new CustomMenu(&host_, "TestMenu");
        menu_->setGeometry(MenuAt.x(), MenuAt.y(), 600, 360);
        menu_->SetListItems(ToQString(list));
        menu_->StartUp();
        menu_->RefreshBackGround(0, 0);
        menu_->show();
        host_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
        // The pointer starts away from the menu; Qt drops a move to where it already is.
        QTest::mouseMove(host_.windowHandle(), {host_.width() - 1, host_.height() - 1});
    }

    void TearDown() override { MessageBox::SetAnswerer({}); }

    const MenuModel& Model() const { return menu_->Model(); }

    // A point on the item's row, just inside its panel's left edge.
    QPoint RowPoint(int item) const
    {
        const MenuModel::ItemState& row = Model().Item(item);
        return {Model().Panel(row.panelNumber).rect.left / 15 + 3, row.captionRect.top / 15 + 8};
    }

    void MoveTo(QPoint onMenu) { QTest::mouseMove(host_.windowHandle(), onMenu + MenuAt); }
    void MoveOnto(int item) { MoveTo(RowPoint(item)); }
    void Click(QPoint onMenu)
    {
        MoveTo(onMenu);
        QTest::mouseClick(host_.windowHandle(), Qt::LeftButton, {}, onMenu + MenuAt);
    }

    // The menu as the window shows it over its host, in the menu's coordinates:
    // what was painted after the pending repaints, not a fresh rendering.
    QImage Picture()
    {
        QCoreApplication::processEvents();
        const QPixmap shot =
            host_.screen()->grabWindow(host_.winId(), MenuAt.x(), MenuAt.y(), menu_->width(), menu_->height());
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }

    static constexpr QPoint MenuAt{8, 36};
    QWidget host_;
    CustomMenu* menu_ = nullptr;
    std::vector<std::pair<QString, QString>> messages_;
};

TEST_F(CustomMenuTest, OpeningHighlightsTheFirstRowAndShowsItsSubPanel)
{
    Open(SettingsMenuItems);
    EXPECT_EQ(menu_->ListIndex(), 1);
    const QImage picture = Picture();
    const QRect input = PixelRect(Model().Item(1).captionRect);
    EXPECT_EQ(picture.pixel(2, 8), Blue);
    EXPECT_GT(Count(picture, input, IsWhitish), 10);
    EXPECT_EQ(Count(picture, input, IsDark), 0);
    const QRect resolution = PixelRect(Model().Item(5).captionRect);
    EXPECT_GT(Count(picture, resolution, IsDark), 10);
    EXPECT_EQ(Count(picture, resolution, IsWhitish), 0);

    // "Player 1" on the open sub-panel, and nothing drawn beyond the panels.
    const QRect panel2 = PixelRect(Model().Panel(2).backdropRect);
    EXPECT_TRUE(Model().Item(2).captionVisible);
    EXPECT_GT(Count(picture, PixelRect(Model().Item(2).captionRect), IsDark), 10);
    EXPECT_NE(picture.pixel(panel2.right() - 2, 24), Black);
    EXPECT_EQ(picture.pixel(panel2.right() + 3, 24), Black);
    EXPECT_EQ(picture.pixel(10, PixelRect(Model().Panel(1).rect).bottom() + 4), Black);
}

TEST_F(CustomMenuTest, HoveringAnotherParentSwapsTheOpenSubPanel)
{
    Open(SettingsMenuItems);
    const QRect input = PixelRect(Model().Panel(2).backdropRect);
    MoveOnto(5); // "Resolution"
    EXPECT_EQ(menu_->ListIndex(), 5);
    EXPECT_FALSE(Model().Panel(2).backdropVisible);
    ASSERT_TRUE(Model().Panel(3).backdropVisible);
    const QImage picture = Picture();
    const QRect resolution = PixelRect(Model().Panel(3).backdropRect);
    EXPECT_EQ(resolution.top(), 16);
    // Input's panel was one row higher: its top row is gone, the host shows there.
    EXPECT_EQ(picture.pixel(input.right() - 2, 8), Black);
    EXPECT_NE(picture.pixel(resolution.right() - 2, 30), Black);
    EXPECT_EQ(picture.pixel(2, 24), Blue);
    EXPECT_GT(Count(picture, PixelRect(Model().Item(14).captionRect), IsDark), 10); // "Full Screen (No GUI)"
}

TEST_F(CustomMenuTest, ClickOnARowRaisesClickedMenuWithItsNumber)
{
    struct Case {
        std::string_view list;
        std::vector<int> path; // rows the pointer passes, the last one is clicked
    };
    const std::vector<Case> cases{
        {SettingsMenuItems, {5, 7}},  // "800X600" on the Resolution panel
        {SettingsMenuItems, {4, 15}}, // sideways from "Modem\\Lan Game" onto "Frame Skip", same height
        {FileMenuItems, {3}},         // a separator
        {FileMenuItems, {8}},         // a parent row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.back());
        Open(c.list);
        QSignalSpy clicked(menu_, &CustomMenu::ClickedMenu);
        QSignalSpy invisible(menu_, &CustomMenu::MakeInvisible);
        for (int item : c.path)
            MoveTo(RowPoint(item) + QPoint(20, 0));
        Click(RowPoint(c.path.back()) + QPoint(20, 0));
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(invisible.count(), 0);
        EXPECT_EQ(menu_->ListIndex(), c.path.back());
        delete menu_;
    }
}

TEST_F(CustomMenuTest, ClickWithNoMoveBeforeItReportsTheRowUnderThePointer)
{
    Open(SettingsMenuItems);
    const QPoint resolution = RowPoint(5) + QPoint(20, 0);
    MoveTo(resolution);
    menu_->RefreshBackGround(0, 0); // reopened under a pointer that stays put
    ASSERT_EQ(menu_->ListIndex(), 1);
    QSignalSpy clicked(menu_, &CustomMenu::ClickedMenu);
    QTest::mouseClick(host_.windowHandle(), Qt::LeftButton, {}, resolution + MenuAt);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(menu_->ListIndex(), 5);
}

TEST_F(CustomMenuTest, ClickOutsideThePanelsAsksToHideTheMenuAnEmptyBackdropDoesNothing)
{
    Open("");
    QSignalSpy clicked(menu_, &CustomMenu::ClickedMenu);
    QSignalSpy invisible(menu_, &CustomMenu::MakeInvisible);
    // An empty list shows its panel's backdrop alone.
    const QRect panel1 = PixelRect(Model().Panel(1).backdropRect);
    Click(panel1.center());
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(invisible.count(), 0);

    Click({550, 300});
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(invisible.count(), 1);
}

TEST_F(CustomMenuTest, CheckMarkDrawsTheCaptionInItalics)
{
    Open(SettingsMenuItems);
    MoveOnto(5);
    const QRect customRes = PixelRect(Model().Item(12).captionRect).adjusted(0, 0, 2, 0);
    const QImage upright = Picture().copy(customRes);
    menu_->SetValue(12, true);
    EXPECT_TRUE(menu_->GetValue(12));
    EXPECT_FALSE(menu_->GetValue(11));
    EXPECT_NE(Picture().copy(customRes), upright);
    menu_->SetValue(12, false);
    EXPECT_FALSE(menu_->GetValue(12));
    EXPECT_EQ(Picture().copy(customRes), upright);
}

TEST_F(CustomMenuTest, MalformedListOrSecondStartUpShowsTheListError)
{
    Open("1File|xOops|");
    EXPECT_EQ(menu_->ListCount(), 1);
    menu_->SetListItems(ToQString(MiscMenuItems));
    menu_->StartUp();
    EXPECT_EQ(menu_->ListCount(), 1);
    const std::pair<QString, QString> error{"There is an error in the menu list", "Error"};
    EXPECT_EQ(messages_, (std::vector{error, error}));
}

// Wherever the pointer opens a path, every panel and bar lies inside PanelsExtent.
TEST_F(CustomMenuTest, PanelsExtentHoldsEveryOpenPath)
{
    for (std::string_view list : {FileMenuItems, EmulationMenuItems, ViewMenuItems, SettingsMenuItems, MiscMenuItems}) {
        Open(list);
        const QRect extent({0, 0}, menu_->PanelsExtent());
        for (int n = 1; n <= menu_->ListCount(); ++n) {
            if (!Model().Item(n).captionVisible || Model().Item(n).panelNumber != 1)
                continue;
            MoveOnto(n);
            for (int p = 1; p <= Model().PanelCount(); ++p) {
                if (Model().Panel(p).backdropVisible) {
                    EXPECT_TRUE(extent.contains(PixelRect(Model().Panel(p).backdropRect))) << "panel " << p;
                }
            }
            for (int m = 1; m <= menu_->ListCount(); ++m) {
                if (Model().Item(m).panelNumber == Model().Item(n).childPanel) {
                    EXPECT_TRUE(extent.contains(PixelRect(Model().Item(m).barRect))) << "bar " << m;
                }
            }
        }
        delete menu_;
    }
}

} // namespace
