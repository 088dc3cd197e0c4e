/*
 * Turns SDL controller names into pad inputs, builds a player's role map, and reads which roles a
 * pad state holds. Each role has two input slots. Default gives the directions the left stick as a
 * second slot, while Parse fills only the first slot. Held counts a role as held if either slot is
 * active.
 */
#include "run/PadMap.h"

namespace quilo {

namespace {

// Index b must name PadButton b, because PadInputNamed casts the index straight to the enum.
constexpr std::string_view ButtonNames[PadButtonCount] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
};
// Follows PadAxis order with the triggers last, because every index from PadLeftTrigger on is
// treated as a trigger.
constexpr std::string_view AxisNames[PadAxisCount] = {"leftx",  "lefty",       "rightx",
                                                      "righty", "lefttrigger", "righttrigger"};

// Past half of an axis's range.
constexpr int AxisThreshold = 16384;

constexpr PadInput Btn(PadButton b) { return {PadInput::Button, static_cast<std::uint8_t>(b)}; }
constexpr PadInput Axis(PadInput::Kind side, PadAxis a) { return {side, static_cast<std::uint8_t>(a)}; }

} // namespace

PadInput PadInputNamed(std::string_view name)
{
    for (int b = 0; b < PadButtonCount; ++b)
        if (name == ButtonNames[b])
            return Btn(static_cast<PadButton>(b));
    for (int a = 0; a < PadAxisCount; ++a) {
        const std::string_view axis = AxisNames[a];
        const bool trigger = a >= PadLeftTrigger;
        // The prefix test followed by a side check gives these results: "leftx-" is AxisLow,
        // "lefttrigger" and "lefttrigger+" are AxisHigh, and a bare "leftx" or "lefttrigger-"
        // matches nothing.
        if (name.substr(0, axis.size()) != axis)
            continue;
        const std::string_view side = name.substr(axis.size());
        if (side == "+" || (trigger && side.empty()))
            return Axis(PadInput::AxisHigh, static_cast<PadAxis>(a));
        if (side == "-" && !trigger)
            return Axis(PadInput::AxisLow, static_cast<PadAxis>(a));
    }
    return {};
}

PadMap PadMap::Default()
{
    PadMap map;
    // The second slot defaults to kind None, which Held never counts as held.
    auto set = [&map](int role, PadInput first, PadInput second = {}) { map.roles[role] = {first, second}; };
    set(Right, Btn(PadDpRight), Axis(PadInput::AxisHigh, PadLeftX));
    set(Up, Btn(PadDpUp), Axis(PadInput::AxisLow, PadLeftY));
    set(Left, Btn(PadDpLeft), Axis(PadInput::AxisLow, PadLeftX));
    set(Down, Btn(PadDpDown), Axis(PadInput::AxisHigh, PadLeftY));
    set(Select, Btn(PadBack));
    set(Start, Btn(PadStart));
    set(B, Btn(PadA));
    set(A, Btn(PadB));
    set(ButtonCount + B, Btn(PadX));
    set(ButtonCount + A, Btn(PadY));
    return map;
}

PadMap PadMap::Parse(std::string_view line, std::vector<std::string>* unknown)
{
    PadMap map;
    // Roles go by position, and empty fields still use up a role: "dpright,,a" sets roles 0 and 2.
    // Names past the sixteenth are ignored.
    for (int role = 0; role < PlayerKeyCount && !line.empty(); ++role) {
        const std::size_t comma = line.find(',');
        const std::string_view name = line.substr(0, comma);
        line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
        if (name.empty())
            continue;
        const PadInput input = PadInputNamed(name);
        if (input.kind == PadInput::None) {
            if (unknown)
                unknown->emplace_back(name);
            continue;
        }
        map.roles[role][0] = input;
    }
    return map;
}

std::bitset<PlayerKeyCount> PadMap::Held(const PadState& state) const
{
    std::bitset<PlayerKeyCount> held;
    for (int role = 0; role < PlayerKeyCount; ++role) {
        for (const PadInput& input : roles[role]) {
            // A button reads no axis value, since its index counts buttons rather than axes.
            const int value = input.kind == PadInput::Button ? 0 : state.axes[input.index];
            // Both limits are inclusive: 16384 holds AxisHigh, and -16384 holds AxisLow.
            if ((input.kind == PadInput::Button && state.Down(input.index)) ||
                (input.kind == PadInput::AxisHigh && value >= AxisThreshold) ||
                (input.kind == PadInput::AxisLow && value <= -AxisThreshold))
                held.set(role);
        }
    }
    return held;
}

} // namespace quilo
