#pragma once
#include "core/Commands.h"
#include "play/WavFile.h"
#include "run/Recorder.h"

#include <QImage>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

namespace quilo {

class ConfigFile;
class GameSlot;
class NetPlay;
class SharedState;
class Shell;
class ToolWindowHost;
class ToolWindowRegistry;

// The auxiliary windows and the capture and recording commands on the main
// window: registers their tool windows and carries out the captures and
// recordings.
class DialogWiring {
public:
    struct Links {
        ToolWindowRegistry& windows;
        // The main window, which a screenshot shows.
        ToolWindowHost& host;
        Shell& shell;
        SharedState& state;
        ConfigFile& config;
        std::filesystem::path appPath;
        // Whether this start created the configuration file.
        std::function<bool()> firstStart;
        // Log Wave Output records what the game in it plays.
        GameSlot& game;
        // What the Modem/LAN window's buttons drive.
        NetPlay& net;
    };

    explicit DialogWiring(Links links);

    // The end of the load handler: the information window opens by itself
    // when this start created the configuration.
    void AfterLoad();

    Recorder& Recording() { return recorder_; }
    // The picture a screenshot saves: the main window with everything above it.
    QImage ScreenShot() const;

    // Take a Screenshot, Save Sprites or Save Pallette.
    void Capture(Command command);
    // False when refused: the File menu stays open. Log Wave Output while a
    // game with a sample rate is loaded writes what played into a real WAV
    // file; without one (or at a rate of 0) the placeholder line.
    bool StartRecording(RecordingKind kind);
    bool StopRecording(RecordingKind kind);

private:
    void RegisterWindows();

    Links links_;
    Recorder recorder_;
    // Shared with the tap, which may outlive this wiring in the game's sound.
    std::shared_ptr<WavRecording> wave_ = std::make_shared<WavRecording>();
};

} // namespace quilo
