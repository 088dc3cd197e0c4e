#pragma once
#include "core/Commands.h"

namespace quilo {

class SharedState;
class Shell;

// The commands the menus carry out themselves: releasing the ROM, reset,
// advance frame and the layers, window sizes, frame skip, the toggles and
// the View notes. The composition binds each to its command.
class MenuCommands {
public:
    MenuCommands(Shell& shell, SharedState& state);

    // Marks at start: both "Stop" items, all layers, "Custom Res",
    // "Auto Frame Skip", "English", "Enable Sound" and "Show FPS".
    void SetInitialMarks();
    // The grip marks "Custom Res" alone among the resolutions.
    void MarkCustomRes();

    void ReleaseRom();
    // "Reset" with a ROM; nothing else happens.
    void Reset();
    // Advancing a frame has nothing to advance without a core.
    void AdvanceFrame();
    void ToggleLayer(int layer);
    // False when the size is refused: the menu is closed already.
    bool ChangeWindowSize(Command size);
    void FullScreen(Command which);
    // 0 is Auto Frame Skip.
    void ChooseFrameSkip(int skip);
    // The marks follow FrameSkip: the item of skip alone.
    void ShowFrameSkip(int skip);
    // Enable Sound, Flip Mirroring, Show FPS: the mark alone.
    void ToggleMark(Command toggle);
    void NameTablesNote();
    void InGameTextNote();

private:
    bool RomLoaded() const;
    // Posts NoRomLoaded and returns false when no ROM is loaded.
    bool NeedRom();
    void MarkOnly(Command first, Command last, Command chosen);
    void RenewScreenArea(bool clearFirst);

    Shell& shell_;
    SharedState& state_;
};

} // namespace quilo
