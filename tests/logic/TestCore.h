#pragma once
// A bare front end for the tests that run the test game on the real engine:
// just enough of the engine's C interface to load a game from memory, run
// frames, hold buttons and collect the picture and the sound. Tests that need
// the engine skip when it is missing (scripts/fetch-core.sh puts it in the
// build's cache folder), or fail where it must be there (QUILO_NEED_ENGINE).
#include "harness/TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace quilo::test {

// The engine's path and the test game's (made at build time by
// tests/fixtures/make_play_test_rom.cpp): from the environment CTest sets, else
// as the build was configured (the logic tests, run by hand).
inline std::string TestCorePath()
{
    if (const char* path = std::getenv("QUILO_TEST_CORE"))
        return path;
#ifdef QUILO_TEST_CORE
    return QUILO_TEST_CORE;
#else
    return {};
#endif
}
inline std::string PlayTestRomPath()
{
    if (const char* path = std::getenv("QUILO_PLAY_TEST_ROM"))
        return path;
#ifdef QUILO_PLAY_TEST_ROM
    return QUILO_PLAY_TEST_ROM;
#else
    return {};
#endif
}

// A game test without the engine skips, so that a developer without a network
// still runs the rest; CI sets QUILO_REQUIRE_ENGINE=1, and there it fails.
inline bool EngineRequired()
{
    const char* required = std::getenv("QUILO_REQUIRE_ENGINE");
    return required && std::string(required) == "1";
}
#define QUILO_NEED_ENGINE()                                                                                            \
    if (!std::filesystem::exists(::quilo::test::TestCorePath())) {                                                     \
        if (::quilo::test::EngineRequired())                                                                           \
            FAIL() << "no engine at " << ::quilo::test::TestCorePath() << ", and QUILO_REQUIRE_ENGINE=1";              \
        GTEST_SKIP() << "no engine at " << ::quilo::test::TestCorePath() << " (scripts/fetch-core.sh fetches it)";     \
    } else                                                                                                             \
        (void)0

inline std::vector<char> ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The engine's joypad button numbers.
enum TestButton : unsigned { PadB = 0, PadY, PadSelect, PadStart, PadUp, PadDown, PadLeft, PadRight, PadA };

class TestCore {
public:
    // Null when the engine is missing or refuses the game. One at a time: the
    // engine's callbacks carry no context.
    static std::unique_ptr<TestCore> Load(const std::string& corePath, const std::vector<char>& game)
    {
        std::unique_ptr<TestCore> core(new TestCore);
        core->handle_ = dlopen(corePath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!core->handle_ || !core->Bind())
            return nullptr;
        Current() = core.get();
        Folder(); // made here, where a failure ends the test, not inside the engine's call
        core->setEnvironment_(&TestCore::Environment);
        core->init_();
        core->initialised_ = true;
        core->setVideo_(&TestCore::Video);
        core->setSample_(&TestCore::Sample);
        core->setBatch_(&TestCore::Batch);
        core->setPoll_(&TestCore::Poll);
        core->setInput_(&TestCore::Input);
        const GameInfo info{nullptr, game.data(), game.size(), nullptr};
        if (!core->loadGame_(&info))
            return nullptr;
        core->loaded_ = true;
        // Front ends plug a joypad into both ports after the load.
        constexpr unsigned Joypad = 1;
        if (core->setPortDevice_) {
            core->setPortDevice_(0, Joypad);
            core->setPortDevice_(1, Joypad);
        }
        AvInfo av{};
        core->avInfo_(&av);
        core->fps = av.fps;
        core->sampleRate = av.sampleRate;
        return core;
    }
    ~TestCore()
    {
        if (loaded_)
            unloadGame_();
        if (initialised_)
            deinit_();
        // Never unloaded: the leak check names the engine's leftovers by its
        // file (tests/EngineLeaks.cpp), which an unloaded engine no longer has.
        // A process keeps one engine for its life anyway.
        if (Current() == this)
            Current() = nullptr;
    }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            run_();
    }
    // Buttons held on a joypad (0 or 1), a mask of TestButton bits.
    void Hold(unsigned port, unsigned mask) { held_[port & 1] = mask; }
    // The pixel at (x, y) of the last picture, 0xRRGGBB.
    std::uint32_t Pixel(int x, int y) const { return picture[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }

    double fps = 0;
    double sampleRate = 0;
    int width = 0, height = 0;
    std::vector<std::uint32_t> picture;
    std::vector<std::int16_t> sound; // interleaved left/right, everything since the load

private:
    struct GameInfo {
        const char* path;
        const void* data;
        std::size_t size;
        const char* meta;
    };
    struct AvInfo {
        unsigned baseWidth, baseHeight, maxWidth, maxHeight;
        float aspectRatio;
        double fps, sampleRate;
    };
    using EnvironmentFn = bool (*)(unsigned, void*);
    using VideoFn = void (*)(const void*, unsigned, unsigned, std::size_t);
    using SampleFn = void (*)(std::int16_t, std::int16_t);
    using BatchFn = std::size_t (*)(const std::int16_t*, std::size_t);
    using PollFn = void (*)();
    using InputFn = std::int16_t (*)(unsigned, unsigned, unsigned, unsigned);

    TestCore() = default;
    static TestCore*& Current()
    {
        static TestCore* current = nullptr;
        return current;
    }
    // An empty folder of the test run's own for the engine's files, removed when the run ends.
    static const std::filesystem::path& Folder()
    {
        static const TempFolder folder("quilo-test-core");
        return folder.Path();
    }

    template <typename F> bool Get(F& f, const char* name)
    {
        f = reinterpret_cast<F>(dlsym(handle_, name));
        return f != nullptr;
    }
    bool Bind()
    {
        return Get(setEnvironment_, "retro_set_environment") && Get(setVideo_, "retro_set_video_refresh") &&
            Get(setSample_, "retro_set_audio_sample") && Get(setBatch_, "retro_set_audio_sample_batch") &&
            Get(setPoll_, "retro_set_input_poll") && Get(setInput_, "retro_set_input_state") &&
            Get(init_, "retro_init") && Get(deinit_, "retro_deinit") && Get(loadGame_, "retro_load_game") &&
            Get(unloadGame_, "retro_unload_game") && Get(avInfo_, "retro_get_system_av_info") &&
            Get(run_, "retro_run") && Get(setPortDevice_, "retro_set_controller_port_device");
    }

    static bool Environment(unsigned command, void* data)
    {
        constexpr unsigned SystemFolder = 9, PixelFormat = 10, SaveFolder = 31, Xrgb8888 = 1;
        switch (command) {
        case PixelFormat:
            return *static_cast<const int*>(data) == Xrgb8888;
        case SystemFolder:
        case SaveFolder:
            *static_cast<const char**>(data) = Folder().c_str();
            return true;
        default:
            return false;
        }
    }
    static void Video(const void* data, unsigned width, unsigned height, std::size_t pitch)
    {
        TestCore* self = Current();
        if (!data || !self)
            return; // a repeated frame
        self->width = static_cast<int>(width);
        self->height = static_cast<int>(height);
        self->picture.resize(static_cast<std::size_t>(width) * height);
        for (unsigned y = 0; y < height; ++y)
            std::memcpy(&self->picture[static_cast<std::size_t>(y) * width], static_cast<const char*>(data) + y * pitch,
                        width * sizeof(std::uint32_t));
    }
    static void Sample(std::int16_t left, std::int16_t right)
    {
        if (TestCore* self = Current()) {
            self->sound.push_back(left);
            self->sound.push_back(right);
        }
    }
    static std::size_t Batch(const std::int16_t* stereo, std::size_t frames)
    {
        if (TestCore* self = Current())
            self->sound.insert(self->sound.end(), stereo, stereo + 2 * frames);
        return frames;
    }
    static void Poll() { }
    static std::int16_t Input(unsigned port, unsigned device, unsigned, unsigned id)
    {
        constexpr unsigned Joypad = 1;
        const TestCore* self = Current();
        if (!self || device != Joypad || port > 1)
            return 0;
        return (self->held_[port] >> id) & 1;
    }

    void* handle_ = nullptr;
    bool initialised_ = false, loaded_ = false;
    unsigned held_[2] = {0, 0};
    void (*setEnvironment_)(EnvironmentFn) = nullptr;
    void (*setVideo_)(VideoFn) = nullptr;
    void (*setSample_)(SampleFn) = nullptr;
    void (*setBatch_)(BatchFn) = nullptr;
    void (*setPoll_)(PollFn) = nullptr;
    void (*setInput_)(InputFn) = nullptr;
    void (*init_)() = nullptr;
    void (*deinit_)() = nullptr;
    bool (*loadGame_)(const GameInfo*) = nullptr;
    void (*unloadGame_)() = nullptr;
    void (*avInfo_)(AvInfo*) = nullptr;
    void (*run_)() = nullptr;
    void (*setPortDevice_)(unsigned, unsigned) = nullptr;
};

} // namespace quilo::test
