#pragma once
// The engine's C interface as this program uses it: the types, the callbacks
// and the environment commands it answers. Written here from the interface's
// public description; a test checks it against the distribution's header
// where that header is installed.
#include <cstddef>
#include <cstdint>

extern "C" {

namespace quilo::retro {

inline constexpr unsigned ApiVersion = 1;

// Input devices and the joypad's buttons.
inline constexpr unsigned DeviceJoypad = 1;
enum JoypadId : unsigned {
    JoypadB = 0,
    JoypadY = 1,
    JoypadSelect = 2,
    JoypadStart = 3,
    JoypadUp = 4,
    JoypadDown = 5,
    JoypadLeft = 6,
    JoypadRight = 7,
    JoypadA = 8,
};

// Memory regions.
inline constexpr unsigned MemorySaveRam = 0;

// Environment commands answered; every other one is answered false.
inline constexpr unsigned EnvExperimental = 0x10000;
inline constexpr unsigned EnvGetSystemDirectory = 9;
inline constexpr unsigned EnvSetPixelFormat = 10;
inline constexpr unsigned EnvSetInputDescriptors = 11;
inline constexpr unsigned EnvGetVariable = 15;
inline constexpr unsigned EnvSetVariables = 16;
inline constexpr unsigned EnvGetVariableUpdate = 17;
inline constexpr unsigned EnvGetLogInterface = 27;
inline constexpr unsigned EnvGetSaveDirectory = 31;
inline constexpr unsigned EnvSetGeometry = 37;
inline constexpr unsigned EnvSetSerializationQuirks = 44;

// What an engine says of its states (EnvSetSerializationQuirks).
enum SerializationQuirk : std::uint64_t {
    QuirkIncomplete = 1 << 0,
    QuirkMustInitialize = 1 << 1,
    QuirkCoreVariableSize = 1 << 2,
    QuirkFrontVariableSize = 1 << 3,
    QuirkSingleSession = 1 << 4,
    QuirkEndianDependent = 1 << 5,
    QuirkPlatformDependent = 1 << 6,
};

enum PixelFormat : int {
    Pixel0RGB1555 = 0,
    PixelXRGB8888 = 1,
    PixelRGB565 = 2,
    PixelUnknown = 0x7fffffff,
};

enum LogLevel : int { LogDebug = 0, LogInfo, LogWarn, LogError, LogDummy = 0x7fffffff };

struct SystemInfo {
    const char* library_name;
    const char* library_version;
    const char* valid_extensions;
    bool need_fullpath;
    bool block_extract;
};

struct GameGeometry {
    unsigned base_width;
    unsigned base_height;
    unsigned max_width;
    unsigned max_height;
    float aspect_ratio; // 0 or less: width over height
};

struct SystemTiming {
    double fps;
    double sample_rate;
};

struct SystemAvInfo {
    GameGeometry geometry;
    SystemTiming timing;
};

struct GameInfo {
    const char* path;
    const void* data;
    size_t size;
    const char* meta;
};

struct Variable {
    const char* key;
    const char* value;
};

using LogPrintf = void (*)(LogLevel level, const char* format, ...);
struct LogCallback {
    LogPrintf log;
};

// Callbacks the program hands to the engine.
using EnvironmentFn = bool (*)(unsigned command, void* data);
using VideoRefreshFn = void (*)(const void* data, unsigned width, unsigned height, size_t pitch);
using AudioSampleFn = void (*)(int16_t left, int16_t right);
using AudioSampleBatchFn = size_t (*)(const int16_t* data, size_t frames);
using InputPollFn = void (*)();
using InputStateFn = int16_t (*)(unsigned port, unsigned device, unsigned index, unsigned id);

} // namespace quilo::retro
}
