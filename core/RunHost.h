#pragma once
#include "core/Commands.h"
#include "core/ToolWindowId.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace quilo {

class Picture;

// The main window as the run loop sees it: what running mode puts away and
// brings back, and the pictures the loop draws with. The drawing itself
// goes through ScreenArea.
class RunHost {
public:
    virtual ~RunHost() = default;

    // Every loaded tool window, the message window included, hidden; and
    // shown again, the message window only while the user has it open.
    virtual void HideToolWindows() = 0;
    virtual void ShowToolWindows() = 0;
    // Unloads a tool window if it is loaded.
    virtual void UnloadToolWindow(ToolWindowId window) = 0;
    // Running mode's frame: menus closed, title bar, menu captions and grip
    // hidden, the message line at the header's left edge; or all back.
    virtual void SetRunningFrame(bool running) = 0;
    // Full Screen (No GUI) while a ROM runs: the whole header hidden and the
    // window kept above all others; or both undone.
    virtual void SetNoGui(bool on) = 0;
    // The border animation and the keyboard poll; switching off also stops a drag.
    virtual void SetIdleTimers(bool on) = 0;
    virtual void RenameMenuItem(Command command, const QString& caption) = 0;

    // The six controller button pictures made at start-up.
    virtual const Picture& ButtonImage(int index) const = 0;
    virtual QSize ClientSize() const = 0;
};

} // namespace quilo
