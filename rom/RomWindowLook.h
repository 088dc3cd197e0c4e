#pragma once
#include <QRect>
#include <QStyledItemDelegate>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace quilo {

// What the ROM library's windows share: lists black with green text,
// controls placed in twips, and list rows of a fixed height.

// A rectangle stored in twips, in pixels (fractions dropped).
QRect FromTwips(int left, int top, int width, int height);

// A list black with green text, no frame (rows start at its top edge, which
// the hover text's row arithmetic relies on) and no horizontal scroll bar.
void StyleGreenList(QListWidget* list);
// A green label with a transparent background.
QLabel* MakeGreenLabel(QWidget* parent, const QString& name, const QString& text, QPoint at);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect at);

// Two parallel lists, line i of one belonging to line i of the other: each
// follows the other's selection and scrolling.
void KeepInStep(QListWidget* a, QListWidget* b);

// Rows of a fixed height; an entry's IndentRole (a depth) shifts it right,
// as the folder list shows a folder one level below its parent.
class FixedRows : public QStyledItemDelegate {
public:
    static constexpr int IndentRole = Qt::UserRole + 1;
    static constexpr int IndentPixels = 8;

    FixedRows(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int rowHeight_;
};

} // namespace quilo
