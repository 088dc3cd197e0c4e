#pragma once
#include "core/KeyTables.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilo {

class ConfigFile;

// The key code a field of a key list stands for: the number at the
// field's start (an optional "-", digits, optionally "." and digits),
// rounded with halves to the even neighbour. Anything else, a negative
// number and anything above 221 (codes a restart never keeps) give 0.
int KeyFieldCode(std::string_view field);

struct KeyList {
    std::vector<std::uint8_t> codes;
    std::string text; // the list as it is written back
};

// Reads exactly `fields` fields of a key list. A code already taken in
// `reserved` becomes 0, every other nonzero code is taken. Text after the
// last field is dropped; a short list is filled with 0.
KeyList TakeKeyList(std::string_view list, int fields, std::array<std::uint8_t, 256>& reserved);

// The keys the run loop reacts to itself: the digits and F2, F4, F10, F11, F12.
void ReserveRunLoopKeys(KeyTables& tables);

// The start-up step that fills the tables from Quilo.ini and writes the
// repaired lists back, in two halves around the GUI options: the reserved
// keys with Player1 and Player2, then GameKeys. The order decides which of
// two bindings of one key survives.
void LoadPlayerKeys(ConfigFile& config, KeyTables& tables);
void LoadGameKeys(ConfigFile& config, KeyTables& tables);
// Both halves, for callers with nothing to do between them.
void LoadKeyTables(ConfigFile& config, KeyTables& tables);

} // namespace quilo
