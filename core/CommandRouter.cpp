#include "core/CommandRouter.h"

#include "core/Shortcuts.h"
#include "platform/Clock.h"

#include <cstdio>
#include <cstdlib>

namespace quilo {

namespace {
constexpr std::uint32_t DebounceMs = 500;
}

CommandRouter::Handler CommandRouter::Closing(std::function<void()> handler)
{
    return [h = std::move(handler)] {
        h();
        return true;
    };
}

void CommandRouter::On(Command command, Handler handler)
{
    Handler& slot = handlers_[static_cast<int>(command)];
    // A second binding would silently replace the first: what a command
    // does must be readable in one place.
    if (slot) {
        std::fprintf(stderr, "Quilo: command %d is bound twice\n", static_cast<int>(command));
        std::abort();
    }
    slot = std::move(handler);
}

void CommandRouter::On(Command command, std::function<void()> handler) { On(command, Closing(std::move(handler))); }

bool CommandRouter::Has(Command command) const { return bool(handlers_[static_cast<int>(command)]); }

void CommandRouter::ReplaceForTest(Command command, std::function<void()> handler)
{
    handlers_[static_cast<int>(command)] = Closing(std::move(handler));
}

bool CommandRouter::Run(Command command)
{
    if (Debounced(command)) {
        // The time is taken before the command runs, also when it then
        // fails for want of a ROM.
        std::uint32_t& last = lastTaken_[static_cast<int>(command)];
        const std::uint32_t now = GetTickCount();
        if (now - last < DebounceMs)
            return true;
        last = now;
    }
    const Handler& handler = handlers_[static_cast<int>(command)];
    return handler ? handler() : true;
}

} // namespace quilo
