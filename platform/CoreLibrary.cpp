#include "platform/CoreLibrary.h"

#include "platform/TrustedPath.h"

#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace quilo {

namespace {
template <typename Fn> bool Resolve(void* handle, const char* name, Fn* into, std::string* error)
{
    void* symbol = ::dlsym(handle, name);
    if (!symbol) {
        error->assign("no entry point ");
        error->append(name);
        return false;
    }
    *into = reinterpret_cast<Fn>(symbol);
    return true;
}

} // namespace

std::unique_ptr<CoreLibrary> CoreLibrary::Open(const std::filesystem::path& path, std::string* error)
{
    const int fd = OpenTrustedFile(path, error);
    if (fd < 0)
        return nullptr;
    return Load(fd, error);
}

std::unique_ptr<CoreLibrary> CoreLibrary::Load(int fd, std::string* error)
{
    std::unique_ptr<CoreLibrary> core(new CoreLibrary);
    core->fd_ = fd;
    // Loaded through the descriptor, not by path: the file checked is the file
    // loaded, whatever has been renamed since. Each engine keeps its symbols to
    // itself: two engines, or an engine and this program, never bind to each
    // other's.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    core->handle_ = ::dlopen(self.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!core->handle_) {
        ::close(fd);
        const char* reason = ::dlerror();
        *error = reason ? reason : "cannot open";
        return nullptr;
    }
    Api& a = core->api_;
    void* h = core->handle_;
    const bool all = Resolve(h, "retro_set_environment", &a.set_environment, error) &&
        Resolve(h, "retro_set_video_refresh", &a.set_video_refresh, error) &&
        Resolve(h, "retro_set_audio_sample", &a.set_audio_sample, error) &&
        Resolve(h, "retro_set_audio_sample_batch", &a.set_audio_sample_batch, error) &&
        Resolve(h, "retro_set_input_poll", &a.set_input_poll, error) &&
        Resolve(h, "retro_set_input_state", &a.set_input_state, error) && Resolve(h, "retro_init", &a.init, error) &&
        Resolve(h, "retro_deinit", &a.deinit, error) && Resolve(h, "retro_api_version", &a.api_version, error) &&
        Resolve(h, "retro_get_system_info", &a.get_system_info, error) &&
        Resolve(h, "retro_get_system_av_info", &a.get_system_av_info, error) &&
        Resolve(h, "retro_set_controller_port_device", &a.set_controller_port_device, error) &&
        Resolve(h, "retro_reset", &a.reset, error) && Resolve(h, "retro_run", &a.run, error) &&
        Resolve(h, "retro_serialize_size", &a.serialize_size, error) &&
        Resolve(h, "retro_serialize", &a.serialize, error) && Resolve(h, "retro_unserialize", &a.unserialize, error) &&
        Resolve(h, "retro_load_game", &a.load_game, error) && Resolve(h, "retro_unload_game", &a.unload_game, error) &&
        Resolve(h, "retro_get_memory_data", &a.get_memory_data, error) &&
        Resolve(h, "retro_get_memory_size", &a.get_memory_size, error);
    if (!all)
        return nullptr;
    if (a.api_version() != retro::ApiVersion) {
        *error = "another interface version";
        return nullptr;
    }
    return core;
}

// The library stays loaded, and its descriptor open, for the process's life (a
// process has one engine): the engine leaks a little at each game load, and
// the sanitizer build's leak check leaves that out by the library's name,
// /proc/self/fd/<n> (tests/EngineLeaks.cpp), which an unloaded library no
// longer has and a closed descriptor no longer leads to.
CoreLibrary::~CoreLibrary() = default;

} // namespace quilo
