#pragma once
// What the fuzz targets share: the check that stops a run when a reader breaks
// a promise, and the folder the targets that need files work in.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace quilo::fuzz {

// Stops the run with a message when a promise breaks; libFuzzer keeps the
// input, and its stack trace names the check that failed.
inline void Check(bool ok, const char* what = "a check failed")
{
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
        std::abort();
    }
}

// One folder per process on a memory file system, so side-by-side runs share no
// files and nothing wears a disk, removed at exit. It is named through its
// descriptor's /proc entry, the same text in every process: the name ends up in
// values the readers compare, which comparison tracing feeds into the mutations,
// and a name that varied would make a fixed-seed run vary.
inline const std::filesystem::path& AppFolder(const std::string& target)
{
    namespace fs = std::filesystem;
    constexpr int folderFd = 500;
    static const fs::path* folder = [&] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / ("quilo-fuzz-" + target + "-XXXXXX")).string();
        Check(::mkdtemp(pattern.data()) != nullptr, "cannot create the application folder");
        static const std::string real = pattern;
        Check(std::atexit([] {
                  std::error_code ec;
                  fs::remove_all(real, ec);
              }) == 0,
              "cannot arrange the folder's removal");
        const int fd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY);
        Check(fd >= 0 && ::dup2(fd, folderFd) == folderFd, "cannot open the application folder");
        ::close(fd);
        return new fs::path("/proc/self/fd/" + std::to_string(folderFd));
    }();
    return *folder;
}

} // namespace quilo::fuzz
