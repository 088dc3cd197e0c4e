/*
 * Each entry is a level digit, a caption and a closing "|". A digit higher than the row before
 * puts the entry in a sub-panel opened by that row, and "-" makes a separator.
 */
#pragma once

#include <string_view>

namespace quilo {

// The item lists of the five menus of the menu bar. Item numbers, which the
// commands rely on, are positions in these texts.

inline constexpr std::string_view FileMenuItems =
    "1Load Rom (Ctrl+L)|1Release Rom|1-|1Save State (F2)|1Save Slots (F3) (0)|1Load State (F4)|"
    "1-|1Log Wave Output|2Start|2Stop|1Log Video Output|2Start|2Stop|1Take a Screenshot (F10)|"
    "1Save Sprites (F11)|1Save Pallette (F12)|1-|1Rom Information (Ctrl+I)|1Directories|1-|"
    "1Exit (Ctrl+X)|";

// Item numbers count sub-panel rows too: Rom Patch is item 5 and Layer 1 is item 8.
inline constexpr std::string_view EmulationMenuItems =
    "1Reset (Ctrl+R)|1Resume (ESC)|1Advance Frame (Ctrl+A)|1Cheats|2Rom Patch|"
    "2Change Game Stats|1Layers|2Layer 1 (Shift+1)|2Layer 2 (Shift+2)|2Layer 3 (Shift+3)|"
    "2Layer 4 (Shift+4)|2Layer 5 (Shift+5)|2Layer 6 (Shift+6)|";

inline constexpr std::string_view ViewMenuItems =
    "1Messages (Ctrl+M)|1Pattern Tables|1Name Tables|1Palette|1In Game Text|1Wave Output|";

// Only the first digit is the level: "2640X480" is caption 640X480 at level 2, and "21" is frame
// skip 1.
inline constexpr std::string_view SettingsMenuItems =
    "1Input|2Player 1|2Player 2|2Modem\\Lan Game|1Resolution|2640X480|2800X600|21024X786|"
    "21280X960|21280X1024|21600X1200|2Custom Res|2Full Screen Windows|2Full Screen (No GUI)|"
    "1Frame Skip|2Auto Frame Skip|21|22|23|24|25|26|27|28|29|1Language|2English|"
    "2Other languages...|1Timing|1Sound|1Enable Sound|1Flip Mirroring|1Show FPS|";

inline constexpr std::string_view MiscMenuItems = "1Gui Options|1Game Keys|1About|1Information|";

} // namespace quilo
