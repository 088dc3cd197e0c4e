#pragma once
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quilo {

// The directories dialog's OK and Cancel: each missing folder is asked
// about in turn and created on the next OK; the four folders are stored
// only once all exist.
class FolderQuestions {
public:
    static constexpr int BoxCount = 4; // roms, saves, patches, multimedia

    struct FileSystem {
        std::function<bool(const std::filesystem::path&)> exists;
        std::function<bool(const std::filesystem::path&)> create; // every missing level
    };
    static FileSystem RealFileSystem();

    enum class Step {
        Ask,    // a question is shown; the boxes stay disabled
        Edit,   // back to editing with a note (empty box, folder not made)
        Finish, // all four exist: store them and unload
    };
    struct Result {
        Step step;
        QString label; // what the question label shows
    };

    FolderQuestions(std::filesystem::path appPath, FileSystem fs) : appPath_(std::move(appPath)), fs_(std::move(fs)) { }

    Result Ok(const std::array<std::string, BoxCount>& boxes);
    // True when the dialog closes; otherwise the answer was no and editing resumes.
    bool Cancel();
    bool Asking() const { return asking_; }

    // The folder a box's text names, once OK has finished.
    const std::array<std::filesystem::path, BoxCount>& Folders() const { return folders_; }

private:
    std::filesystem::path appPath_;
    FileSystem fs_;
    bool asking_ = false;
    std::array<std::filesystem::path, BoxCount> folders_;
};

} // namespace quilo
