#pragma once
#include "core/KeyTables.h"

#include <array>
#include <cstdint>
#include <functional>

namespace quilo {

// The two joypads from the key tables: a single-press key holds its button
// while it reads as pressed; a held turbo key presses its button for one
// phase and releases it for the next, starting pressed.
class JoypadReader {
public:
    static constexpr std::uint32_t TurboPhaseMs = 50;

    // pressed(vk): the key reads as pressed on this pass.
    std::array<std::uint8_t, PlayerCount> Read(const KeyTables& keys, const std::function<bool(int)>& pressed,
                                               std::uint32_t now);

private:
    // When each turbo key was first seen held, or no value while it is up.
    std::array<std::array<std::uint32_t, ButtonCount>, PlayerCount> turboSince_{};
    std::array<std::array<bool, ButtonCount>, PlayerCount> turboHeld_{};
};

} // namespace quilo
