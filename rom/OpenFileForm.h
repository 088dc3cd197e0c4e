#pragma once
#include "rom/Organizer.h"
#include "rom/RomFolder.h"
#include "toolwin/ToolWindow.h"

#include <QStringList>
#include <functional>
#include <optional>

class QListView;
class QListWidget;
class QPushButton;

namespace quilo {

class ConfigFile;
class MessagePoster;
class OrganizedModel;
class FolderRows;
class PercentBar;
class SharedState;

// The ROM browser, OpenFile: drives, folders and the current folder's
// "*.nes" files, each file's mapper and mirroring as hover text, Organize
// (the folder's valid files by name or by mapper, with the progress bar),
// and Open, which loads the chosen file and starts running it.
class OpenFileForm : public ToolWindow {
    Q_OBJECT
public:
    struct Links {
        SharedState& state;
        ConfigFile& config;
        MessagePoster& poster;
        // Enters running mode; called once the ROM is loaded and this
        // window unloaded.
        std::function<void()> runRom;
        // The header probe for the hover text and Organize; none probes the
        // files themselves (tests put one in).
        Organizer::Prober probe = nullptr;
    };

    OpenFileForm(ToolWindowHost& host, Links links);

    // FileBox's path: the folder whose files the file list shows.
    const NativePath& Folder() const { return folder_; }
    // Moves the folder list and the file list to a folder; the file list is
    // read afresh. A folder that cannot be listed says so on the message line.
    void SetFolder(const NativePath& path);
    void Organize();
    void Open();
    bool Organizing() const { return organizer_.Running(); }

protected:
    void OnUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillDriveList(const NativePath& folder);
    void DriveClicked(int row);
    void ShowHoverText(int y);
    void SetTitle(const QString& title);
    void RememberRomsFolder(const NativePath& folder);

    Links links_;
    NativePath folder_;
    // The file list's entries by row, as the folder holds their names;
    // shared with an Organize run over them.
    std::shared_ptr<const std::vector<QByteArray>> files_ = std::make_shared<const std::vector<QByteArray>>();
    // The hover text last set, before any escaping for the tooltip.
    QString hoverText_;
    DriveList drives_;
    FolderList folders_;
    Organizer organizer_;

    QListWidget* driveList_;
    QListWidget* dirBox_;
    FolderRows* dirRows_;
    QListWidget* fileBox_;
    QPushButton* openFileButton_;
    QPushButton* organizeNow_;
    QListWidget* organizeBy_;
    // Two views of one model: names, and mappers with mirroring.
    OrganizedModel* organized_;
    QListView* gameNameList_;
    QListView* mapperList_;
    PercentBar* progressBar_;
};

} // namespace quilo
