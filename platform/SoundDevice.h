#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace quilo {

// Where a game's sound goes: 16-bit stereo frames at a fixed rate, written
// without ever blocking. The system's device is one; tests use a simulated one.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Opens the device for the rate with about that much buffered sound; false
    // when there is none (no device, busy, refused).
    virtual bool Open(int rate, int latencyMs) = 0;
    // Frames the device's buffer holds when full.
    virtual long Capacity() const = 0;
    // Frames written but not yet heard; 0 after the device ran dry (it is then
    // ready to start again with the next write).
    virtual long Queued() = 0;
    // Takes as many frames as fit now, interleaved left/right; how many it took.
    virtual std::size_t Write(const std::int16_t* stereo, std::size_t frames) = 0;
};

// The system's default sound device (through ALSA, which reaches PulseAudio and
// PipeWire through their plugins). Nothing is opened before Open.
std::unique_ptr<SoundDevice> MakeSystemSoundDevice();

// A device that plays nothing at the pace of the program's clock, where sound
// goes when there is no system device: what counts as played (and recorded)
// still keeps to real time.
std::unique_ptr<SoundDevice> MakeSilentSoundDevice();

} // namespace quilo
