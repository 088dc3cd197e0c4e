/*
 * Binds keys to a row of boxes against a KeyTables reservation table shared with other capture
 * sites. Load fills the boxes from codes or list text without touching reservations, Select picks
 * the box that captures, and Capture frees the box's old code and reserves the accepted new one.
 */
#include "input/KeyCapture.h"

#include "input/KeyLists.h"
#include "input/KeyNames.h"
#include "platform/VirtualKeys.h"

namespace quilo {

namespace {
// Codes above this are dropped from the key lists at every start.
constexpr int HighestKeptCode = 221;
// A sided code and its twin differ only in the lowest bit, so code ^ 1 swaps left and right.
constexpr int FirstSidedCode = 160; // Left Shift; 160 to 165 pair Shift, Ctrl, Alt by side
constexpr int LastSidedCode = 165;

// The keys the run loop keeps for itself are never freed by a box.
bool RunLoopKey(int code)
{
    return (code >= '0' && code <= '9') || code == VK_F2 || code == VK_F4 || (code >= VK_F10 && code <= VK_F12);
}

// Reads an optional sign and the digits after it, stopping at the first other character: "12abc"
// gives 12, "" gives 0. Past 100000 it gives -1 before long can overflow.
int LeadingNumber(std::string_view field)
{
    size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        if ((value = value * 10 + (field[i] - '0')) > 100000)
            return -1;
    return negative ? -static_cast<int>(value) : static_cast<int>(value);
}
} // namespace

KeyCapture::KeyCapture(KeyTables& tables, int boxes) : tables_(tables), codes_(static_cast<size_t>(boxes), 0) { }

int KeyCapture::BoxCode(std::string_view field)
{
    const int value = LeadingNumber(field);
    // Esc empties a box whatever put it there.
    return value >= 0 && value <= HighestKeptCode && value != VK_ESCAPE ? value : 0;
}

void KeyCapture::Load(const std::vector<int>& codes)
{
    // A shorter list leaves the remaining boxes at 0, and extra codes are ignored.
    for (size_t i = 0; i < codes_.size(); ++i)
        codes_[i] = i < codes.size() ? static_cast<std::uint8_t>(codes[i]) : 0;
    selected_ = 0;
}

void KeyCapture::Load(std::string_view list) { Load(KeyListCodec::Split(list, Boxes(), BoxCode)); }

void KeyCapture::Select(int box)
{
    if (box >= 0 && box < Boxes())
        selected_ = box;
}

QString KeyCapture::Name(int box) const { return KeyName(Code(box)); }

bool KeyCapture::HeldElsewhere(int code) const
{
    // The selected box's own code does not count, so a box can move between a key's common and
    // sided forms.
    return code != Code(selected_) && tables_.ReservedKeys[static_cast<size_t>(code)] == KeyTables::Taken;
}

bool KeyCapture::Accepts(int code) const
{
    if (code <= 0 || code > HighestKeptCode || tables_.ReservedKeys[static_cast<size_t>(code)] == KeyTables::Taken)
        return false;
    if (code >= FirstSidedCode && code <= LastSidedCode) {
        // Right Ctrl, 163, checks common VK_SHIFT + 1 and twin 162.
        const int common = VK_SHIFT + (code - FirstSidedCode) / 2;
        const int twin = code ^ 1;
        return !HeldElsewhere(common) && !HeldElsewhere(twin);
    }
    if (code >= VK_SHIFT && code <= VK_MENU) {
        // Alt, VK_MENU, maps to 164 and 165.
        const int left = FirstSidedCode + 2 * (code - VK_SHIFT);
        return !HeldElsewhere(left) && !HeldElsewhere(left + 1);
    }
    return true;
}

bool KeyCapture::Capture(const QString& scan)
{
    if (scan.isEmpty())
        return false;
    bool ok = false;
    // Only the text before the first ';' counts: "65;x" gives 65.
    const int code = scan.section(QLatin1Char(';'), 0, 0).toInt(&ok);
    if (!ok || (code != VK_ESCAPE && !Accepts(code)))
        return false;
    std::uint8_t& box = codes_[static_cast<size_t>(selected_)];
    if (code == VK_ESCAPE && box == 0)
        return false;
    // Run-loop keys stay reserved even when a box held them.
    if (!RunLoopKey(box))
        tables_.ReservedKeys[box] = 0;
    // Esc empties the box; it is never bound.
    box = code == VK_ESCAPE ? 0 : static_cast<std::uint8_t>(code);
    if (box != 0)
        tables_.ReservedKeys[box] = KeyTables::Taken;
    return true;
}

std::vector<int> KeyCapture::Codes() const { return {codes_.begin(), codes_.end()}; }

std::string KeyCapture::ListText() const { return KeyListCodec::Format(Codes()); }

} // namespace quilo
