#pragma once
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace quilo {

// Colours are kept as 0x00BBGGRR values and converted at the toolkit's edge.
QColor ColorFromBgr(std::uint32_t bgr);
std::uint32_t BgrFromColor(const QColor& color);
constexpr std::uint32_t Rgb(int r, int g, int b)
{
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}

// A colour setting with the top bit set names a system colour by its index
// in the low bits (0x80000012 is the button text); the platform palette's
// matching role gives it. Any other value is 0x00BBGGRR.
constexpr std::uint32_t SystemColorFlag = 0x80000000u;
constexpr bool IsSystemColor(std::uint32_t value) { return value & SystemColorFlag; }
QColor ResolveColor(std::uint32_t value, const QPalette& palette);
// The palette colour for a system colour index; black for an index that
// names none.
QColor SystemColor(int index, const QPalette& palette);

} // namespace quilo
