/*
 * Reads and writes the nine-field GuiOptions line and turns its text fields into numbers. Parse
 * splits on commas and reads each field leniently, keeping the count and puzzle texts as typed
 * apart from outer blanks. Line joins the fields back, writing flags as 0 or 1 and any kind digit
 * outside 0 to 3 as 0. ChickenCountOf and ColorFieldOf read numbers from texts, so a malformed
 * field never makes the parse fail.
 */
#include "saver/GuiOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace quilo {

namespace {
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A flag field is its first character; a digit other than 0 means on.
bool FlagOf(std::string_view field) { return !field.empty() && IsDigit(field[0]) && field[0] != '0'; }
} // namespace

SaverKind GuiOptions::Kind() const
{
    switch (kindDigit) {
    case 1:
        return SaverKind::Chicken;
    case 2:
        return SaverKind::Puzzle;
    case 3:
        return SaverKind::Mask;
    default:
        return SaverKind::None;
    }
}

std::uint32_t GuiOptions::MaskColor() const
{
    // Red sits in the low byte and blue in the third: red 128, green 0 and blue 255 give
    // 0x00FF0080.
    return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16;
}

std::string GuiOptions::Line() const
{
    std::string line;
    line += mouseOn ? '1' : '0';
    line += ',';
    // A stray kind digit such as 7 is written as '0', which Kind() would read as None anyway.
    line += char('0' + (kindDigit >= 0 && kindDigit <= 3 ? kindDigit : 0));
    line += ',';
    line += Trim(chickenCount);
    line += ',';
    line += backwards ? '1' : '0';
    line += ',';
    line += Trim(puzzle1);
    line += ',';
    line += Trim(puzzle2);
    // The colour ints are written as the struct holds them; Parse clamps them into 0-255 on the
    // next read, so a stored 300 comes back as 255.
    line += ',' + std::to_string(red) + ',' + std::to_string(green) + ',' + std::to_string(blue);
    return line;
}

GuiOptions GuiOptions::Parse(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        // The last field runs to the end of the line, and "a,,b" gives three fields with the
        // middle one empty.
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    // A line the repair let through always has nine fields; a short one
    // reads as empty fields rather than failing.
    fields.resize(std::max<std::size_t>(fields.size(), 9));
    GuiOptions o;
    o.mouseOn = FlagOf(fields[0]);
    // Only the first character counts, so "12" reads as kind 1 and "x" as 0.
    o.kindDigit = !fields[1].empty() && IsDigit(fields[1][0]) ? fields[1][0] - '0' : 0;
    o.chickenCount = std::string(Trim(fields[2]));
    o.backwards = FlagOf(fields[3]);
    o.puzzle1 = std::string(Trim(fields[4]));
    o.puzzle2 = std::string(Trim(fields[5]));
    o.red = ColorFieldOf(fields[6]);
    o.green = ColorFieldOf(fields[7]);
    o.blue = ColorFieldOf(fields[8]);
    return o;
}

int ChickenCountOf(std::string_view text)
{
    text = Trim(text);
    long long n = 0;
    for (char c : text) {
        if (!IsDigit(c))
            break;
        // Capping at each step keeps n from overflowing on a long run of digits: "99999" goes 9,
        // 99, 999, 9999, then stops at 10000.
        n = std::min<long long>(n * 10 + (c - '0'), MaxChickens);
    }
    return int(n);
}

int ColorFieldOf(std::string_view text)
{
    text = Trim(text);
    // Only the characters a number can start with; strtod on a bounded copy.
    std::string head;
    for (char c : text) {
        // "12abc" stops at 'a' and reads 12; the 32-character limit bounds the copy however long
        // the field is.
        if (!(IsDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E') || head.size() >= 32)
            break;
        head += c;
    }
    const double v = std::strtod(head.c_str(), nullptr);
    // Only the listed characters reach strtod, so a non-finite value comes from overflow: "1e999"
    // gives 255 and "-1e999" gives 0.
    if (!std::isfinite(v))
        return v > 0 ? 255 : 0;
    // 127.5 rounds to 128; -3 clamps to 0 and 300 to 255.
    return int(std::clamp(std::round(v), 0.0, 255.0));
}

bool AllowedInField(char32_t c) { return c != U',' && c != U'\r' && c != U'\n'; }

} // namespace quilo
