#pragma once
#include <QColor>
#include <cstdint>

namespace quilo {

// Colours are kept as 0x00BBGGRR values and converted at the toolkit's edge.
QColor ColorFromBgr(std::uint32_t bgr);
std::uint32_t BgrFromColor(const QColor& color);
constexpr std::uint32_t Rgb(int r, int g, int b) { return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16; }

} // namespace quilo
