#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilo {

// Quilo.ini: one "key=value" line per setting, lines ending with CR LF, bytes kept as
// they are. Every change replaces the file atomically through Quiloa.ini, and no call
// throws: a file that cannot be read reads as NotFound, one that cannot be written
// stays as it was.
class ConfigFile {
public:
    explicit ConfigFile(std::filesystem::path appPath);

    static constexpr std::string_view NotFound = "RABiD BUNNY FEVER";

    // The value of the first line that begins with the key: the line without the key
    // and the one character after it.
    std::string ReadSetting(std::string_view key) const;
    // Rewrites every line that begins with the key; never adds a line.
    void WriteSetting(std::string_view key, std::string_view value);
    // Writes the nine first-start lines when there is no Quilo.ini; true when it did.
    bool CreateDefaultConfig();
    // Appends missing keys and rewrites malformed values; MainDim is left alone.
    void RepairConfig();

    std::filesystem::path Path() const;

private:
    std::filesystem::path TempPath() const;
    std::optional<std::vector<std::string>> ReadLines() const;
    bool Replace(const std::vector<std::string>& lines) const;
    void AppendLine(const std::string& line);

    std::filesystem::path appPath_;
};

} // namespace quilo
