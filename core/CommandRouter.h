#pragma once
#include "core/Commands.h"

#include <array>
#include <cstdint>
#include <functional>

namespace quilo {

// One handler per command, wired once by the composition. Commands with a
// request number go through MenuShortcuted and its debounce, whoever asks.
class CommandRouter {
public:
    // Returns whether the menu that raised the command should close.
    using Handler = std::function<bool()>;

    void On(Command command, Handler handler);
    void On(Command command, std::function<void()> handler);
    bool Has(Command command) const;

    // Runs a command from a menu, a key or a window. Returns whether a menu
    // that raised it should close (commands without a handler close it).
    bool Run(Command command);
    // The numbered requests 1 to 14 shared by menu items and shortcuts; the
    // repeatable ones (1 to 5, 9 to 14) are taken at most once per 500 ms.
    void MenuShortcuted(int number);

private:
    bool Execute(Command command);

    std::array<Handler, CommandCount> handlers_{};
    // Last time each debounce slot fired: slots 1 to 5 are requests 1 to 5,
    // slots 6 to 11 the layers, requests 9 to 14.
    std::array<std::uint32_t, 12> shortcutTimes_{};
};

} // namespace quilo
