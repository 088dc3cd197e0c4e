#pragma once
#include "core/KeyTables.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

namespace quilo {

using PadRoles = std::array<std::bitset<PlayerKeyCount>, PlayerCount>;

// The two joypads from the key tables and the pads: a single-press key or
// pad role holds its button while it reads as pressed; a held turbo key or
// role presses its button for one phase and releases it for the next,
// starting pressed.
class JoypadReader {
public:
    static constexpr std::uint32_t TurboPhaseMs = 50;

    // pressed(vk): the key reads as pressed on this pass. padRoles: the roles
    // in the key list's order that each player's pad holds.
    std::array<std::uint8_t, PlayerCount> Read(const KeyTables& keys, const std::function<bool(int)>& pressed,
                                               std::uint32_t now, const PadRoles& padRoles = {});

private:
    // When each turbo key was first seen held, or no value while it is up.
    std::array<std::array<std::uint32_t, ButtonCount>, PlayerCount> turboSince_{};
    std::array<std::array<bool, ButtonCount>, PlayerCount> turboHeld_{};
};

} // namespace quilo
