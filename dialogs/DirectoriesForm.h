#pragma once
#include "dialogs/FolderQuestions.h"
#include "toolwin/ToolWindow.h"

#include <array>
#include <filesystem>

class QLineEdit;

namespace quilo {

class ConfigFile;
class SharedState;

// File > Directories: edits the four data folders, asks before creating
// each missing one and stores them once all exist.
class DirectoriesForm : public ToolWindow {
    Q_OBJECT
public:
    DirectoriesForm(ToolWindowHost& host, SharedState& state, ConfigFile& config, std::filesystem::path appPath,
                    FolderQuestions::FileSystem fs = FolderQuestions::RealFileSystem());

    void OkClicked();
    void CancelClicked();
    void OriginalClicked(int box);

private:
    void SetBoxesEnabled(bool on);

    SharedState& state_;
    ConfigFile& config_;
    FolderQuestions questions_;
    std::array<QLineEdit*, FolderQuestions::BoxCount> boxes_{};
    QLabel* question_ = nullptr;
};

} // namespace quilo
