#pragma once
#include "core/Game.h"
#include "core/LinkedGame.h"

#include <memory>

namespace quilo {

// The one owner of the game behind running mode. The main window makes it
// before the wirings and hands it to those that read the game (the run loop,
// the save states, the wave recording); play fills it when the engine opens
// and empties it. Readers ask it each time they need the game, so none of
// them holds a pointer that could outlive the game. It reads like a pointer:
// empty until an engine opened, and a game in it may have nothing loaded.
class GameSlot {
public:
    GameSlot() = default;
    ~GameSlot();
    GameSlot(const GameSlot&) = delete;
    GameSlot& operator=(const GameSlot&) = delete;

    // The game now in the slot, in place of any before it.
    void Fill(std::unique_ptr<Game> game);
    void Empty();

    Game* Get() const { return game_.get(); }
    Game* operator->() const { return game_.get(); }
    explicit operator bool() const { return game_ != nullptr; }

    // The network game the frames run through while one is on; null
    // otherwise. Whoever links it unlinks it before it goes.
    void Link(LinkedGame* linked) { linked_ = linked; }
    LinkedGame* Linked() const { return linked_; }

private:
    std::unique_ptr<Game> game_;
    LinkedGame* linked_ = nullptr;
};

} // namespace quilo
