#include "menu/KeyboardPoll.h"

#include "core/CommandRouter.h"
#include "core/SharedState.h"
#include "platform/KeySnapshot.h"
#include "platform/VirtualKeys.h"

namespace quilo {

KeyboardPoll::KeyboardPoll(SharedState& state, CommandRouter& router, std::function<bool()> textBoxHasFocus)
    : state_(state), router_(router), textBoxHasFocus_(std::move(textBoxHasFocus))
{
}

bool KeyboardPoll::Quiet() const
{
    return readKeys_ && state_.PauseTicks >= ResumeTicks && !KeyState::Instance().AnyDown();
}

void KeyboardPoll::Tick()
{
    readKeys_ = false;
    if (state_.Busy.Any())
        return;
    readKeys_ = true;
    if (state_.PauseTicks < ResumeTicks) {
        // Just after a pause: only keys held down count, so the Esc that
        // paused the run cannot resume it.
        ++state_.PauseTicks;
        for (int vk = 1; vk <= 255; ++vk)
            GetAsyncKeyState(vk);
    }

    using C = Command;
    KeySnapshot keys;
    if (keys.Pressed(VK_CONTROL, 'L'))
        router_.Run(C::LoadRom);
    if (keys.Pressed(VK_F2))
        router_.MenuShortcuted(1);
    if (keys.Pressed(VK_F3))
        router_.Run(C::SaveSlots);
    if (keys.Pressed(VK_F4))
        router_.MenuShortcuted(2);
    if (keys.Pressed(VK_F10))
        router_.MenuShortcuted(3);
    if (keys.Pressed(VK_F11))
        router_.MenuShortcuted(4);
    if (keys.Pressed(VK_F12))
        router_.MenuShortcuted(5);
    if (keys.Pressed(VK_CONTROL, 'I'))
        router_.MenuShortcuted(6);
    // Ctrl+X in a text box cuts text; ending the program would lose the window's edits.
    if (keys.Pressed(VK_CONTROL, 'X') && !textBoxHasFocus_())
        router_.Run(C::Exit);
    if (keys.Pressed(VK_CONTROL, 'R'))
        router_.MenuShortcuted(7);
    if (keys.Pressed(VK_ESCAPE) && state_.PauseTicks == ResumeTicks) {
        router_.Run(C::ResumeFromKeyboard);
        // The run loop has the keyboard now.
        if (state_.GetRunState() == RunState::Running)
            return;
    }
    if (keys.Pressed(VK_CONTROL, 'A'))
        router_.MenuShortcuted(8);
    for (int layer = 1; layer <= 6; ++layer)
        if (keys.Pressed(VK_SHIFT, '0' + layer))
            router_.MenuShortcuted(8 + layer);
    if (keys.Pressed(VK_CONTROL, 'M'))
        router_.Run(C::Messages);
}

} // namespace quilo
