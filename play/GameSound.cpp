#include "play/GameSound.h"

namespace quilo {

// Silent until the sound device is wired in.
GameSound::GameSound() = default;
GameSound::~GameSound() = default;
bool GameSound::Start(double) { return false; }
void GameSound::Stop() {}
void GameSound::Play(const std::int16_t*, std::size_t) {}
void GameSound::SetVolume(int) {}
void GameSound::SetEnabled(bool) {}
void GameSound::SetTap(Tap) {}

} // namespace quilo
