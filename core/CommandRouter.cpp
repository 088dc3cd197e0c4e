#include "core/CommandRouter.h"

#include "platform/Clock.h"

namespace quilo {

namespace {
constexpr std::uint32_t DebounceMs = 500;

int DebounceSlot(int request)
{
    if (request >= 1 && request <= 5)
        return request;
    if (request >= 9 && request <= 14)
        return request - 3;
    return 0;
}
}

void CommandRouter::On(Command command, Handler handler) { handlers_[static_cast<int>(command)] = std::move(handler); }

void CommandRouter::On(Command command, std::function<void()> handler)
{
    On(command, Handler([h = std::move(handler)] {
           h();
           return true;
       }));
}

bool CommandRouter::Has(Command command) const { return bool(handlers_[static_cast<int>(command)]); }

bool CommandRouter::Run(Command command)
{
    if (const int request = RequestOf(command)) {
        MenuShortcuted(request);
        return true;
    }
    return Execute(command);
}

void CommandRouter::MenuShortcuted(int number)
{
    if (number < 1 || number > RequestCount)
        return;
    if (const int slot = DebounceSlot(number)) {
        const std::uint32_t now = GetTickCount();
        if (now - shortcutTimes_[slot] < DebounceMs)
            return;
        shortcutTimes_[slot] = now;
    }
    Execute(RequestCommands[number]);
}

bool CommandRouter::Execute(Command command)
{
    const Handler& handler = handlers_[static_cast<int>(command)];
    return handler ? handler() : true;
}

} // namespace quilo
