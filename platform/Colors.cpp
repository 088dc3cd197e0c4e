#include "platform/Colors.h"

#include <array>
#include <optional>

namespace quilo {

QColor ColorFromBgr(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

std::uint32_t BgrFromColor(const QColor& color) { return Rgb(color.red(), color.green(), color.blue()); }

namespace {

struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr QPalette::ColorGroup Active = QPalette::Active;
constexpr QPalette::ColorGroup Inactive = QPalette::Inactive;
constexpr QPalette::ColorGroup Disabled = QPalette::Disabled;

// The system colour indices, in order, and the palette role that plays each
// part here. 25 names no colour.
constexpr std::array<std::optional<SystemRole>, 31> SystemRoles{{
    SystemRole{Active, QPalette::Button},            // 0 scroll bar
    SystemRole{Active, QPalette::Dark},              // 1 desktop
    SystemRole{Active, QPalette::Highlight},         // 2 active caption
    SystemRole{Inactive, QPalette::Highlight},       // 3 inactive caption
    SystemRole{Active, QPalette::Window},            // 4 menu
    SystemRole{Active, QPalette::Base},              // 5 window
    SystemRole{Active, QPalette::Shadow},            // 6 window frame
    SystemRole{Active, QPalette::WindowText},        // 7 menu text
    SystemRole{Active, QPalette::Text},              // 8 window text
    SystemRole{Active, QPalette::HighlightedText},   // 9 caption text
    SystemRole{Active, QPalette::Button},            // 10 active border
    SystemRole{Inactive, QPalette::Button},          // 11 inactive border
    SystemRole{Active, QPalette::Mid},               // 12 application workspace
    SystemRole{Active, QPalette::Highlight},         // 13 highlight
    SystemRole{Active, QPalette::HighlightedText},   // 14 highlight text
    SystemRole{Active, QPalette::Button},            // 15 button face
    SystemRole{Active, QPalette::Dark},              // 16 button shadow
    SystemRole{Disabled, QPalette::Text},            // 17 grey text
    SystemRole{Active, QPalette::ButtonText},        // 18 button text
    SystemRole{Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    SystemRole{Active, QPalette::Light},             // 20 button highlight
    SystemRole{Active, QPalette::Shadow},            // 21 3-D dark shadow
    SystemRole{Active, QPalette::Midlight},          // 22 3-D light
    SystemRole{Active, QPalette::ToolTipText},       // 23 tooltip text
    SystemRole{Active, QPalette::ToolTipBase},       // 24 tooltip background
    std::nullopt,                                    // 25
    SystemRole{Active, QPalette::Link},              // 26 hot-tracked item
    SystemRole{Active, QPalette::Highlight},         // 27 active caption gradient
    SystemRole{Inactive, QPalette::Highlight},       // 28 inactive caption gradient
    SystemRole{Active, QPalette::Highlight},         // 29 menu highlight
    SystemRole{Active, QPalette::Window},            // 30 menu bar
}};

} // namespace

QColor SystemColor(int index, const QPalette& palette)
{
    if (index < 0 || index >= static_cast<int>(SystemRoles.size()) || !SystemRoles[static_cast<size_t>(index)])
        return Qt::black;
    const SystemRole& r = *SystemRoles[static_cast<size_t>(index)];
    return palette.color(r.group, r.role);
}

QColor ResolveColor(std::uint32_t value, const QPalette& palette)
{
    if (IsSystemColor(value))
        return SystemColor(static_cast<int>(value & 0xFFFFFF), palette);
    return ColorFromBgr(value);
}

} // namespace quilo
