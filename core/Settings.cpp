/*
 * Works out the two defaults of a setting row and finds a row by its key.
 */
#include "core/Settings.h"

namespace quilo {

namespace {
// A row with a subfolder gets the program folder joined with it; any other row gets its fixed
// text, so MainDim's empty repair value stays empty.
std::string Value(const Setting& setting, std::string_view fixed, const std::filesystem::path& appPath)
{
    return setting.subfolder.empty() ? std::string(fixed) : (appPath / setting.subfolder).string();
}
} // namespace

std::string Setting::FirstStartValue(const std::filesystem::path& appPath) const
{
    return Value(*this, firstStart, appPath);
}

std::string Setting::RepairValue(const std::filesystem::path& appPath) const { return Value(*this, repair, appPath); }

// Walks the nine rows in order; keys match exactly, so "romsdir" finds nothing.
const Setting* FindSetting(std::string_view key)
{
    for (const Setting& setting : SettingTable) {
        if (setting.key == key)
            return &setting;
    }
    return nullptr;
}

} // namespace quilo
