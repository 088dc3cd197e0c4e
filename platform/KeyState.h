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
    // A physical key (any number naming it for as long as it is held) going
    // down, standing for these codes as it goes down. Its release lets go of
    // the same codes whatever the key means by then: the layout may change
    // while it is held, or a tool may remap a spare key for one character.
    void PressKey(std::uint64_t key, const std::vector<int>& vks);
    // A physical key going up. A code stays down while another held key
    // stands for it too. A key whose press was not seen (it went down before
    // the focus came) lets go of the codes it stands for now.
    void ReleaseKey(std::uint64_t key, const std::vector<int>& vksNow);
    // Every key goes up (the program lost the focus, so a release may have
    // been lost too); presses not yet queried are still reported once.
    void ReleaseAll();
    // Back to no key down and nothing pressed.
    void Reset();

    // 0x8000 while down, | 0x0001 if pressed since the previous query of
    // this key; clears the pressed mark. 0 for codes outside 1..255.
    std::uint16_t Query(int vk);
    // Clears every key's pressed mark, as a query of each would: a press from
    // before now acts no more, while keys held still read as down.
    void DiscardPresses() { pressed_.fill(false); }

    // Whether any key is down now.
    bool AnyDown() const;
    // Called after every key that goes down, for pollers that sleep while
    // no key is touched. Returns the handle RemovePressListener takes.
    int AddPressListener(std::function<void()> listener);
    void RemovePressListener(int handle);

private:
    static bool InRange(int vk);
    bool HeldByAKey(int vk) const;
    void ReleaseUnlessHeld(const std::vector<int>& vks);

    struct HeldKey {
        std::uint64_t key;
        std::vector<int> vks;
    };

    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;

    std::array<bool, 256> down_{};
    std::array<bool, 256> pressed_{};
    std::vector<HeldKey> held_; // a few at a time
};

std::uint16_t GetAsyncKeyState(int vk);
// KeyState::DiscardPresses on the program's key state.
void DiscardKeyPresses();

} // namespace quilo
