/*
 * Computes the largest rectangle of the given aspect that fits the area, centred in it.
 */
#include "run/FitPicture.h"

#include <algorithm>
#include <cmath>

namespace quilo {

QRect FitPicture(const QRect& area, double aspect)
{
    if (area.isEmpty() || !(aspect > 0))
        return {};
    int width = area.width();
    int height = static_cast<int>(std::lround(width / aspect));
    // For a 400x200 area and aspect 1.5, the height of 267 is too tall, so the result is 300x200
    // at x + 50.
    if (height > area.height()) {
        height = area.height();
        width = std::min(area.width(), static_cast<int>(std::lround(height * aspect)));
    }
    return {area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height};
}

} // namespace quilo
