/*
 * Builds names made of stem, number and extension in a folder, and finds the lowest number whose
 * name is free. It passes a function from number to path to WriteUnderFreeName and ClaimFreeName,
 * which do the writing and claiming.
 */
#include "run/Capture.h"

#include "platform/AtomicFile.h"

#include <QBuffer>

namespace quilo {

namespace fs = std::filesystem;

fs::path NumberedPath(const fs::path& folder, std::string_view stem, int n, std::string_view ext)
{
    std::string name(stem);
    // The number is not padded, so the name after QuiloSht9.bmp is QuiloSht10.bmp.
    name += std::to_string(n);
    name += ext;
    return folder / name;
}

int FirstFreeNumber(const fs::path& folder, std::string_view stem, std::string_view ext)
{
    // A link is a name taken, even one that points at nothing.
    int n = 0;
    // Every search starts again from 0, so its cost grows with the number of names already taken.
    while (NameTaken(NumberedPath(folder, stem, n, ext)))
        ++n;
    return n;
}

std::optional<fs::path> SaveNumbered(const fs::path& folder, std::string_view stem, std::string_view ext,
                                     std::string_view bytes)
{
    return WriteUnderFreeName(folder, bytes, [&](int n) { return NumberedPath(folder, stem, n, ext); });
}

std::optional<fs::path> ClaimNumbered(const fs::path& folder, std::string_view stem, std::string_view ext,
                                      const fs::path& temp)
{
    return ClaimFreeName(temp, [&](int n) { return NumberedPath(folder, stem, n, ext); });
}

std::string BitmapBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding returns an empty string rather than partial bytes.
    if (!image.save(&buffer, "BMP"))
        return {};
    return bytes.toStdString();
}

} // namespace quilo
