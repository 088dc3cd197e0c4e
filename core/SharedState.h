#pragma once
#include "core/FolderSettings.h"
#include "core/KeyTables.h"
#include "core/LoadedRom.h"

#include <QObject>
#include <QString>
#include <string>
#include <utility>

namespace quilo {

// Whether a ROM is loaded and running. The file and log texts are "",
// "Running1" (opened, the run loop not yet entered), "Running" and "Paused".
enum class RunState { None, Running1, Running, Paused };
QString RunStateText(RunState state);

// Whether the user has the message window open; only then does it count
// as an open tool window. Read when the tool windows come back after a run.
enum class MessageWindowState { Closed, Opened };

// Keep the keyboard poll out of a border tick, a drag and a saver tick.
struct BusyFlags {
    bool border = false;
    bool drag = false;
    bool saver = false;
    bool Any() const { return border || drag || saver; }
};

// The state every window shares. Windows react to its signals rather than
// each caller remembering what to refresh; what follows which signal is wired
// in app/. A value without a signal is read when it is needed, and nothing
// follows its changes.
class SharedState : public QObject {
    Q_OBJECT
public:
    SharedState() = default;

    RunState GetRunState() const { return runState_; }
    void SetRunState(RunState state);

    // The loaded ROM. Loading one (even the same again) and releasing it
    // signal RomChanged.
    const LoadedRom& Rom() const { return rom_; }
    void SetRom(LoadedRom rom);
    void ReleaseRom();

    // Read when a folder is used.
    const FolderSettings& Folders() const { return folders_; }
    void SetFolders(FolderSettings folders) { folders_ = std::move(folders); }
    void SetFolder(std::string FolderSettings::*folder, std::string value) { folders_.*folder = std::move(value); }

    // The key tables, read at each pass of whoever polls the keys. Loaded at
    // start, then edited in place by the key dialogs and the run loop's lit
    // buttons; nothing is signalled.
    const KeyTables& Keys() const { return keys_; }
    KeyTables& EditKeys() { return keys_; }

    const QString& CurrentSlotLabel() const { return currentSlotLabel_; }
    void SetCurrentSlotLabel(const QString& label);

    // 0 to 100; never stored.
    int Volume() const { return volume_; }
    void SetVolume(int volume);
    // 0 to 9, 0 meaning automatic; never stored.
    int FrameSkip() const { return frameSkip_; }
    void SetFrameSkip(int skip);

    // Ticks of the keyboard poll before Esc may resume a paused run: the run
    // loop sets 0 at a pause, the poll counts up.
    int PauseTicks() const { return pauseTicks_; }
    void SetPauseTicks(int ticks) { pauseTicks_ = ticks; }

    // Raised and lowered around a border tick, a drag and a saver tick; the
    // keyboard poll reads them.
    const BusyFlags& Busy() const { return busy_; }
    void SetBusy(bool BusyFlags::*flag, bool on) { busy_.*flag = on; }

    MessageWindowState GetMessageWindowState() const { return messageWindowState_; }
    void SetMessageWindowState(MessageWindowState state) { messageWindowState_ = state; }

    // Whether the animated pointer stands in for the arrow, as the GUI options
    // say; read at start, at each layout and when a run pauses.
    bool CustomCursorOn() const { return customCursorOn_; }
    void SetCustomCursorOn(bool on) { customCursorOn_ = on; }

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

private:
    RunState runState_ = RunState::None;
    LoadedRom rom_;
    FolderSettings folders_;
    KeyTables keys_;
    QString currentSlotLabel_;
    int volume_ = 0;
    int frameSkip_ = 0;
    int pauseTicks_ = 10;
    BusyFlags busy_;
    MessageWindowState messageWindowState_ = MessageWindowState::Closed;
    bool customCursorOn_ = false;
};

} // namespace quilo
