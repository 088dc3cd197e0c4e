/*
 * Holds the program's key state in one instance built on first use. Press and Release keep a down
 * flag per virtual-key code; Press also sets a pressed mark that Query reports once and clears.
 * PressKey and ReleaseKey record in held_ the codes each physical key stood for, so its release
 * lets go of those codes, except ones another held key still stands for.
 */
#include "platform/KeyState.h"

#include "platform/VirtualKeys.h"

#include <algorithm>

namespace quilo {

namespace {

// A modifier's common code with its left and right codes; Release checks every row for each code
// it lets go.
struct SidedModifier {
    int common;
    int left;
    int right;
};

constexpr SidedModifier SidedModifiers[] = {
    {VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
    {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
    {VK_MENU, VK_LMENU, VK_RMENU},
};

} // namespace

KeyState& KeyState::Instance()
{
    static KeyState instance;
    return instance;
}

bool KeyState::InRange(int vk) { return vk >= 1 && vk <= 255; }

void KeyState::Press(int vk)
{
    // A key already down is not marked again and wakes no listener.
    if (!InRange(vk) || down_[vk])
        return;
    down_[vk] = true;
    pressed_[vk] = true;
    // Listeners run over a copy, so one that adds or removes a listener cannot upset the loop.
    for (const auto& listener : std::vector(listeners_))
        listener.second();
}

bool KeyState::AnyDown() const
{
    for (bool down : down_)
        if (down)
            return true;
    return false;
}

int KeyState::AddPressListener(std::function<void()> listener)
{
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void KeyState::RemovePressListener(int handle)
{
    std::erase_if(listeners_, [handle](const auto& listener) { return listener.first == handle; });
}

void KeyState::Release(int vk)
{
    if (!InRange(vk))
        return;
    for (const SidedModifier& m : SidedModifiers) {
        // Example: both Shifts down, left released: right is down, so VK_SHIFT stays; right
        // released next: left is up, so VK_SHIFT goes up.
        if (vk == m.common && (down_[m.left] || down_[m.right]))
            return;
        if (vk == m.left || vk == m.right) {
            const int otherSide = vk == m.left ? m.right : m.left;
            if (!down_[otherSide])
                down_[m.common] = false;
        }
    }
    down_[vk] = false;
}

bool KeyState::HeldByAKey(int vk) const
{
    return std::any_of(held_.begin(), held_.end(), [vk](const HeldKey& held) {
        return std::find(held.vks.begin(), held.vks.end(), vk) != held.vks.end();
    });
}

void KeyState::ReleaseUnlessHeld(const std::vector<int>& vks)
{
    for (const int vk : vks) {
        if (!HeldByAKey(vk))
            Release(vk);
    }
}

void KeyState::PressKey(std::uint64_t key, const std::vector<int>& vks)
{
    const auto same = [key](const HeldKey& held) { return held.key == key; };
    // A second press without a release in between: the release was lost.
    if (const auto it = std::find_if(held_.begin(), held_.end(), same); it != held_.end()) {
        // Taken out of held_ first, so HeldByAKey does not count this key's own codes as held.
        const std::vector<int> before = std::move(it->vks);
        held_.erase(it);
        ReleaseUnlessHeld(before);
    }
    held_.push_back({key, vks});
    for (const int vk : vks)
        Press(vk);
}

void KeyState::ReleaseKey(std::uint64_t key, const std::vector<int>& vksNow)
{
    const auto same = [key](const HeldKey& held) { return held.key == key; };
    const auto it = std::find_if(held_.begin(), held_.end(), same);
    if (it == held_.end()) {
        // No held key claims these codes any more, so none can stay stuck
        // behind a press whose release never matches.
        for (HeldKey& held : held_) {
            for (const int vk : vksNow)
                held.vks.erase(std::remove(held.vks.begin(), held.vks.end(), vk), held.vks.end());
        }
        for (const int vk : vksNow)
            Release(vk);
        return;
    }
    const std::vector<int> recorded = std::move(it->vks);
    held_.erase(it);
    ReleaseUnlessHeld(recorded);
}

void KeyState::ReleaseAll()
{
    down_.fill(false);
    held_.clear();
}

void KeyState::Reset()
{
    down_.fill(false);
    pressed_.fill(false);
    held_.clear();
}

std::uint16_t KeyState::Query(int vk)
{
    if (!InRange(vk))
        return 0;
    // Example: pressed and released between two queries reads 0x0001, the press still seen once;
    // held across two queries reads 0x8001, then 0x8000.
    const std::uint16_t result = (down_[vk] ? 0x8000 : 0) | (pressed_[vk] ? 0x0001 : 0);
    pressed_[vk] = false;
    return result;
}

std::uint16_t GetAsyncKeyState(int vk) { return KeyState::Instance().Query(vk); }

void DiscardKeyPresses() { KeyState::Instance().DiscardPresses(); }

} // namespace quilo
