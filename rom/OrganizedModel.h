#pragma once
#include "rom/Organizer.h"

#include <QAbstractTableModel>

namespace quilo {

// The organised lists' rows for the two list views: column 0 the game
// names, column 1 the mapper and mirroring. A new run's result replaces
// the whole list at once; the texts are made only for the rows drawn.
class OrganizedModel : public QAbstractTableModel {
public:
    enum Column { GameName, Mapper };

    using QAbstractTableModel::QAbstractTableModel;

    void Show(OrganizedList list);
    const OrganizedList& List() const { return list_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    OrganizedList list_;
};

} // namespace quilo
