#include "core/FolderSettings.h"

#include "core/ConfigFile.h"
#include "core/Settings.h"

#include <climits>

namespace quilo {

namespace fs = std::filesystem;

std::optional<fs::path> FolderFromSetting(std::string_view value, const fs::path& appPath)
{
    if (value.empty() || value.find_first_of(std::string_view("\0\r\n\\", 4)) != std::string_view::npos)
        return std::nullopt;
    const bool driveLetter = value.size() >= 2 && value[1] == ':' &&
                             ((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z'));
    if (driveLetter)
        return std::nullopt;
    // No call can reach a folder whose path is this long; walking or listing
    // a hostile megabyte of it would only cost time and memory.
    if (value.size() >= PATH_MAX)
        return std::nullopt;
    const fs::path folder(value);
    fs::path resolved = folder.is_absolute() ? folder : (appPath / folder).lexically_normal();
    if (resolved.native().size() >= PATH_MAX)
        return std::nullopt;
    return resolved;
}

void FolderSettings::LoadAndCreate(const ConfigFile& config, const fs::path& appPath)
{
    const std::pair<std::string_view, std::string FolderSettings::*> mirrors[] = {
        {"RomsDir", &FolderSettings::RomsFolder},
        {"SavesDir", &FolderSettings::SavesFolder},
        {"PatchesDir", &FolderSettings::PatchesFolder},
        {"MultimediaDir", &FolderSettings::MultimediaFolder},
    };
    for (const auto& [key, member] : mirrors) {
        const std::string value = config.ReadSetting(key);
        const auto folder = value == ConfigFile::NotFound ? std::nullopt : FolderFromSetting(value, appPath);
        this->*member = folder ? folder->string() : FindSetting(key)->FirstStartValue(appPath);
        CreateMissingFolders(this->*member);
    }
}

void CreateMissingFolders(const std::string& path)
{
    if (path.empty())
        return;
    std::error_code ec;
    fs::create_directories(path, ec);
}

} // namespace quilo
