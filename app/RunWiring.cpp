#include "app/RunWiring.h"

#include "app/MainFrame.h"
#include "app/MessageForm.h"
#include "app/QuiloWindow.h"
#include "controls/PictureBox.h"
#include "menu/CustomMenu.h"
#include "menu/MenuRows.h"
#include "platform/KeyState.h"
#include "platform/NativePath.h"
#include "run/SaveBar.h"
#include "toolwin/ToolWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quilo {

RunWiring::RunWiring(QuiloWindow& window, MainFrame& frame)
    : w_(window), frame_(frame), saveBar_(new SaveBar(&window, saveBarModel_)),
      loop_(window.State(), window.Commands(), window, *this, saveBarModel_),
      poll_(window.State(), window.Commands(), &RunWiring::TextBoxHasFocus)
{
    // Above the drawing only: menus and tool windows lie over the bar.
    saveBar_->lower();
    frame_.SetKeyboardPoll([this] {
        poll_.Tick();
        if (poll_.Quiet())
            frame_.SleepKeyboardPoll();
    });
    keyListener_ = KeyState::Instance().AddPressListener([this] { frame_.WakeKeyboardPoll(); });
    LayOut();
}

RunWiring::~RunWiring()
{
    KeyState::Instance().RemovePressListener(keyListener_);
    delete saveBar_;
}

void RunWiring::Resume()
{
    if (w_.State().Rom.Loaded())
        RunningRom();
    else
        w_.SetMessage(NoRomLoaded);
}

void RunWiring::ResumeFromKeyboard()
{
    SharedState& state = w_.State();
    if (!state.Rom.Loaded()) {
        w_.SetMessage(NoRomLoaded);
        return;
    }
    state.Busy.saver = false;
    state.SetRunState(RunState::Running);
    RunningRom();
}

bool RunWiring::TextBoxHasFocus()
{
    QWidget* focus = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
        qobject_cast<QAbstractSpinBox*>(focus);
}

void RunWiring::LayOut() { saveBarModel_.PlaceAlongBottom(w_.size()); }

void RunWiring::HideToolWindows()
{
    for (ToolWindow* window : w_.OpenToolWindows())
        window->hide();
}

void RunWiring::ShowToolWindows()
{
    const bool messagesOpen = w_.State().GetMessageWindowState() == MessageWindowState::Opened;
    for (ToolWindow* window : w_.OpenToolWindows())
        if (messagesOpen || !qobject_cast<MessageForm*>(window))
            window->show();
}

void RunWiring::UnloadToolWindow(std::string_view name) { w_.ToolWindows().Unload(name); }

void RunWiring::SetRunningFrame(bool running) { frame_.SetRunning(running); }

void RunWiring::SetNoGui(bool on)
{
    frame_.SetNoGui(on);
    QuiloWindow::SetAlwaysOnTop(&w_, on);
}

void RunWiring::SetIdleTimers(bool on) { frame_.SetIdleTimers(on); }

void RunWiring::RenameMenuItem(Command command, const QString& caption)
{
    if (const std::optional<MenuItem> at = MenuItemOf(command)) {
        CustomMenu& menu = w_.Menus().Get(static_cast<MenuBar::Menu>(at->menu));
        menu.ChangeNameOfMenu(menu.Model().Item(at->item).panelNumber, at->item, caption);
    }
}

const Picture& RunWiring::ButtonImage(int index) const
{
    static const Picture none;
    const PictureStore* pictures = w_.Pictures();
    return pictures ? pictures->ButtonImages[index] : none;
}

QSize RunWiring::ClientSize() const { return w_.size(); }

void RunWiring::RefreshRect(const QRect& rect) { w_.update(rect); }

} // namespace quilo
