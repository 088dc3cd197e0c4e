#pragma once
#include "platform/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quilo {

// A regular file opened for reading. Non-blocking, so a pipe in the file's
// place cannot hang us; anything but a regular file is refused.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    explicit operator bool() const { return fd_ >= 0; }
    // Not open because nothing is there (rather than something unreadable).
    bool Missing() const { return missing_; }
    // Up to size bytes; 0 at the end, negative on an error.
    long Read(char* into, size_t size);

private:
    int fd_ = -1;
    bool missing_ = false;
};

// Which bytes may begin a line worth a closer look.
using FirstBytes = std::array<bool, 256>;

// The first byte of each text; an empty text lets every byte begin a line.
FirstBytes FirstBytesOf(const std::string_view* texts, size_t count);

// Reads a file a line at a time through a fixed buffer, so no line, however long,
// is ever held whole. A line ends at LF or at the end of the file; one CR before
// its end belongs to the line end. Lines that cannot matter are passed over a
// byte at a time rather than a line at a time: a file of millions of blank lines
// is read at the speed of the disk cache.
class LineReader {
public:
    explicit LineReader(ReadOnlyFile& file) : file_(file), buf_(std::make_unique<char[]>(Size)) { }

    // Moves to the start of the next line whose first byte is one of `firsts`,
    // passing over the rest of this line and every line between; the bytes passed
    // over go to `skipped` as they are, line ends included. False at the end of
    // the file or on a read error.
    template <class Out> bool NextCandidate(const FirstBytes& firsts, Out&& skipped)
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
        while (len_ - pos_ < text.size() && !std::memchr(buf_.get() + pos_, '\n', len_ - pos_) && Fill()) { }
        return len_ - pos_ >= text.size() && std::memcmp(buf_.get() + pos_, text.data(), text.size()) == 0;
    }

    // Consumes the rest of the line, handing its text without the line end to
    // `out` in pieces; false on a read error.
    template <class Out> bool Finish(Out&& out)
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

    bool Fill();

    ReadOnlyFile& file_;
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
    explicit CrLfWriter(FileReplacer& out) : out_(out), buf_(std::make_unique<char[]>(Size)) { }

    void Copy(std::string_view bytes);
    // Gives a last line that has no line end its CR LF.
    void EndLastLine();
    void Flush();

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

} // namespace quilo
