#include "platform/KeyState.h"

#include "platform/VirtualKeys.h"

namespace quilo {

namespace {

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

bool KeyState::InRange(int vk)
{
    return vk >= 1 && vk <= 255;
}

void KeyState::Press(int vk)
{
    if (!InRange(vk) || down_[vk])
        return;
    down_[vk] = true;
    pressed_[vk] = true;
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

void KeyState::ReleaseAll()
{
    down_.fill(false);
}

void KeyState::Reset()
{
    down_.fill(false);
    pressed_.fill(false);
}

std::uint16_t KeyState::Query(int vk)
{
    if (!InRange(vk))
        return 0;
    const std::uint16_t result = (down_[vk] ? 0x8000 : 0) | (pressed_[vk] ? 0x0001 : 0);
    pressed_[vk] = false;
    return result;
}

std::uint16_t GetAsyncKeyState(int vk)
{
    return KeyState::Instance().Query(vk);
}

} // namespace quilo
