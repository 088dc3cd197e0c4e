// The three key lists (Player1, Player2, GameKeys: the input's first three
// lines) through LoadKeyTables on a real Quilo.ini. Besides crashes and
// sanitizer reports it stops on a broken promise: every list written back
// with exactly 16, 16 and 6 codes from 0 to 221, the tables holding what was
// written, every held code reserved and held once, nothing else reserved but
// the run loop's keys, and a second start changing nothing.
// fuzz-runs: 3000

#include "FuzzSupport.h"
#include "core/ConfigFile.h"
#include "core/KeyTables.h"
#include "input/KeyLists.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace quilo;
using fuzz::AppFolder;
using fuzz::Check;

const char* const listKeys[] = {"Player1", "Player2", "GameKeys"};
constexpr int listFields[] = {PlayerKeyCount, PlayerKeyCount, HotKeyCount};

// The codes of a written-back list: only digits and commas, every field ended by its comma.
std::vector<int> Codes(std::string_view list, int fields)
{
    Check(std::all_of(list.begin(), list.end(), [](char c) { return c == ',' || (c >= '0' && c <= '9'); }),
          "a written list holds something other than digits and commas");
    Check(std::count(list.begin(), list.end(), ',') == fields && list.ends_with(','),
          "a written list has the wrong number of fields");
    std::vector<int> codes;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view field = list.substr(0, comma);
        Check(!field.empty() && field.size() <= 3 && (field == "0" || field[0] != '0'),
              "a written code is not plain decimal");
        codes.push_back(std::stoi(std::string(field)));
        Check(codes.back() <= 221, "a written code is above 221");
        list.remove_prefix(comma + 1);
    }
    return codes;
}

std::vector<std::vector<int>> CheckTables(const ConfigFile& config, const KeyTables& tables)
{
    std::vector<std::vector<int>> lists;
    for (int i = 0; i < 3; ++i)
        lists.push_back(Codes(config.ReadSetting(listKeys[i]), listFields[i]));
    std::vector<int> held;
    for (int p = 0; p < PlayerCount; ++p)
        for (int b = 0; b < PlayerKeyCount; ++b) {
            Check(tables.PlayerKeys[p][b].code == lists[p][b], "a player's table differs from its written list");
            if (lists[p][b])
                held.push_back(lists[p][b]);
        }
    for (int h = 0; h < HotKeyCount; ++h) {
        Check(tables.GameKeyCodes[h] == lists[2][h], "the game keys differ from their written list");
        if (lists[2][h])
            held.push_back(lists[2][h]);
    }
    std::sort(held.begin(), held.end());
    Check(std::adjacent_find(held.begin(), held.end()) == held.end(), "a code is held twice");
    KeyTables runLoopOnly;
    ReserveRunLoopKeys(runLoopOnly);
    for (int code = 0; code < 256; ++code) {
        const bool isHeld = std::binary_search(held.begin(), held.end(), code);
        const bool forRunLoop = runLoopOnly.ReservedKeys[code] == KeyTables::Taken;
        Check(!(isHeld && forRunLoop), "a key the run loop keeps is bound");
        Check((tables.ReservedKeys[code] == KeyTables::Taken) == (isHeld || forRunLoop),
              "the reserved table disagrees with the held codes");
    }
    return lists;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string lists[3];
    for (std::string& list : lists) {
        const std::size_t lf = input.find('\n');
        list = input.substr(0, lf);
        input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
        // A CR before the LF belongs to the line end, and readers drop it.
        if (list.ends_with('\r'))
            list.pop_back();
    }

    ConfigFile config(AppFolder("keylists"));
    std::error_code ec;
    fs::remove(config.Path(), ec);
    Check(config.CreateDefaultConfig(), "cannot write the first-start file");
    for (int i = 0; i < 3; ++i)
        config.WriteSetting(listKeys[i], lists[i]);

    KeyTables first;
    LoadKeyTables(config, first);
    const auto written = CheckTables(config, first);

    KeyTables second;
    LoadKeyTables(config, second);
    Check(CheckTables(config, second) == written, "a second start changed the lists");
    return 0;
}
