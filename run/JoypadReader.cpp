/*
 * Builds each player's NES byte, with bit b for button b, from keys and pad roles. Turbo timing is
 * kept per button between calls, so Read should run once per frame with the current tick.
 */
#include "run/JoypadReader.h"

namespace quilo {

std::array<std::uint8_t, PlayerCount> JoypadReader::Read(const KeyTables& keys, const std::function<bool(int)>& pressed,
                                                         std::uint32_t now, const PadRoles& padRoles)
{
    std::array<std::uint8_t, PlayerCount> pads{};
    for (int p = 0; p < PlayerCount; ++p) {
        for (int b = 0; b < ButtonCount; ++b) {
            const int single = keys.PlayerKeys[p][b].code;
            const int turbo = keys.PlayerKeys[p][b + ButtonCount].code;
            bool down = (single != 0 && pressed(single)) || padRoles[p][b];
            const bool turboDown = (turbo != 0 && pressed(turbo)) || padRoles[p][b + ButtonCount];
            if (turboDown && !turboHeld_[p][b])
                turboSince_[p][b] = now;
            turboHeld_[p][b] = turboDown;
            // With TurboPhaseMs 50 and turbo held from tick 1000, the button is pressed for ticks
            // 1000 to 1049, released for 1050 to 1099, and pressed again from 1100.
            if (turboDown && (now - turboSince_[p][b]) / TurboPhaseMs % 2 == 0)
                down = true;
            if (down)
                pads[p] |= static_cast<std::uint8_t>(1u << b);
        }
    }
    return pads;
}

} // namespace quilo
