#pragma once
#include <QObject>
#include <array>
#include <vector>

class QCoreApplication;
class QInputEvent;

namespace quilo {

// Feeds KeyState from the application's key and mouse-button events, and lets
// every key go when the application stops being active. Never consumes an event.
//
// Qt delivers one input event several times: to its window first, then to the
// focus widget (or the widget under the mouse), then to that widget's parents
// while it is not accepted. Each key change must count once, also when a
// handler runs a nested event loop and the key goes up before the stale press
// travels on to the parents. So: a delivery to a window always counts; any
// other delivery carrying a time counts only when it is later than the last
// counted change of that key. Events without a time (0, sent straight to a
// widget by tests) count: pressing a key that is down, or releasing one that
// is up, changes nothing anyway.
class InputFilter : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the application once; later calls return the same filter.
    static InputFilter* Install(QCoreApplication* app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InputFilter(QObject* parent);

    void Feed(const QObject* watched, const QInputEvent& event, const std::vector<int>& vks, bool down);

    // Time of the last counted change, by the most specific code of the key.
    std::array<quint64, 256> lastChange_{};
};

} // namespace quilo
