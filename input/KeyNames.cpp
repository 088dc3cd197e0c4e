/*
 * Turns key codes into the short names shown in the key boxes. It also polls every code for the
 * key being pressed and pairs that code with its name in the "<code>;<name>" text that the capture
 * reads.
 */
#include "input/KeyNames.h"

#include "platform/KeyState.h"

namespace quilo {

QString KeyName(std::int16_t code)
{
    // Digits and capital letters have codes equal to their characters, so the character itself is
    // the name; for example, 65 gives "A".
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return QString(QChar(code));
    // Codes 112 to 123 are F1 to F12: 112 - 111 gives "F1", and 123 gives "F12".
    if (code >= 112 && code <= 123)
        return QStringLiteral("F%1").arg(code - 111);
    switch (code) {
    case 8:
        return QStringLiteral("BkSpce");
    case 9:
        return QStringLiteral("Tab");
    case 13:
        return QStringLiteral("Enter");
    case 16:
        return QStringLiteral("Shift");
    case 17:
        return QStringLiteral("Ctrl");
    case 18:
        return QStringLiteral("Alt");
    case 19:
        return QStringLiteral("PausBrk");
    case 20:
        return QStringLiteral("CapsLck");
    case 27:
        return QStringLiteral("ESC");
    case 32:
        return QStringLiteral("Space");
    case 33:
        return QStringLiteral("Page Up");
    case 34:
        return QStringLiteral("PageDwn");
    case 35:
        return QStringLiteral("End");
    case 36:
        return QStringLiteral("Home");
    case 37:
        return QStringLiteral("Left");
    case 38:
        return QStringLiteral("Up");
    case 39:
        return QStringLiteral("Right");
    case 40:
        return QStringLiteral("Down");
    case 44:
        return QStringLiteral("PrntScrn");
    case 45:
        return QStringLiteral("Insert");
    case 46:
        return QStringLiteral("Delete");
    case 91:
        return QStringLiteral("Left Win");
    case 92:
        return QStringLiteral("Right Win");
    case 93:
        return QStringLiteral("WinProp");
    case 106:
        return QStringLiteral("*");
    case 107:
        return QStringLiteral("+");
    // Two codes share each of the names "-" and "/".
    case 109:
    case 189:
        return QStringLiteral("-");
    case 111:
    case 191:
        return QStringLiteral("/");
    case 144:
        return QStringLiteral("NumLock");
    case 145:
        return QStringLiteral("ScrllLck");
    case 186:
        return QStringLiteral(";");
    case 187:
        return QStringLiteral("=");
    case 188:
        return QStringLiteral(",");
    case 190:
        return QStringLiteral(".");
    case 192:
        return QStringLiteral("`");
    case 219:
        return QStringLiteral("[");
    case 220:
        return QStringLiteral("\\");
    case 221:
        return QStringLiteral("]");
    case 222:
        return QStringLiteral("'");
    // A code not listed here gets the empty text.
    default:
        return QString();
    }
}

QString ScanPressedKeys()
{
    QString result;
    // Every code is queried, so each one's pressed mark is used up; the
    // highest code held wins.
    for (int code = 5; code <= 255; ++code)
        if (GetAsyncKeyState(code) & 0x8001)
            result = QStringLiteral("%1;%2").arg(code).arg(KeyName(static_cast<std::int16_t>(code)));
    return result;
}

} // namespace quilo
