#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace quilo {

class ConfigFile;

// The Quilo.ini line that switches real play on (settings::EmulationCore):
// the absolute path of an engine's library, or "auto" for the distribution's.
inline constexpr std::string_view EngineAuto = "auto";

// Where the distribution installs the engine for the machine whose multiarch
// folder is given ("x86_64-linux-gnu", "aarch64-linux-gnu", ...).
std::filesystem::path DistributionEngineFor(std::string_view multiarch);
// The distribution's engine for the machine this program was built for.
std::filesystem::path DistributionEngine();

struct EngineChoice {
    // The line is there: real play is asked for.
    bool switchedOn = false;
    // The library to load, "auto" resolved.
    std::filesystem::path library;
    // Quilo.ini may choose code to run: no one but the user and root could
    // have written it (TrustedFile). The library itself is judged when it is
    // loaded, on the file actually opened (CoreLibrary::Open).
    bool trusted = false;
};

// The choice a value of the line makes, given where Quilo.ini is.
EngineChoice ChooseEngine(const std::string& value, bool lineThere, const std::filesystem::path& configFile);
// The choice Quilo.ini makes now.
EngineChoice ReadEngineChoice(const ConfigFile& config);

} // namespace quilo
