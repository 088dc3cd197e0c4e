/*
 * Sets up running mode on the main window and serves as the run loop's host. The constructor
 * creates the slot bar, the run loop (with this object as its RunHost) and the keyboard poll. It
 * then hooks the poll onto the frame's timer and wakes that timer on key presses. The loop calls
 * back through the RunHost overrides to hide or show tool windows, rename menu items, switch frame
 * modes and fetch button pictures. Both resume paths refuse with a message when no ROM is loaded.
 */
#include "app/RunWiring.h"

#include "app/MainFrame.h"
#include "app/MessageForm.h"
#include "controls/PictureStore.h"
#include "core/CommandRouter.h"
#include "core/ConfigFile.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "core/TypedSetting.h"
#include "menu/CustomMenu.h"
#include "menu/MenuRows.h"
#include "platform/KeyState.h"
#include "platform/NativePath.h"
#include "run/SaveBar.h"
#include "toolwin/ToolWindow.h"
#include "toolwin/ToolWindowRegistry.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quilo {

// Members are built in declaration order (links_, saveBarModel_, saveBar_, loop_, poll_), so the
// model exists before the bar and the loop take it by reference.
RunWiring::RunWiring(Links links)
    : links_(std::move(links)), saveBar_(new SaveBar(&links_.window, saveBarModel_)),
      loop_(links_.state, links_.commands, links_.shell, *this, links_.screen, saveBarModel_, links_.game),
      poll_(links_.state, links_.commands, &RunWiring::TextBoxHasFocus)
{
    // Above the drawing only: menus and tool windows lie over the bar.
    saveBar_->lower();
    // Each tick polls once, and once the poll reports quiet the timer is put to sleep; the press
    // listener below is what wakes it again.
    links_.frame.SetKeyboardPoll([this] {
        poll_.Tick();
        if (poll_.Quiet())
            links_.frame.SleepKeyboardPoll();
    });
    // The listener id is kept so the destructor can remove it; a listener left registered would
    // call into a destroyed object.
    keyListener_ = KeyState::Instance().AddPressListener([this] { links_.frame.WakeKeyboardPoll(); });
    // The mapping lines are read from the config each time the pads ask, so changed settings apply
    // without rewiring.
    loop_.Pads().SetLineSource([&config = links_.config] {
        return GamepadInput::Lines{settings::Pad1.Read(config), settings::Pad2.Read(config)};
    });
    LayOut();
}

RunWiring::~RunWiring()
{
    KeyState::Instance().RemovePressListener(keyListener_);
    delete saveBar_;
}

void RunWiring::Resume()
{
    if (links_.state.Rom().Loaded())
        RunningRom();
    else
        links_.shell.SetMessage(NoRomLoaded);
}

void RunWiring::ResumeFromKeyboard()
{
    SharedState& state = links_.state;
    if (!state.Rom().Loaded()) {
        links_.shell.SetMessage(NoRomLoaded);
        return;
    }
    // Unlike Resume, this path clears the saver's busy flag and forces the run state to Running
    // before entering the loop.
    state.SetBusy(&BusyFlags::saver, false);
    state.SetRunState(RunState::Running);
    RunningRom();
}

bool RunWiring::TextBoxHasFocus()
{
    QWidget* focus = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
        qobject_cast<QAbstractSpinBox*>(focus);
}

void RunWiring::LayOut() { saveBarModel_.PlaceAlongBottom(links_.window.size()); }

void RunWiring::HideToolWindows()
{
    for (ToolWindow* window : links_.openToolWindows())
        window->hide();
}

void RunWiring::ShowToolWindows()
{
    // The message window is reshown only when the shared state says it is opened; every other open
    // tool window is always reshown.
    const bool messagesOpen = links_.state.GetMessageWindowState() == MessageWindowState::Opened;
    for (ToolWindow* window : links_.openToolWindows())
        if (messagesOpen || !qobject_cast<MessageForm*>(window))
            window->show();
}

void RunWiring::UnloadToolWindow(ToolWindowId window) { links_.windows.Unload(window); }

void RunWiring::SetRunningFrame(bool running) { links_.frame.SetRunning(running); }

void RunWiring::SetNoGui(bool on)
{
    links_.frame.SetNoGui(on);
    links_.setAlwaysOnTop(on);
}

void RunWiring::SetIdleTimers(bool on) { links_.frame.SetIdleTimers(on); }

void RunWiring::RenameMenuItem(Command command, const QString& caption)
{
    // Commands with no menu item are ignored.
    if (const std::optional<MenuItem> at = MenuItemOf(command)) {
        CustomMenu& menu = links_.frame.Menus().Get(static_cast<MenuBar::Menu>(at->menu));
        menu.ChangeNameOfMenu(menu.Model().Item(at->item).panelNumber, at->item, caption);
    }
}

const Picture& RunWiring::ButtonImage(int index) const
{
    // While the store is still null, a static empty picture is returned, so callers always receive
    // a valid reference.
    static const Picture none;
    const PictureStore* pictures = links_.pictures();
    return pictures ? pictures->ButtonImages[index] : none;
}

QSize RunWiring::ClientSize() const { return links_.window.size(); }

} // namespace quilo
