#include "core/AppPath.h"

#include "core/ConfigFile.h"
#include "platform/AtomicFile.h"
#include "platform/Program.h"

#include <QStandardPaths>

namespace quilo {

namespace {

namespace fs = std::filesystem;

bool SameFolder(const fs::path& a, const fs::path& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

} // namespace

fs::path PerUserDataFolder()
{
    return fs::path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) / "quilo";
}

std::filesystem::path ChooseAppPath(const fs::path& programFolder, const fs::path& perUserFolder,
                                    const fs::path& installedBinFolder)
{
    std::error_code ec;
    if (SameFolder(programFolder, installedBinFolder)) {
        // Settings among the system's programs would be shared by every user,
        // or lost at the next upgrade; only a per-user folder that cannot be
        // made at all leaves them beside the program.
        fs::create_directories(perUserFolder, ec);
        if (!fs::is_directory(perUserFolder, ec) && UserLetsWrite(programFolder))
            return programFolder;
    } else if (UserLetsWrite(programFolder)) {
        return programFolder;
    }
    fs::create_directories(perUserFolder, ec);
    // A copy that kept its settings in this bin folder before it was installed
    // there hands them over once.
    ConfigFile(perUserFolder).TakeOverFrom(programFolder);
    return perUserFolder;
}

std::filesystem::path FindAppPath()
{
#ifdef QUILO_INSTALL_BINDIR
    const fs::path installedBin = QUILO_INSTALL_BINDIR;
#else
    const fs::path installedBin;
#endif
    return ChooseAppPath(ProgramFolder(), PerUserDataFolder(), installedBin);
}

} // namespace quilo
