#pragma once
#include "core/Game.h"
#include "platform/Libretro.h"
#include "play/GameSound.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quilo {

class CoreLibrary;

// A game on an engine loaded from a shared library. The engine's callbacks
// carry no context, so one object serves them for the whole process;
// everything happens on the interface thread.
class CoreGame : public Game {
public:
    // dataFolder: an empty folder of the engine's own, handed to it as its
    // system and save folder, so it never reaches the user's files.
    // soundDevice: where the sound goes (tests hear it on the program's clock).
    explicit CoreGame(std::filesystem::path dataFolder, GameSound::DeviceMaker soundDevice = MakeSystemSoundDevice);
    ~CoreGame() override;
    CoreGame(const CoreGame&) = delete;
    CoreGame& operator=(const CoreGame&) = delete;

    // Opens the engine once; false, with the reason, when it cannot.
    bool OpenEngine(const std::filesystem::path& library, std::string* error);
    bool EngineOpen() const { return core_ != nullptr; }

    // What the user must hear of the battery file: a text for the message
    // line, and the file's whole path.
    using BatteryNote = std::function<void(const QString& text, const std::filesystem::path& file)>;
    void SetBatteryNote(BatteryNote note) { note_ = std::move(note); }

    // Loads a game from its bytes; its battery memory comes from, and goes
    // back to, batteryFile. A game already loaded is unloaded first. A file
    // there of another size than the engine's memory (another engine's or
    // version's) is not used and never overwritten while it stays so: said
    // once, "Battery File Not Used".
    bool LoadGame(const QByteArray& rom, const std::string& romPath, const std::filesystem::path& batteryFile);
    // Saves the battery memory and unloads; nothing without a game.
    void UnloadGame();
    // Writes the battery memory when it changed since last written; a write
    // that fails is said, "Could Not Save To".
    void SaveBattery();
    // The cartridge's battery memory now; empty without one.
    QByteArray BatteryMemory() const;

    // While held, the battery memory is never written (a network game's
    // memory is not the user's); letting go writes nothing by itself.
    void HoldBattery(bool on) { batteryHeld_ = on; }

    // What the other side of a network game must share: the engine's name
    // and version, and whether its states can be sent to another machine
    // (complete, not bound to this session, machine or byte order, of a
    // fixed size).
    std::string EngineName() const;
    std::string EngineVersion() const;
    bool StatesTravel() const;
    // The size of the loaded game's state; 0 without one.
    std::size_t StateSize() const;

    GameSound& Sound() { return sound_; }
    // The engine's sample rate for the loaded game; 0 without one.
    int SampleRate() const override { return loaded_ ? sampleRate_ : 0; }

    // Game
    bool Loaded() const override { return loaded_; }
    double Fps() const override { return fps_; }
    void RunFrame(std::uint8_t pad1, std::uint8_t pad2) override;
    void Reset() override;
    const QImage& Picture() const override { return picture_; }
    double AspectRatio() const override { return aspect_; }
    std::optional<QByteArray> SaveState() override;
    bool LoadState(const QByteArray& state) override;
    void SetSoundTap(SoundTap tap) override { sound_.SetTap(std::move(tap)); }
    void SetQuiet(bool on) override { quiet_ = on; }

    // Milliseconds between battery checks while frames run.
    static constexpr std::uint32_t BatteryCheckMs = 60000;
    // The longest text handed to the engine, terminator included.
    static constexpr std::size_t MaxTextBytes = 4096;

private:
    static bool Environment(unsigned command, void* data);
    static void VideoRefresh(const void* data, unsigned width, unsigned height, size_t pitch);
    static void AudioSample(std::int16_t left, std::int16_t right);
    static size_t AudioBatch(const std::int16_t* data, size_t frames);
    static void InputPoll();
    static std::int16_t InputState(unsigned port, unsigned device, unsigned index, unsigned id);

    bool Answer(unsigned command, void* data);
    // The engine's name and version; empty without an engine.
    retro::SystemInfo Info() const;
    // Whether the battery file's place holds a file of another size than the
    // engine's memory; said the first time for this game.
    bool BatteryFileForeign(std::size_t size);
    void Note(const QString& text) const;
    void TakePicture(const void* data, unsigned width, unsigned height, size_t pitch);
    void SetAspect(float reported, unsigned width, unsigned height);

    std::filesystem::path dataFolder_;
    std::string dataFolderText_;
    std::unique_ptr<CoreLibrary> core_;
    bool loaded_ = false;
    double fps_ = 60;
    int sampleRate_ = 0;
    double aspect_ = 4.0 / 3;
    int pixelFormat_ = 0;
    QImage picture_;
    std::map<std::string, std::string> variables_;
    std::array<std::uint8_t, 2> pads_{};
    std::vector<std::int16_t> samples_;
    std::filesystem::path batteryFile_;
    QByteArray batteryWritten_;
    bool foreignSaid_ = false;
    bool batteryHeld_ = false;
    bool quiet_ = false;
    std::uint64_t quirks_ = 0;
    BatteryNote note_;
    std::uint32_t batteryCheckedAt_ = 0;
    GameSound sound_;
};

// The default of an engine variable's description ("Label; first|second"):
// its first choice.
std::string VariableDefault(const char* description);

} // namespace quilo
