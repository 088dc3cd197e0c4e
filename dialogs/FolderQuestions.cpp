/*
 * Runs the directories dialog's OK as a small state machine on asking_: each OK first resolves all
 * four texts, then finds the first missing folder, asking about it on one OK and creating it on
 * the next. Folder checks and creation go through the FileSystem pair given at construction.
 */
#include "dialogs/FolderQuestions.h"

#include "core/FolderSettings.h"

namespace quilo {

namespace fs = std::filesystem;

// Both calls judge by is_directory with an error code, so a failed query reads as false instead of
// throwing; create counts as done only if the folder exists afterwards.
FolderQuestions::FileSystem FolderQuestions::RealFileSystem()
{
    return {
        [](const fs::path& p) {
            std::error_code ec;
            return fs::is_directory(p, ec);
        },
        [](const fs::path& p) {
            CreateMissingFolders(p.string());
            std::error_code ec;
            return fs::is_directory(p, ec);
        },
    };
}

FolderQuestions::Result FolderQuestions::Ok(const std::array<std::string, BoxCount>& boxes)
{
    static const char* const names[BoxCount] = {"Roms", "Saves", "Patches", "Multimedia"};
    // Checked before any question, so an unusable text is never asked about.
    for (int i = 0; i < BoxCount; ++i) {
        const std::optional<fs::path> folder = FolderFromSetting(boxes[i], appPath_);
        if (!folder) {
            // An unusable text drops any pending question.
            asking_ = false;
            const QString what = QString::fromLatin1(names[i]);
            return {Step::Edit,
                    boxes[i].empty() ? QStringLiteral("The %1 Directory is empty").arg(what)
                                     : QStringLiteral("The %1 Directory is not a usable folder").arg(what)};
        }
        folders_[i] = *folder;
    }
    // For example, with Saves missing: the first OK returns Ask; the next skips Roms, creates
    // Saves and, if Patches is missing too, asks about it.
    for (int i = 0; i < BoxCount; ++i) {
        if (fs_.exists(folders_[i]))
            continue;
        const QString text = QString::fromStdString(boxes[i]);
        if (!asking_) {
            asking_ = true;
            return {Step::Ask, QStringLiteral("Create \"%1\"?").arg(text)};
        }
        // The user has just said yes to this folder.
        asking_ = false;
        if (!fs_.create(folders_[i]))
            return {Step::Edit, QStringLiteral("Could not create \"%1\"").arg(text)};
    }
    asking_ = false;
    return {Step::Finish, QString()};
}

bool FolderQuestions::Cancel()
{
    if (!asking_)
        return true;
    asking_ = false;
    return false;
}

} // namespace quilo
