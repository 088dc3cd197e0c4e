#pragma once
#include "core/TypedSetting.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quilo {

// The four data folders in use, mirrors of their configuration keys.
struct FolderSettings {
    std::string RomsFolder;
    std::string SavesFolder;
    std::string PatchesFolder;
    std::string MultimediaFolder;

    // Reads the four keys (see FolderCodec) and creates the folders missing
    // along each path.
    void LoadAndCreate(const ConfigFile& config);
};

// The folder a stored folder value names, a relative one taken below appPath.
// nullopt for a value no folder here can have: empty, holding NUL, CR or LF (a
// file whose lines end in CR alone reads as one long line), or written for
// another system, with a drive letter and colon or backslashes as separators,
// or one whose path is as long as the system's path limit or longer.
std::optional<std::filesystem::path> FolderFromSetting(std::string_view value, const std::filesystem::path& appPath);

// A folder key's value: the folder it names. A value that names no usable
// folder (see FolderFromSetting), or a key the file cannot give, reads as the
// key's default below the program folder while the program runs; the stored
// line is left alone. A write stores the text as given.
struct FolderCodec {
    using Value = std::string;
    static std::string Parse(std::string_view stored, const Setting& row, const std::filesystem::path& appPath);
    static std::string Format(const std::string& folder) { return folder; }
};

namespace settings {
inline constexpr TypedSetting<FolderCodec> RomsDir{SettingId::RomsDir};
inline constexpr TypedSetting<FolderCodec> SavesDir{SettingId::SavesDir};
inline constexpr TypedSetting<FolderCodec> PatchesDir{SettingId::PatchesDir};
inline constexpr TypedSetting<FolderCodec> MultimediaDir{SettingId::MultimediaDir};
} // namespace settings

// Creates every folder along the path that does not exist yet; nothing is
// reported when a folder cannot be made.
void CreateMissingFolders(const std::string& path);

} // namespace quilo
