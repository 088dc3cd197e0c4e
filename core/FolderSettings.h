#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quilo {

class ConfigFile;

// The four data folders in use, mirrors of their configuration keys.
struct FolderSettings {
    std::string RomsFolder;
    std::string SavesFolder;
    std::string PatchesFolder;
    std::string MultimediaFolder;

    // Reads the four keys and creates the folders missing along each path. A
    // value that names no usable folder (see FolderFromSetting), or a key the
    // file cannot give, is replaced in memory by its default below appPath while
    // the program runs; the stored line is left alone.
    void LoadAndCreate(const ConfigFile& config, const std::filesystem::path& appPath);
};

// The folder a stored folder value names, a relative one taken below appPath.
// nullopt for a value no folder here can have: empty, holding NUL, CR or LF (a
// file whose lines end in CR alone reads as one long line), or written for
// another system, with a drive letter and colon or backslashes as separators,
// or one whose path is as long as the system's path limit or longer.
std::optional<std::filesystem::path> FolderFromSetting(std::string_view value, const std::filesystem::path& appPath);

// Creates every folder along the path that does not exist yet; nothing is
// reported when a folder cannot be made.
void CreateMissingFolders(const std::string& path);

} // namespace quilo
