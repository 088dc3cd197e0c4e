#pragma once
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

namespace quilo {

class CustomMenu;

// What a screen reader sees of a drawn menu: the menu with one child per
// row of its list, named by the row's caption. Installed once by the first
// menu made.
void InstallMenuAccessibility();

class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(CustomMenu* menu);
    ~MenuAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    CustomMenu* Menu() const;
    // Row interfaces, made when first asked for and kept by the registry.
    mutable std::vector<QAccessible::Id> rows_;
};

} // namespace quilo
