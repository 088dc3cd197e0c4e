#pragma once
#include <filesystem>

namespace quilo {

// The running executable's folder, links resolved. Known before the
// application object exists, so the settings can be found before the
// display connection is opened.
std::filesystem::path ProgramFolder();

// Asks the system to favour the calling thread a little (nice -10) where it
// allows it (root, or a raised RLIMIT_NICE); elsewhere nothing changes.
void FavourCallingThread();

} // namespace quilo
