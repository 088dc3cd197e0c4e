/*
 * Writes 16-bit stereo PCM as RIFF/WAVE, either whole in one atomic replace or streamed through
 * WavRecording. A recording first writes a header with zero sizes. It collects samples
 * little-endian in buffer_ and appends them to the temporary file whenever the buffer reaches
 * FlushAt bytes. Finish appends the rest and rewrites the header at offset 0 with the final frame
 * count. A failed append marks the recording failed: Add then drops samples, and Finish removes
 * the file.
 */
#include "play/WavFile.h"

#include "platform/AtomicFile.h"

#include <algorithm>

namespace quilo {

namespace {

constexpr int Channels = 2;
constexpr int BytesPerFrame = Channels * 2;
constexpr std::size_t FlushAt = 64 * 1024;

// Little-endian: the low byte goes first.
void Put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

void PutSamples(std::string& out, const std::int16_t* samples, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        Put16(out, static_cast<std::uint16_t>(samples[i]));
}

} // namespace

std::string WavHeader(int rate, std::uint32_t frames)
{
    // Example: 1000 frames give 4000 data bytes and a RIFF size of 4036, everything after the
    // first 8 header bytes.
    const std::uint32_t data = frames * BytesPerFrame;
    std::string h;
    h.reserve(44);
    h += "RIFF";
    Put32(h, 36 + data);
    h += "WAVEfmt ";
    Put32(h, 16); // the format chunk's size
    Put16(h, 1);  // PCM
    Put16(h, Channels);
    Put32(h, static_cast<std::uint32_t>(rate));
    Put32(h, static_cast<std::uint32_t>(rate) * BytesPerFrame); // bytes a second
    Put16(h, BytesPerFrame);                                    // block alignment
    Put16(h, 16);                                               // bits a sample
    h += "data";
    Put32(h, data);
    return h;
}

std::string WavBytes(int rate, const std::vector<std::int16_t>& stereo)
{
    // Capping at MaxFrames keeps frames × 4 + 36 within 32 bits; an odd trailing sample is dropped
    // by the division.
    const std::size_t frames = std::min<std::size_t>(stereo.size() / Channels, WavRecording::MaxFrames);
    std::string bytes = WavHeader(rate, static_cast<std::uint32_t>(frames));
    bytes.reserve(bytes.size() + frames * BytesPerFrame);
    PutSamples(bytes, stereo.data(), frames * Channels);
    return bytes;
}

bool WriteWav(const NativePath& path, int rate, const std::vector<std::int16_t>& stereo)
{
    return ReplaceFileAtomically(path.FsPath(), WavBytes(rate, stereo));
}

bool WavRecording::Start(const std::filesystem::path& folder, int rate)
{
    // Clearing before Create means a failed start leaves no stale bytes behind.
    buffer_.clear();
    if (!file_.Create(folder))
        return false;
    rate_ = rate;
    frames_ = 0;
    failed_ = false;
    buffer_ = WavHeader(rate, 0); // sizes filled in at the end
    return true;
}

void WavRecording::Add(const std::int16_t* stereo, std::size_t frames)
{
    if (!file_.IsOpen() || failed_)
        return;
    // Once frames_ reaches MaxFrames, frames becomes 0 and later blocks add nothing.
    frames = std::min<std::size_t>(frames, MaxFrames - frames_);
    PutSamples(buffer_, stereo, frames * Channels);
    frames_ += static_cast<std::uint32_t>(frames);
    if (buffer_.size() >= FlushAt)
        failed_ = !Flush();
}

bool WavRecording::Flush()
{
    // The buffer is emptied even when the append fails, because the recording is abandoned then.
    const bool ok = file_.Append(buffer_);
    buffer_.clear();
    return ok;
}

std::optional<std::filesystem::path> WavRecording::Finish()
{
    if (!file_.IsOpen())
        return std::nullopt;
    // Short-circuits: a failed recording skips the flush, and the header is rewritten only after a
    // successful flush.
    const bool ok = !failed_ && Flush() && file_.WriteAt(0, WavHeader(rate_, frames_));
    buffer_.clear();
    if (!ok) {
        file_.Remove();
        return std::nullopt;
    }
    return file_.Keep();
}

} // namespace quilo
