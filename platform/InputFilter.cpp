#include "platform/InputFilter.h"

#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quilo {

namespace {

// A release ends the press of the same physical key, whatever codes the key
// stands for by the time it comes up.
void FeedKey(const QKeyEvent& key)
{
    if (key.type() == QEvent::KeyPress)
        KeyState::Instance().PressKey(PhysicalKeyForKeyEvent(key), VirtualKeysForKeyEvent(key));
    else
        KeyState::Instance().ReleaseKey(PhysicalKeyForKeyEvent(key), VirtualKeysForKeyEvent(key));
}

} // namespace

InputFilter::InputFilter(QObject* parent) : QObject(parent) { }

InputFilter* InputFilter::Install(QCoreApplication* app)
{
    if (auto* existing = app->findChild<InputFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* filter = new InputFilter(app);
    app->installEventFilter(filter);
    return filter;
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ApplicationStateChange) {
        if (static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
            KeyState::Instance().ReleaseAll();
        return false;
    }
    // Input reaches its window before any widget; the later deliveries are
    // the same event travelling on.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!key.isAutoRepeat())
            FeedKey(key);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (const int vk = VirtualKeyForMouseButton(static_cast<const QMouseEvent*>(event)->button())) {
            if (event->type() == QEvent::MouseButtonRelease)
                KeyState::Instance().Release(vk);
            else
                KeyState::Instance().Press(vk);
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace quilo
