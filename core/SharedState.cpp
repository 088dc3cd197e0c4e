/*
 * Gives run states their file and log texts, and changes the shared values. Most setters signal
 * only when the value really changes; the ROM setters and the slot label signal on every call.
 */
#include "core/SharedState.h"

namespace quilo {

QString RunStateText(RunState state)
{
    switch (state) {
    case RunState::Running1:
        return QStringLiteral("Running1");
    case RunState::Running:
        return QStringLiteral("Running");
    case RunState::Paused:
        return QStringLiteral("Paused");
    // None has no text, so it falls through to the empty string.
    case RunState::None:
        break;
    }
    return QString();
}

// Setting the state it already has emits nothing, so listeners run once per change.
void SharedState::SetRunState(RunState state)
{
    if (state == runState_)
        return;
    runState_ = state;
    emit RunStateChanged(state);
}

void SharedState::SetRom(LoadedRom rom)
{
    rom_ = std::move(rom);
    emit RomChanged();
}

// Release empties the image first, so Rom().Loaded() already reads false when RomChanged reaches
// listeners.
void SharedState::ReleaseRom()
{
    rom_.Release();
    emit RomChanged();
}

// Signals even for the same label: choosing a slot again shows it again,
// with the ROM of the moment.
void SharedState::SetCurrentSlotLabel(const QString& label)
{
    currentSlotLabel_ = label;
    emit CurrentSlotLabelChanged(label);
}

void SharedState::SetVolume(int volume)
{
    if (volume == volume_)
        return;
    volume_ = volume;
    emit VolumeChanged(volume);
}

void SharedState::SetFrameSkip(int skip)
{
    if (skip == frameSkip_)
        return;
    frameSkip_ = skip;
    emit FrameSkipChanged(skip);
}

} // namespace quilo
