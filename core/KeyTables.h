#pragma once
#include <array>
#include <cstdint>

namespace quilo {

// Button index of a player's key list: the eight NES buttons, then their
// turbo keys in the same order.
enum Button : int { Right, Up, Left, Down, Select, Start, B, A };
inline constexpr int ButtonCount = 8;
inline constexpr int PlayerKeyCount = 16; // single-press and turbo
inline constexpr int PlayerCount = 2;

// Hot-key index of the game-key list.
enum HotKey : int { VolumeUp, VolumeDown, FrameSkipUp, FrameSkipDown, AutoSpeedUp, ResetGame };
inline constexpr int HotKeyCount = 6;

// One binding of a player: its key code (0 for none) and, for the eight
// single-press entries, whether the run loop shows the button lit.
struct PlayerKey {
    std::uint8_t code = 0;
    bool lit = false;
};

// Every key binding, held for the life of the process. Codes are Windows
// virtual-key codes. After loading and after each capture, every nonzero
// bound code is marked Taken in ReservedKeys, as are the keys the run loop
// keeps for itself, and no code is bound twice.
struct KeyTables {
    static constexpr std::uint8_t Taken = 255;

    std::array<std::uint8_t, 256> ReservedKeys{};
    std::array<std::array<PlayerKey, PlayerKeyCount>, PlayerCount> PlayerKeys{};
    std::array<std::uint8_t, HotKeyCount> GameKeyCodes{};
};

} // namespace quilo
