#pragma once
#include "core/KeyTables.h"
#include "platform/Gamepads.h"

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace quilo {

// One control of a pad that can hold a button: a button, or an axis past
// half its range on one side (a trigger rests at its low end, so only its
// high side moves).
struct PadInput {
    enum Kind : std::uint8_t { None, Button, AxisLow, AxisHigh };
    Kind kind = None;
    std::uint8_t index = 0;
    bool operator==(const PadInput&) const = default;
};

// A player's sixteen roles in the order of the key list (the eight NES
// buttons, then their turbo), each held by any of its controls.
struct PadMap {
    static constexpr int InputsPerRole = 2;
    std::array<std::array<PadInput, InputsPerRole>, PlayerKeyCount> roles{};

    // The NES layout by position: the D-pad and the left stick, the right
    // face button A and the bottom one B, the left one turbo B and the top
    // one turbo A, Back and Start.
    static PadMap Default();
    // A line of sixteen SDL controller names each followed by a comma,
    // empty for none ("dpright,dpup,...,"). Unknown names are left out and
    // listed in unknown.
    static PadMap Parse(std::string_view line, std::vector<std::string>* unknown);

    // Which roles the pad's state holds.
    std::bitset<PlayerKeyCount> Held(const PadState& state) const;
};

// The control an SDL controller name stands for ("a", "dpup", "leftx-",
// "lefttrigger"); kind None when it names none.
PadInput PadInputNamed(std::string_view name);

} // namespace quilo
