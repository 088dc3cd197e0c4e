/*
 * Returns milliseconds either from the steady clock or from a virtual value set by hand, chosen by
 * a file-local flag; GetTickCount just forwards to Now.
 */
#include "platform/Clock.h"

#include <chrono>

namespace quilo {
namespace {
bool virtualMode = false;
std::uint32_t virtualNow = 0;
} // namespace

std::uint32_t Clock::Now()
{
    if (virtualMode)
        return virtualNow;
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count passes 4294967295 and starts again at 0 roughly
    // every 49.7 days.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool Clock::IsVirtual() { return virtualMode; }

void Clock::UseVirtual(std::uint32_t startMs)
{
    virtualMode = true;
    virtualNow = startMs;
}

void Clock::UseReal() { virtualMode = false; }

void Clock::SetVirtualNow(std::uint32_t ms) { virtualNow = ms; }

std::uint32_t GetTickCount() { return Clock::Now(); }

} // namespace quilo
