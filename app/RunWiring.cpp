#include "app/RunWiring.h"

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

namespace {
constexpr QPoint messageHome{216, 16};
constexpr QPoint messageRunning{0, 16};
}

RunWiring::RunWiring(QuiloWindow& window)
    : w_(window),
      saveBar_(new SaveBar(&window, saveBarModel_)),
      loop_(window.state_, window.router_, window, *this, saveBarModel_),
      poll_(window.state_, window.router_, &RunWiring::TextBoxHasFocus)
{
    // Above the drawing only: menus and tool windows lie over the bar.
    saveBar_->lower();
    w_.guiButtons_.SetHandler([this] {
        poll_.Tick();
        if (poll_.Quiet())
            w_.guiButtons_.Sleep();
    });
    keyListener_ = KeyState::Instance().AddPressListener([this] { w_.guiButtons_.Wake(); });
    LayOut();
}

RunWiring::~RunWiring()
{
    KeyState::Instance().RemovePressListener(keyListener_);
    delete saveBar_;
}

void RunWiring::Resume()
{
    if (w_.state_.Rom.Loaded())
        RunningRom();
    else
        w_.SetMessage(NoRomLoaded);
}

void RunWiring::ResumeFromKeyboard()
{
    SharedState& state = w_.state_;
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
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
           qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus);
}

void RunWiring::LayOut() { saveBarModel_.PlaceAlongBottom(w_.size()); }

void RunWiring::HideToolWindows()
{
    for (ToolWindow* window : w_.OpenToolWindows())
        window->hide();
}

void RunWiring::ShowToolWindows()
{
    const bool messagesOpen = w_.state_.GetMessageWindowState() == MessageWindowState::Opened;
    for (ToolWindow* window : w_.OpenToolWindows())
        if (messagesOpen || !qobject_cast<MessageForm*>(window))
            window->show();
}

void RunWiring::UnloadToolWindow(std::string_view name) { w_.registry_.Unload(name); }

void RunWiring::SetRunningFrame(bool running)
{
    if (running)
        w_.menuBar_->CloseAll();
    for (QLabel* caption : w_.menuCaptions_)
        caption->setVisible(!running);
    w_.resizeWindow_->setVisible(!running);
    w_.titleBar_->setVisible(!running);
    w_.messages_->move(running ? messageRunning : messageHome);
}

void RunWiring::SetNoGui(bool on)
{
    w_.holdItemsFrame_->setVisible(!on);
    QuiloWindow::SetAlwaysOnTop(&w_, on);
}

void RunWiring::SetIdleTimers(bool on)
{
    w_.changeBorders_.SetEnabled(on);
    w_.guiButtons_.SetEnabled(on);
    if (!on)
        w_.stayInsideQuilo_.SetEnabled(false);
}

void RunWiring::RenameMenuItem(Command command, const QString& caption)
{
    if (const std::optional<MenuItem> at = MenuItemOf(command)) {
        CustomMenu& menu = w_.menuBar_->Get(static_cast<MenuBar::Menu>(at->menu));
        menu.ChangeNameOfMenu(menu.Model().Item(at->item).panelNumber, at->item, caption);
    }
}

const Picture& RunWiring::ButtonImage(int index) const
{
    static const Picture none;
    return w_.pictures_ ? w_.pictures_->ButtonImages[index] : none;
}

QSize RunWiring::ClientSize() const { return w_.size(); }

void RunWiring::RefreshRect(const QRect& rect) { w_.update(rect); }

} // namespace quilo
