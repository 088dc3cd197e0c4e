// Quilo.ini as arbitrary bytes through the start-up steps (CreateDefaultConfig,
// RepairConfig), then every key read back. Besides crashes and sanitizer reports it
// stops on a broken promise of the repair: every repaired key present and well
// formed, other lines (MainDim's too) kept in their order, a second start a no-op,
// no temporary file left, reads agreeing with the file's lines.
// fuzz-runs: 10000

#include "FuzzSupport.h"
#include "core/ConfigFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quilo::ConfigFile;
using quilo::fuzz::AppFolder;
using quilo::fuzz::Check;

struct Key {
    std::string_view name;
    int commas; // in a well-formed value; -1: a folder, which only must not be empty
};

constexpr std::array<Key, 8> repairedKeys{{
    {"RomsDir", -1},
    {"SavesDir", -1},
    {"PatchesDir", -1},
    {"MultimediaDir", -1},
    {"Player1", 16},
    {"Player2", 16},
    {"GuiOptions", 8},
    {"GameKeys", 6},
}};
constexpr std::string_view mainDim = "MainDim";

std::string Get(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(out.good(), "cannot write the input file");
}

// Lines as readers see them: split at LF, one CR before it dropped.
std::vector<std::string> Lines(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const size_t lf = bytes.find('\n');
        std::string line(bytes.substr(0, lf));
        if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(std::move(line));
        bytes = lf == std::string_view::npos ? std::string_view{} : bytes.substr(lf + 1);
    }
    return lines;
}

bool IsRepairedKeyLine(std::string_view line)
{
    return std::any_of(repairedKeys.begin(), repairedKeys.end(),
                       [&](const Key& key) { return line.starts_with(key.name); });
}

std::vector<std::string> ForeignLines(std::string_view bytes)
{
    std::vector<std::string> lines = Lines(bytes);
    std::erase_if(lines, IsRepairedKeyLine);
    return lines;
}

// The first line beginning with the key, without the key and the character after it.
std::optional<std::string> FirstValue(std::string_view bytes, std::string_view key)
{
    for (const std::string& line : Lines(bytes)) {
        if (line.starts_with(key))
            return line.size() > key.size() ? line.substr(key.size() + 1) : std::string();
    }
    return std::nullopt;
}

// ReadSetting of every key, checked against the file's lines; in repairedKeys' order.
std::vector<std::string> ReadEveryKey(const ConfigFile& config, std::string_view bytes)
{
    std::vector<std::string> values;
    for (const Key& key : repairedKeys)
        values.push_back(config.ReadSetting(key.name));
    values.push_back(config.ReadSetting(mainDim));
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string_view name = i < repairedKeys.size() ? repairedKeys[i].name : mainDim;
        Check(values[i] == FirstValue(bytes, name).value_or(std::string(ConfigFile::NotFound)),
              "ReadSetting disagrees with the file's first matching line");
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& app = AppFolder("config");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ConfigFile config(app);
    std::error_code ec;
    fs::remove(app / "Quiloa.ini", ec);
    Put(config.Path(), input);

    ReadEveryKey(config, input);

    Check(!config.CreateDefaultConfig(), "CreateDefaultConfig wrote over an existing file");
    Check(Get(config.Path()) == input, "CreateDefaultConfig changed an existing file");
    config.RepairConfig();
    const std::string repaired = Get(config.Path());

    const std::vector<std::string> values = ReadEveryKey(config, repaired);
    for (size_t i = 0; i < repairedKeys.size(); ++i) {
        const Key& key = repairedKeys[i];
        const std::string& value = values[i];
        Check(value != ConfigFile::NotFound, "a key is still missing after the repair");
        if (key.commas < 0)
            Check(!value.empty(), "a folder key is still empty after the repair");
        else
            Check(std::count(value.begin(), value.end(), ',') == key.commas,
                  "a key list or option line is still malformed after the repair");
    }
    Check(ForeignLines(repaired) == ForeignLines(input), "lines of no repaired key were lost, added or moved");
    Check(!fs::exists(app / "Quiloa.ini"), "a temporary file was left behind");

    Check(!config.CreateDefaultConfig(), "CreateDefaultConfig wrote over the repaired file");
    config.RepairConfig();
    Check(Get(config.Path()) == repaired, "a second start changed the repaired file");
    return 0;
}
