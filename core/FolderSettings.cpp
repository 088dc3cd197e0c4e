/*
 * Turns stored folder values into paths below the program folder. A key's first-start value is
 * used when the stored value names no usable folder. The four data folders are then read and
 * created.
 */
#include "core/FolderSettings.h"

#include <climits>

namespace quilo {

namespace fs = std::filesystem;

std::optional<fs::path> FolderFromSetting(std::string_view value, const fs::path& appPath)
{
    if (value.empty() || value.find_first_of(std::string_view("\0\r\n\\", 4)) != std::string_view::npos)
        return std::nullopt;
    // A value like "C:roms" gets past the character test, so a leading letter and colon are
    // refused here.
    const bool driveLetter = value.size() >= 2 && value[1] == ':' &&
        ((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z'));
    if (driveLetter)
        return std::nullopt;
    // No call can reach a folder whose path is this long; walking or listing
    // a hostile megabyte of it would only cost time and memory.
    if (value.size() >= PATH_MAX)
        return std::nullopt;
    const fs::path folder(value);
    // Only relative values are normalized: "roms/../saves" below /opt/q becomes /opt/q/saves. An
    // absolute value is kept as written.
    fs::path resolved = folder.is_absolute() ? folder : (appPath / folder).lexically_normal();
    if (resolved.native().size() >= PATH_MAX)
        return std::nullopt;
    return resolved;
}

std::string FolderCodec::Parse(std::string_view stored, const Setting& row, const fs::path& appPath)
{
    // The not-found text counts as unusable, so a missing key reads as its first-start value.
    const auto folder = stored == ConfigFile::NotFound ? std::nullopt : FolderFromSetting(stored, appPath);
    return folder ? folder->string() : row.FirstStartValue(appPath);
}

void FolderSettings::LoadAndCreate(const ConfigFile& config)
{
    const std::pair<const TypedSetting<FolderCodec>&, std::string FolderSettings::*> mirrors[] = {
        {settings::RomsDir, &FolderSettings::RomsFolder},
        {settings::SavesDir, &FolderSettings::SavesFolder},
        {settings::PatchesDir, &FolderSettings::PatchesFolder},
        {settings::MultimediaDir, &FolderSettings::MultimediaFolder},
    };
    for (const auto& [setting, member] : mirrors) {
        // Each folder is created right after its mirror is read, in the order listed.
        this->*member = setting.Read(config);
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
