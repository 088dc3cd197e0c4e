/*
 * Builds the ROM library windows' black-and-green controls and the item delegates that draw their
 * list rows. KeepInStep ties two parallel lists' current row and scroll position together.
 * FixedRows gives every row one height, and FolderRows builds on it to pick each row's icon and
 * indent from the row's index relative to the current folder row. The owner must keep that row up
 * to date with SetCurrentRow.
 */
#include "rom/RomWindowLook.h"

#include "platform/Colors.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace quilo {

QRect FromTwips(int left, int top, int width, int height)
{
    // Each value is truncated on its own, so the pixel right edge can differ from converting the
    // twip right edge.
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}

void StyleGreenList(QListView* list)
{
    list->setFont(MsSansSerif(false));
    list->setFrameShape(QFrame::NoFrame);
    list->setStyleSheet(QStringLiteral("QListView { background: black; color: rgb(0, 192, 0); }"));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by whole rows keeps the scroll bar values in rows, which KeepInStep copies between
    // lists of equal row height.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setTextElideMode(Qt::ElideNone);
    list->setUniformItemSizes(true);
}

QLabel* MakeGreenLabel(QWidget* parent, const QString& name, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    // Paths and names are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setFont(MsSansSerif(false));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ColorFromBgr(Rgb(0, 192, 0)));
    label->setPalette(pal);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(at);
    label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect at)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(MsSansSerif(false));
    button->setGeometry(at);
    return button;
}

void KeepInStep(QListView* a, QListView* b)
{
    // Each view shows its own column of one model; rows match by number.
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        QObject::connect(from->selectionModel(), &QItemSelectionModel::currentRowChanged, to,
                         [to](const QModelIndex& current) {
                             // Setting only a differing row ends the echo, because the other
                             // list's handler then finds its row already matching.
                             if (to->currentIndex().row() != current.row())
                                 to->setCurrentIndex(to->model()->index(current.row(), to->modelColumn()));
                         });
        QObject::connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to,
                         [to](int top) { to->verticalScrollBar()->setValue(top); });
    }
}

QSize FixedRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The style's height is replaced and its width kept, so every row is rowHeight_ tall whatever
    // the font.
    size.setHeight(rowHeight_);
    return size;
}

void FixedRows::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    PaintShifted(painter, std::move(item), 0);
}

void FixedRows::PaintShifted(QPainter* painter, QStyleOptionViewItem option, int indent) const
{
    // The style's text margin leaves too little of the narrow lists; the
    // text starts a pixel in, as a plain list box draws it.
    constexpr int styleMargin = 2;
    // The left edge moves by indent minus 2. An indent of 0 pulls the text 2 pixels left of where
    // the style puts it, while a FolderRows depth of 3 (24 pixels) moves it 22 pixels right.
    option.rect.adjust(indent - styleMargin, 0, 0, 0);
    const QWidget* widget = option.widget;
    // When the option carries no widget, the application style paints the row.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
}

void FolderRows::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const int row = index.row();
    item.icon = row <= currentRow_ ? open_ : closed_;
    item.features |= QStyleOptionViewItem::HasDecoration;
    // Rows along the path indent by their row number, and every subfolder indents one level below
    // the current row. With currentRow_ 2, rows 0 to 2 indent 0, 8 and 16 pixels, and every later
    // row indents 24; no indent goes past 80 pixels.
    PaintShifted(painter, std::move(item), IndentFor(std::min(row, currentRow_ + 1)));
}

} // namespace quilo
