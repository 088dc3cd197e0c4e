/*
 * Turns the key lists of Quilo.ini into codes and back, and applies them to the key tables at
 * start-up. Start-up first reserves the run-loop keys. TakeKeyList then walks each list in order
 * against ReservedKeys, so a key bound twice keeps only its first binding, and the repaired list
 * is written back to the file.
 */
#include "input/KeyLists.h"

#include "platform/VirtualKeys.h"

#include <algorithm>

namespace quilo {

namespace {
constexpr int HighestKeptCode = 221;
// More digits than this is beyond 16 bits, and so out of range anyway.
constexpr std::size_t MaxDigits = 5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the index just past the digits that start at `from`; the result equals `from` when there
// are none.
std::size_t DigitRun(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end;
}
} // namespace

int KeyFieldCode(std::string_view field)
{
    std::size_t at = 0;
    const bool negative = !field.empty() && field[0] == '-';
    if (negative)
        ++at;
    const std::size_t wholeEnd = DigitRun(field, at);
    // A field without digits after the optional sign, such as "" or "x3", gives 0.
    if (wholeEnd == at)
        return 0;
    std::string_view whole = field.substr(at, wholeEnd - at);
    // Leading zeros are dropped before the length check, so "0000012" counts as 12, and an
    // all-zero run becomes empty and gives 0.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > MaxDigits)
        return 0;
    int value = 0;
    for (char c : whole)
        value = value * 10 + (c - '0');

    // Examples of the rounding to even: "2.5" stays 2, "3.5" becomes 4, "2.51" becomes 3 because a
    // nonzero digit follows the 5, and "2.6" becomes 3.
    if (wholeEnd < field.size() && field[wholeEnd] == '.') {
        const std::string_view fraction = field.substr(wholeEnd + 1, DigitRun(field, wholeEnd + 1) - wholeEnd - 1);
        if (!fraction.empty()) {
            const bool moreThanHalf = fraction.find_first_not_of('0', 1) != std::string_view::npos;
            if (fraction[0] > '5' || (fraction[0] == '5' && (moreThanHalf || value % 2 == 1)))
                ++value;
        }
    }
    // The sign is tested after rounding, so "-0.4" gives a plain 0, while "-0.6" rounds to 1 and
    // is refused.
    if (negative && value != 0)
        return 0;
    return value <= HighestKeptCode ? value : 0;
}

KeyListCodec::Value KeyListCodec::Parse(std::string_view stored, const Setting& row, const std::filesystem::path&,
                                        FieldRule rule)
{
    return Split(stored, row.commas, rule);
}

KeyListCodec::Value KeyListCodec::Split(std::string_view list, int fields, FieldRule rule)
{
    Value codes;
    codes.reserve(static_cast<std::size_t>(std::max(fields, 0)));
    for (int i = 0; i < fields; ++i) {
        const std::size_t comma = list.find(',');
        codes.push_back(rule(list.substr(0, comma)));
        // When no comma is left, the rest of the list is one field and the list becomes empty, so
        // every later field is read from the empty text.
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    }
    return codes;
}

std::string KeyListCodec::Format(const Value& codes)
{
    std::string text;
    for (int code : codes) {
        text += std::to_string(code);
        text += ',';
    }
    return text;
}

std::vector<int> TakeKeyList(std::vector<int> codes, std::array<std::uint8_t, 256>& reserved)
{
    for (int& code : codes) {
        // A code taken earlier, whether by the run loop, an earlier list or an earlier field of
        // this list, is cleared, so a repeated code keeps only its first place.
        if (reserved[static_cast<std::size_t>(code)] == KeyTables::Taken)
            code = 0;
        if (code != 0)
            reserved[static_cast<std::size_t>(code)] = KeyTables::Taken;
    }
    return codes;
}

void ReserveRunLoopKeys(KeyTables& tables)
{
    // These are the codes of the characters '0' to '9', that is 48 to 57.
    for (int code = '0'; code <= '9'; ++code)
        tables.ReservedKeys[code] = KeyTables::Taken;
    for (int code : {VK_F2, VK_F4, VK_F10, VK_F11, VK_F12})
        tables.ReservedKeys[code] = KeyTables::Taken;
}

void LoadPlayerKeys(ConfigFile& config, KeyTables& tables)
{
    ReserveRunLoopKeys(tables);
    const TypedSetting<KeyListCodec> lists[PlayerCount] = {settings::Player1, settings::Player2};
    for (int p = 0; p < PlayerCount; ++p) {
        // Player1 is taken before Player2, so a key in both lists stays with player 1; the game
        // keys are taken later still, in LoadGameKeys.
        const std::vector<int> codes = TakeKeyList(lists[p].Read(config), tables.ReservedKeys);
        for (int b = 0; b < PlayerKeyCount; ++b)
            tables.PlayerKeys[p][b].code = static_cast<std::uint8_t>(codes[b]);
        lists[p].Write(config, codes);
    }
}

void LoadGameKeys(ConfigFile& config, KeyTables& tables)
{
    const std::vector<int> codes = TakeKeyList(settings::GameKeys.Read(config), tables.ReservedKeys);
    std::transform(codes.begin(), codes.end(), tables.GameKeyCodes.begin(),
                   [](int code) { return static_cast<std::uint8_t>(code); });
    settings::GameKeys.Write(config, codes);
}

void LoadKeyTables(ConfigFile& config, KeyTables& tables)
{
    LoadPlayerKeys(config, tables);
    LoadGameKeys(config, tables);
}

} // namespace quilo
