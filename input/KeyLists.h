#pragma once
#include "core/KeyTables.h"
#include "core/TypedSetting.h"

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

// A key list's value: one code per field, each field ended by a comma, as
// many fields as the row has commas. Text after the last field is dropped; a
// short list is filled with 0. A field's code follows the start-up rule
// (KeyFieldCode) unless the reader gives a rule of its own.
struct KeyListCodec {
    using Value = std::vector<int>;
    using FieldRule = int (*)(std::string_view field);
    static Value Parse(std::string_view stored, const Setting& row, const std::filesystem::path&,
                       FieldRule rule = KeyFieldCode);
    static Value Split(std::string_view list, int fields, FieldRule rule);
    // "c0,c1,...,".
    static std::string Format(const Value& codes);
};

namespace settings {
inline constexpr TypedSetting<KeyListCodec> Player1{SettingId::Player1};
inline constexpr TypedSetting<KeyListCodec> Player2{SettingId::Player2};
inline constexpr TypedSetting<KeyListCodec> GameKeys{SettingId::GameKeys};
} // namespace settings
static_assert(settings::Player1.Row().commas == PlayerKeyCount && settings::Player2.Row().commas == PlayerKeyCount &&
              settings::GameKeys.Row().commas == HotKeyCount);

// Takes a key list's codes in order: a code already taken in `reserved`
// becomes 0, every other nonzero code is taken.
std::vector<int> TakeKeyList(std::vector<int> codes, std::array<std::uint8_t, 256>& reserved);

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
