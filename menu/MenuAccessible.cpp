/*
 * Exposes each drawn CustomMenu to Qt accessibility. A factory hands out a MenuAccessible for the
 * menu, which makes one row interface per list item on first request, registers it and deletes it
 * when it is destroyed. Children count from 0 and list items from 1, so child i is item i + 1, and
 * rows read their captions, bounds and marks from the menu's MenuModel.
 */
#include "menu/MenuAccessible.h"

#include "menu/CustomMenu.h"

namespace quilo {

namespace {

// One row of a menu's list, items numbered from 1.
class MenuRowAccessible : public QAccessibleInterface {
public:
    MenuRowAccessible(CustomMenu* menu, int item) : menu_(menu), item_(item) { }

    // The QPointer goes null when the menu is deleted, so a row still held by a screen reader
    // turns invalid instead of reading a deleted menu.
    bool isValid() const override { return menu_ && item_ <= menu_->ListCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return menu_ ? menu_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }

    QString text(QAccessible::Text t) const override
    {
        // Separators are stored as "-" once the level digit of "1-" is removed, and they get no
        // name.
        if (t != QAccessible::Name || !isValid() || Separator())
            return {};
        return QString::fromStdString(Item().caption);
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect row = menu_->RowRect(item_);
        // RowRect is in control pixels, but accessibility wants screen coordinates, so the corner
        // is mapped and the size kept.
        return {menu_->mapToGlobal(row.topLeft()), row.size()};
    }
    QAccessible::Role role() const override { return Separator() ? QAccessible::Separator : QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        // A row of a closed panel has its caption hidden; checked follows the italic mark set by
        // SetValue, and focused follows the highlight bar of the hovered row.
        s.invisible = !menu_->isVisible() || !Item().captionVisible;
        s.hasPopup = Item().childPanel != 0;
        s.checkable = !Separator();
        s.checked = Item().italic;
        s.focused = Item().barVisible;
        return s;
    }

private:
    const MenuModel::ItemState& Item() const { return menu_->Model().Item(item_); }
    bool Separator() const { return isValid() && Item().caption == "-"; }

    QPointer<CustomMenu> menu_;
    int item_;
};

QAccessibleInterface* Menus(const QString&, QObject* object)
{
    if (auto* menu = qobject_cast<CustomMenu*>(object))
        return new MenuAccessible(menu);
    return nullptr;
}

} // namespace

void InstallMenuAccessibility()
{
    // A function-local static runs its initializer once, so every menu may call this and the
    // factory is installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(Menus);
        return true;
    }();
    (void)installed;
}

MenuAccessible::MenuAccessible(CustomMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) { }

MenuAccessible::~MenuAccessible()
{
    for (QAccessible::Id id : rows_)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

CustomMenu* MenuAccessible::Menu() const { return static_cast<CustomMenu*>(widget()); }

int MenuAccessible::childCount() const { return Menu()->ListCount(); }

QAccessibleInterface* MenuAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Grows the cache to the current count, with 0 meaning not yet made; for example, child(0)
    // registers item 1 on its first call and returns that same interface afterwards.
    if (rows_.size() < static_cast<size_t>(childCount()))
        rows_.resize(static_cast<size_t>(childCount()), 0);
    QAccessible::Id& id = rows_[static_cast<size_t>(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new MenuRowAccessible(Menu(), index + 1));
    return QAccessible::accessibleInterface(id);
}

int MenuAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] && QAccessible::accessibleInterface(rows_[i]) == child)
            return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* MenuAccessible::childAt(int x, int y) const
{
    const QPoint at = Menu()->mapFromGlobal(QPoint(x, y));
    const int item = Menu()->ItemAt(at);
    return item ? child(item - 1) : nullptr;
}

} // namespace quilo
