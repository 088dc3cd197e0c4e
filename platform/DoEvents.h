#pragma once

namespace quilo {

// Lets pending window events (and due timer ticks) run, then returns.
void DoEvents();

} // namespace quilo
