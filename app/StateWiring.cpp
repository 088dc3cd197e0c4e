#include "app/StateWiring.h"

#include "app/MainFrame.h"
#include "app/QuiloWindow.h"
#include "app/RunWiring.h"
#include "input/KeyDialogs.h"
#include "run/SaveSlots.h"
#include "toolwin/ToolWindow.h"

namespace quilo {

StateWiring::StateWiring(QuiloWindow& window, MainFrame& frame, RunWiring& run)
    : w_(window), frame_(frame), run_(run), saveStates_(window.State(), window)
{
    RegisterWindows();
}

void StateWiring::RegisterWindows()
{
    const KeyDialogSeams seams{[this](bool on) { SetShortcutsEnabled(on); },
                               [this](bool shown) { SetRomBrowserShown(shown); }};
    w_.ToolWindows().Register("SaveSlots", [this] { return new SaveSlots(w_, w_.State(), run_, w_); });
    w_.ToolWindows().Register("PlayerControls", [this, seams] {
        return new PlayerControls(w_, w_.State().Keys, w_.Config(), configuredPlayer_, seams);
    });
    w_.ToolWindows().Register("GameKeys",
                              [this, seams] { return new GameKeys(w_, w_.State().Keys, w_.Config(), seams); });
}

void StateWiring::ConfigurePlayer(int player)
{
    configuredPlayer_ = player;
    w_.ShowToolWindow("PlayerControls");
}

void StateWiring::SetShortcutsEnabled(bool on) { frame_.SetShortcutsEnabled(on); }

void StateWiring::SetRomBrowserShown(bool shown)
{
    if (ToolWindow* browser = w_.ToolWindows().Find("OpenFile"))
        browser->setVisible(shown);
}

} // namespace quilo
