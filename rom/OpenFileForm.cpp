#include "rom/OpenFileForm.h"

#include "controls/PercentBar.h"
#include "controls/PictureBox.h"
#include "core/ConfigFile.h"
#include "core/FolderSettings.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "platform/DoEvents.h"
#include "platform/Fonts.h"
#include "rom/OrganizedModel.h"
#include "rom/RomBrowser.h"
#include "rom/RomFile.h"
#include "rom/RomWindowLook.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace quilo {

namespace {
// A green list of fixed rows: a QListWidget holding its own rows, or a
// QListView given a model.
template <typename List = QListWidget> List* MakeList(QWidget* parent, const char* name, QRect at)
{
    auto* list = new List(parent);
    list->setObjectName(QString::fromLatin1(name));
    StyleGreenList(list);
    list->setItemDelegate(new FixedRows(FileRowHeight, list));
    list->setGeometry(at);
    return list;
}

// A green list showing one column of a model.
QListView* MakeView(QWidget* parent, const char* name, QRect at, QAbstractItemModel* model, int column)
{
    QListView* view = MakeList<QListView>(parent, name, at);
    view->setModel(model);
    view->setModelColumn(column);
    return view;
}

// The selected row of a list whose rows stand beside count names.
std::optional<int> SelectedRow(const QAbstractItemView* list, qsizetype count)
{
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || selected.first().row() >= count)
        return std::nullopt;
    return selected.first().row();
}
} // namespace

OpenFileForm::OpenFileForm(ToolWindowHost& host, Links links)
    : ToolWindow(host, ToolWindowId::OpenFile), links_(std::move(links)), organizer_(links_.probe)
{
    driveList_ = MakeList(this, "DriveList", FromTwips(240, 240, 3015, 450));
    dirBox_ = MakeList(this, "DirBox", FromTwips(240, 680, 3015, 2340));
    dirBox_->setIconSize({FileRowHeight - 1, FileRowHeight - 1});
    dirRows_ = new FolderRows(FileRowHeight, style()->standardIcon(QStyle::SP_DirOpenIcon),
                              style()->standardIcon(QStyle::SP_DirClosedIcon), dirBox_);
    dirBox_->setItemDelegate(dirRows_);
    fileBox_ = MakeList(this, "FileBox", FromTwips(240, 3000, 3015, 1260));
    openFileButton_ = MakeButton(this, "OpenFileButton", QStringLiteral("Open File"), FromTwips(240, 4320, 855, 495));
    organizeNow_ = MakeButton(this, "OrganizeNow", QStringLiteral("Organize"), FromTwips(1080, 4320, 855, 495));
    organizeBy_ = MakeList(this, "OrganizeBy", FromTwips(1980, 4320, 1215, 450));
    organizeBy_->addItems({RomBrowserText::ListByName, RomBrowserText::ListByMapper});

    QLabel* gameNameLabel = MakeGreenLabel(this, "GameNameLabel", QStringLiteral("Game Name"), {});
    gameNameLabel->setGeometry(FromTwips(3240, 240, 4695, 255));
    gameNameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Sized to its text. The heading's box reaches 4 pixels over the right
    // strip, where the last letter, green on the strip's pale green, cannot
    // be read: the text ends where the strip begins, above the mapper list.
    QLabel* mapperLabel = MakeGreenLabel(this, "MapperLabel", QStringLiteral("Mapper, Mirroring"), {});
    mapperLabel->setFont(Narrow(mapperLabel->font()));
    mapperLabel->adjustSize();
    const QRect mapperBox = FromTwips(7320, 240, 1230, 195);
    const int rightStrip = Strip(3)->x();
    mapperLabel->move(std::min(mapperBox.x(), rightStrip - mapperLabel->width()), mapperBox.y());
    organized_ = new OrganizedModel(this);
    gameNameList_ =
        MakeView(this, "GameNameList", FromTwips(3240, 480, 4575, 4350), organized_, OrganizedModel::GameName);
    mapperList_ = MakeView(this, "MapperList", FromTwips(7800, 480, 735, 4350), organized_, OrganizedModel::Mapper);
    KeepInStep(gameNameList_, mapperList_);

    progressBar_ = new PercentBar(this, "ProgressBar");
    progressBar_->setGeometry(FromTwips(240, 4830, 8295, 375));

    connect(driveList_, &QListWidget::currentRowChanged, this, &OpenFileForm::DriveClicked);
    connect(dirBox_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetFolder(folders_.PathOf(dirBox_->row(item))); });
    fileBox_->setMouseTracking(true);
    fileBox_->viewport()->setMouseTracking(true);
    fileBox_->viewport()->installEventFilter(this);
    connect(organizeNow_, &QPushButton::clicked, this, &OpenFileForm::Organize);
    connect(openFileButton_, &QPushButton::clicked, this, &OpenFileForm::Open);

    // Load: the ROM folder in use, "List By Mapper" chosen afresh each time.
    SetFolder(NativePath::FromBytes(links_.state.Folders().RomsFolder));
    organizeBy_->setCurrentRow(1);
}

void OpenFileForm::FillDriveList(const NativePath& folder)
{
    // Mount points are matched as text; only the drive list's choice rests on it.
    drives_ = ListDrives(QFile::decodeName(folder.Bytes()));
    const QSignalBlocker quiet(driveList_);
    driveList_->clear();
    driveList_->addItems(drives_.roots);
    driveList_->setCurrentRow(drives_.current);
}

void OpenFileForm::DriveClicked(int row)
{
    if (row < 0 || row >= drives_.roots.size() || row == drives_.current)
        return;
    if (!CanListFolder(drives_.roots[row])) {
        // Not ready: the selection goes back to the current drive.
        const QSignalBlocker quiet(driveList_);
        driveList_->setCurrentRow(drives_.current);
        return;
    }
    SetFolder(drives_.roots[row]);
}

void OpenFileForm::SetFolder(const NativePath& path)
{
    // The file list is read afresh on every change of folder, in the same
    // read as the folder list.
    NameList files;
    folders_ = BuildFolderList(path, &files);
    folder_ = folders_.path;
    FillDriveList(folder_);

    // One insertion for all rows, each holding only its caption: the rows'
    // icons and indents follow from their place (FolderRows), their paths
    // from the folder list, so many subfolders cost what they show.
    dirBox_->clear();
    dirRows_->SetCurrentRow(folders_.currentRow);
    dirBox_->addItems(folders_.Captions());
    dirBox_->setCurrentRow(folders_.currentRow);
    dirBox_->scrollToItem(dirBox_->currentItem());

    fileBox_->clear();
    fileBox_->addItems(files.Shown());
    files_ = std::make_shared<const std::vector<QByteArray>>(std::move(files.names));
    if (!folders_.listed)
        links_.poster.SetMessage(FolderUnreadMessage(folder_));
}

bool OpenFileForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fileBox_->viewport() && event->type() == QEvent::MouseMove)
        ShowHoverText(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    // The list would answer with its item's empty tip and hide the file's
    // text at each pause of the pointer: the text stays until it changes.
    if (watched == fileBox_->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), fileBox_->toolTip(), fileBox_->viewport());
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void OpenFileForm::ShowHoverText(int y)
{
    // ScrollPerItem: the scroll bar's value is the top visible row.
    const std::optional<int> row = HoverRow(fileBox_->verticalScrollBar()->value(), y, fileBox_->count());
    if (!row)
        return;
    if (*row >= std::ssize(*files_))
        return;
    const NativePath path = HoverPath(folder_, (*files_)[static_cast<size_t>(*row)]);
    const QString text = HoverText(path, links_.probe ? links_.probe(path) : ProbeRomHeader(path));
    if (hoverText_ == text)
        return;
    hoverText_ = text;
    fileBox_->setToolTip(PlainToolTip(text));
}

void OpenFileForm::SetTitle(const QString& title)
{
    titleLabel_->setText(title);
    titleLabel_->adjustSize();
}

void OpenFileForm::Organize()
{
    // A second click arrives while events run between files: ignored.
    if (organizer_.Running())
        return;
    // Closing the window mid-run stops the run; the window goes once this
    // handler has returned.
    const StayAlive alive(*this);
    SetTitle(RomBrowserText::OrganizingTitle);
    gameNameList_->hide();
    mapperList_->hide();
    organized_->Show({});
    // The organiser works on a copy of the folder and its file list, so a
    // change of folder meanwhile does not mix two folders' files.
    organizer_.Run(
        folder_, files_, [this](double percent) { progressBar_->SetPercent(percent); }, DoEvents,
        [this] { return organizeBy_->currentRow() == 0 ? Organizer::Order::ByName : Organizer::Order::ByMapper; });
    if (Unloaded())
        return;
    organized_->Show(organizer_.Result());
    gameNameList_->show();
    mapperList_->show();
    SetTitle(RomBrowserText::Title);
    progressBar_->SetPercent(0);
}

void OpenFileForm::Open()
{
    // Running mode may let events run; the window unloaded below stays
    // until this handler has returned.
    const StayAlive alive(*this);
    // The lists show names; the names as the folder holds them stand beside.
    std::optional<QByteArray> fileName, organizedName;
    if (const std::optional<int> row = SelectedRow(fileBox_, std::ssize(*files_)))
        fileName = (*files_)[static_cast<size_t>(*row)];
    if (const std::optional<int> row = SelectedRow(gameNameList_, organized_->List().Size()))
        organizedName = organized_->List().NameBytes(*row);
    const std::optional<OpenTarget> target =
        ChooseRomToOpen(folder_, fileName, organizer_.OrganizedFolder(), organizedName);
    if (!target) {
        links_.poster.SetMessage(RomBrowserText::NoRomSelected);
        return;
    }
    // Read whole first: a refused file changes nothing.
    LoadedRom rom;
    if (const std::optional<QString> refusal = LoadRom(rom, target->romPath)) {
        links_.poster.SetMessage(*refusal);
        return;
    }
    links_.state.SetRom(std::move(rom));
    RememberRomsFolder(target->folderToRemember);
    links_.poster.SetMessage(RomLoadedMessage(target->romPath));
    links_.state.SetRunState(RunState::Running1);
    Unload();
    if (links_.runRom)
        links_.runRom();
}

void OpenFileForm::RememberRomsFolder(const NativePath& folder)
{
    // A line break would split Quilo.ini's line: the ROM still opens, the
    // remembered folder stays the old one.
    if (folder.Bytes().contains('\r') || folder.Bytes().contains('\n'))
        return;
    const std::string value = folder.StdString();
    if (settings::RomsDir.Write(links_.config, value) == WriteResult::Refused)
        return;
    links_.state.SetFolder(&FolderSettings::RomsFolder, value);
}

void OpenFileForm::OnUnload() { organizer_.RequestStop(); }

} // namespace quilo
