#include "play/EngineSetting.h"

#include "core/TypedSetting.h"
#include "platform/AtomicFile.h"

namespace quilo {

EngineChoice ChooseEngine(const std::string& value, bool lineThere, const std::filesystem::path& configFile)
{
    EngineChoice choice;
    if (!lineThere)
        return choice;
    choice.switchedOn = true;
    choice.library = value == EngineAuto ? std::filesystem::path(DistributionEngine) : std::filesystem::path(value);
    // A relative path would depend on the folder the program was started in.
    choice.trusted = choice.library.is_absolute() && OwnedSafely(choice.library) && OwnedSafely(configFile);
    return choice;
}

EngineChoice ReadEngineChoice(const ConfigFile& config)
{
    const std::optional<std::string> value = settings::EmulationCore.Read(config);
    return ChooseEngine(value.value_or(std::string()), value.has_value(), config.Path());
}

} // namespace quilo
