/*
 * Opens files for reading, refills LineReader's buffer and writes CR LF lines. ReadOnlyFile keeps
 * a descriptor only once fstat shows a regular file. Fill moves unread bytes to the buffer's front
 * before reading more, and CrLfWriter buffers output, adding a CR before each lone LF and handing
 * full buffers to the FileReplacer.
 */
#include "platform/LineFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as missing; any other open error leaves the file unopened but not
        // missing.
        missing_ = errno == ENOENT;
        return;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

long ReadOnlyFile::Read(char* into, size_t size)
{
    ssize_t got;
    do {
        // A read interrupted by a signal is retried.
        got = ::read(fd_, into, size);
    } while (got < 0 && errno == EINTR);
    return static_cast<long>(got);
}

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

bool LineReader::Fill()
{
    if (eof_ || failed_)
        return false;
    // After the move, a full buffer (len_ == Size) holds Size unconsumed bytes, and nothing more
    // is read into it.
    if (pos_ > 0) {
        std::memmove(buf_.get(), buf_.get() + pos_, len_ - pos_);
        len_ -= pos_;
        pos_ = 0;
    }
    if (len_ == Size)
        return false;
    const long got = file_.Read(buf_.get() + len_, Size - len_);
    if (got <= 0) {
        (got < 0 ? failed_ : eof_) = true;
        return false;
    }
    len_ += static_cast<size_t>(got);
    return true;
}

void CrLfWriter::Copy(std::string_view bytes)
{
    for (const char c : bytes) {
        // last_ carries across calls, so a CR ending one piece and the LF starting the next stay
        // one CR LF.
        if (c == '\n' && last_ != '\r')
            Put('\r');
        Put(c);
        last_ = static_cast<unsigned char>(c);
    }
}

void CrLfWriter::EndLastLine()
{
    // Nothing written yet, or output already ending in LF, needs no line end.
    if (last_ != '\n' && last_ != NothingYet)
        Copy("\n");
}

void CrLfWriter::Flush()
{
    out_.Write(std::string_view(buf_.get(), used_));
    used_ = 0;
}

} // namespace quilo
