#pragma once

namespace quilo {

// On a scaled screen the design's face has no strike of the size asked for,
// so Qt's own controls (labels, buttons, boxes, lists) would draw its texts
// at their 96-dpi size with the gaps between letters scaled. Once installed,
// each such control that shows text in the design's face is drawn at 96 dpi
// and magnified, each pixel N x N. Installed only when a screen is scaled:
// at 96 dpi the controls draw as they always did.
void MagnifyDesignTextOnScaledScreens();

} // namespace quilo
