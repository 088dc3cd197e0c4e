/*
 * Computes the correction a stats box applies after each edit; the caret is clamped into the final
 * text on every path, so a rejected key at caret 0 gives -1 and then 0.
 */
#include "dialogs/StatsFilter.h"

#include <algorithm>

namespace quilo {

StatsFilterResult FilterStatsText(const QString& text, int caret, const QString& lastValid)
{
    StatsFilterResult r{text, caret, false};
    // Only '0' to '9': other scripts' digits are not digits here.
    const bool clean = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!clean) {
        r.text = lastValid;
        r.beep = true;
        r.caret = caret - 1;
    }
    if (r.text.isEmpty())
        r.text = QStringLiteral("0");
    r.caret = std::clamp(r.caret, 0, static_cast<int>(r.text.size()));
    return r;
}

} // namespace quilo
