#pragma once
#include <QSize>

class QWindow;

namespace quilo {

// Size of the screen the main window is on, in pixels; tests set their own.
class Screen {
public:
    static QSize Size();
    static void SetMainWindow(const QWindow* window);
    static void UseVirtual(QSize size);
    static void UseReal();
};

} // namespace quilo
