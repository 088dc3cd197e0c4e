#include "toolwin/MouseForm.h"

#include "controls/PictureStore.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace quilo {

namespace {
constexpr int MaxTickMs = 250;
}

MouseForm::MouseForm(QWidget* host)
    : QWidget(host), host_(host), lastTick_(GetTickCount()), timer_(1, [this] { Tick(); })
{
    setObjectName("MouseForm");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    for (int i = 0; i < 4; ++i)
        frames_[i] = Picture(QImage(PictureStore::Path(QStringLiteral("pointer%1").arg(i + 1))));
    resize(WindowSize);
    // The shape comes from the first frame and serves all four; the pixel
    // under the mouse is background, so clicks reach what lies below.
    setMask(RegionFromPicture(frames_[0]));
    // Moves reach it at once; the timer covers the animation and a still mouse.
    QCoreApplication::instance()->installEventFilter(this);
    MoveCursorWindow();
    timer_.SetEnabled(true);
}

MouseForm::~MouseForm() { QCoreApplication::instance()->removeEventFilter(this); }

bool MouseForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Enter:
        MoveCursorWindow();
        break;
    case QEvent::Leave:
        if (watched == host_)
            hide();
        break;
    default:
        break;
    }
    return false;
}

void MouseForm::Tick()
{
    const std::uint32_t now = GetTickCount();
    animation_.Advance(now - lastTick_);
    lastTick_ = now;
    MoveCursorWindow();
    // Moves arrive as events; the timer only wakes for the next frame, and
    // often enough to notice a mouse that left without a leave event.
    timer_.SetInterval(std::min(animation_.MsToNextFrame(), MaxTickMs));
}

void MouseForm::MoveCursorWindow()
{
    const QPoint at = host_->mapFromGlobal(Cursor::GetCursorPos());
    if (!host_->rect().contains(at)) {
        if (isVisible())
            hide();
        return;
    }
    if (pos() != at)
        move(at);
    const int frame = animation_.Frame();
    if (frame != frame_) {
        frame_ = frame;
        update();
    }
    // A tool window or menu panel shown since lies above; come back on top.
    if (host_->children().constLast() != this)
        raise();
    if (!isVisible())
        show();
}

void MouseForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, frames_[frame_ - 1].Image());
}

} // namespace quilo
