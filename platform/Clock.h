#pragma once
#include <cstdint>

namespace quilo {

// The one clock every timer and tick count reads. Production reads the
// monotonic clock; tests switch to a virtual clock they advance by hand.
class Clock {
public:
    static std::uint32_t Now();
    static bool IsVirtual();
    static void UseVirtual(std::uint32_t startMs);
    static void UseReal();
    static void SetVirtualNow(std::uint32_t ms);
};

// Milliseconds on the program's clock, wrapping like a 32-bit tick count.
std::uint32_t GetTickCount();

} // namespace quilo
