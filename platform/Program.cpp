#include "platform/Program.h"

namespace quilo {

std::filesystem::path ProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program.parent_path();
}

} // namespace quilo
