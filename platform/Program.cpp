#include "platform/Program.h"

#include <sys/resource.h>
#include <unistd.h>

namespace quilo {

std::filesystem::path ProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program.parent_path();
}

void FavourCallingThread()
{
    // On Linux a thread's id names the thread alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -10);
}

} // namespace quilo
