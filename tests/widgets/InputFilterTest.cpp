#include "platform/InputFilter.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace quilo {
namespace {

// A focused child that passes every key and click on to its parent, so each
// event reaches the filter three times (window, child, parent), optionally
// after running a hook.
class Child : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> OnKeyPress, OnKeyRelease, OnMousePress, OnMouseRelease;

protected:
    void keyPressEvent(QKeyEvent* event) override { Pass(OnKeyPress, event); }
    void keyReleaseEvent(QKeyEvent* event) override { Pass(OnKeyRelease, event); }
    void mousePressEvent(QMouseEvent* event) override { Pass(OnMousePress, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Pass(OnMouseRelease, event); }

private:
    static void Pass(std::function<void()>& hook, QEvent* event)
    {
        if (hook)
            std::exchange(hook, nullptr)();
        event->ignore();
    }
};

// Input goes in as the platform delivers it: to the window first.
class InputFilterTest : public ::testing::Test {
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
    }

    QWindow* Window() { return parent_.windowHandle(); }
    QPoint OnChild() { return child_.geometry().center(); }
    void KeyPress(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyPress(Window(), key, mods); }
    void KeyRelease(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyRelease(Window(), key, mods); }
    void Mouse(QTest::MouseAction action, Qt::MouseButton button)
    {
        QTest::mouseEvent(action, Window(), button, {}, OnChild());
    }

    QWidget parent_;
    Child child_{&parent_};
};

TEST_F(InputFilterTest, ShiftOneIsShiftAndTheDigitKeyReportedOnce)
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

TEST_F(InputFilterTest, KeyPressedAndReleasedBetweenQueriesIsReportedOnce)
{
    KeyPress(Qt::Key_A);
    KeyRelease(Qt::Key_A);
    KeyPress(Qt::Key_F2);
    EXPECT_EQ(GetAsyncKeyState('A'), 0x0001);
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_F2), 0x8001);
}

TEST_F(InputFilterTest, MouseButtonsAreKeys)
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

TEST_F(InputFilterTest, LosingTheFocusLetsEveryKeyGo)
{
    KeyPress(Qt::Key_Z, Qt::ControlModifier);
    Mouse(QTest::MousePress, Qt::LeftButton);
    DiscardKeyPresses();

    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &inactive);
    for (int vk = 1; vk <= 255; ++vk)
        EXPECT_EQ(GetAsyncKeyState(vk), 0) << vk;

    KeyPress(Qt::Key_Z);
    EXPECT_EQ(GetAsyncKeyState('Z'), 0x8001);
    KeyRelease(Qt::Key_Z);
    Mouse(QTest::MouseRelease, Qt::LeftButton);
}

// A key whose meaning changes while it is held: a tool typing a character
// with no key of its own remaps a spare key for a moment, or the user's
// layout changes. The release carries the press's scan code but another key.
TEST_F(InputFilterTest, ReleaseEndsThePressOfTheSamePhysicalKeyWhateverItMeansNow)
{
    constexpr quint32 spareKey = 250;
    const auto send = [this](QEvent::Type type, int qtKey, const QString& text) {
        QKeyEvent event(type, qtKey, Qt::NoModifier, spareKey, 0, 0, text);
        QCoreApplication::sendEvent(Window(), &event);
    };
    struct Case {
        const char* name;
        int releaseKey;
        QString releaseText;
    };
    const Case cases[] = {
        {"mapping gone by the release", 0, QString()},
        {"another character", 0x0663, QString(QChar(0x0663))},
        {"another key with a code", Qt::Key_4, QStringLiteral("4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(QEvent::KeyPress, Qt::Key_3, QStringLiteral("3"));
        EXPECT_EQ(GetAsyncKeyState('3'), 0x8001);
        send(QEvent::KeyRelease, c.releaseKey, c.releaseText);
        EXPECT_EQ(GetAsyncKeyState('3'), 0);
        EXPECT_EQ(GetAsyncKeyState('4'), 0);
    }

    // A key held under its own code stays down while the remapped one goes.
    KeyPress(Qt::Key_3);
    send(QEvent::KeyPress, Qt::Key_3, QStringLiteral("3"));
    send(QEvent::KeyRelease, 0, QString());
    EXPECT_EQ(GetAsyncKeyState('3'), 0x8001);
    KeyRelease(Qt::Key_3);
    EXPECT_EQ(GetAsyncKeyState('3'), 0);
}

// A release lost altogether is cleared once the focus leaves and comes back,
// and a stray release after that disturbs nothing.
TEST_F(InputFilterTest, LostReleaseIsClearedWhenTheFocusLeavesAndReturns)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, 250, 0, 0, QStringLiteral("3"));
    QCoreApplication::sendEvent(Window(), &press);
    EXPECT_EQ(GetAsyncKeyState('3'), 0x8001);
    for (Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationActive}) {
        QApplicationStateChangeEvent change(state);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    EXPECT_EQ(GetAsyncKeyState('3'), 0);

    KeyPress(Qt::Key_3);
    QKeyEvent stray(QEvent::KeyRelease, 0, Qt::NoModifier, 250, 0, 0, QString());
    QCoreApplication::sendEvent(Window(), &stray);
    EXPECT_EQ(GetAsyncKeyState('3'), 0x8001);
    KeyRelease(Qt::Key_3);
    EXPECT_EQ(GetAsyncKeyState('3'), 0);
}

TEST_F(InputFilterTest, AutoRepeatChangesNothing)
{
    KeyPress(Qt::Key_Space);
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0x8001);
    // A held key repeats as release and press pairs marked as repeats.
    for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress})
        qt_handleKeyEvent(Window(), type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0x8000);
    KeyRelease(Qt::Key_Space);
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0);
}

// Events sent straight to a widget never came from the keyboard or the mouse.
TEST_F(InputFilterTest, EventsSentStraightToAWidgetAreNoInput)
{
    const auto sendToChild = [this](QEvent&& event) { QCoreApplication::sendEvent(&child_, &event); };
    const auto key = [](QEvent::Type type) { return QKeyEvent(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); };
    const auto button = [this](QEvent::Type type) {
        return QMouseEvent(type, QPointF(10, 10), child_.mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                           type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    };

    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick})
        sendToChild(button(type));
    sendToChild(key(QEvent::KeyPress));
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);

    KeyPress(Qt::Key_A);
    Mouse(QTest::MousePress, Qt::LeftButton);
    sendToChild(key(QEvent::KeyRelease));
    sendToChild(button(QEvent::MouseButtonRelease));
    EXPECT_EQ(GetAsyncKeyState('A'), 0x8001);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0x8001);
    KeyRelease(Qt::Key_A);
    Mouse(QTest::MouseRelease, Qt::LeftButton);
}

// A handler that lets events run while it handles a key change sees the next
// change first; the first event then travels on to the parent and must not
// count again, or a released key would stay down, or a held one up, for good.
TEST_F(InputFilterTest, StaleEventReachingTheParentAfterANestedChangeIsIgnored)
{
    struct Case {
        const char* name;
        bool startDown;                        // key and button held before the outer event
        std::function<void()> Child::*keyHook; // handler that sees the nested change
        std::function<void()> Child::*mouseHook;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {"release inside the press", false, &Child::OnKeyPress, &Child::OnMousePress, 0x0001},
        {"press inside the release", true, &Child::OnKeyRelease, &Child::OnMouseRelease, 0x8001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyState::Instance().Reset();
        if (c.startDown) {
            KeyPress(Qt::Key_A);
            Mouse(QTest::MousePress, Qt::LeftButton);
            GetAsyncKeyState('A');
            GetAsyncKeyState(VK_LBUTTON);
        }
        // The nested event is the opposite change of the outer one.
        child_.*c.keyHook = [this, &c] { c.startDown ? KeyPress(Qt::Key_A) : KeyRelease(Qt::Key_A); };
        c.startDown ? KeyRelease(Qt::Key_A) : KeyPress(Qt::Key_A);
        EXPECT_EQ(GetAsyncKeyState('A'), c.expected);

        child_.*
            c.mouseHook = [this, &c] { Mouse(c.startDown ? QTest::MousePress : QTest::MouseRelease, Qt::LeftButton); };
        Mouse(c.startDown ? QTest::MouseRelease : QTest::MousePress, Qt::LeftButton);
        EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), c.expected);

        // Back to nothing held for the next case.
        KeyRelease(Qt::Key_A);
        Mouse(QTest::MouseRelease, Qt::LeftButton);
    }
}

} // namespace
} // namespace quilo
