#pragma once
#include <QRect>
#include <QIcon>
#include <QStyledItemDelegate>
#include <algorithm>

class QLabel;
class QListView;
class QPushButton;
class QWidget;

namespace quilo {

// What the ROM library's windows share: lists black with green text,
// controls placed in twips, and list rows of a fixed height.

// A rectangle stored in twips, in pixels (fractions dropped).
QRect FromTwips(int left, int top, int width, int height);

// A list black with green text, no frame (rows start at its top edge, which
// the hover text's row arithmetic relies on) and no horizontal scroll bar.
void StyleGreenList(QListView* list);
// A green label with a transparent background.
QLabel* MakeGreenLabel(QWidget* parent, const QString& name, const QString& text, QPoint at);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect at);

// Two parallel lists, line i of one belonging to line i of the other: each
// follows the other's selection and scrolling.
void KeepInStep(QListView* a, QListView* b);

// Rows of a fixed height.
class FixedRows : public QStyledItemDelegate {
public:
    FixedRows(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), rowHeight_(rowHeight) { }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Paints the row with its text starting indent pixels further right.
    void PaintShifted(QPainter* painter, QStyleOptionViewItem option, int indent) const;

private:
    int rowHeight_;
};

// The folder list's rows, drawn from their place in the list: the root, the
// folders along the current path each one level deeper, the current folder,
// then its subfolders one level below it. The path's folders show open, the
// subfolders closed. The rows hold nothing but their captions.
class FolderRows : public FixedRows {
public:
    static constexpr int IndentPixels = 8;
    // Deeper levels keep this indent, so a deep tree's names stay in sight.
    static constexpr int MaxIndentLevels = 10;
    static int IndentFor(int depth) { return std::min(depth, MaxIndentLevels) * IndentPixels; }

    FolderRows(int rowHeight, QIcon open, QIcon closed, QObject* parent)
        : FixedRows(rowHeight, parent), open_(std::move(open)), closed_(std::move(closed))
    {
    }
    void SetCurrentRow(int row) { currentRow_ = row; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QIcon open_;
    QIcon closed_;
    int currentRow_ = 0;
};

} // namespace quilo
