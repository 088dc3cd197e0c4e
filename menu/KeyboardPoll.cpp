/*
 * Runs the shortcut table against the key state once per tick. It skips ticks while the program is
 * busy or while a keys-owning box has the focus, and after a pause it counts the guard up to
 * ResumeTicks before presses count again.
 */
#include "menu/KeyboardPoll.h"

#include "core/CommandRouter.h"
#include "core/SharedState.h"
#include "core/Shortcuts.h"
#include "platform/KeySnapshot.h"

namespace quilo {

KeyboardPoll::KeyboardPoll(SharedState& state, CommandRouter& router, std::function<bool()> textBoxHasFocus)
    : state_(state), router_(router), textBoxHasFocus_(std::move(textBoxHasFocus))
{
}

bool KeyboardPoll::Quiet() const
{
    // readKeys_ is true only after a tick that got past the busy check, so a busy tick keeps Quiet
    // false.
    return readKeys_ && state_.PauseTicks() >= ResumeTicks && !KeyState::Instance().AnyDown();
}

bool KeyboardPoll::Holds(ShortcutCondition condition) const
{
    switch (condition) {
    case ShortcutCondition::Always:
        return true;
    case ShortcutCondition::NotInTextBox:
        return !textBoxHasFocus_();
    case ShortcutCondition::PauseCountDone:
        // An exact match: such rows act only once the count has reached ResumeTicks.
        return state_.PauseTicks() == ResumeTicks;
    }
    return false;
}

void KeyboardPoll::Tick()
{
    readKeys_ = false;
    if (state_.Busy().Any())
        return;
    readKeys_ = true;
    if (boxOwnsKeys_ && boxOwnsKeys_()) {
        DiscardKeyPresses();
        return;
    }
    if (state_.PauseTicks() < ResumeTicks) {
        // Just after a pause: only keys held down count, so the Esc that
        // paused the run cannot resume it.
        state_.SetPauseTicks(state_.PauseTicks() + 1);
        DiscardKeyPresses();
    }

    KeySnapshot keys;
    for (const Shortcut& s : Shortcuts) {
        if (!ReadBy(s, ShortcutReaders::Poll) || !Pressed(keys, s) || !Holds(s.condition))
            continue;
        router_.Run(s.command);
        // A row that sets the run going ends the scan, so later rows read none of this tick's
        // keys.
        if (s.endsPollWhenRunning && state_.GetRunState() == RunState::Running)
            return;
    }
}

} // namespace quilo
