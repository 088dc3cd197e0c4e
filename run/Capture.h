#pragma once
#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quilo {

// Capture pictures and recording placeholders are numbered per stem and
// extension: QuiloSht0.bmp, QuiloSht1.bmp, ..., gaps filled first.
std::filesystem::path NumberedPath(const std::filesystem::path& folder, std::string_view stem, int n,
                                   std::string_view ext);
// The smallest number from 0 up whose name is free (a link, even to nothing, takes it).
int FirstFreeNumber(const std::filesystem::path& folder, std::string_view stem, std::string_view ext);

// Writes the bytes whole under a temporary name in the folder, then claims
// the first free number by hard link, never replacing a file that exists: a
// second program saving at the same moment takes the next number. The file
// gets the permission bits the umask leaves. The path written, or nullopt when anything failed (no file is left behind
// then).
std::optional<std::filesystem::path> SaveNumbered(const std::filesystem::path& folder, std::string_view stem,
                                                  std::string_view ext, std::string_view bytes);

// The second half of SaveNumbered, for a file already written whole under a
// temporary name in the folder (a recording streamed to disk): it takes the
// first free number and its temporary name is removed, whether or not that worked.
std::optional<std::filesystem::path> ClaimNumbered(const std::filesystem::path& folder, std::string_view stem,
                                                   std::string_view ext, const std::filesystem::path& temp);

// The picture as a Windows bitmap file.
std::string BitmapBytes(const QImage& image);

} // namespace quilo
