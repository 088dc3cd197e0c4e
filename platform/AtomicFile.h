#pragma once
#include <filesystem>
#include <string_view>

namespace quilo {

// Replaces a file as a whole: the bytes go to the temporary file (emptied
// first if an interrupted write left one), which is flushed to disk and
// renamed over the target. A crash leaves the old file or the new one, never
// half of either. On failure the target is untouched and the temporary file
// removed.
bool ReplaceFileAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                           std::string_view bytes);

} // namespace quilo
