#include "core/ConfigFile.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>
#include <utility>

namespace quilo {

namespace fs = std::filesystem;

namespace {

// One row per key, in the order of the file written at first start.
struct Key {
    std::string_view name;
    std::string_view subfolder;   // folder keys: the value is AppPath joined with it
    std::string_view firstValue;  // other keys: the value written at first start
    std::string_view repairValue; // other keys: the value written by a repair
    int commas;                   // commas in a well-formed list; -1: not counted
    bool repaired;
};

// Player1 (positions 14/15) and Player2 (positions 6/7) repair to a different order
// than they start with; both orders are what existing files hold.
constexpr std::array<Key, 9> keys{{
    {"RomsDir", "Roms", {}, {}, -1, true},
    {"SavesDir", "Saves", {}, {}, -1, true},
    {"PatchesDir", "Patches", {}, {}, -1, true},
    {"MultimediaDir", "Multimedia", {}, {}, -1, true},
    {"Player1", {}, "39,38,37,40,9,13,17,18,34,36,46,35,45,33,88,90,",
     "39,38,37,40,9,13,17,18,34,36,46,35,45,33,90,88,", 16, true},
    {"Player2", {}, "68,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0,",
     "68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0,", 16, true},
    {"GuiOptions", {}, "0,1,20,0,5,5,128,128,128", "0,1,20,0,5,5,128,128,128", 8, true},
    {"MainDim", {}, "X,X,9015,7215", {}, -1, false},
    {"GameKeys", {}, "187,189,190,188,192,82,", "187,189,190,188,192,82,", 6, true},
}};

// Folder keys take AppPath joined with their subfolder; the others a fixed value.
std::string ValueOf(const Key& key, std::string_view fixed, const fs::path& appPath)
{
    return key.subfolder.empty() ? std::string(fixed) : (appPath / key.subfolder).string();
}

std::string Line(std::string_view key, std::string_view value)
{
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

bool IsMalformed(const Key& key, std::string_view value)
{
    if (key.commas < 0) {
        // A stored not-found text counts as empty, so the line is mended in place
        // instead of gaining a never-read twin at every start.
        return value.empty() || value == ConfigFile::NotFound;
    }
    return std::count(value.begin(), value.end(), ',') != key.commas;
}

} // namespace

ConfigFile::ConfigFile(fs::path appPath) : appPath_(std::move(appPath)) {}

fs::path ConfigFile::Path() const
{
    return appPath_ / "Quilo.ini";
}

fs::path ConfigFile::TempPath() const
{
    return appPath_ / "Quiloa.ini";
}

std::string ConfigFile::ReadSetting(std::string_view key) const
{
    const auto lines = ReadLines();
    if (!lines)
        return std::string(NotFound);
    for (const std::string& line : *lines) {
        if (line.starts_with(key))
            return line.size() > key.size() ? line.substr(key.size() + 1) : std::string();
    }
    return std::string(NotFound);
}

void ConfigFile::WriteSetting(std::string_view key, std::string_view value)
{
    auto lines = ReadLines();
    if (!lines)
        return;
    bool changed = false;
    for (std::string& line : *lines) {
        if (line.starts_with(key)) {
            line = Line(key, value);
            changed = true;
        }
    }
    if (changed)
        Replace(*lines);
}

bool ConfigFile::CreateDefaultConfig()
{
    std::error_code ec;
    if (fs::is_regular_file(Path(), ec))
        return false;
    std::vector<std::string> lines;
    for (const Key& key : keys)
        lines.push_back(Line(key.name, ValueOf(key, key.firstValue, appPath_)));
    return Replace(lines);
}

void ConfigFile::RepairConfig()
{
    for (const Key& key : keys) {
        if (!key.repaired)
            continue;
        const std::string repairValue = ValueOf(key, key.repairValue, appPath_);
        const std::string value = ReadSetting(key.name);
        // A missing key is appended, then rewritten in place by the malformed test
        // (the not-found text never passes it): one repair line at the end.
        if (value == NotFound)
            AppendLine(Line(key.name, repairValue));
        if (IsMalformed(key, value))
            WriteSetting(key.name, repairValue);
    }
}

// nullopt when the file is missing or unreadable, so no caller mistakes a failed
// read for an empty file and writes that back.
std::optional<std::vector<std::string>> ConfigFile::ReadLines() const
{
    std::error_code ec;
    if (!fs::is_regular_file(Path(), ec))
        return std::nullopt;
    std::ifstream in(Path(), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(line);
    }
    if (in.bad())
        return std::nullopt;
    return lines;
}

// Writes the whole file to Quiloa.ini and renames it over Quilo.ini, so a
// crash leaves either the old file or the new one.
bool ConfigFile::Replace(const std::vector<std::string>& lines) const
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return ReplaceFileAtomically(Path(), TempPath(), text);
}

// A missing file is created with the one line, as an append would; an unreadable
// one is left alone.
void ConfigFile::AppendLine(const std::string& line)
{
    std::error_code ec;
    auto lines = fs::exists(fs::symlink_status(Path(), ec))
                     ? ReadLines()
                     : std::optional<std::vector<std::string>>(std::in_place);
    if (!lines)
        return;
    lines->push_back(line);
    Replace(*lines);
}

} // namespace quilo
