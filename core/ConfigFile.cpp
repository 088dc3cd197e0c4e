#include "core/ConfigFile.h"

#include "core/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/FolderLock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quilo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LineEnd = "\r\n";

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// A regular file opened for reading; -1 otherwise, with errno ENOENT only when
// nothing is there. Non-blocking, so a pipe in the file's place cannot hang us.
int OpenForReading(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Which bytes may begin a line worth a closer look.
using FirstBytes = std::array<bool, 256>;

FirstBytes FirstBytesOf(const std::string_view* texts, size_t count)
{
    FirstBytes firsts{};
    for (size_t i = 0; i < count; ++i) {
        if (texts[i].empty())
            firsts.fill(true);
        else
            firsts[static_cast<unsigned char>(texts[i][0])] = true;
    }
    return firsts;
}

// Reads a file a line at a time through a fixed buffer, so no line, however long,
// is ever held whole. A line ends at LF or at the end of the file; one CR before
// its end belongs to the line end. Lines that cannot matter are passed over a
// byte at a time rather than a line at a time: a file of millions of blank lines
// is read at the speed of the disk cache.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd), buf_(std::make_unique<char[]>(Size)) {}

    // Moves to the start of the next line whose first byte is one of `firsts`,
    // passing over the rest of this line and every line between; the bytes passed
    // over go to `skipped` as they are, line ends included. False at the end of
    // the file or on a read error.
    template <class Out>
    bool NextCandidate(const FirstBytes& firsts, Out&& skipped)
    {
        if (failed_)
            return false;
        if (!inLine_) {
            if (pos_ == len_ && !Fill())
                return false;
            if (firsts[static_cast<unsigned char>(buf_[pos_])]) {
                inLine_ = true;
                return true;
            }
        }
        inLine_ = false;
        for (;;) {
            const char* buf = buf_.get();
            for (size_t i = pos_; i + 1 < len_; ++i) {
                if (buf[i] == '\n' && firsts[static_cast<unsigned char>(buf[i + 1])]) {
                    skipped(std::string_view(buf + pos_, i + 1 - pos_));
                    pos_ = i + 1;
                    inLine_ = true;
                    return true;
                }
            }
            // The last byte waits for the next read: if it is an LF, what follows
            // it is a line start.
            const size_t kept = len_ > pos_ ? 1 : 0;
            skipped(std::string_view(buf + pos_, len_ - kept - pos_));
            pos_ = len_ - kept;
            if (!Fill()) {
                skipped(std::string_view(buf_.get() + pos_, len_ - pos_));
                pos_ = len_;
                return false;
            }
        }
    }

    // Whether the line begins with the text, compared byte by byte.
    bool StartsWith(std::string_view text)
    {
        // Most lines part from the text at their first byte.
        if (!text.empty() && pos_ < len_ && buf_[pos_] != text[0])
            return false;
        while (len_ - pos_ < text.size() && !std::memchr(buf_.get() + pos_, '\n', len_ - pos_) && Fill()) {
        }
        return len_ - pos_ >= text.size() && std::memcmp(buf_.get() + pos_, text.data(), text.size()) == 0;
    }

    // Consumes the rest of the line, handing its text without the line end to
    // `out` in pieces; false on a read error.
    template <class Out>
    bool Finish(Out&& out)
    {
        for (;;) {
            const char* start = buf_.get() + pos_;
            const size_t avail = len_ - pos_;
            if (const auto* lf = static_cast<const char*>(std::memchr(start, '\n', avail))) {
                const size_t length = static_cast<size_t>(lf - start);
                out(std::string_view(start, length > 0 && start[length - 1] == '\r' ? length - 1 : length));
                pos_ += length + 1;
                inLine_ = false;
                return true;
            }
            // A CR at the end of what has been read may turn out to be the line end.
            const size_t part = avail > 0 && start[avail - 1] == '\r' ? avail - 1 : avail;
            out(std::string_view(start, part));
            pos_ += part;
            if (!Fill()) {
                if (failed_)
                    return false;
                pos_ = len_;
                inLine_ = false;
                return true;
            }
        }
    }

    // The line's text after its first `skip` bytes.
    bool Rest(size_t skip, std::string& text)
    {
        text.clear();
        return Finish([&](std::string_view part) {
            const size_t dropped = std::min(skip, part.size());
            skip -= dropped;
            text.append(part.substr(dropped));
        });
    }

    bool Failed() const { return failed_; }

private:
    static constexpr size_t Size = 64 * 1024;

    bool Fill()
    {
        if (eof_ || failed_)
            return false;
        if (pos_ > 0) {
            std::memmove(buf_.get(), buf_.get() + pos_, len_ - pos_);
            len_ -= pos_;
            pos_ = 0;
        }
        if (len_ == Size)
            return false;
        ssize_t got;
        do {
            got = ::read(fd_, buf_.get() + len_, Size - len_);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            (got < 0 ? failed_ : eof_) = true;
            return false;
        }
        len_ += static_cast<size_t>(got);
        return true;
    }

    int fd_;
    std::unique_ptr<char[]> buf_;
    size_t pos_ = 0;
    size_t len_ = 0;
    bool inLine_ = false;
    bool eof_ = false;
    bool failed_ = false;
};

// Writes bytes through to a replacement file so that every line ends with
// CR LF: an LF without its CR gains one.
class CrLfWriter {
public:
    explicit CrLfWriter(FileReplacer& out) : out_(out), buf_(std::make_unique<char[]>(Size)) {}

    void Copy(std::string_view bytes)
    {
        for (const char c : bytes) {
            if (c == '\n' && last_ != '\r')
                Put('\r');
            Put(c);
            last_ = static_cast<unsigned char>(c);
        }
    }
    // Gives a last line that has no line end its CR LF.
    void EndLastLine()
    {
        if (last_ != '\n' && last_ != NothingYet)
            Copy("\n");
    }
    void Flush()
    {
        out_.Write(std::string_view(buf_.get(), used_));
        used_ = 0;
    }

private:
    static constexpr size_t Size = 64 * 1024;
    static constexpr int NothingYet = -1;

    void Put(char c)
    {
        if (used_ == Size)
            Flush();
        buf_[used_++] = c;
    }

    FileReplacer& out_;
    std::unique_ptr<char[]> buf_;
    size_t used_ = 0;
    int last_ = NothingYet;
};

// The first value of each key, in one pass that ends once every key is found
// (nullopt: no line begins with it). A file that is not there has no lines;
// false when one is there but cannot be read.
bool ScanFirst(const fs::path& path, const std::string_view* keys, std::optional<std::string>* values, size_t count)
{
    std::fill(values, values + count, std::nullopt);
    const Fd in(OpenForReading(path));
    if (!in)
        return errno == ENOENT;
    LineReader reader(in.get());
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

bool HoldsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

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

ConfigFile::ConfigFile(fs::path appPath) : appPath_(std::move(appPath)) {}

fs::path ConfigFile::Path() const
{
    return appPath_ / FileName;
}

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
    const Fd in(OpenForReading(Path()));
    if (!in && errno != ENOENT)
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
        LineReader reader(in.get());
        const auto copy = [&](std::string_view bytes) { writer.Copy(bytes); };
        while (reader.NextCandidate(firsts, copy)) {
            const Edit* edit = std::find_if(edits, edits + editCount,
                                            [&](const Edit& e) { return reader.StartsWith(e.key); });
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
    struct stat st {};
    if (!lock.Held() || ::lstat(Path().c_str(), &st) == 0 || errno != ENOENT)
        return false;
    const Fd in(OpenForReading(otherFolder / FileName));
    if (!in)
        return false;
    FileReplacer out(Path(), TempName);
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(in.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        out.Write(std::string_view(chunk, static_cast<size_t>(got)));
    }
    return out.Commit();
}

} // namespace quilo
