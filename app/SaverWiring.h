#pragma once
#include "core/SharedState.h"
#include "saver/SaverView.h"

#include <functional>
#include <memory>

namespace quilo {

class ConfigFile;
class MouseForm;
class PictureStore;
class ScreenArea;
class ToolWindowHost;
class ToolWindowRegistry;

// The screen savers, the GUI options dialog and the animated pointer on the
// main window, and the moments each starts and stops.
class SaverWiring {
public:
    struct Links {
        ToolWindowRegistry& windows;
        // The main window, which the savers and the pointer live in.
        ToolWindowHost& host;
        ScreenArea& area;
        SharedState& state;
        ConfigFile& config;
        // The pictures once loaded at start-up, or null before.
        std::function<const PictureStore*()> pictures;
        // The saved screen area, or null without a copy.
        Savers::Background background;
    };

    explicit SaverWiring(Links links);
    ~SaverWiring();

    // ApplyGuiOptions: the stored line, at its place in the load order.
    void ApplyGuiOptions();
    // The layout's step: the tint over the screen area, and the pointer
    // brought up (or moved) while it is on.
    void LayOut();
    // Loads or unloads the pointer window.
    void SetPointer(bool on);

    // Following the shared state: running mode starts (savers and pointer
    // away), the run has paused (both back), the ROM is released (any saver
    // ends).
    void RunStarting();
    void RunPaused();
    void RunStateChanged(RunState state);

    Savers& Saver() { return savers_; }
    MouseForm* Pointer() const { return pointer_; }

private:
    Links links_;
    Savers savers_;
    MouseForm* pointer_ = nullptr;
    // Between RunStarting and RunPaused; the menu's Resume runs under "Paused".
    bool running_ = false;
};

} // namespace quilo
