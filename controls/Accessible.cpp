#include "controls/Accessible.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace quilo {

namespace {
constexpr const char* RoleProperty = "quiloAccessibleRole";

// Asked before Qt's own interfaces, for the most derived class first: a
// named control answers with its role, whatever it derives from.
QAccessibleInterface* NamedControls(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}
} // namespace

void NameControl(QWidget* control, const QString& name, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(NamedControls);
        return true;
    }();
    (void)installed;
    control->setProperty(RoleProperty, static_cast<int>(role));
    // An interface made before (a label's text told an active screen reader)
    // has the class's own role: it goes, and the next one asked is ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    control->setAccessibleName(name);
}

} // namespace quilo
