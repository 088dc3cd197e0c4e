#pragma once
#include "play/EngineSetting.h"

#include <functional>
#include <memory>

namespace quilo {

class ConfigFile;
class CoreGame;
class GameSlot;
class SharedState;
class Shell;

// Real play on the main window, when Quilo.ini switches it on: the engine
// opened at the first Open and put in the game slot, where the run loop,
// the save states and the wave recording find it; each opened ROM loaded on
// it before the run starts, released with the ROM, its sound following the
// volume and the Enable Sound mark. Without the line nothing here acts.
// Only this wiring fills and empties the slot.
class PlayWiring {
public:
    struct Links {
        SharedState& state;
        ConfigFile& config;
        Shell& shell;
        GameSlot& game;
        // Before the game in the slot changes or goes (another ROM, Release
        // Rom, exit): a network game on it ends first.
        std::function<void()> beforeGameChanges;
    };

    explicit PlayWiring(Links links);
    ~PlayWiring();

    // The load handler's step, after the configuration is repaired: reads
    // the line; with it, a game should be heard, so the volume starts full.
    void AfterLoad();
    // The ROM browser's Open, before the run starts: the game on the engine,
    // or the controllers' mode with a message.
    void LoadOpenedRom();
    // Emulation > Reset and Settings > Enable Sound, after the menu's own step.
    void Reset();
    void SoundMarkChanged();
    // Exit: the battery memory written (a failure on standard error, the
    // message line going with the window) and the game unloaded.
    void Shutdown();

    bool Playing() const;
    // Whether the engine line is in effect.
    bool SwitchedOn() const { return choice_.switchedOn; }

private:
    bool OpenEngine();
    void RomChanged();
    void BeforeGameChanges();
    // The engine's game in the slot; null before the engine opened.
    CoreGame* Engine() const;

    Links links_;
    EngineChoice choice_;
    // The engine failed once: said once, then the controllers serve.
    bool engineFailed_ = false;
};

} // namespace quilo
