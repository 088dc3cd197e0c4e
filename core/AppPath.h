#pragma once
#include <filesystem>

namespace quilo {

// The program's folder: where the executable lives, or the per-user
// application data folder when that one cannot be written.
std::filesystem::path FindAppPath();

// The choice FindAppPath makes, given both folders. A program folder counts as
// read-only when its owner write bit is off, even for root. When the per-user
// folder stands in and has no Quilo.ini yet, the program folder's settings are
// copied across, once, so they are not silently dropped.
std::filesystem::path ChooseAppPath(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& perUserFolder);

} // namespace quilo
