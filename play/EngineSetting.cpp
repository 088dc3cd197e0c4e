/*
 * Turns the presence and value of the engine line in the configuration into an EngineChoice.
 * Without the line nothing is switched on; "auto" resolves to the distribution's library for the
 * multiarch folder fixed at build time, and any other value is taken as a path. Trust is judged on
 * the configuration file itself.
 */
#include "play/EngineSetting.h"

#include "core/TypedSetting.h"
#include "platform/TrustedPath.h"

namespace quilo {

std::filesystem::path DistributionEngineFor(std::string_view multiarch)
{
    return std::filesystem::path("/usr/lib") / multiarch / "libretro" / "nestopia_libretro.so";
}

std::filesystem::path DistributionEngine() { return DistributionEngineFor(QUILO_MULTIARCH); }

EngineChoice ChooseEngine(const std::string& value, bool lineThere, const std::filesystem::path& configFile)
{
    EngineChoice choice;
    if (!lineThere)
        return choice;
    choice.switchedOn = true;
    // The value is not checked here: an empty value gives an empty path.
    choice.library = value == EngineAuto ? DistributionEngine() : std::filesystem::path(value);
    choice.trusted = TrustedFile(configFile);
    return choice;
}

EngineChoice ReadEngineChoice(const ConfigFile& config)
{
    const std::optional<std::string> value = settings::EmulationCore.Read(config);
    return ChooseEngine(value.value_or(std::string()), value.has_value(), config.Path());
}

} // namespace quilo
