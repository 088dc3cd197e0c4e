/*
 * Drives an engine loaded from a shared library through its context-free callbacks, which reach
 * the single live CoreGame through the file-scope pointer active. OpenEngine must come first: it
 * moves the data folder to a private one, claims active and registers the environment, video,
 * audio and input callbacks. LoadGame then hands over the game bytes, restores battery memory from
 * its file and starts the sound. Each RunFrame stores the two pad bytes for InputState and runs
 * the engine, whose callbacks fill picture_ and samples_; it then plays the samples and writes
 * changed battery memory at most once per BatteryCheckMs. UnloadGame saves the battery first; the
 * destructor also releases active.
 */
#include "play/CoreGame.h"

#include "core/KeyTables.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/CoreLibrary.h"
#include "platform/NativePath.h"
#include "platform/Program.h"
#include "platform/RegularFile.h"
#include "platform/TrustedPath.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace quilo {

namespace {
// The engine's callbacks carry no context: they reach the one game here.
CoreGame* active = nullptr;

// Levels 0 to 3 index names; any other level is printed as "log". The engine's format and
// arguments go on to vfprintf unchanged.
void LogToStandardError(retro::LogLevel level, const char* format, ...)
{
    static const char* const names[] = {"debug", "info", "warning", "error"};
    std::fprintf(stderr, "engine %s: ", level >= 0 && level <= 3 ? names[level] : "log");
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

// Button index of the key tables for each engine joypad id, -1 for none.
int ButtonOfJoypadId(unsigned id)
{
    // Any id other than these eight gives -1, which InputState reports as not pressed.
    switch (id) {
    case retro::JoypadRight:
        return Right;
    case retro::JoypadUp:
        return Up;
    case retro::JoypadLeft:
        return Left;
    case retro::JoypadDown:
        return Down;
    case retro::JoypadSelect:
        return Select;
    case retro::JoypadStart:
        return Start;
    case retro::JoypadB:
        return B;
    case retro::JoypadA:
        return A;
    default:
        return -1;
    }
}

// Strictly less, so the text plus its terminator fits in MaxTextBytes: a 4095-byte text fits, a
// 4096-byte one does not.
bool FitsEngine(const std::string& text) { return text.size() < CoreGame::MaxTextBytes; }
} // namespace

// Takes the text after the first "; " up to the first '|': "Label; first|second" gives "first",
// and "Label; only" gives "only", since a missing '|' makes substr take the rest. A null
// description, or one without "; ", gives an empty string.
std::string VariableDefault(const char* description)
{
    if (!description)
        return {};
    std::string_view text(description);
    const size_t semicolon = text.find("; ");
    if (semicolon == std::string_view::npos)
        return {};
    text.remove_prefix(semicolon + 2);
    return std::string(text.substr(0, text.find('|')));
}

CoreGame::CoreGame(std::filesystem::path dataFolder, GameSound::DeviceMaker soundDevice)
    : dataFolder_(std::move(dataFolder)), dataFolderText_(dataFolder_.string()), sound_(std::move(soundDevice))
{
}

CoreGame::~CoreGame()
{
    // Unloading comes before deinit, so the battery memory is still read from a loaded game.
    UnloadGame();
    if (core_)
        core_->Calls().deinit();
    if (active == this)
        active = nullptr;
}

bool CoreGame::OpenEngine(const std::filesystem::path& library, std::string* error)
{
    if (core_)
        return true;
    // Only one object can serve the engine's callbacks, so a second CoreGame is refused while the
    // first holds active.
    if (active) {
        *error = "another engine runs already";
        return false;
    }
    std::unique_ptr<CoreLibrary> core = CoreLibrary::Open(library, error);
    if (!core)
        return false;
    // Never a folder someone else made or a link leads to: the engine believes
    // what it finds there.
    dataFolder_ = PrivateFolder(dataFolder_);
    dataFolderText_ = dataFolder_.string();
    // An empty path means PrivateFolder failed; the opened library is released with the local
    // pointer and active stays unset.
    if (dataFolder_.empty()) {
        *error = "no private folder for the engine";
        return false;
    }
    // Set before set_environment and init, so environment calls the engine makes during init
    // already reach this object.
    active = this;
    core_ = std::move(core);
    // This thread runs the game's frames, which are its sound: behind busy
    // processes a stall of a frame or two breaks it up.
    FavourCallingThread();
    const CoreLibrary::Api& api = core_->Calls();
    api.set_environment(&CoreGame::Environment);
    api.init();
    api.set_video_refresh(&CoreGame::VideoRefresh);
    api.set_audio_sample(&CoreGame::AudioSample);
    api.set_audio_sample_batch(&CoreGame::AudioBatch);
    api.set_input_poll(&CoreGame::InputPoll);
    api.set_input_state(&CoreGame::InputState);
    return true;
}

bool CoreGame::LoadGame(const QByteArray& rom, const std::string& romPath, const std::filesystem::path& batteryFile)
{
    UnloadGame();
    if (!core_ || rom.isEmpty())
        return false;
    const CoreLibrary::Api& api = core_->Calls();
    // A path too long for the engine is passed as an empty string rather than cut short.
    const std::string path = FitsEngine(romPath) ? romPath : std::string();
    const retro::GameInfo info{path.c_str(), rom.constData(), static_cast<size_t>(rom.size()), nullptr};
    // Cleared before load_game, so a failed load leaves no input or picture from an earlier game.
    pads_ = {};
    picture_ = QImage();
    if (!api.load_game(&info))
        return false;
    loaded_ = true;
    for (unsigned port = 0; port < 2; ++port)
        api.set_controller_port_device(port, retro::DeviceJoypad);
    retro::SystemAvInfo av{};
    api.get_system_av_info(&av);
    // A reported rate of 0 or less falls back to 60.
    fps_ = av.timing.fps > 0 ? av.timing.fps : 60;
    SetAspect(av.geometry.aspect_ratio, av.geometry.base_width, av.geometry.base_height);
    picture_ = QImage(static_cast<int>(av.geometry.base_width), static_cast<int>(av.geometry.base_height),
                      QImage::Format_RGB32);
    picture_.fill(Qt::black);

    batteryFile_ = batteryFile;
    batteryWritten_.clear();
    foreignSaid_ = false;
    const size_t size = api.get_memory_size(retro::MemorySaveRam);
    void* memory = api.get_memory_data(retro::MemorySaveRam);
    // Only a file of the engine's own size: anything else is not its memory.
    if (size > 0 && memory && !BatteryFileForeign(size)) {
        const FileBytes saved =
            ReadWholeFile(NativePath::FromBytes(batteryFile_.native()), static_cast<std::int64_t>(size));
        if (saved.status == FileStatus::Ok && static_cast<size_t>(saved.bytes.size()) == size)
            std::memcpy(memory, saved.bytes.constData(), size);
    }
    // The baseline SaveBattery compares against: with no usable file, nothing is written until the
    // game changes its memory.
    if (size > 0 && memory)
        batteryWritten_ = BatteryMemory();
    // Starts the interval, so the first periodic write comes BatteryCheckMs after loading.
    batteryCheckedAt_ = GetTickCount();
    // Rounded to the nearest whole rate: 44099.6 becomes 44100.
    sampleRate_ = static_cast<int>(std::lround(av.timing.sample_rate));
    sound_.Start(av.timing.sample_rate);
    return true;
}

void CoreGame::UnloadGame()
{
    if (!loaded_)
        return;
    // Saved and sound stopped before unload_game, while the memory still belongs to this game.
    SaveBattery();
    sound_.Stop();
    core_->Calls().unload_game();
    loaded_ = false;
    // With no file, later SaveBattery calls write nothing.
    batteryFile_.clear();
}

QByteArray CoreGame::BatteryMemory() const
{
    if (!loaded_)
        return {};
    const CoreLibrary::Api& api = core_->Calls();
    const size_t size = api.get_memory_size(retro::MemorySaveRam);
    const void* memory = api.get_memory_data(retro::MemorySaveRam);
    if (size == 0 || !memory)
        return {};
    // A copy, so later changes by the engine do not alter the returned bytes.
    return QByteArray(static_cast<const char*>(memory), static_cast<qsizetype>(size));
}

void CoreGame::SaveBattery()
{
    if (!loaded_ || batteryFile_.empty() || batteryHeld_)
        return;
    const QByteArray memory = BatteryMemory();
    if (memory.isEmpty() || memory == batteryWritten_)
        return;
    // Checked at each write: a foreign file may come or go while the game runs.
    if (BatteryFileForeign(static_cast<size_t>(memory.size())))
        return;
    if (ReplaceFileAtomically(batteryFile_, std::string_view(memory.constData(), static_cast<size_t>(memory.size()))))
        batteryWritten_ = memory;
    else
        Note(QStringLiteral("Could Not Save To \"%1\".")
                 .arg(NativePath::FromBytes(batteryFile_.filename().native()).Shown()));
}

bool CoreGame::BatteryFileForeign(std::size_t size)
{
    const std::int64_t onDisk = RegularFileSize(NativePath::FromBytes(batteryFile_.native()));
    // A negative size from RegularFileSize counts as no foreign file, so the write goes ahead.
    if (onDisk < 0 || static_cast<std::size_t>(onDisk) == size)
        return false;
    // foreignSaid_ is reset in LoadGame, so each game says this once.
    if (!foreignSaid_) {
        foreignSaid_ = true;
        Note(QStringLiteral("Battery File Not Used: \"%1\".")
                 .arg(NativePath::FromBytes(batteryFile_.filename().native()).Shown()));
    }
    return true;
}

void CoreGame::Note(const QString& text) const
{
    // Without a callback set, notes are dropped.
    if (note_)
        note_(text, batteryFile_);
}

void CoreGame::RunFrame(std::uint8_t pad1, std::uint8_t pad2)
{
    if (!loaded_)
        return;
    // Stored before run, because InputState reads pads_ while the engine runs.
    pads_ = {pad1, pad2};
    core_->Calls().run();
    // A quiet frame drops its samples and also skips the battery check.
    if (quiet_) {
        samples_.clear();
        return;
    }
    if (!samples_.empty()) {
        // Samples are interleaved left and right, so the frame count is half the sample count.
        sound_.Play(samples_.data(), samples_.size() / 2);
        samples_.clear();
    }
    const std::uint32_t now = GetTickCount();
    // Unsigned subtraction keeps the interval right across a wrap of the tick count.
    if (now - batteryCheckedAt_ >= BatteryCheckMs) {
        batteryCheckedAt_ = now;
        SaveBattery();
    }
}

void CoreGame::Reset()
{
    if (loaded_)
        core_->Calls().reset();
}

std::optional<QByteArray> CoreGame::SaveState()
{
    if (!loaded_)
        return std::nullopt;
    const CoreLibrary::Api& api = core_->Calls();
    const size_t size = api.serialize_size();
    // An engine reporting size 0 has no state to save.
    if (size == 0)
        return std::nullopt;
    QByteArray state(static_cast<qsizetype>(size), '\0');
    if (!api.serialize(state.data(), size))
        return std::nullopt;
    return state;
}

bool CoreGame::LoadState(const QByteArray& state)
{
    if (!loaded_ || state.isEmpty())
        return false;
    const CoreLibrary::Api& api = core_->Calls();
    // Only as many bytes as the engine's own state holds.
    if (static_cast<size_t>(state.size()) != api.serialize_size())
        return false;
    return api.unserialize(state.constData(), static_cast<size_t>(state.size()));
}

std::string CoreGame::EngineName() const
{
    const retro::SystemInfo info = Info();
    // A null name from the engine gives an empty string.
    return info.library_name ? info.library_name : "";
}

std::string CoreGame::EngineVersion() const
{
    const retro::SystemInfo info = Info();
    return info.library_version ? info.library_version : "";
}

retro::SystemInfo CoreGame::Info() const
{
    // Zero-initialised, so without an engine the name and version pointers stay null.
    retro::SystemInfo info{};
    if (core_)
        core_->Calls().get_system_info(&info);
    return info;
}

bool CoreGame::StatesTravel() const
{
    constexpr std::uint64_t unfit = retro::QuirkIncomplete | retro::QuirkCoreVariableSize | retro::QuirkSingleSession |
        retro::QuirkEndianDependent | retro::QuirkPlatformDependent;
    // Any one of these five quirks stops states from being sent; with none reported quirks_ is 0
    // and states travel.
    return (quirks_ & unfit) == 0;
}

std::size_t CoreGame::StateSize() const { return loaded_ ? core_->Calls().serialize_size() : 0; }

void CoreGame::SetAspect(float reported, unsigned width, unsigned height)
{
    // The reported ratio wins; otherwise width over height, as 256 by 240 gives about 1.067; with
    // neither, the ratio stays as it was.
    if (reported > 0)
        aspect_ = reported;
    else if (width > 0 && height > 0)
        aspect_ = static_cast<double>(width) / height;
}

// With no active object every command is refused.
bool CoreGame::Environment(unsigned command, void* data) { return active && active->Answer(command, data); }

bool CoreGame::Answer(unsigned command, void* data)
{
    // A null data pointer refuses every command, including ones that would only write to it.
    if (!data)
        return false;
    switch (command) {
    case retro::EnvGetSystemDirectory:
    case retro::EnvGetSaveDirectory:
        if (!FitsEngine(dataFolderText_))
            return false;
        *static_cast<const char**>(data) = dataFolderText_.c_str();
        return true;
    case retro::EnvSetPixelFormat: {
        const int format = *static_cast<const int*>(data);
        // Any other format is refused and the previous pixelFormat_ stays in use.
        if (format != retro::Pixel0RGB1555 && format != retro::PixelXRGB8888 && format != retro::PixelRGB565)
            return false;
        pixelFormat_ = format;
        return true;
    }
    case retro::EnvSetInputDescriptors:
        return true;
    case retro::EnvSetVariables:
        // A new list replaces every earlier variable; the list ends at the first entry with a null
        // key.
        variables_.clear();
        for (auto* v = static_cast<const retro::Variable*>(data); v->key; ++v)
            variables_[v->key] = VariableDefault(v->value);
        return true;
    case retro::EnvGetVariable: {
        auto* v = static_cast<retro::Variable*>(data);
        const auto found = v->key ? variables_.find(v->key) : variables_.end();
        // The pointer stays valid until the next EnvSetVariables replaces the map.
        v->value = found != variables_.end() ? found->second.c_str() : nullptr;
        return found != variables_.end();
    }
    case retro::EnvGetVariableUpdate:
        *static_cast<bool*>(data) = false;
        return true;
    case retro::EnvGetLogInterface:
        static_cast<retro::LogCallback*>(data)->log = &LogToStandardError;
        return true;
    case retro::EnvSetSerializationQuirks:
        // Each is judged before a network game; a size the front end must
        // track is not supported.
        quirks_ = *static_cast<const std::uint64_t*>(data);
        *static_cast<std::uint64_t*>(data) &= ~static_cast<std::uint64_t>(retro::QuirkFrontVariableSize);
        return true;
    case retro::EnvSetGeometry: {
        const auto* g = static_cast<const retro::GameGeometry*>(data);
        SetAspect(g->aspect_ratio, g->base_width, g->base_height);
        return true;
    }
    default:
        return false;
    }
}

void CoreGame::VideoRefresh(const void* data, unsigned width, unsigned height, size_t pitch)
{
    // No data: the engine repeats the previous picture.
    if (active && data)
        active->TakePicture(data, width, height, pitch);
}

void CoreGame::TakePicture(const void* data, unsigned width, unsigned height, size_t pitch)
{
    // Sizes of 0 or over 4096 on either side are ignored, leaving the last picture in place.
    if (width == 0 || height == 0 || width > 4096 || height > 4096)
        return;
    if (picture_.width() != static_cast<int>(width) || picture_.height() != static_cast<int>(height))
        picture_ = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    const auto* row = static_cast<const std::uint8_t*>(data);
    for (unsigned y = 0; y < height; ++y, row += pitch) {
        auto* out = reinterpret_cast<std::uint32_t*>(picture_.scanLine(static_cast<int>(y)));
        if (pixelFormat_ == retro::PixelXRGB8888) {
            // Copied whole per row; the top byte is kept as the engine gave it.
            std::memcpy(out, row, width * 4);
            continue;
        }
        const auto* in = reinterpret_cast<const std::uint16_t*>(row);
        for (unsigned x = 0; x < width; ++x) {
            const unsigned p = in[x];
            unsigned r, g, b;
            if (pixelFormat_ == retro::PixelRGB565) {
                r = (p >> 11) & 0x1f, g = (p >> 5) & 0x3f, b = p & 0x1f;
                g = (g << 2) | (g >> 4);
            } else {
                r = (p >> 10) & 0x1f, g = (p >> 5) & 0x1f, b = p & 0x1f;
                // Five-bit channels widen to eight by repeating their top bits: 31 gives 248 plus
                // 7, 255, and 16 gives 132. Six-bit green uses two bits of repeat: 63 gives 255.
                g = (g << 3) | (g >> 2);
            }
            r = (r << 3) | (r >> 2);
            b = (b << 3) | (b >> 2);
            // Alpha is forced opaque, as Format_RGB32 requires.
            out[x] = 0xff000000u | (r << 16) | (g << 8) | b;
        }
    }
}

void CoreGame::AudioSample(std::int16_t left, std::int16_t right)
{
    if (active) {
        active->samples_.push_back(left);
        active->samples_.push_back(right);
    }
}

size_t CoreGame::AudioBatch(const std::int16_t* data, size_t frames)
{
    // frames counts stereo pairs, so twice as many samples are copied; returning frames tells the
    // engine all were taken.
    if (active && data)
        active->samples_.insert(active->samples_.end(), data, data + frames * 2);
    return frames;
}

// Nothing to poll: RunFrame sets pads_ before each run.
void CoreGame::InputPoll() { }

std::int16_t CoreGame::InputState(unsigned port, unsigned device, unsigned index, unsigned id)
{
    // Masking the low byte accepts the joypad with any subclass bits above it; only index 0 of
    // ports 0 and 1 is read.
    if (!active || port >= 2 || (device & 0xff) != retro::DeviceJoypad || index != 0)
        return 0;
    const int button = ButtonOfJoypadId(id);
    // The button index is a bit of that port's pad byte: with Start at bit 3, a byte of 8 presses
    // only Start.
    return button >= 0 && (active->pads_[port] >> button) & 1 ? 1 : 0;
}

} // namespace quilo
