#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace quilo {

// The keyboard and mouse buttons as the program sees them, by virtual-key
// code 1..255: whether each key is down, and whether it went down since its
// last query. Fed by InputFilter; read through GetAsyncKeyState.
class KeyState {
public:
    static KeyState& Instance();

    // A key going down; a key that is down already stays as it is.
    void Press(int vk);
    // A key going up. The common Shift, Ctrl and Alt codes (16-18) stay down
    // while either side's key (160-165) is still held.
    void Release(int vk);
    // Every key goes up (the program lost the focus); presses not yet
    // queried are still reported once.
    void ReleaseAll();
    // Back to no key down and nothing pressed.
    void Reset();

    // 0x8000 while down, | 0x0001 if pressed since the previous query of
    // this key; clears the pressed mark. 0 for codes outside 1..255.
    std::uint16_t Query(int vk);

    // Whether any key is down now.
    bool AnyDown() const;
    // Called after every key that goes down, for pollers that sleep while
    // no key is touched. Returns the handle RemovePressListener takes.
    int AddPressListener(std::function<void()> listener);
    void RemovePressListener(int handle);

private:
    static bool InRange(int vk);

    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;

    std::array<bool, 256> down_{};
    std::array<bool, 256> pressed_{};
};

std::uint16_t GetAsyncKeyState(int vk);

} // namespace quilo
