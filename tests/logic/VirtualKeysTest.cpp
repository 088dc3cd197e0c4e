/*
 * Checks VirtualKeysForKey, which turns a Qt key into a list of virtual-key codes, and
 * VirtualKeyForMouseButton. When the last argument marks the scan code as an X keycode and the
 * keycode is known, the keycode decides, whatever key the layout reported. Otherwise the Qt key is
 * mapped by the key that carries it on a US layout, and the keypad modifier selects numpad codes.
 * Shift, Control and Alt give the generic code followed by the left or right one. Keys with no
 * mapping give an empty list.
 */
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

namespace quilo {
namespace {

using Codes = std::vector<int>;

// X keycodes are evdev codes plus 8.
constexpr quint32 X(quint32 evdev) { return evdev + 8; }

// One keycode row: the X keycode, the Qt key a layout might report for it, and the codes expected.
struct ScanCase {
    quint32 xKeycode;
    int qtKey; // what the layout made of the key; the keycode wins
    Codes expected;
};

TEST(VirtualKeysTest, XKeycodesGiveThePhysicalKeyWhateverTheLayout)
{
    // Letters follow position, not label: X(30) gives 'A' though the layout reports Q. Return and
    // keypad Enter both give VK_RETURN. X(121) gives VK_SEPARATOR and X(83) gives VK_DECIMAL
    // though both report Comma. X(72) still gives VK_NUMPAD8 when Num Lock turns it into Up. Super
    // and Menu give a single code.
    const ScanCase cases[] = {
        {X(30), Qt::Key_Q, {'A'}}, // A on a French layout
        {X(16), Qt::Key_A, {'Q'}},
        {X(44), Qt::Key_Y, {'Z'}}, // Z on a German layout
        {X(2), Qt::Key_Exclam, {'1'}},
        {X(11), Qt::Key_Agrave, {'0'}},
        {X(12), Qt::Key_ssharp, {VK_OEM_MINUS}},
        {X(13), Qt::Key_Plus, {VK_OEM_PLUS}},
        {X(26), Qt::Key_Udiaeresis, {VK_OEM_4}},
        {X(27), Qt::Key_BraceRight, {VK_OEM_6}},
        {X(39), Qt::Key_Odiaeresis, {VK_OEM_1}},
        {X(40), Qt::Key_QuoteDbl, {VK_OEM_7}},
        {X(41), Qt::Key_AsciiTilde, {VK_OEM_3}},
        {X(43), Qt::Key_Bar, {VK_OEM_5}},
        {X(51), Qt::Key_Less, {VK_OEM_COMMA}},
        {X(52), Qt::Key_Greater, {VK_OEM_PERIOD}},
        {X(53), Qt::Key_Question, {VK_OEM_2}},
        {X(86), Qt::Key_Less, {VK_OEM_102}},
        {X(1), Qt::Key_Escape, {VK_ESCAPE}},
        {X(14), Qt::Key_Backspace, {VK_BACK}},
        {X(15), Qt::Key_Backtab, {VK_TAB}},
        {X(28), Qt::Key_Return, {VK_RETURN}},
        {X(96), Qt::Key_Enter, {VK_RETURN}},
        {X(57), Qt::Key_Space, {VK_SPACE}},
        {X(58), Qt::Key_CapsLock, {VK_CAPITAL}},
        {X(69), Qt::Key_NumLock, {VK_NUMLOCK}},
        {X(70), Qt::Key_ScrollLock, {VK_SCROLL}},
        {X(119), Qt::Key_Pause, {VK_PAUSE}},
        {X(99), Qt::Key_Print, {VK_SNAPSHOT}},
        {X(59), Qt::Key_F1, {VK_F1}},
        {X(68), Qt::Key_F10, {VK_F10}},
        {X(87), Qt::Key_F11, {VK_F11}},
        {X(88), Qt::Key_F12, {VK_F12}},
        {X(183), Qt::Key_F13, {VK_F13}},
        {X(194), Qt::Key_F24, {VK_F24}},
        {X(102), Qt::Key_Home, {VK_HOME}},
        {X(107), Qt::Key_End, {VK_END}},
        {X(104), Qt::Key_PageUp, {VK_PRIOR}},
        {X(109), Qt::Key_PageDown, {VK_NEXT}},
        {X(110), Qt::Key_Insert, {VK_INSERT}},
        {X(111), Qt::Key_Delete, {VK_DELETE}},
        {X(105), Qt::Key_Left, {VK_LEFT}},
        {X(103), Qt::Key_Up, {VK_UP}},
        {X(106), Qt::Key_Right, {VK_RIGHT}},
        {X(108), Qt::Key_Down, {VK_DOWN}},
        {X(42), Qt::Key_Shift, {VK_SHIFT, VK_LSHIFT}},
        {X(54), Qt::Key_Shift, {VK_SHIFT, VK_RSHIFT}},
        {X(29), Qt::Key_Control, {VK_CONTROL, VK_LCONTROL}},
        {X(97), Qt::Key_Control, {VK_CONTROL, VK_RCONTROL}},
        {X(56), Qt::Key_Alt, {VK_MENU, VK_LMENU}},
        {X(100), Qt::Key_AltGr, {VK_MENU, VK_RMENU}},
        {X(125), Qt::Key_Super_L, {VK_LWIN}},
        {X(126), Qt::Key_Super_R, {VK_RWIN}},
        {X(127), Qt::Key_Menu, {VK_APPS}},
        {X(82), Qt::Key_0, {VK_NUMPAD0}},
        {X(72), Qt::Key_Up, {VK_NUMPAD8}}, // Num Lock off: still the same key
        {X(81), Qt::Key_3, {VK_NUMPAD3}},
        {X(55), Qt::Key_Asterisk, {VK_MULTIPLY}},
        {X(78), Qt::Key_Plus, {VK_ADD}},
        {X(121), Qt::Key_Comma, {VK_SEPARATOR}},
        {X(74), Qt::Key_Minus, {VK_SUBTRACT}},
        {X(83), Qt::Key_Comma, {VK_DECIMAL}},
        {X(98), Qt::Key_Slash, {VK_DIVIDE}},
    };
    // Modifiers are none in every row, so only keycode and Qt key vary; a failure prints the
    // keycode.
    for (const ScanCase& c : cases)
        EXPECT_EQ(VirtualKeysForKey(c.qtKey, Qt::NoModifier, c.xKeycode, true), c.expected) << c.xKeycode;
}

TEST(VirtualKeysTest, UnknownOrMissingKeycodeFallsBackToTheQtKey)
{
    // Keycode 0 counts as missing, so the shifted '!' falls back to its US key, '1'.
    EXPECT_EQ(VirtualKeysForKey(Qt::Key_Exclam, Qt::ShiftModifier, 0, true), Codes{'1'});
    // 255 has no keycode mapping, so the Qt key F5 decides.
    EXPECT_EQ(VirtualKeysForKey(Qt::Key_F5, Qt::NoModifier, 255, true), Codes{VK_F5});
    // X(115) with VolumeUp gives an empty list rather than any code.
    EXPECT_EQ(VirtualKeysForKey(Qt::Key_VolumeUp, Qt::NoModifier, X(115), true), Codes{});
    // A scan code that is not an X keycode is never read as one.
    EXPECT_EQ(VirtualKeysForKey(Qt::Key_B, Qt::NoModifier, X(30), false), Codes{'B'});
}

// One Qt-key row, with the modifiers that choose between main-keyboard and keypad codes.
struct QtKeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    Codes expected;
};

TEST(VirtualKeysTest, QtKeysMapByTheirUsLayoutKey)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // Shifted symbols map to the US key that types them: '!' gives '1' and '_' gives VK_OEM_MINUS.
    // With the keypad modifier, digits and operators give numpad codes, but Home stays VK_HOME and
    // Enter gives VK_RETURN. Meta gives VK_LWIN alone. Key_Eacute and Key_unknown give nothing.
    const QtKeyCase cases[] = {
        {Qt::Key_A, none, {'A'}},
        {Qt::Key_Z, shift, {'Z'}},
        {Qt::Key_0, none, {'0'}},
        {Qt::Key_1, shift, {'1'}},
        {Qt::Key_Exclam, shift, {'1'}},
        {Qt::Key_At, shift, {'2'}},
        {Qt::Key_NumberSign, shift, {'3'}},
        {Qt::Key_Dollar, shift, {'4'}},
        {Qt::Key_Percent, shift, {'5'}},
        {Qt::Key_AsciiCircum, shift, {'6'}},
        {Qt::Key_Ampersand, shift, {'7'}},
        {Qt::Key_Asterisk, shift, {'8'}},
        {Qt::Key_ParenLeft, shift, {'9'}},
        {Qt::Key_ParenRight, shift, {'0'}},
        {Qt::Key_Minus, none, {VK_OEM_MINUS}},
        {Qt::Key_Underscore, shift, {VK_OEM_MINUS}},
        {Qt::Key_Equal, none, {VK_OEM_PLUS}},
        {Qt::Key_Plus, shift, {VK_OEM_PLUS}},
        {Qt::Key_BracketLeft, none, {VK_OEM_4}},
        {Qt::Key_BraceLeft, shift, {VK_OEM_4}},
        {Qt::Key_BraceRight, shift, {VK_OEM_6}},
        {Qt::Key_Semicolon, none, {VK_OEM_1}},
        {Qt::Key_Colon, shift, {VK_OEM_1}},
        {Qt::Key_Apostrophe, none, {VK_OEM_7}},
        {Qt::Key_QuoteDbl, shift, {VK_OEM_7}},
        {Qt::Key_Less, shift, {VK_OEM_COMMA}},
        {Qt::Key_Greater, shift, {VK_OEM_PERIOD}},
        {Qt::Key_Question, shift, {VK_OEM_2}},
        {Qt::Key_QuoteLeft, none, {VK_OEM_3}},
        {Qt::Key_AsciiTilde, shift, {VK_OEM_3}},
        {Qt::Key_Backslash, none, {VK_OEM_5}},
        {Qt::Key_Bar, shift, {VK_OEM_5}},
        {Qt::Key_Backtab, shift, {VK_TAB}},
        {Qt::Key_Enter, keypad, {VK_RETURN}},
        {Qt::Key_Escape, none, {VK_ESCAPE}},
        {Qt::Key_Print, none, {VK_SNAPSHOT}},
        {Qt::Key_F2, none, {VK_F2}},
        {Qt::Key_F24, none, {VK_F24}},
        {Qt::Key_Shift, none, {VK_SHIFT, VK_LSHIFT}},
        {Qt::Key_Control, none, {VK_CONTROL, VK_LCONTROL}},
        {Qt::Key_Alt, none, {VK_MENU, VK_LMENU}},
        {Qt::Key_AltGr, none, {VK_MENU, VK_RMENU}},
        {Qt::Key_Meta, none, {VK_LWIN}},
        {Qt::Key_0, keypad, {VK_NUMPAD0}},
        {Qt::Key_9, keypad, {VK_NUMPAD9}},
        {Qt::Key_Asterisk, keypad, {VK_MULTIPLY}},
        {Qt::Key_Plus, keypad, {VK_ADD}},
        {Qt::Key_Minus, keypad, {VK_SUBTRACT}},
        {Qt::Key_Period, keypad, {VK_DECIMAL}},
        {Qt::Key_Slash, keypad, {VK_DIVIDE}},
        {Qt::Key_Home, keypad, {VK_HOME}},
        {Qt::Key_Eacute, none, {}},
        {Qt::Key_unknown, none, {}},
    };
    // Scan code 0 with false sends every row down the Qt-key path.
    for (const QtKeyCase& c : cases)
        EXPECT_EQ(VirtualKeysForKey(c.qtKey, c.modifiers, 0, false), c.expected) << std::hex << c.qtKey;
}

TEST(VirtualKeysTest, MouseButtons)
{
    EXPECT_EQ(VirtualKeyForMouseButton(Qt::LeftButton), VK_LBUTTON);
    EXPECT_EQ(VirtualKeyForMouseButton(Qt::RightButton), VK_RBUTTON);
    EXPECT_EQ(VirtualKeyForMouseButton(Qt::MiddleButton), VK_MBUTTON);
    // Back and Forward map to the two extra-button codes.
    EXPECT_EQ(VirtualKeyForMouseButton(Qt::BackButton), VK_XBUTTON1);
    EXPECT_EQ(VirtualKeyForMouseButton(Qt::ForwardButton), VK_XBUTTON2);
    // An unmapped button gives 0, a single code, not a list.
    EXPECT_EQ(VirtualKeyForMouseButton(Qt::TaskButton), 0);
}

} // namespace
} // namespace quilo
