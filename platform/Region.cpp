/*
 * Turns left, top, right and bottom edges into QRegion's origin-and-size form; an empty or
 * inverted rectangle gives an empty region.
 */
#include "platform/Region.h"

namespace quilo {

QRegion CreateRectRgn(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return {};
    return QRegion(left, top, right - left, bottom - top);
}

void CombineRgnOr(QRegion& result, const QRegion& a, const QRegion& b) { result = a.united(b); }

} // namespace quilo
