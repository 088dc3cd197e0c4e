#pragma once
#include <filesystem>

namespace quilo {

// The program's folder: where the executable lives, or the per-user
// application data folder when that one cannot be written or is the bin
// folder this build installs to.
std::filesystem::path FindAppPath();

// The per-user application data folder: a fixed name under the user's data
// folder, so a renamed copy or a link finds the same settings.
std::filesystem::path PerUserDataFolder();

// The choice FindAppPath makes, given both folders. A program folder counts as
// read-only when its owner write bit is off, even for root. A copy started
// from installedBinFolder (the bin folder of the prefix it was built to be
// installed to; empty when there is none) always uses the per-user folder, so
// settings never land among the system's programs; folders are compared after
// resolving links. When the per-user folder stands in and has no Quilo.ini
// yet, the program folder's settings are copied across, once, so they are not
// silently dropped.
std::filesystem::path ChooseAppPath(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& perUserFolder,
                                    const std::filesystem::path& installedBinFolder = {});

} // namespace quilo
