// Our declarations of the engine's interface against the distribution's
// header, where it is installed (retroarch-dev): the constants and the
// layouts the engine reads must agree.
#include "platform/Libretro.h"

#include <gtest/gtest.h>

#if __has_include(<libretro-common/libretro.h>)
#include <libretro-common/libretro.h>
#include <cstddef>

namespace quilo {
namespace {

// These checks run at compile time and only where the distribution's header is found; a mismatch
// stops the build instead of failing a test.
static_assert(retro::ApiVersion == RETRO_API_VERSION);
static_assert(retro::DeviceJoypad == RETRO_DEVICE_JOYPAD);
// Each joypad button id must equal the header's number for the same button.
static_assert(retro::JoypadB == RETRO_DEVICE_ID_JOYPAD_B && retro::JoypadY == RETRO_DEVICE_ID_JOYPAD_Y &&
              retro::JoypadSelect == RETRO_DEVICE_ID_JOYPAD_SELECT &&
              retro::JoypadStart == RETRO_DEVICE_ID_JOYPAD_START && retro::JoypadUp == RETRO_DEVICE_ID_JOYPAD_UP &&
              retro::JoypadDown == RETRO_DEVICE_ID_JOYPAD_DOWN && retro::JoypadLeft == RETRO_DEVICE_ID_JOYPAD_LEFT &&
              retro::JoypadRight == RETRO_DEVICE_ID_JOYPAD_RIGHT && retro::JoypadA == RETRO_DEVICE_ID_JOYPAD_A);
static_assert(retro::MemorySaveRam == RETRO_MEMORY_SAVE_RAM);
// Each environment command constant must equal the header's number for that command.
static_assert(retro::EnvExperimental == RETRO_ENVIRONMENT_EXPERIMENTAL);
static_assert(retro::EnvGetSystemDirectory == RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY);
static_assert(retro::EnvSetPixelFormat == RETRO_ENVIRONMENT_SET_PIXEL_FORMAT);
static_assert(retro::EnvSetInputDescriptors == RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS);
static_assert(retro::EnvGetVariable == RETRO_ENVIRONMENT_GET_VARIABLE);
static_assert(retro::EnvSetVariables == RETRO_ENVIRONMENT_SET_VARIABLES);
static_assert(retro::EnvGetVariableUpdate == RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE);
static_assert(retro::EnvGetLogInterface == RETRO_ENVIRONMENT_GET_LOG_INTERFACE);
static_assert(retro::EnvGetSaveDirectory == RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY);
static_assert(retro::EnvSetGeometry == RETRO_ENVIRONMENT_SET_GEOMETRY);
static_assert(retro::EnvSetSerializationQuirks == RETRO_ENVIRONMENT_SET_SERIALIZATION_QUIRKS);
static_assert(retro::QuirkIncomplete == RETRO_SERIALIZATION_QUIRK_INCOMPLETE &&
              retro::QuirkMustInitialize == RETRO_SERIALIZATION_QUIRK_MUST_INITIALIZE &&
              retro::QuirkCoreVariableSize == RETRO_SERIALIZATION_QUIRK_CORE_VARIABLE_SIZE &&
              retro::QuirkFrontVariableSize == RETRO_SERIALIZATION_QUIRK_FRONT_VARIABLE_SIZE &&
              retro::QuirkSingleSession == RETRO_SERIALIZATION_QUIRK_SINGLE_SESSION &&
              retro::QuirkEndianDependent == RETRO_SERIALIZATION_QUIRK_ENDIAN_DEPENDENT &&
              retro::QuirkPlatformDependent == RETRO_SERIALIZATION_QUIRK_PLATFORM_DEPENDENT);
// The enums are different types, so they are compared as int; the sizeof checks after them make
// sure each takes the same bytes as the header's enum.
static_assert(int(retro::Pixel0RGB1555) == int(RETRO_PIXEL_FORMAT_0RGB1555) &&
              int(retro::PixelXRGB8888) == int(RETRO_PIXEL_FORMAT_XRGB8888) &&
              int(retro::PixelRGB565) == int(RETRO_PIXEL_FORMAT_RGB565));
static_assert(sizeof(retro::PixelFormat) == sizeof(retro_pixel_format));
static_assert(int(retro::LogDebug) == int(RETRO_LOG_DEBUG) && int(retro::LogError) == int(RETRO_LOG_ERROR));
static_assert(sizeof(retro::LogLevel) == sizeof(retro_log_level));

// SAME_LAYOUT compares one field's offset and size; with the whole struct's sizeof checked
// alongside, a reordered, resized or shifted field breaks the build.
#define SAME_LAYOUT(ours, theirs, field)                                                                               \
    static_assert(offsetof(ours, field) == offsetof(theirs, field) && sizeof(ours::field) == sizeof(theirs::field))
static_assert(sizeof(retro::SystemInfo) == sizeof(retro_system_info));
SAME_LAYOUT(retro::SystemInfo, retro_system_info, library_name);
SAME_LAYOUT(retro::SystemInfo, retro_system_info, valid_extensions);
SAME_LAYOUT(retro::SystemInfo, retro_system_info, need_fullpath);
SAME_LAYOUT(retro::SystemInfo, retro_system_info, block_extract);
static_assert(sizeof(retro::GameGeometry) == sizeof(retro_game_geometry));
SAME_LAYOUT(retro::GameGeometry, retro_game_geometry, base_width);
SAME_LAYOUT(retro::GameGeometry, retro_game_geometry, max_height);
SAME_LAYOUT(retro::GameGeometry, retro_game_geometry, aspect_ratio);
static_assert(sizeof(retro::SystemAvInfo) == sizeof(retro_system_av_info));
// Only the timing member's position is checked here; the fields inside it are checked through
// SystemTiming on the next lines.
SAME_LAYOUT(retro::SystemAvInfo, retro_system_av_info, timing);
SAME_LAYOUT(retro::SystemTiming, retro_system_timing, fps);
SAME_LAYOUT(retro::SystemTiming, retro_system_timing, sample_rate);
static_assert(sizeof(retro::GameInfo) == sizeof(retro_game_info));
SAME_LAYOUT(retro::GameInfo, retro_game_info, path);
SAME_LAYOUT(retro::GameInfo, retro_game_info, data);
SAME_LAYOUT(retro::GameInfo, retro_game_info, size);
SAME_LAYOUT(retro::GameInfo, retro_game_info, meta);
static_assert(sizeof(retro::Variable) == sizeof(retro_variable));
SAME_LAYOUT(retro::Variable, retro_variable, value);
// The log callback struct is checked by size alone.
static_assert(sizeof(retro::LogCallback) == sizeof(retro_log_callback));

} // namespace
} // namespace quilo
#endif

// When the header exists the body is empty and passing records that the compile-time checks held;
// without it the test is reported as skipped.
TEST(LibretroDeclarations, MatchTheDistributionsHeader)
{
#if !__has_include(<libretro-common/libretro.h>)
    GTEST_SKIP() << "retroarch-dev's libretro.h is not installed";
#endif
}
