#pragma once
#include <QObject>

class QCoreApplication;

namespace quilo {

// Feeds KeyState from the application's key and mouse-button events, and lets
// every key go when the application stops being active. Never consumes an event.
//
// Qt delivers one input event several times: to its window first, then to the
// focus widget (or the widget under the mouse), then to that widget's parents
// while it is not accepted. Only the delivery to the window counts, so each
// key change counts once, also when a handler runs a nested event loop and the
// release is counted before the press travels on to the parents. An event
// sent straight to a widget never went through a window: it is no input.
class InputFilter : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the application once; later calls return the same filter.
    static InputFilter* Install(QCoreApplication* app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InputFilter(QObject* parent);
};

} // namespace quilo
