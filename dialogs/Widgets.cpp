/*
 * Builds dialog controls as children of the given widget, so Qt's parent deletes them, each named,
 * set in the tool windows' font and placed at a pixel rectangle.
 */
#include "dialogs/Widgets.h"

#include "platform/Fonts.h"

namespace quilo::ui {

QLineEdit* TextBox(QWidget* parent, const char* name, const QString& text, QRect at)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setFont(MsSansSerif());
    box->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: rgb(0, 192, 0); border: 1px solid "
                                      "rgb(0, 128, 0); padding: 0px; } QLineEdit:disabled { color: rgb(0, 128, 0); }"));
    box->setGeometry(at);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, QRect at)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(MsSansSerif());
    button->setGeometry(at);
    return button;
}

// Each value rounds to the nearest pixel at 15 twips a pixel: 1200 gives 80, 23 gives 2, 22 gives
// 1.
QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(FromTwips(left), FromTwips(top), FromTwips(width), FromTwips(height));
}

} // namespace quilo::ui
