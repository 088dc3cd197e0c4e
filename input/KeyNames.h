#pragma once
#include <QString>
#include <cstdint>

namespace quilo {

// The short name of a key code shown in the key boxes, or the empty text
// for a code without one.
QString KeyName(std::int16_t code);

// The key being pressed, for the capture timers: "<code>;<name>" for the
// highest code from 5 to 255 that is down or was pressed since its last
// query, or the empty text. Mouse buttons 1, 2 and 4 are never reported.
QString ScanPressedKeys();

} // namespace quilo
