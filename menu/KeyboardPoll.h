#pragma once
#include <cstdint>
#include <functional>

namespace quilo {

class CommandRouter;
class SharedState;
enum class ShortcutCondition : std::uint8_t;

// The keyboard poll of the idle program (the main window's GuiButtons tick,
// every 100 ms): the shortcut table's rows, read from the key state rather
// than from key events. The key state is Quilo's own, seen while Quilo has
// the keyboard focus, so keys typed into another program never act here.
class KeyboardPoll {
public:
    // textBoxHasFocus: whether one of Quilo's own text boxes has the focus.
    KeyboardPoll(SharedState& state, CommandRouter& router, std::function<bool()> textBoxHasFocus);

    // PauseTicks counts up to this; Esc resumes a paused run only there.
    static constexpr int ResumeTicks = 5;

    void Tick();
    // A box whose keys are its own while it has the focus: no shortcut
    // reads them, so typing "1:2" toggles no layer.
    void SetKeysOwner(std::function<bool()> boxOwnsKeys) { boxOwnsKeys_ = std::move(boxOwnsKeys); }
    // After a tick that read the keys, with no key down and the pause
    // guard over: the next ticks would change nothing until a key goes down.
    bool Quiet() const;

private:
    bool readKeys_ = false;
    bool Holds(ShortcutCondition condition) const;

    SharedState& state_;
    CommandRouter& router_;
    std::function<bool()> textBoxHasFocus_;
    std::function<bool()> boxOwnsKeys_;
};

} // namespace quilo
