/*
 * Owns the save states and registers factories for the slot dialog and the two key dialogs. The
 * key dialogs get two seams: one switches the frame's shortcuts and one shows or hides the ROM
 * browser while they capture. ConfigurePlayer stores the player before asking the registry to show
 * the controls dialog.
 */
#include "app/StateWiring.h"

#include "app/MainFrame.h"
#include "app/RunWiring.h"
#include "core/SharedState.h"
#include "input/KeyDialogs.h"
#include "run/SaveSlots.h"
#include "toolwin/ToolWindow.h"
#include "toolwin/ToolWindowRegistry.h"

namespace quilo {

// saveStates_ is built from the parameter, which holds the same references that were copied into
// links_.
StateWiring::StateWiring(Links links) : links_(links), saveStates_(links.state, links.poster, links.game)
{
    RegisterWindows();
}

void StateWiring::RegisterWindows()
{
    const KeyDialogSeams seams{[this](bool on) { SetShortcutsEnabled(on); },
                               [this](bool shown) { SetRomBrowserShown(shown); }};
    ToolWindowRegistry& windows = links_.windows;
    windows.Register(ToolWindowId::SaveSlots,
                     [this] { return new SaveSlots(links_.host, links_.state, links_.run, links_.poster); });
    windows.Register(ToolWindowId::PlayerControls, [this, seams] {
        // configuredPlayer_ is read when this factory runs, not when it is registered.
        return new PlayerControls(links_.host, links_.state.EditKeys(), links_.config, configuredPlayer_, seams);
    });
    windows.Register(ToolWindowId::GameKeys, [this, seams] {
        return new GameKeys(links_.host, links_.state.EditKeys(), links_.config, seams);
    });
}

void StateWiring::ConfigurePlayer(int player)
{
    // Set before Show so a dialog created by this call edits the requested player.
    configuredPlayer_ = player;
    links_.windows.Show(ToolWindowId::PlayerControls);
}

void StateWiring::SetShortcutsEnabled(bool on) { links_.frame.SetShortcutsEnabled(on); }

void StateWiring::SetRomBrowserShown(bool shown)
{
    // Does nothing when the browser is not loaded.
    if (ToolWindow* browser = links_.windows.Find(ToolWindowId::OpenFile))
        browser->setVisible(shown);
}

} // namespace quilo
