#pragma once
#include <filesystem>
#include <string>

namespace quilo {

class ConfigFile;

// The four data folders in use, mirrors of their configuration keys.
struct FolderSettings {
    std::string RomsFolder;
    std::string SavesFolder;
    std::string PatchesFolder;
    std::string MultimediaFolder;

    // Reads the four keys and creates the folders missing along each path.
    // A key the file cannot give (unreadable file) falls back to its default
    // below appPath rather than to a folder named after the not-found text.
    void LoadAndCreate(const ConfigFile& config, const std::filesystem::path& appPath);
};

// Creates every folder along the path that does not exist yet; nothing is
// reported when a folder cannot be made.
void CreateMissingFolders(const std::string& path);

} // namespace quilo
