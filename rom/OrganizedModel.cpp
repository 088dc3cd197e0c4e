/*
 * Shows an OrganizedList to Qt views as a flat two-column table. Show swaps in a new list inside a
 * model reset, so attached views drop their old rows.
 */
#include "rom/OrganizedModel.h"

namespace quilo {

void OrganizedModel::Show(OrganizedList list)
{
    beginResetModel();
    list_ = std::move(list);
    endResetModel();
}

int OrganizedModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(list_.Size());
}

int OrganizedModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant OrganizedModel::data(const QModelIndex& index, int role) const
{
    // Other roles and rows past the list's end get an empty QVariant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list_.Size())
        return {};
    return index.column() == GameName ? list_.GameName(index.row()) : list_.MapperText(index.row());
}

} // namespace quilo
