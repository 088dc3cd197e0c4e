#pragma once
#include "core/Commands.h"

namespace quilo {

class CommandRouter;
class SharedState;
class Shell;

// The commands the menus own themselves: releasing the ROM, reset and the
// layers, window sizes, frame skip, the toggles, the View notes and Exit.
// The other subsystems register their own commands beside these.
class MenuCommands {
public:
    MenuCommands(Shell& shell, SharedState& state);

    void Register(CommandRouter& router);
    // Marks at start: both "Stop" items, all layers, "Custom Res",
    // "Auto Frame Skip", "English", "Enable Sound" and "Show FPS".
    void SetInitialMarks();
    // The grip marks "Custom Res" alone among the resolutions.
    void MarkCustomRes();

private:
    bool RomLoaded() const;
    // Posts "No Rom Loaded" and returns false when no ROM is loaded.
    bool NeedRom();
    void ReleaseRom();
    void ToggleLayer(int layer);
    bool ChangeWindowSize(Command size);
    void FullScreen(Command which);
    void MarkOnly(Command first, Command last, Command chosen);
    void RenewScreenArea(bool clearFirst);

    Shell& shell_;
    SharedState& state_;
};

} // namespace quilo
