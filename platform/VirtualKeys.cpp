/*
 * Turns Qt key events and mouse buttons into VK_ codes. On xcb and Wayland the native scan code is
 * an xkb keycode, and it is looked up in a 256-entry table built at compile time from the evdev
 * list, which names the key by its physical place whatever the layout. On other platforms, or for
 * a code with no entry, the Qt key is read as if on a US layout, with shifted symbols mapped back
 * to their key. Sided Shift, Ctrl and Alt also yield their common code. PhysicalKeyForKeyEvent
 * gives one number per key, so that a press and its release agree.
 */
#include "platform/VirtualKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>
#include <cstdint>

namespace quilo {

namespace {

// X and xkb keycodes are the Linux evdev codes plus 8.
constexpr quint32 XKeycodeOffset = 8;

// One physical key: its evdev code and the VK code it yields.
struct EvdevKey {
    int evdev;
    int vk;
};

// Physical keys by evdev code; the punctuation keys by their US-layout place.
constexpr EvdevKey EvdevKeys[] = {
    {1, VK_ESCAPE},
    {2, '1'},
    {3, '2'},
    {4, '3'},
    {5, '4'},
    {6, '5'},
    {7, '6'},
    {8, '7'},
    {9, '8'},
    {10, '9'},
    {11, '0'},
    {12, VK_OEM_MINUS},
    {13, VK_OEM_PLUS},
    {14, VK_BACK},
    {15, VK_TAB},
    {16, 'Q'},
    {17, 'W'},
    {18, 'E'},
    {19, 'R'},
    {20, 'T'},
    {21, 'Y'},
    {22, 'U'},
    {23, 'I'},
    {24, 'O'},
    {25, 'P'},
    {26, VK_OEM_4},
    {27, VK_OEM_6},
    {28, VK_RETURN},
    {29, VK_LCONTROL},
    {30, 'A'},
    {31, 'S'},
    {32, 'D'},
    {33, 'F'},
    {34, 'G'},
    {35, 'H'},
    {36, 'J'},
    {37, 'K'},
    {38, 'L'},
    {39, VK_OEM_1},
    {40, VK_OEM_7},
    {41, VK_OEM_3},
    {42, VK_LSHIFT},
    {43, VK_OEM_5},
    {44, 'Z'},
    {45, 'X'},
    {46, 'C'},
    {47, 'V'},
    {48, 'B'},
    {49, 'N'},
    {50, 'M'},
    {51, VK_OEM_COMMA},
    {52, VK_OEM_PERIOD},
    {53, VK_OEM_2},
    {54, VK_RSHIFT},
    {55, VK_MULTIPLY},
    {56, VK_LMENU},
    {57, VK_SPACE},
    {58, VK_CAPITAL},
    {59, VK_F1},
    {60, VK_F2},
    {61, VK_F3},
    {62, VK_F4},
    {63, VK_F5},
    {64, VK_F6},
    {65, VK_F7},
    {66, VK_F8},
    {67, VK_F9},
    {68, VK_F10},
    {69, VK_NUMLOCK},
    {70, VK_SCROLL},
    {71, VK_NUMPAD7},
    {72, VK_NUMPAD8},
    {73, VK_NUMPAD9},
    {74, VK_SUBTRACT},
    {75, VK_NUMPAD4},
    {76, VK_NUMPAD5},
    {77, VK_NUMPAD6},
    {78, VK_ADD},
    {79, VK_NUMPAD1},
    {80, VK_NUMPAD2},
    {81, VK_NUMPAD3},
    {82, VK_NUMPAD0},
    {83, VK_DECIMAL},
    {86, VK_OEM_102},
    {87, VK_F11},
    {88, VK_F12},
    {96, VK_RETURN},
    {97, VK_RCONTROL},
    {98, VK_DIVIDE},
    {99, VK_SNAPSHOT},
    {100, VK_RMENU},
    {102, VK_HOME},
    {103, VK_UP},
    {104, VK_PRIOR},
    {105, VK_LEFT},
    {106, VK_RIGHT},
    {107, VK_END},
    {108, VK_DOWN},
    {109, VK_NEXT},
    {110, VK_INSERT},
    {111, VK_DELETE},
    {119, VK_PAUSE},
    {121, VK_SEPARATOR},
    {125, VK_LWIN},
    {126, VK_RWIN},
    {127, VK_APPS},
    {183, VK_F13},
    {184, VK_F14},
    {185, VK_F15},
    {186, VK_F16},
    {187, VK_F17},
    {188, VK_F18},
    {189, VK_F19},
    {190, VK_F20},
    {191, VK_F21},
    {192, VK_F22},
    {193, VK_F23},
    {194, VK_F24},
};

// Each entry lands at evdev + 8, so {30, 'A'} fills index 38. Every other slot stays 0, meaning no
// key, and indexes 0 to 8 are never filled, so a scan code of 0 finds nothing. Evdev 28 and 96
// both give VK_RETURN, so both Enter keys share it.
constexpr std::array<std::uint8_t, 256> BuildXKeycodeTable()
{
    std::array<std::uint8_t, 256> table{};
    for (const EvdevKey& key : EvdevKeys)
        table[key.evdev + XKeycodeOffset] = static_cast<std::uint8_t>(key.vk);
    return table;
}

constexpr std::array<std::uint8_t, 256> XKeycodeTable = BuildXKeycodeTable();

// Keycodes of 256 and above give 0 instead of reading past the table.
int VirtualKeyForXKeycode(quint32 keycode) { return keycode < XKeycodeTable.size() ? XKeycodeTable[keycode] : 0; }

// Number-pad meanings of the Qt keys that also exist elsewhere.
int KeypadVirtualKey(int qtKey)
{
    // Pad digits count up from VK_NUMPAD0: Key_7 gives VK_NUMPAD0 + 7.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VK_NUMPAD0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    // Whether the pad's decimal key arrives as a period or a comma, it gives VK_DECIMAL.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VK_DECIMAL;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    default:
        return 0;
    }
}

// A Qt key read as a US layout, shifted symbols undone to their key.
int VirtualKeyForQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Only keys with a pad meaning are taken here; any other key with the keypad flag falls
    // through to the general mapping.
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (const int vk = KeypadVirtualKey(qtKey))
            return vk;
    }
    // Qt codes for digits and capital letters equal their ASCII characters, which are also the VK
    // codes used for those keys (the table gives 'A' for A).
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    // F keys count up from VK_F1: Key_F5 gives VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    // On a US layout Shift+1 types '!', so Exclam names the 1 key; the same goes for the rest of
    // the digit row.
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Semicolon:
    // Each pair is the unshifted and shifted symbol of one US key, both giving that key's code.
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    // Qt gives no side for these, so they count as the left key; AltGr is taken as the right Alt.
    case Qt::Key_Shift:
        return VK_LSHIFT;
    case Qt::Key_Control:
        return VK_LCONTROL;
    case Qt::Key_Alt:
        return VK_LMENU;
    case Qt::Key_AltGr:
        return VK_RMENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
    case Qt::Key_SysReq:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return VK_LWIN;
    case Qt::Key_Super_R:
        return VK_RWIN;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    default:
        return 0;
    }
}

// Sided Shift, Ctrl and Alt also stand for their common code, given first.
std::vector<int> WithCommonCode(int vk)
{
    // The sided code comes last, so back() is the most specific code. 0 gives an empty list.
    switch (vk) {
    case 0:
        return {};
    case VK_LSHIFT:
    case VK_RSHIFT:
        return {VK_SHIFT, vk};
    case VK_LCONTROL:
    case VK_RCONTROL:
        return {VK_CONTROL, vk};
    case VK_LMENU:
    case VK_RMENU:
        return {VK_MENU, vk};
    default:
        return {vk};
    }
}

// xcb and Wayland both report the xkb keycode as the native scan code.
bool ScanCodesAreXKeycodes()
{
    // Other platforms give 0 as the physical key, so only the Qt key is used there.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

std::vector<int> VirtualKeysForKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                                   bool scanCodeIsXKeycode)
{
    // The physical key wins. For example, the key at evdev 16 gives 'Q' whatever character the
    // layout puts on it, and the Qt key is used only when the keycode has no entry.
    const int physical = scanCodeIsXKeycode ? VirtualKeyForXKeycode(nativeScanCode) : 0;
    return WithCommonCode(physical != 0 ? physical : VirtualKeyForQtKey(qtKey, modifiers));
}

std::vector<int> VirtualKeysForKeyEvent(const QKeyEvent& event)
{
    // Supplies the keycode flag from the running platform.
    return VirtualKeysForKey(event.key(), event.modifiers(), event.nativeScanCode(), ScanCodesAreXKeycodes());
}

std::uint64_t PhysicalKeyForKeyEvent(const QKeyEvent& event)
{
    // Any nonzero scan code already names the key and is returned as it is.
    if (event.nativeScanCode() != 0)
        return event.nativeScanCode();
    // Without a scan code, Shift+1 comes as '!' and goes as '1': the code
    // both stand for names the key. Kept apart from every scan code.
    const std::vector<int> vks = VirtualKeysForKeyEvent(event);
    // Bit 32 keeps these numbers above every 32-bit scan code. Shift+1 pressed as '!' and released
    // as '1' both give (1 << 32) | '1', and a key with no code gives 1 << 32.
    return (std::uint64_t{1} << 32) | static_cast<std::uint32_t>(vks.empty() ? 0 : vks.back());
}

int VirtualKeyForMouseButton(Qt::MouseButton button)
{
    // Back and Forward become the two extra buttons; any other button gives 0.
    switch (button) {
    case Qt::LeftButton:
        return VK_LBUTTON;
    case Qt::RightButton:
        return VK_RBUTTON;
    case Qt::MiddleButton:
        return VK_MBUTTON;
    case Qt::BackButton:
        return VK_XBUTTON1;
    case Qt::ForwardButton:
        return VK_XBUTTON2;
    default:
        return 0;
    }
}

} // namespace quilo
