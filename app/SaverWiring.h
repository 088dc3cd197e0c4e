#pragma once
#include "saver/SaverView.h"

#include <memory>

namespace quilo {

class MouseForm;
class QuiloWindow;

// The screen savers, the GUI options dialog and the animated pointer on the
// main window, and the moments each starts and stops.
class SaverWiring {
public:
    explicit SaverWiring(QuiloWindow& window);
    ~SaverWiring();

    // ApplyGuiOptions: the stored line, at its place in the load order.
    void ApplyGuiOptions();
    // The layout's step: the tint over the screen area, and the pointer
    // brought up (or moved) while it is on.
    void LayOut();
    // Loads or unloads the pointer window.
    void SetPointer(bool on);

    Savers& Saver() { return savers_; }
    MouseForm* Pointer() const { return pointer_; }

private:
    QuiloWindow& w_;
    Savers savers_;
    MouseForm* pointer_ = nullptr;
    // Between RunStarting and RunPaused; the menu's Resume runs under "Paused".
    bool running_ = false;
};

} // namespace quilo
