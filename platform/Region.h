#pragma once
#include <QRegion>

namespace quilo {

// Regions: rectangles with exclusive right and bottom edges, and unions.
QRegion CreateRectRgn(int left, int top, int right, int bottom);
void CombineRgnOr(QRegion& result, const QRegion& a, const QRegion& b);

} // namespace quilo
