#pragma once
#include "core/FolderSettings.h"
#include "core/KeyTables.h"
#include "core/LoadedRom.h"

#include <QObject>
#include <QString>

namespace quilo {

// Whether a ROM is loaded and running. The file and log texts are "",
// "Running1" (opened, the run loop not yet entered), "Running" and "Paused".
enum class RunState { None, Running1, Running, Paused };
QString RunStateText(RunState state);

// Whether the user has the message window open; only then does it count
// as an open tool window.
enum class MessageWindowState { Closed, Opened };

// Keep the keyboard poll out of a border tick, a drag and a saver tick.
struct BusyFlags {
    bool border = false;
    bool drag = false;
    bool saver = false;
    bool Any() const { return border || drag || saver; }
};

// The state every window shares. Windows react to its signals rather than
// each caller remembering what to refresh. The GUI options join it as they
// land.
class SharedState : public QObject {
    Q_OBJECT
public:
    SharedState() = default;

    RunState GetRunState() const { return runState_; }
    void SetRunState(RunState state);

    // The loaded ROM; call RomChanged() after loading or releasing it.
    LoadedRom Rom;
    void NotifyRomChanged() { emit RomChanged(); }

    FolderSettings Folders;
    KeyTables Keys;

    const QString& CurrentSlotLabel() const { return currentSlotLabel_; }
    void SetCurrentSlotLabel(const QString& label);

    // 0 to 100; never stored.
    int Volume() const { return volume_; }
    void SetVolume(int volume);
    // 0 to 9, 0 meaning automatic; never stored.
    int FrameSkip() const { return frameSkip_; }
    void SetFrameSkip(int skip);

    // Ticks of the keyboard poll before Esc may resume a paused run.
    int PauseTicks = 10;
    BusyFlags Busy;

    MessageWindowState GetMessageWindowState() const { return messageWindowState_; }
    void SetMessageWindowState(MessageWindowState state);

    bool CustomCursorOn = false;

    // Running mode starts; the run has paused, with a fresh background copy
    // and the interface back. The savers and the pointer follow these.
    void NotifyRunStarting() { emit RunStarting(); }
    void NotifyRunPaused() { emit RunPaused(); }

signals:
    void RunStarting();
    void RunPaused();
    void RunStateChanged(quilo::RunState state);
    void RomChanged();
    void CurrentSlotLabelChanged(const QString& label);
    void VolumeChanged(int volume);
    void FrameSkipChanged(int skip);
    void MessageWindowStateChanged(quilo::MessageWindowState state);

private:
    RunState runState_ = RunState::None;
    QString currentSlotLabel_;
    int volume_ = 0;
    int frameSkip_ = 0;
    MessageWindowState messageWindowState_ = MessageWindowState::Closed;
};

} // namespace quilo
