#include "platform/FolderEntries.h"

#include <climits>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace quilo {

FolderReader::FolderReader(const NativePath& folder) : dir_(::opendir(folder.c_str())) { }

FolderReader::~FolderReader()
{
    if (dir_)
        ::closedir(static_cast<DIR*>(dir_));
}

bool FolderReader::Next(const char** name, std::size_t* length)
{
    // A folder that failed to open leaves dir_ null, so Next reports the end at once.
    const dirent* entry = dir_ ? ::readdir(static_cast<DIR*>(dir_)) : nullptr;
    entry_ = entry;
    if (!entry)
        return false;
    *name = entry->d_name;
    *length = std::strlen(entry->d_name);
    return true;
}

EntryType FolderReader::Type() const
{
    const auto* entry = static_cast<const dirent*>(entry_);
    if (!entry)
        return EntryType::Other;
    mode_t type = 0;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
        type = static_cast<mode_t>(DTTOIF(entry->d_type));
    } else {
        struct stat info { };
        // Flags 0 makes fstatat follow a link; a dangling link fails and its type stays 0, giving
        // Other.
        if (::fstatat(::dirfd(static_cast<DIR*>(dir_)), entry->d_name, &info, 0) == 0)
            type = info.st_mode & S_IFMT;
    }
    return type == S_IFDIR ? EntryType::Folder : type == S_IFREG ? EntryType::Regular : EntryType::Other;
}

QByteArray WorkingFolder()
{
    // PATH_MAX + 1 leaves room for the terminator; if the path is longer, getcwd fails and "/" is
    // returned.
    std::vector<char> buffer(PATH_MAX + 1);
    return ::getcwd(buffer.data(), buffer.size()) ? QByteArray(buffer.data()) : QByteArray("/");
}

bool FolderAnswers(const QByteArray& path)
{
    struct stat info { };
    struct statvfs volume { };
    // statvfs must also succeed, so a folder on a file system that does not answer counts as
    // absent.
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && ::statvfs(path.constData(), &volume) == 0;
}

} // namespace quilo
