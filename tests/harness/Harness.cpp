/*
 * Sets up and tears down the program under test and feeds it input. The constructor resets the
 * shared platform state, then swaps in a virtual clock, screen and pointer, and routes message
 * boxes and the program's end into the harness's own fields. The destructor drops the window
 * before resetting. Mouse helpers map a control's point into window coordinates, move the virtual
 * pointer there, then send the event through the window handle.
 */
#include "harness/Harness.h"

#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/Cursor.h"
#include "platform/InputFilter.h"
#include "platform/KeyState.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/TimerHub.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace quilo::test {

void Harness::ResetAll()
{
    // What one test left queued runs now, not inside the next one.
    QCoreApplication::sendPostedEvents();
    // Objects queued with deleteLater are destroyed here, with the explicit DeferredDelete type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    InputFilter::Install(QCoreApplication::instance());
    KeyState::Instance().Reset();
    Clock::UseReal();
    Screen::UseReal();
    Screen::SetMainWindow(nullptr);
    Cursor::Reset();
    // Outside a harness nobody answers a box or stops the program's end.
    MessageBox::SetAnswerer([](const QString& text, const QString& title) {
        ADD_FAILURE() << "message box outside a harness: " << title.toStdString() << ": " << text.toStdString();
    });
    QuiloWindow::SetProcessEnder([] { ADD_FAILURE() << "the program ended outside a harness"; });
}

Harness::Harness(QSize screen)
{
    // Resetting first means each virtual override below starts from the real defaults.
    ResetAll();
    Clock::UseVirtual(1000);
    Screen::UseVirtual(screen);
    Cursor::UseVirtual({0, 0});
    MessageBox::SetAnswerer(
        [this](const QString& text, const QString& title) { MessageBoxes.emplace_back(text, title); });
    QuiloWindow::SetProcessEnder([this] { Ended = true; });
}

Harness::~Harness()
{
    // The window goes first, so boxes or an end raised while it is torn down are still recorded by
    // this harness rather than reported as failures.
    window_.reset();
    ResetAll();
}

QuiloWindow& Harness::Create()
{
    window_ = std::make_unique<QuiloWindow>(AppPath());
    window_->Load();
    if (!KeepInformationWindow)
        window_->ToolWindows().Unload(ToolWindowId::InfoForm);
    return *window_;
}

QuiloWindow& Harness::Start()
{
    Create();
    Advance(100);
    return *window_;
}

void Harness::Advance(std::uint32_t ms)
{
    // Events run before the timers so pending input takes effect first, and again after so the
    // work those timers post runs before the test checks anything.
    QCoreApplication::processEvents();
    TimerHub::Instance().AdvanceBy(ms);
    QCoreApplication::processEvents();
}

QPoint Harness::WindowPoint(QWidget* on, QPoint at) const
{
    // `on` must lie inside the main window for mapTo to give a window point.
    return on == window_.get() ? at : on->mapTo(window_.get(), at);
}

void Harness::MouseDown(QWidget* on, QPoint at)
{
    const QPoint p = WindowPoint(on, at);
    // The virtual pointer moves first, so code that reads the cursor sees the same point the event
    // carries.
    Cursor::SetVirtualPos(window_->mapToGlobal(p));
    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, p);
}

void Harness::MouseMove(QWidget* on, QPoint at)
{
    const QPoint p = WindowPoint(on, at);
    Cursor::SetVirtualPos(window_->mapToGlobal(p));
    QTest::mouseMove(window_->windowHandle(), p);
}

void Harness::MouseUp(QWidget* on, QPoint at)
{
    const QPoint p = WindowPoint(on, at);
    Cursor::SetVirtualPos(window_->mapToGlobal(p));
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, p);
}

void Harness::Click(QWidget* on, QPoint at)
{
    MouseDown(on, at);
    MouseUp(on, at);
}

void Harness::MoveTo(QPoint screen)
{
    Cursor::SetVirtualPos(screen);
    // The window point may lie outside the window, as during a drag.
    QTest::mouseMove(window_->windowHandle(), window_->mapFromGlobal(screen));
}

void Harness::KeyDown(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyPress(window_->windowHandle(), key, mods); }

void Harness::KeyUp(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyRelease(window_->windowHandle(), key, mods); }

QImage Harness::Grab() const { return window_->grab().toImage(); }

std::uint32_t Harness::PixelAt(QPoint at) const { return BgrFromColor(QColor(Grab().pixel(at))); }

std::string Harness::ReadFile(const std::string& name) const
{
    std::ifstream in(AppPath() / name, std::ios::binary);
    std::stringstream all;
    // A file that cannot be opened yields an empty string.
    all << in.rdbuf();
    return all.str();
}

} // namespace quilo::test
