#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quilo {

// What became of a WriteSetting.
enum class WriteResult {
    Written, // every line that begins with the key now holds the value
    NoLine,  // no line begins with the key, so the file is as it was
    Refused, // the value holds CR or LF (it would add a line that can shadow a later
             // key), or the key is empty; nothing changed
    Failed,  // the file could not be read or replaced (or the user made it
             // read-only); it is as it was
};

// Quilo.ini: one "key=value" line per setting, lines ending with CR LF (LF alone is
// read too), bytes kept as they are. Every change replaces the file atomically
// through Quiloa.ini while holding a lock on the folder the file lies in, so two
// copies of the program take turns. A link in Quilo.ini's place is followed only
// when the user set it up (FollowOwnLinks); any other is replaced by the file.
// Files are read and rewritten a line at a time,
// so memory does not grow with the file. No call throws.
//
// Where the file cannot be written, the program goes on with values held in
// memory: each key the repair could not append or mend holds its repair value,
// and a later WriteSetting of such a key, or of a key the file has a line for,
// holds its value, for every later ReadSetting of this object.
class ConfigFile {
public:
    explicit ConfigFile(std::filesystem::path appPath);

    static constexpr std::string_view NotFound = "RABiD BUNNY FEVER";
    static constexpr std::string_view FileName = "Quilo.ini";
    static constexpr std::string_view TempName = "Quiloa.ini";

    // The value of the first line that begins with the key: the line without the key
    // and the one character after it.
    std::string ReadSetting(std::string_view key) const;
    // Rewrites every line that begins with the key; never adds a line.
    WriteResult WriteSetting(std::string_view key, std::string_view value);
    // Writes the nine first-start lines when there is no Quilo.ini; true when it did.
    bool CreateDefaultConfig();
    // Appends missing keys and rewrites malformed values; MainDim is left alone.
    // False when the file could not be mended and memory stands in for it.
    bool RepairConfig();
    // Takes over another folder's Quilo.ini when this folder has none yet; true
    // when it copied one.
    bool TakeOverFrom(const std::filesystem::path& otherFolder);

    std::filesystem::path Path() const;

private:
    struct Edit;
    enum class Outcome { Replaced, Unchanged, Failed };
    std::optional<std::string> Find(std::string_view key) const;
    Outcome Rewrite(const Edit* edits, size_t editCount, const std::string& appended);

    std::filesystem::path appPath_;
    std::map<std::string, std::string, std::less<>> held_; // values memory keeps for the file
};

} // namespace quilo
