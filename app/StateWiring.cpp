#include "app/StateWiring.h"

#include "app/QuiloWindow.h"
#include "app/RunWiring.h"
#include "input/KeyDialogs.h"
#include "run/SaveSlots.h"
#include "toolwin/ToolWindow.h"

namespace quilo {

StateWiring::StateWiring(QuiloWindow& window) : w_(window), saveStates_(window.state_, window)
{
    RegisterWindows();
}

void StateWiring::RegisterWindows()
{
    const KeyDialogSeams seams{[this](bool on) { SetShortcutsEnabled(on); },
                               [this](bool shown) { SetRomBrowserShown(shown); }};
    w_.registry_.Register("SaveSlots", [this] { return new SaveSlots(w_, w_.state_, w_.Run(), w_); });
    w_.registry_.Register("PlayerControls", [this, seams] {
        return new PlayerControls(w_, w_.state_.Keys, w_.config_, configuredPlayer_, seams);
    });
    w_.registry_.Register("GameKeys",
                          [this, seams] { return new GameKeys(w_, w_.state_.Keys, w_.config_, seams); });
}

void StateWiring::ConfigurePlayer(int player)
{
    configuredPlayer_ = player;
    w_.ShowToolWindow("PlayerControls");
}

void StateWiring::SetShortcutsEnabled(bool on)
{
    w_.guiButtons_.SetEnabled(on);
    if (on)
        w_.menuBar_->SetCaptionsEnabled(true);
    else {
        w_.menuBar_->CloseAll();
        w_.menuBar_->SetCaptionsEnabled(false);
    }
}

void StateWiring::SetRomBrowserShown(bool shown)
{
    if (ToolWindow* browser = w_.registry_.Find("OpenFile"))
        browser->setVisible(shown);
}

} // namespace quilo
