#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/NativePath.h"

namespace quilo {

// RIFF/WAVE files of 16-bit stereo PCM, the engine's sound as it played.

// The 44-byte header of a file holding that many frames (left and right samples).
std::string WavHeader(int rate, std::uint32_t frames);
// A whole file: the header, then the samples, interleaved left/right.
std::string WavBytes(int rate, const std::vector<std::int16_t>& stereo);
// Writes a whole file as a data file, replaced atomically; false when it failed.
bool WriteWav(const NativePath& path, int rate, const std::vector<std::int16_t>& stereo);

// A recording streamed into a fresh temporary file in the recordings folder, so
// a long one does not sit in memory. Finish completes the header and hands the
// file over to be named; an unfinished recording's file is removed.
class WavRecording {
public:
    // The most sound a file can hold: its sizes are 32-bit. More is dropped.
    static constexpr std::uint32_t MaxFrames = (0xFFFFFFFFu - 36) / 4;

    WavRecording() = default;
    WavRecording(const WavRecording&) = delete;
    WavRecording& operator=(const WavRecording&) = delete;

    // Starts a recording at the rate; false when no file could be made in the folder.
    bool Start(const std::filesystem::path& folder, int rate);
    bool Recording() const { return file_.IsOpen(); }
    // Appends a block (the game sound's tap).
    void Add(const std::int16_t* stereo, std::size_t frames);
    std::uint32_t Frames() const { return frames_; }
    // Ends the recording: the header gets the sizes, the file is flushed to disk
    // and closed. Its temporary path, for the caller to give it its name; nullopt
    // when anything failed (the file is removed then).
    std::optional<std::filesystem::path> Finish();

private:
    bool Flush();

    StreamedFile file_; // removed unless finished
    int rate_ = 0;
    bool failed_ = false;
    std::uint32_t frames_ = 0;
    std::string buffer_;
};

} // namespace quilo
