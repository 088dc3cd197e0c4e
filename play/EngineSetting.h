#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace quilo {

class ConfigFile;

// The Quilo.ini line that switches real play on: "EmulationCore=" and the
// absolute path of an engine's library, or "auto" for the distribution's.
inline constexpr std::string_view EngineKey = "EmulationCore";
inline constexpr std::string_view EngineAuto = "auto";
inline constexpr std::string_view DistributionEngine = "/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so";

struct EngineChoice {
    // The line is there: real play is asked for.
    bool switchedOn = false;
    // The library to load, "auto" resolved.
    std::filesystem::path library;
    // Quilo.ini and the library may choose code to run: they and their
    // folders are the user's or root's, and no one else may write to them.
    bool trusted = false;
};

// The choice a value of the line makes, given where Quilo.ini is.
EngineChoice ChooseEngine(const std::string& value, bool lineThere, const std::filesystem::path& configFile);
// The choice Quilo.ini makes now.
EngineChoice ReadEngineChoice(const ConfigFile& config);

} // namespace quilo
