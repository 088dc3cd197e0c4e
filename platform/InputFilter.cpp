#include "platform/InputFilter.h"

#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <vector>

namespace quilo {

namespace {

void Feed(const std::vector<int>& vks, bool down)
{
    for (const int vk : vks) {
        if (down)
            KeyState::Instance().Press(vk);
        else
            KeyState::Instance().Release(vk);
    }
}

} // namespace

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
            Feed(VirtualKeysForKeyEvent(key), event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (const int vk = VirtualKeyForMouseButton(static_cast<const QMouseEvent*>(event)->button()))
            Feed({vk}, event->type() != QEvent::MouseButtonRelease);
        break;
    default:
        break;
    }
    return false;
}

} // namespace quilo
