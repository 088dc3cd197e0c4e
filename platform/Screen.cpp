/*
 * Answers the screen size from a test's virtual size first, then the main window's screen, then
 * the primary screen, then 1024 by 768.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <optional>

namespace quilo {
namespace {
std::optional<QSize> virtualSize;
// QPointer turns null when the window is destroyed, so Size then falls back to the primary screen.
QPointer<const QWindow> mainWindow;
} // namespace

QSize Screen::Size()
{
    if (virtualSize)
        return *virtualSize;
    const QScreen* screen = mainWindow ? mainWindow->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

void Screen::SetMainWindow(const QWindow* window) { mainWindow = window; }

void Screen::UseVirtual(QSize size) { virtualSize = size; }

void Screen::UseReal() { virtualSize.reset(); }

} // namespace quilo
