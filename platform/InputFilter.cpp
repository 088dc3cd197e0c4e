#include "platform/InputFilter.h"

#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quilo {

InputFilter::InputFilter(QObject* parent) : QObject(parent) {}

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
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!key.isAutoRepeat())
            Feed(watched, key, VirtualKeysForKeyEvent(key), event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (const int vk = VirtualKeyForMouseButton(mouse.button()))
            Feed(watched, mouse, {vk}, event->type() != QEvent::MouseButtonRelease);
        break;
    }
    case QEvent::ApplicationStateChange:
        if (static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
            KeyState::Instance().ReleaseAll();
        break;
    default:
        break;
    }
    return false;
}

void InputFilter::Feed(const QObject* watched, const QInputEvent& event, const std::vector<int>& vks, bool down)
{
    if (vks.empty())
        return;
    quint64& lastChange = lastChange_[vks.back()];
    const quint64 time = event.timestamp();
    if (!watched->isWindowType() && time != 0 && time <= lastChange)
        return;
    lastChange = time;
    for (const int vk : vks) {
        if (down)
            KeyState::Instance().Press(vk);
        else
            KeyState::Instance().Release(vk);
    }
}

} // namespace quilo
