#pragma once
#include "platform/Libretro.h"

#include <filesystem>
#include <memory>
#include <string>

namespace quilo {

// An engine's shared library, opened with its every entry point resolved.
// A library missing one of them is not opened at all.
class CoreLibrary {
public:
    // Entry points, named as the library exports them.
    struct Api {
        void (*set_environment)(retro::EnvironmentFn);
        void (*set_video_refresh)(retro::VideoRefreshFn);
        void (*set_audio_sample)(retro::AudioSampleFn);
        void (*set_audio_sample_batch)(retro::AudioSampleBatchFn);
        void (*set_input_poll)(retro::InputPollFn);
        void (*set_input_state)(retro::InputStateFn);
        void (*init)();
        void (*deinit)();
        unsigned (*api_version)();
        void (*get_system_info)(retro::SystemInfo*);
        void (*get_system_av_info)(retro::SystemAvInfo*);
        void (*set_controller_port_device)(unsigned port, unsigned device);
        void (*reset)();
        void (*run)();
        size_t (*serialize_size)();
        bool (*serialize)(void* data, size_t size);
        bool (*unserialize)(const void* data, size_t size);
        bool (*load_game)(const retro::GameInfo*);
        void (*unload_game)();
        void* (*get_memory_data)(unsigned id);
        size_t (*get_memory_size)(unsigned id);
    };

    // Null, with the reason in *error, when the file cannot be opened, lacks
    // an entry point or speaks another version of the interface. Only a file
    // no one but the user and root could have put there is opened
    // (OpenTrustedFile), and what is loaded is that very file.
    static std::unique_ptr<CoreLibrary> Open(const std::filesystem::path& path, std::string* error);
    // Loads the file open at the descriptor (a checked one), which is kept
    // open for the process's life.
    static std::unique_ptr<CoreLibrary> Load(int fd, std::string* error);
    ~CoreLibrary();
    CoreLibrary(const CoreLibrary&) = delete;
    CoreLibrary& operator=(const CoreLibrary&) = delete;

    const Api& Calls() const { return api_; }

private:
    CoreLibrary() = default;
    void* handle_ = nullptr;
    int fd_ = -1;
    Api api_{};
};

} // namespace quilo
