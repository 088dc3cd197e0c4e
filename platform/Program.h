#pragma once
#include <filesystem>

namespace quilo {

// The running executable's folder, links resolved. Known before the
// application object exists, so the settings can be found before the
// display connection is opened.
std::filesystem::path ProgramFolder();

} // namespace quilo
