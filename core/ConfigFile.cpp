#include "core/ConfigFile.h"

#include "core/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/FolderLock.h"

#include "platform/LineFile.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quilo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LineEnd = "\r\n";

// The first value of each key, in one pass that ends once every key is found
// (nullopt: no line begins with it). A file that is not there has no lines;
// false when one is there but cannot be read.
bool ScanFirst(const fs::path& path, const std::string_view* keys, std::optional<std::string>* values, size_t count)
{
    std::fill(values, values + count, std::nullopt);
    ReadOnlyFile in(path);
    if (!in)
        return in.Missing();
    LineReader reader(in);
    const FirstBytes firsts = FirstBytesOf(keys, count);
    size_t missing = count;
    while (missing > 0 && reader.NextCandidate(firsts, [](std::string_view) {})) {
        for (size_t i = 0; i < count; ++i) {
            if (!values[i] && reader.StartsWith(keys[i])) {
                values[i].emplace();
                if (!reader.Rest(keys[i].size() + 1, *values[i]))
                    return false;
                --missing;
                break;
            }
        }
    }
    return !reader.Failed();
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The repair's test: folder values must not be empty (nor the not-found text,
// which would read as missing), lists must hold their number of commas.
bool IsMalformed(const Setting& setting, std::string_view value)
{
    if (setting.commas < 0)
        return value.empty() || value == ConfigFile::NotFound;
    return std::count(value.begin(), value.end(), ',') != setting.commas;
}

// Writers lock the folder the file really lies in, where its temporary file and
// the rename happen: the program folder unless Quilo.ini is the user's own link
// elsewhere.
fs::path LockFolderOf(const fs::path& file)
{
    const fs::path real = FollowOwnLinks(file);
    return (real.empty() ? file : real).parent_path();
}

} // namespace

struct ConfigFile::Edit {
    std::string_view key;
    std::string_view value;
};

ConfigFile::ConfigFile(fs::path appPath) : appPath_(std::move(appPath)) { }

fs::path ConfigFile::Path() const { return appPath_ / FileName; }

std::optional<std::string> ConfigFile::Find(std::string_view key) const
{
    std::optional<std::string> value;
    if (HoldsLineBreak(key) || !ScanFirst(Path(), &key, &value, 1))
        return std::nullopt;
    return value;
}

std::string ConfigFile::ReadSetting(std::string_view key) const
{
    if (const auto held = held_.find(key); held != held_.end())
        return held->second;
    return Find(key).value_or(std::string(NotFound));
}

WriteResult ConfigFile::WriteSetting(std::string_view key, std::string_view value)
{
    if (key.empty() || HoldsLineBreak(key) || HoldsLineBreak(value))
        return WriteResult::Refused;
    Outcome outcome = Outcome::Failed;
    {
        const FolderLock lock(LockFolderOf(Path()));
        const Edit edit{key, value};
        if (lock.Held())
            outcome = Rewrite(&edit, 1, {});
    }
    if (const auto held = held_.find(key); held != held_.end())
        held->second = value;
    else if (outcome == Outcome::Failed && Find(key))
        held_.emplace(key, value);
    switch (outcome) {
    case Outcome::Replaced:
        return WriteResult::Written;
    case Outcome::Unchanged:
        return WriteResult::NoLine;
    case Outcome::Failed:
        break;
    }
    return WriteResult::Failed;
}

bool ConfigFile::CreateDefaultConfig()
{
    const FolderLock lock(LockFolderOf(Path()));
    std::error_code ec;
    if (!lock.Held() || fs::is_regular_file(Path(), ec))
        return false;
    FileReplacer out(Path(), TempName);
    for (const Setting& setting : SettingTable) {
        out.Write(setting.key);
        out.Write("=");
        out.Write(setting.FirstStartValue(appPath_));
        out.Write(LineEnd);
    }
    return out.Commit();
}

// Every key is checked against the file as it stood, then one rewrite mends the
// malformed lines in place and appends the missing keys in check order: what
// appending and rewriting key by key would give, in one pass and one lock.
bool ConfigFile::RepairConfig()
{
    std::vector<const Setting*> checked;
    std::vector<std::string_view> keys;
    for (const Setting& setting : SettingTable) {
        if (setting.repaired) {
            checked.push_back(&setting);
            keys.push_back(setting.key);
        }
    }
    std::vector<std::optional<std::string>> values(keys.size());
    std::vector<std::string> repairs;
    std::vector<Edit> edits;
    std::vector<const Setting*> mended;
    std::string appended;

    const FolderLock lock(LockFolderOf(Path()));
    const bool read = ScanFirst(Path(), keys.data(), values.data(), keys.size());
    repairs.reserve(checked.size());
    for (size_t i = 0; i < checked.size(); ++i) {
        const Setting& setting = *checked[i];
        if (read && values[i] && !IsMalformed(setting, *values[i]))
            continue;
        mended.push_back(&setting);
        repairs.push_back(setting.RepairValue(appPath_));
        // A stored not-found text is a line to mend, not a missing key: no twin line.
        if (read && values[i]) {
            edits.push_back({setting.key, repairs.back()});
        } else {
            appended.append(setting.key).append("=").append(repairs.back()).append(LineEnd);
        }
    }
    if (mended.empty())
        return true;
    if (read && lock.Held() && Rewrite(edits.data(), edits.size(), appended) == Outcome::Replaced)
        return true;
    for (size_t i = 0; i < mended.size(); ++i)
        held_.insert_or_assign(std::string(mended[i]->key), repairs[i]);
    return false;
}

// Streams Quilo.ini into Quiloa.ini, giving each line that begins with an
// edited key that key's value, adds `appended`, and renames the result over the
// file; the caller holds the folder lock. A missing file counts as empty.
// Unchanged: nothing matched and nothing was added, and the file was left alone.
ConfigFile::Outcome ConfigFile::Rewrite(const Edit* edits, size_t editCount, const std::string& appended)
{
    ReadOnlyFile in(Path());
    if (!in && !in.Missing())
        return Outcome::Failed;
    FileReplacer out(Path(), TempName);
    if (!out.Ok())
        return Outcome::Failed;
    CrLfWriter writer(out);
    bool changed = !appended.empty();
    if (in) {
        std::vector<std::string_view> keys;
        for (size_t i = 0; i < editCount; ++i)
            keys.push_back(edits[i].key);
        const FirstBytes firsts = FirstBytesOf(keys.data(), keys.size());
        LineReader reader(in);
        const auto copy = [&](std::string_view bytes) { writer.Copy(bytes); };
        while (reader.NextCandidate(firsts, copy)) {
            const Edit* edit =
                std::find_if(edits, edits + editCount, [&](const Edit& e) { return reader.StartsWith(e.key); });
            if (edit == edits + editCount)
                continue; // copied with the lines after it
            writer.Copy(edit->key);
            writer.Copy("=");
            writer.Copy(edit->value);
            writer.Copy(LineEnd);
            if (!reader.Finish([](std::string_view) {}))
                return Outcome::Failed;
            changed = true;
        }
        if (reader.Failed())
            return Outcome::Failed;
        writer.EndLastLine();
    }
    if (!changed)
        return Outcome::Unchanged;
    writer.Copy(appended);
    writer.Flush();
    return out.Commit() ? Outcome::Replaced : Outcome::Failed;
}

bool ConfigFile::TakeOverFrom(const fs::path& otherFolder)
{
    const FolderLock lock(LockFolderOf(Path()));
    if (!lock.Held() || NameTaken(Path()))
        return false;
    ReadOnlyFile in(otherFolder / FileName);
    if (!in)
        return false;
    FileReplacer out(Path(), TempName);
    char chunk[16 * 1024];
    for (;;) {
        const long got = in.Read(chunk, sizeof chunk);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        out.Write(std::string_view(chunk, static_cast<size_t>(got)));
    }
    return out.Commit();
}

} // namespace quilo
