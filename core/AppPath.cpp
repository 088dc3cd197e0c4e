#include "core/AppPath.h"

#include "core/ConfigFile.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace quilo {

std::filesystem::path ChooseAppPath(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& perUserFolder)
{
    if (UserLetsWrite(programFolder))
        return programFolder;
    std::error_code ec;
    std::filesystem::create_directories(perUserFolder, ec);
    ConfigFile(perUserFolder).TakeOverFrom(programFolder);
    return perUserFolder;
}

std::filesystem::path FindAppPath()
{
    return ChooseAppPath(QCoreApplication::applicationDirPath().toStdString(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
}

} // namespace quilo
