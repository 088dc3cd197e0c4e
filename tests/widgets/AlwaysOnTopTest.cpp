#include "harness/Harness.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace quilo;
using quilo::test::Harness;

// Full screen without the header puts the main window on top; Esc must still
// reach it, so the window keeps its native window and the keyboard focus.
TEST(AlwaysOnTop, KeepsTheNativeWindowAndTheKeyboardFocus)
{
    Harness h;
    QuiloWindow& w = h.Start();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWindow* const native = w.windowHandle();
    const WId id = w.winId();

    for (bool flag : {true, false, true}) {
        SCOPED_TRACE(flag ? "on top" : "back in the normal band");
        QuiloWindow::SetAlwaysOnTop(&w, flag);
        EXPECT_EQ(w.windowHandle(), native);
        EXPECT_EQ(w.winId(), id);
        EXPECT_EQ(native->flags().testFlag(Qt::WindowStaysOnTopHint), flag);
        EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), flag);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isActiveWindow());
        EXPECT_EQ(QGuiApplication::focusWindow(), native);

        // A key goes to the window that has the focus.
        QWindow* const focus = QGuiApplication::focusWindow();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0x0001);
    }
}
