#include "core/AppPath.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <unistd.h>

namespace quilo {

std::filesystem::path FindAppPath()
{
    const std::filesystem::path exeDir = QCoreApplication::applicationDirPath().toStdString();
    if (::access(exeDir.c_str(), W_OK) == 0)
        return exeDir;
    std::filesystem::path perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    std::error_code ec;
    std::filesystem::create_directories(perUser, ec);
    return perUser;
}

} // namespace quilo
