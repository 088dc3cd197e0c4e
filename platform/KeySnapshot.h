#pragma once
#include "platform/KeyState.h"

#include <array>
#include <cstdint>

namespace quilo {

// One reading of each key for a poll tick or a run-loop pass: a key's first
// test queries it, and every later test in the same tick reuses that answer.
// A second query would find the key's pressed mark used up, so Ctrl tested
// for Ctrl+L would no longer count for a quick Ctrl+M tapped between ticks.
class KeySnapshot {
public:
    std::uint16_t State(int vk)
    {
        if (vk < 1 || vk > 255)
            return 0;
        if (read_[vk] < 0)
            read_[vk] = GetAsyncKeyState(vk);
        return static_cast<std::uint16_t>(read_[vk]);
    }
    // Down now, or pressed since the previous query.
    bool Pressed(int vk) { return State(vk) != 0; }
    bool Pressed(int modifier, int vk) { return Pressed(modifier) && Pressed(vk); }
    bool Down(int vk) { return (State(vk) & 0x8000) != 0; }

private:
    std::array<std::int32_t, 256> read_ = [] {
        std::array<std::int32_t, 256> unread;
        unread.fill(-1);
        return unread;
    }();
};

} // namespace quilo
