#include "run/Capture.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {

namespace fs = std::filesystem;

fs::path NumberedPath(const fs::path& folder, std::string_view stem, int n, std::string_view ext)
{
    std::string name(stem);
    name += std::to_string(n);
    name += ext;
    return folder / name;
}

int FirstFreeNumber(const fs::path& folder, std::string_view stem, std::string_view ext)
{
    // A link is a name taken, even one that points at nothing; so is a name
    // that cannot be looked at.
    int n = 0;
    struct stat st {};
    while (::lstat(NumberedPath(folder, stem, n, ext).c_str(), &st) == 0 || errno != ENOENT)
        ++n;
    return n;
}

namespace {
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return ::fsync(fd) == 0;
}
}

std::optional<fs::path> SaveNumbered(const fs::path& folder, std::string_view stem, std::string_view ext,
                                     std::string_view bytes)
{
    fs::path temp;
    const int fd = CreateTemporaryFile(folder, &temp);
    if (fd < 0)
        return std::nullopt;
    const bool written = WriteAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        return ClaimNumbered(folder, stem, ext, temp);
    ::unlink(temp.c_str());
    return std::nullopt;
}

std::optional<fs::path> ClaimNumbered(const fs::path& folder, std::string_view stem, std::string_view ext,
                                      const fs::path& temp)
{
    std::optional<fs::path> claimed;
    // link() fails with EEXIST instead of replacing, so a number another
    // writer took meanwhile is skipped rather than overwritten.
    for (int n = FirstFreeNumber(folder, stem, ext); n >= 0; ++n) {
        const fs::path target = NumberedPath(folder, stem, n, ext);
        if (::link(temp.c_str(), target.c_str()) == 0) {
            claimed = target;
            break;
        }
        if (errno != EEXIST)
            break;
    }
    ::unlink(temp.c_str());
    return claimed;
}

std::string BitmapBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return {};
    return bytes.toStdString();
}

} // namespace quilo
