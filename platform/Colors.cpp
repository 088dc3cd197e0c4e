#include "platform/Colors.h"

namespace quilo {

QColor ColorFromBgr(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

std::uint32_t BgrFromColor(const QColor& color) { return Rgb(color.red(), color.green(), color.blue()); }

} // namespace quilo
