#include "platform/InputFilter.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>
#include <gtest/gtest.h>
#include <string>

namespace quilo {
namespace {

// A focused child that passes every key and click on to its parent, so each
// event reaches the filter several times, optionally after running a hook.
class Child : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> OnKeyPress;
    std::function<void()> OnMousePress;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (OnKeyPress)
            std::exchange(OnKeyPress, nullptr)();
        event->ignore();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (OnMousePress)
            std::exchange(OnMousePress, nullptr)();
        event->ignore();
    }
};

// Events sent straight to the widget (as QTest does for widgets), or through
// its window (as the platform does).
enum class Path { Widget, Window };

class InputFilterTest : public ::testing::TestWithParam<Path> {
protected:
    void SetUp() override
    {
        InputFilter::Install(QCoreApplication::instance());
        parent_.resize(200, 200);
        child_.setGeometry(50, 50, 100, 100);
        child_.setFocusPolicy(Qt::StrongFocus);
        parent_.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent_));
        child_.setFocus();
        KeyState::Instance().Reset();
    }
    void TearDown() override { KeyState::Instance().Reset(); }

    QWindow* Window() { return parent_.windowHandle(); }
    void KeyPress(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        GetParam() == Path::Widget ? QTest::keyPress(&child_, key, mods) : QTest::keyPress(Window(), key, mods);
    }
    void KeyRelease(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        GetParam() == Path::Widget ? QTest::keyRelease(&child_, key, mods) : QTest::keyRelease(Window(), key, mods);
    }
    void Mouse(QTest::MouseAction action, Qt::MouseButton button)
    {
        if (GetParam() == Path::Widget)
            QTest::mouseEvent(action, &child_, button, {}, {});
        else
            QTest::mouseEvent(action, Window(), button, {}, child_.geometry().center());
    }

    QWidget parent_;
    Child child_{&parent_};
};

TEST_P(InputFilterTest, ShiftOneIsShiftAndTheDigitKeyReportedOnce)
{
    KeyPress(Qt::Key_1, Qt::ShiftModifier);
    for (int vk : {VK_SHIFT, VK_LSHIFT, int{'1'}})
        EXPECT_EQ(GetAsyncKeyState(vk), 0x8001) << vk;
    for (int vk : {VK_SHIFT, VK_LSHIFT, int{'1'}})
        EXPECT_EQ(GetAsyncKeyState(vk), 0x8000) << vk;
    EXPECT_EQ(GetAsyncKeyState('!'), 0); // 33 is Page Up
    EXPECT_EQ(GetAsyncKeyState(VK_RSHIFT), 0);

    KeyRelease(Qt::Key_1, Qt::ShiftModifier);
    for (int vk : {VK_SHIFT, VK_LSHIFT, int{'1'}})
        EXPECT_EQ(GetAsyncKeyState(vk), 0) << vk;
}

TEST_P(InputFilterTest, KeyPressedAndReleasedBetweenQueriesIsReportedOnce)
{
    KeyPress(Qt::Key_A);
    KeyRelease(Qt::Key_A);
    KeyPress(Qt::Key_F2);
    EXPECT_EQ(GetAsyncKeyState('A'), 0x0001);
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_F2), 0x8001);
}

TEST_P(InputFilterTest, MouseButtonsAreKeys)
{
    Mouse(QTest::MousePress, Qt::LeftButton);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0x8001);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0x8000);
    Mouse(QTest::MouseRelease, Qt::LeftButton);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);

    Mouse(QTest::MouseClick, Qt::RightButton);
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0x0001);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
}

TEST_P(InputFilterTest, LosingTheFocusLetsEveryKeyGo)
{
    KeyPress(Qt::Key_Z, Qt::ControlModifier);
    Mouse(QTest::MousePress, Qt::LeftButton);
    for (int vk = 1; vk <= 255; ++vk)
        GetAsyncKeyState(vk);

    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &inactive);
    for (int vk = 1; vk <= 255; ++vk)
        EXPECT_EQ(GetAsyncKeyState(vk), 0) << vk;

    KeyPress(Qt::Key_Z);
    EXPECT_EQ(GetAsyncKeyState('Z'), 0x8001);
    KeyRelease(Qt::Key_Z);
    Mouse(QTest::MouseRelease, Qt::LeftButton);
}

TEST_P(InputFilterTest, AutoRepeatChangesNothing)
{
    KeyPress(Qt::Key_Space);
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0x8001);
    for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent repeat(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QCoreApplication::sendEvent(&child_, &repeat);
    }
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0x8000);
    KeyRelease(Qt::Key_Space);
}

std::string PathName(const ::testing::TestParamInfo<Path>& info)
{
    return info.param == Path::Widget ? "Widget" : "Window";
}

INSTANTIATE_TEST_SUITE_P(Paths, InputFilterTest, ::testing::Values(Path::Widget, Path::Window), PathName);

// A handler that lets events run while it handles a press sees the release
// first; the press then travels on to the parent and must not count again,
// or the key would stay down for good. Only events through the window carry
// the times that tell a stale press from a new one.
using NestedLoopTest = InputFilterTest;

TEST_P(NestedLoopTest, StalePressReachingTheParentAfterTheReleaseIsIgnored)
{
    child_.OnKeyPress = [this] {
        QThread::msleep(2); // key events carry millisecond times
        QTest::keyRelease(Window(), Qt::Key_A);
    };
    QTest::keyPress(Window(), Qt::Key_A);
    EXPECT_EQ(GetAsyncKeyState('A'), 0x0001);

    child_.OnMousePress = [this] {
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, child_.geometry().center());
    };
    QTest::mousePress(Window(), Qt::LeftButton, {}, child_.geometry().center());
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0x0001);
}

INSTANTIATE_TEST_SUITE_P(Paths, NestedLoopTest, ::testing::Values(Path::Window), PathName);

} // namespace
} // namespace quilo
