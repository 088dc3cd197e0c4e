#pragma once
#include <QRect>

namespace quilo {

// Where a picture of the given width over height stands in the area: as
// large as fits, centred.
QRect FitPicture(const QRect& area, double aspect);

} // namespace quilo
