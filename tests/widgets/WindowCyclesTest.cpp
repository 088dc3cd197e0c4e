#include "controls/CloseImage.h"
#include "harness/Harness.h"
#include "harness/WindowOpeners.h"
#include "toolwin/ToolWindow.h"
#include "toolwin/ToolWindowTable.h"

#include <QApplication>
#include <QPixmapCache>
#include <QPushButton>
#include <gtest/gtest.h>
#include <iterator>

using namespace quilo;
using quilo::test::Harness;
using quilo::test::Opener;
using quilo::test::Openers;

namespace {

static_assert(std::size(Openers) == std::size(ToolWindowTable));

const QString CachedWhileOpen = QStringLiteral("picture cached while a window was open");

// Opens the window, draws it, closes it by its close image (or its OK button
// where it has none) and lets the event loop finish closing it.
void Cycle(Harness& h, const Opener& o)
{
    h.Window().Commands().Run(o.command);
    h.Advance(16);
    ToolWindow* window = h.Window().ToolWindows().Find(o.window);
    ASSERT_TRUE(window && window->isVisible()) << ToolWindowName(o.window);
    h.Grab();
    QPixmapCache::insert(CachedWhileOpen, QPixmap(4, 4));
    QWidget* close = window->findChild<CloseImage*>();
    if (!close)
        close = window->findChild<QPushButton*>("OKButton");
    ASSERT_TRUE(close) << ToolWindowName(o.window);
    h.Click(close, close->rect().center());
    h.Advance(16);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Opening and closing any window over and over leaves nothing of it behind:
// no widget, and no picture cached while it was open (the style caches its
// pictures of each opening's controls anew, under keys never forgotten, so
// they would pile up). The sanitizer build's leak checker watches the same
// cycles.
TEST(WindowCycles, ClosingAWindowLeavesNothingOfItBehind)
{
    Harness h;
    QuiloWindow& w = h.Start();
    w.State().SetRom({QString::fromStdString((h.AppPath() / "Game.nes").string()), QByteArray(16 + 16 * 1024, '\0')});
    for (const Opener& o : Openers)
        Cycle(h, o); // first openings may fill caches that last
    const qsizetype widgets = QApplication::allWidgets().size();

    for (const Opener& o : Openers) {
        SCOPED_TRACE(std::string(ToolWindowName(o.window)));
        for (int i = 0; i < 3; ++i)
            Cycle(h, o);
        EXPECT_EQ(QApplication::allWidgets().size(), widgets);
        const ToolWindow* window = w.ToolWindows().Find(o.window);
        EXPECT_TRUE(!window || !window->isVisible());
        QPixmap cached;
        EXPECT_FALSE(QPixmapCache::find(CachedWhileOpen, &cached));
        QPixmapCache::remove(CachedWhileOpen);
    }
}
