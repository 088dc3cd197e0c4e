#pragma once
#include <QAccessible>
#include <QString>

class QWidget;

namespace quilo {

// Gives a control that is drawn by hand and takes clicks what a screen
// reader announces: a name and a role (a button, a title bar, a grip).
void NameControl(QWidget* control, const QString& name, QAccessible::Role role);

} // namespace quilo
