#pragma once
#include <QString>

namespace quilo {

// A stats value box holds a non-negative whole number in ASCII digits and is
// never empty. A text with any other character is put back to the last
// valid text with a beep, the caret one left of where it stood.
struct StatsFilterResult {
    QString text;
    int caret;
    bool beep;
};
StatsFilterResult FilterStatsText(const QString& text, int caret, const QString& lastValid);

} // namespace quilo
