#pragma once
#include "core/ConfigFile.h"
#include "core/Settings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quilo {

// Says on standard error that a write did not store its value (Failed or
// Refused): configuration events show the user no message, yet a lost
// setting is never silent. A write to a key without a line (NoLine) is the
// file's rule, not a failure, and says nothing.
void ReportUnstoredWrite(const Setting& row, WriteResult result, const std::filesystem::path& file);

// A row of SettingTable with the type its value has inside the program. The
// codec turns the stored text into the value, standing in its own fallback
// for a missing or unusable text, and back into the text a write stores:
//   static Value Parse(std::string_view stored, const Setting& row,
//                      const std::filesystem::path& appPath, Options...);
//   static std::string Format(const Value&);
// The file's own rules (the prefix match, CR LF, the atomic rewrite, values
// held in memory when the file cannot be written) stay ConfigFile's.
template <class Codec> class TypedSetting {
public:
    using Value = typename Codec::Value;

    constexpr explicit TypedSetting(SettingId id) : id_(id) { }

    constexpr const Setting& Row() const { return SettingRow(id_); }

    // Options reach the codec's Parse, for a reader with a rule of its own.
    template <class... Options> Value Read(const ConfigFile& config, Options... options) const
    {
        return Codec::Parse(config.ReadSetting(Row().key), Row(), config.Path().parent_path(), options...);
    }

    // Stores the value; a failure is also reported (see ReportUnstoredWrite).
    WriteResult Write(ConfigFile& config, const Value& value) const
    {
        const WriteResult result = config.WriteSetting(Row().key, Codec::Format(value));
        ReportUnstoredWrite(Row(), result, config.Path());
        return result;
    }

private:
    SettingId id_;
};

// A line the user adds by hand and the program only reads: it is not in
// SettingTable, so the first start never writes it and the repair leaves it
// as it is.
class HandWrittenLine {
public:
    constexpr explicit HandWrittenLine(std::string_view key) : key_(key) { }
    constexpr std::string_view Key() const { return key_; }
    // The value, or nothing when no line begins with the key.
    std::optional<std::string> Read(const ConfigFile& config) const
    {
        std::string value = config.ReadSetting(key_);
        if (value == ConfigFile::NotFound)
            return std::nullopt;
        return value;
    }

private:
    std::string_view key_;
};

namespace settings {
// The engine behind running mode: an absolute path, or "auto".
inline constexpr HandWrittenLine EmulationCore{"EmulationCore"};
// A player's pad mapping: sixteen controller names, each followed by a comma.
inline constexpr HandWrittenLine Pad1{"Pad1"};
inline constexpr HandWrittenLine Pad2{"Pad2"};
// Network play: the port Listen opens (7845 when absent), and the input
// delay in frames (0 to 4, 1 when absent).
inline constexpr HandWrittenLine NetPort{"NetPort"};
inline constexpr HandWrittenLine NetDelay{"NetDelay"};
} // namespace settings

} // namespace quilo
