#include "core/FolderSettings.h"

#include "core/ConfigFile.h"


namespace quilo {

void FolderSettings::LoadAndCreate(const ConfigFile& config, const std::filesystem::path& appPath)
{
    struct Entry { const char* key; const char* sub; std::string* folder; };
    for (const Entry& e : {Entry{"RomsDir", "Roms", &RomsFolder}, Entry{"SavesDir", "Saves", &SavesFolder},
                           Entry{"PatchesDir", "Patches", &PatchesFolder},
                           Entry{"MultimediaDir", "Multimedia", &MultimediaFolder}}) {
        *e.folder = config.ReadSetting(e.key);
        if (*e.folder == ConfigFile::NotFound)
            *e.folder = (appPath / e.sub).string();
        CreateMissingFolders(*e.folder);
    }
}

void CreateMissingFolders(const std::string& path)
{
    if (path.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
}

} // namespace quilo
