#pragma once
#include <QFont>

namespace quilo {

// MS Sans Serif 8.25 points, the font of the header, menus and tool windows:
// 11 pixels at 96 dots per inch, in the nearest sans face the system has.
QFont MsSansSerif(bool bold = false);

// The same face in its semi-condensed cut, for text placed where the design's
// narrower face fitted and ours would run into its neighbour.
QFont Narrow(QFont font);

} // namespace quilo
