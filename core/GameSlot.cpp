/*
 * Filling replaces, and so destroys, any game the slot held; emptying destroys the one it holds.
 */
#include "core/GameSlot.h"

namespace quilo {

GameSlot::~GameSlot() = default;

void GameSlot::Fill(std::unique_ptr<Game> game) { game_ = std::move(game); }

void GameSlot::Empty() { game_.reset(); }

} // namespace quilo
