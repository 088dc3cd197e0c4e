/*
 * Checks WriteWav, which writes a whole 16-bit stereo PCM WAV file in one call. It also checks
 * WavRecording, which streams blocks into a temporary file whose path Finish returns for
 * ClaimNumbered to rename. ExpectWav parses the 44-byte header field by field and compares every
 * sample. Samples builds interleaved stereo data spread over the int16 range.
 */
#include "play/WavFile.h"
#include "run/Capture.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace quilo {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    // Little-endian: the loop starts at the highest byte and shifts it up, so bytes 01 02 03 04
    // give 0x04030201.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}
std::uint16_t Le16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Reads a file back as a player would: its header's fields, then its samples.
void ExpectWav(const std::string& b, int rate, const std::vector<std::int16_t>& samples)
{
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field.
    EXPECT_EQ(Le32(b, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(b, 16), 16u);
    EXPECT_EQ(Le16(b, 20), 1) << "PCM";
    EXPECT_EQ(Le16(b, 22), 2) << "stereo";
    EXPECT_EQ(Le32(b, 24), static_cast<std::uint32_t>(rate));
    // A frame is two 16-bit samples, so the byte rate is rate × 4 and the block align is 4; 48000
    // Hz gives 192000.
    EXPECT_EQ(Le32(b, 28), static_cast<std::uint32_t>(rate) * 4);
    EXPECT_EQ(Le16(b, 32), 4);
    EXPECT_EQ(Le16(b, 34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    // ASSERT stops here so that the loop never reads past the end of a short file.
    ASSERT_EQ(Le32(b, 40), samples.size() * 2);
    ASSERT_EQ(b.size(), 44 + samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(static_cast<std::int16_t>(Le16(b, 44 + 2 * i)), samples[i]) << "sample " << i;
}

std::vector<std::int16_t> Samples(std::size_t frames)
{
    std::vector<std::int16_t> s(2 * frames);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(i * 7919 % 65536 - 32768);
    return s;
}

TEST(WavFile, WritesAWholeFileWithItsHeader)
{
    test::TempFolder dir;
    const fs::path path = dir.Path() / "sound.wav";
    // Each pass rewrites the same path; 0 frames gives a header-only file of 44 bytes.
    for (std::size_t frames : {0u, 1u, 800u}) {
        const std::vector<std::int16_t> s = Samples(frames);
        ASSERT_TRUE(WriteWav(NativePath(path.c_str()), 48000, s));
        ExpectWav(ReadFile(path), 48000, s);
    }
    // "sound.wav" is a file, so a path beneath it cannot be created and WriteWav returns false.
    EXPECT_FALSE(WriteWav(NativePath((path.string() + "/nowhere.wav").c_str()), 48000, Samples(1)));
}

// A recording fed block by block, past the buffer that goes to disk, ends as
// one file named like the other recordings; nothing else is left in the folder.
TEST(WavFile, StreamsARecordingAndHandsItOverToBeNamed)
{
    test::TempFolder dir;
    const fs::path folder = dir.Path();
    const std::vector<std::int16_t> s = Samples(48000);
    WavRecording recording;
    ASSERT_TRUE(recording.Start(folder, 44100));
    for (std::size_t at = 0; at < s.size(); at += 2 * 800)
        recording.Add(s.data() + at, std::min<std::size_t>(800, (s.size() - at) / 2));
    const std::optional<fs::path> temp = recording.Finish();
    ASSERT_TRUE(temp);
    EXPECT_FALSE(recording.Recording());
    const std::optional<fs::path> named = ClaimNumbered(folder, "Quilo", ".wav", *temp);
    ASSERT_TRUE(named);
    EXPECT_EQ(*named, folder / "Quilo0.wav");
    ExpectWav(ReadFile(*named), 44100, s);
    // A single entry shows that the temporary file was renamed, not copied.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(WavFile, AnUnfinishedRecordingLeavesNothingBehind)
{
    test::TempFolder dir;
    const fs::path folder = dir.Path();
    {
        WavRecording recording;
        ASSERT_TRUE(recording.Start(folder, 48000));
        const std::vector<std::int16_t> s = Samples(100000);
        recording.Add(s.data(), 100000);
        ASSERT_TRUE(recording.Start(folder, 48000)); // a new start drops the old one
    }
    // Dropping the recording without Finish leaves no file, nor does the one the second Start
    // replaced.
    EXPECT_TRUE(fs::is_empty(folder));
    WavRecording nowhere;
    EXPECT_FALSE(nowhere.Start(folder / "missing", 48000));
    // Finish after a failed Start gives no path.
    EXPECT_FALSE(nowhere.Finish());
}

} // namespace
} // namespace quilo
