#include "rom/RomPatchForm.h"

#include "core/SharedState.h"
#include "core/Shell.h"
#include "platform/Fonts.h"
#include "rom/CodeMask.h"
#include "rom/RomWindowLook.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace quilo {

namespace {
constexpr int StripSize = 16;

// Rows of the same height in both lists, so line i of one stays beside
// line i of the other.
constexpr int RowHeight = 15;

QListWidget* MakeList(QWidget* parent, const char* name, QRect at)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    StyleGreenList(list);
    // An empty tick box would be drawn black on black; a ticked one keeps
    // the style's green tick.
    list->setStyleSheet(list->styleSheet() +
                        QStringLiteral(" QListWidget::indicator:unchecked { width: 10px; "
                                       "height: 10px; border: 1px solid rgb(0, 128, 0); }"));
    list->setItemDelegate(new FixedRows(RowHeight, list));
    list->setGeometry(at);
    return list;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, const QString& text, QRect at)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(MsSansSerif(false));
    // A thin green edge shows where the black box lies on the black window.
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: black; color: rgb(0, 192, 0); border: 1px solid rgb(0, 96, 0); }"));
    box->setGeometry(at);
    return box;
}
} // namespace

RomPatchForm::RomPatchForm(ToolWindowHost& host, const SharedState& state, PatchMarks& marks, MessagePoster& poster)
    : ToolWindow(host, ToolWindowId::RomPatch), marks_(marks), poster_(poster),
      patchFilePath_(quilo::PatchFilePath(state.Folders().PatchesFolder, state.Rom().CurrentRomPath))
{
    codeName_ = MakeList(this, "CodeName", FromTwips(240, 240, 3375, 2085));
    // The codes' list would reach past the right border strip and hide it;
    // it ends where the strip begins, its scroll bar in sight. The names'
    // scroll bar lies under it, as designed: the two lists scroll together.
    QRect codeBox = FromTwips(3360, 240, 2415, 2085);
    codeBox.setRight(std::min(codeBox.right(), width() - StripSize - 1));
    code_ = MakeList(this, "Code", codeBox);
    codeNameAdd_ = MakeBox(this, "CodeNameAdd", DefaultCodeName, FromTwips(240, 2280, 3375, 285));
    codeAdd_ = MakeBox(this, "CodeAdd", DefaultCode, FromTwips(3600, 2280, 1935, 285));
    codeAdd_->setMaxLength(CodeMask::MaxLength);
    codeAdd_->installEventFilter(this);
    connect(MakeButton(this, "AddButton", QStringLiteral("Add"), FromTwips(240, 2640, 1695, 375)),
            &QPushButton::clicked, this, &RomPatchForm::Add);
    connect(MakeButton(this, "DeleteButton", QStringLiteral("Delete"), FromTwips(1920, 2640, 1695, 375)),
            &QPushButton::clicked, this, &RomPatchForm::Delete);
    connect(MakeButton(this, "OKButton", QStringLiteral("OK"), FromTwips(3600, 2640, 1935, 375)), &QPushButton::clicked,
            this, &RomPatchForm::Save);

    KeepInStep(codeName_, code_);

    const std::optional<PatchList> read = ReadPatchFile(patchFilePath_);
    fileUnread_ = !read;
    if (fileUnread_)
        poster_.SetMessage(UnreadMessage());
    const PatchList list = read.value_or(PatchList{});
    for (int i = 0; i < list.Count(); ++i)
        Append(list.names[i], list.codes[i]);
    const std::vector<bool> ticks = marks_.For(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        codeName_->item(i)->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
}

void RomPatchForm::Append(const QString& name, const QString& code)
{
    auto* named = new QListWidgetItem(name, codeName_);
    named->setFlags(named->flags() | Qt::ItemIsUserCheckable);
    named->setCheckState(Qt::Unchecked);
    // The codes have tick boxes too; only the names' ticks count.
    auto* coded = new QListWidgetItem(code, code_);
    coded->setFlags(coded->flags() | Qt::ItemIsUserCheckable);
    coded->setCheckState(Qt::Unchecked);
}

void RomPatchForm::Add()
{
    // Taken as typed; only line breaks, which would split the file's pair of
    // lines, become blanks.
    PatchList one;
    one.Add(codeNameAdd_->text(), codeAdd_->text());
    Append(one.names.front(), one.codes.front());
    code_->setCurrentRow(codeName_->currentRow());
}

void RomPatchForm::Delete()
{
    const QList<QListWidgetItem*> selected = codeName_->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = codeName_->row(selected.front());
    delete codeName_->takeItem(row);
    delete code_->takeItem(row);
}

PatchList RomPatchForm::Entries() const
{
    PatchList list;
    for (int i = 0; i < codeName_->count(); ++i)
        list.Add(codeName_->item(i)->text(), code_->item(i)->text());
    return list;
}

std::vector<bool> RomPatchForm::Ticks() const
{
    std::vector<bool> ticks;
    for (int i = 0; i < codeName_->count(); ++i)
        ticks.push_back(codeName_->item(i)->checkState() == Qt::Checked);
    return ticks;
}

void RomPatchForm::Save()
{
    // A file that could not be read is kept as it is: its entries never
    // reached the lists, so writing them would drop them.
    if (fileUnread_) {
        poster_.SetMessage(UnreadMessage());
        return;
    }
    // A failed write keeps the window and its edits, and the old ticks.
    if (!WritePatchFile(patchFilePath_, Entries())) {
        poster_.SetMessage(QStringLiteral("Could not write the patch codes to \"%1\".").arg(patchFilePath_.Shown()));
        return;
    }
    marks_.Record(Ticks());
    Unload();
}

QString RomPatchForm::UnreadMessage() const
{
    return QStringLiteral("Could not read the patch codes in \"%1\".").arg(patchFilePath_.Shown());
}

bool RomPatchForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != codeAdd_ || event->type() != QEvent::KeyPress)
        return ToolWindow::eventFilter(watched, event);
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.size() != 1)
        return false;
    const int caret = codeAdd_->hasSelectedText() ? codeAdd_->selectionStart() : codeAdd_->cursorPosition();
    CodeMask mask(codeAdd_->text(), caret);
    if (!mask.Type(typed.front()))
        return false; // left to the box, which keeps the text within 19 characters
    codeAdd_->setText(mask.Text());
    codeAdd_->setCursorPosition(mask.Caret());
    return true;
}

} // namespace quilo
