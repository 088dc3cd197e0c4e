#pragma once
#include "core/TypedSetting.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quilo {

enum class SaverKind { None, Chicken, Puzzle, Mask };

// The GuiOptions line of Quilo.ini: nine comma-separated fields. The texts
// stay as the user typed them; the numbers are read from them when used.
struct GuiOptions {
    bool mouseOn = false;
    // The kind digit as stored: 0 none, 1 chicken, 2 puzzle, 3 mask; any other
    // digit (or none) acts as none.
    int kindDigit = 1;
    std::string chickenCount = "20";
    bool backwards = false;
    std::string puzzle1 = "5";
    std::string puzzle2 = "5";
    int red = 128;
    int green = 128;
    int blue = 128;

    SaverKind Kind() const;
    // 0x00BBGGRR.
    std::uint32_t MaskColor() const;
    // The line OK writes.
    std::string Line() const;

    static GuiOptions Parse(std::string_view line);
};

struct GuiOptionsCodec {
    using Value = GuiOptions;
    static GuiOptions Parse(std::string_view stored, const Setting&, const std::filesystem::path&)
    {
        return GuiOptions::Parse(stored);
    }
    static std::string Format(const GuiOptions& options) { return options.Line(); }
};

namespace settings {
inline constexpr TypedSetting<GuiOptionsCodec> GuiOptions{SettingId::GuiOptions};
} // namespace settings

// More chickens than this would only cost memory and time.
inline constexpr int MaxChickens = 10000;

// The flock size a count text gives: its leading digits (after blanks), 0
// when there are none, capped at MaxChickens.
int ChickenCountOf(std::string_view text);
// A colour field: the number at its start (0 if none), rounded, clamped to 0-255.
int ColorFieldOf(std::string_view text);
// Text boxes refuse what would break the line: commas, CR and LF.
bool AllowedInField(char32_t c);

} // namespace quilo
