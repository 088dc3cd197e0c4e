#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace quilo {

// Who reads a setting once start-up has repaired the file.
enum class SettingUse {
    Folders,    // the four data folders
    KeyTables,  // player keys and hot keys
    GuiOptions, // screen saver and pointer options
    Nobody,     // written at first start, never read
};

// The rows of SettingTable, in its order; a typed handle names its row by one.
enum class SettingId : std::size_t {
    RomsDir,
    SavesDir,
    PatchesDir,
    MultimediaDir,
    Player1,
    Player2,
    GuiOptions,
    MainDim,
    GameKeys,
};

// One key of Quilo.ini with both of its defaults. Folder keys default to the
// program folder joined with their subfolder; every other key to fixed text.
struct Setting {
    SettingId id;
    std::string_view key;
    std::string_view subfolder;  // folder keys only
    std::string_view firstStart; // the value in the file written at first start
    std::string_view repair;     // the value a repair writes
    int commas;                  // commas in a well-formed value; -1: not counted
    bool repaired;               // false: never appended or mended
    SettingUse use;

    std::string FirstStartValue(const std::filesystem::path& appPath) const;
    std::string RepairValue(const std::filesystem::path& appPath) const;
};

// Every key, in the order of the file written at first start, which is also the
// order the repair checks them in. Player1 (positions 14/15) and Player2
// (positions 6/7) repair to a different order than they start with; both
// orders are what existing files hold. The program reads and writes a row
// through its typed handle (settings::RomsDir, ...: see TypedSetting), declared
// beside its value's type: the folders in core/FolderSettings.h, the key lists
// in input/KeyLists.h, the GUI options in saver/GuiOptions.h. MainDim has
// none: nothing reads or writes it after first start.
// clang-format off
inline constexpr std::array<Setting, 9> SettingTable{{
    {SettingId::RomsDir, "RomsDir", "Roms", {}, {}, -1, true, SettingUse::Folders},
    {SettingId::SavesDir, "SavesDir", "Saves", {}, {}, -1, true, SettingUse::Folders},
    {SettingId::PatchesDir, "PatchesDir", "Patches", {}, {}, -1, true, SettingUse::Folders},
    {SettingId::MultimediaDir, "MultimediaDir", "Multimedia", {}, {}, -1, true, SettingUse::Folders},
    {SettingId::Player1, "Player1", {}, "39,38,37,40,9,13,17,18,34,36,46,35,45,33,88,90,",
     "39,38,37,40,9,13,17,18,34,36,46,35,45,33,90,88,", 16, true, SettingUse::KeyTables},
    {SettingId::Player2, "Player2", {}, "68,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0,",
     "68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0,", 16, true, SettingUse::KeyTables},
    {SettingId::GuiOptions, "GuiOptions", {}, "0,1,20,0,5,5,128,128,128", "0,1,20,0,5,5,128,128,128", 8, true,
     SettingUse::GuiOptions},
    {SettingId::MainDim, "MainDim", {}, "X,X,9015,7215", {}, -1, false, SettingUse::Nobody},
    {SettingId::GameKeys, "GameKeys", {}, "187,189,190,188,192,82,", "187,189,190,188,192,82,", 6, true,
     SettingUse::KeyTables},
}};
// clang-format on

constexpr const Setting& SettingRow(SettingId id) { return SettingTable[static_cast<std::size_t>(id)]; }

constexpr bool RowsFollowTheirIds()
{
    for (std::size_t i = 0; i < SettingTable.size(); ++i) {
        if (SettingTable[i].id != static_cast<SettingId>(i))
            return false;
    }
    return true;
}
static_assert(RowsFollowTheirIds(), "SettingTable's rows must stand in SettingId's order");

// The row of a key; nullptr for a key the table does not hold.
const Setting* FindSetting(std::string_view key);

} // namespace quilo
