#pragma once
#include <QtGlobal>
#include <Qt>
#include <cstdint>
#include <vector>

class QKeyEvent;

namespace quilo {

// Windows virtual-key codes, the key codes used everywhere in the program.
// Digits and letters are their character codes: '0'-'9' (48-57), 'A'-'Z' (65-90).
inline constexpr int VK_LBUTTON = 1;
inline constexpr int VK_RBUTTON = 2;
inline constexpr int VK_MBUTTON = 4;
inline constexpr int VK_XBUTTON1 = 5;
inline constexpr int VK_XBUTTON2 = 6;
inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18;
inline constexpr int VK_PAUSE = 19;
inline constexpr int VK_CAPITAL = 20;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_PRIOR = 33;
inline constexpr int VK_NEXT = 34;
inline constexpr int VK_END = 35;
inline constexpr int VK_HOME = 36;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_SNAPSHOT = 44;
inline constexpr int VK_INSERT = 45;
inline constexpr int VK_DELETE = 46;
inline constexpr int VK_LWIN = 91;
inline constexpr int VK_RWIN = 92;
inline constexpr int VK_APPS = 93;
inline constexpr int VK_NUMPAD0 = 96;
inline constexpr int VK_NUMPAD1 = 97;
inline constexpr int VK_NUMPAD2 = 98;
inline constexpr int VK_NUMPAD3 = 99;
inline constexpr int VK_NUMPAD4 = 100;
inline constexpr int VK_NUMPAD5 = 101;
inline constexpr int VK_NUMPAD6 = 102;
inline constexpr int VK_NUMPAD7 = 103;
inline constexpr int VK_NUMPAD8 = 104;
inline constexpr int VK_NUMPAD9 = 105;
inline constexpr int VK_MULTIPLY = 106;
inline constexpr int VK_ADD = 107;
inline constexpr int VK_SEPARATOR = 108;
inline constexpr int VK_SUBTRACT = 109;
inline constexpr int VK_DECIMAL = 110;
inline constexpr int VK_DIVIDE = 111;
inline constexpr int VK_F1 = 112;
inline constexpr int VK_F2 = 113;
inline constexpr int VK_F3 = 114;
inline constexpr int VK_F4 = 115;
inline constexpr int VK_F5 = 116;
inline constexpr int VK_F6 = 117;
inline constexpr int VK_F7 = 118;
inline constexpr int VK_F8 = 119;
inline constexpr int VK_F9 = 120;
inline constexpr int VK_F10 = 121;
inline constexpr int VK_F11 = 122;
inline constexpr int VK_F12 = 123;
inline constexpr int VK_F13 = 124;
inline constexpr int VK_F14 = 125;
inline constexpr int VK_F15 = 126;
inline constexpr int VK_F16 = 127;
inline constexpr int VK_F17 = 128;
inline constexpr int VK_F18 = 129;
inline constexpr int VK_F19 = 130;
inline constexpr int VK_F20 = 131;
inline constexpr int VK_F21 = 132;
inline constexpr int VK_F22 = 133;
inline constexpr int VK_F23 = 134;
inline constexpr int VK_F24 = 135;
inline constexpr int VK_NUMLOCK = 144;
inline constexpr int VK_SCROLL = 145;
inline constexpr int VK_LSHIFT = 160;
inline constexpr int VK_RSHIFT = 161;
inline constexpr int VK_LCONTROL = 162;
inline constexpr int VK_RCONTROL = 163;
inline constexpr int VK_LMENU = 164;
inline constexpr int VK_RMENU = 165;
// Punctuation keys by their place on a US keyboard.
inline constexpr int VK_OEM_1 = 186;      // ;
inline constexpr int VK_OEM_PLUS = 187;   // =
inline constexpr int VK_OEM_COMMA = 188;  // ,
inline constexpr int VK_OEM_MINUS = 189;  // -
inline constexpr int VK_OEM_PERIOD = 190; // .
inline constexpr int VK_OEM_2 = 191;      // /
inline constexpr int VK_OEM_3 = 192;      // `
inline constexpr int VK_OEM_4 = 219;      // [
inline constexpr int VK_OEM_5 = 220;      // backslash
inline constexpr int VK_OEM_6 = 221;      // ]
inline constexpr int VK_OEM_7 = 222;      // '
inline constexpr int VK_OEM_102 = 226;    // the extra key beside left Shift on ISO keyboards

// The virtual-key codes a key event stands for, by the physical key: Shift+1
// is 49 (and Shift is 16 with 160), never '!'. Shift, Ctrl and Alt give their
// common code and their sided one. Where the native scan code is an X keycode
// (evdev code + 8) it decides, whatever the layout; otherwise the Qt key
// does, read as a US layout. Empty for keys without a code.
std::vector<int> VirtualKeysForKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                                   bool scanCodeIsXKeycode);
std::vector<int> VirtualKeysForKeyEvent(const QKeyEvent& event);

// Names the physical key of a key event for as long as it is held: its native
// scan code, or where the platform gives none, the code it stands for.
std::uint64_t PhysicalKeyForKeyEvent(const QKeyEvent& event);

// 1, 2, 4, 5, 6 for the left, right, middle, back and forward buttons; 0 otherwise.
int VirtualKeyForMouseButton(Qt::MouseButton button);

} // namespace quilo
