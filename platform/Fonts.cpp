#include "platform/Fonts.h"

namespace quilo {

QFont MsSansSerif(bool bold)
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

QFont Narrow(QFont font)
{
    font.setStretch(QFont::SemiCondensed);
    return font;
}

} // namespace quilo
