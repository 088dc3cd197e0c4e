#pragma once
#include "core/Commands.h"

#include <array>
#include <cstdint>
#include <functional>

namespace quilo {

// One handler per command, bound once by the composition. Menu items, the
// keyboard poll, the run loop and windows all run commands through it; the
// debounced ones (see Shortcuts) are taken at most once per 500 ms,
// whoever asks.
class CommandRouter {
public:
    // Returns whether the menu that raised the command should close.
    using Handler = std::function<bool()>;

    // Binding a command that has a handler already is a fault of the
    // composition: it ends the program with a message.
    void On(Command command, Handler handler);
    void On(Command command, std::function<void()> handler);
    bool Has(Command command) const;
    // Tests only: puts a recorder in place of a bound handler.
    void ReplaceForTest(Command command, std::function<void()> handler);

    // Runs a command from a menu, a key or a window. Returns whether a menu
    // that raised it should close (commands without a handler close it, and
    // so does a debounced repeat).
    bool Run(Command command);

private:
    static Handler Closing(std::function<void()> handler);

    std::array<Handler, CommandCount> handlers_{};
    // When each debounced command was last taken.
    std::array<std::uint32_t, CommandCount> lastTaken_{};
};

} // namespace quilo
