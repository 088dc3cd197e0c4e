#pragma once
#include <filesystem>

namespace quilo {

// The program's folder: where the executable lives, or the per-user
// application data folder when that one cannot be written.
std::filesystem::path FindAppPath();

} // namespace quilo
