// The test game on the real engine: the picture, the joypads and the tone the
// other tests rely on (see tests/fixtures/make_play_test_rom.cpp).
#include "TestCore.h"
#include "play/CoreGame.h"
#include "platform/Clock.h"
#include "harness/TempFolder.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace quilo::test {
namespace {

constexpr double TonePitch = 1789772.7 / (16 * 254);

// The pitch of interleaved stereo at a rate, from the left channel's rising
// zero crossings (one a period; the tone is loud enough for clean crossings).
double Pitch(const std::vector<std::int16_t>& s, double rate)
{
    int rises = 0;
    for (std::size_t i = 2; i < s.size(); i += 2)
        rises += s[i - 2] < 0 && s[i] >= 0;
    return rises * rate / (s.size() / 2.0);
}

class PlayTestRom : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<char> game = ReadWhole(PlayTestRomPath());
        ASSERT_EQ(game.size(), 16u + 0x4000 + 0x2000);
        QUILO_NEED_ENGINE();
        core_ = TestCore::Load(TestCorePath(), game);
        ASSERT_TRUE(core_) << "the engine at " << TestCorePath() << " refused the test game";
        core_->Run(10); // past the warm-up
    }

    // The picture is one colour, which it returns.
    std::uint32_t Colour() const
    {
        const TestCore& c = *core_;
        const std::uint32_t colour = c.Pixel(0, 0);
        for (int y = 0; y < c.height; y += 7)
            for (int x = 0; x < c.width; x += 5)
                if (c.Pixel(x, y) != colour) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << c.Pixel(x, y) << ", not "
                                  << colour;
                    return colour;
                }
        return colour;
    }

    std::unique_ptr<TestCore> core_;
};

TEST_F(PlayTestRom, ShowsTheFrameCountAsFourBluesOfSixteenFramesEach)
{
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 160; ++i) {
        core_->Run(1);
        colours.push_back(Colour());
    }
    // Find the first change, then every run lasts 16 frames and the cycle 64.
    std::size_t start = 1;
    while (start < colours.size() && colours[start] == colours[start - 1])
        ++start;
    ASSERT_LE(start, 16u);
    std::set<std::uint32_t> seen;
    for (std::size_t i = start; i + 64 < colours.size(); ++i) {
        EXPECT_EQ(colours[i], colours[start + (i - start) / 16 * 16]) << "frame " << i;
        EXPECT_EQ(colours[i], colours[i + 64]) << "frame " << i;
        seen.insert(colours[i]);
        const std::uint32_t r = colours[i] >> 16, g = (colours[i] >> 8) & 0xFF, b = colours[i] & 0xFF;
        EXPECT_TRUE(b > r && b >= g) << std::hex << colours[i] << " is not a blue";
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(PlayTestRom, EachHeldButtonOfEitherJoypadShowsItsOwnColour)
{
    core_->Run(1);
    std::set<std::uint32_t> colours = {Colour()};
    const unsigned buttons[] = {PadA, PadB, PadSelect, PadStart, PadUp, PadDown, PadLeft, PadRight};
    for (unsigned port : {0u, 1u})
        for (unsigned button : buttons) {
            core_->Hold(port, 1u << button);
            core_->Run(2);
            const std::uint32_t colour = Colour();
            EXPECT_TRUE(colours.insert(colour).second)
                << "joypad " << port + 1 << " button " << button << " repeats " << std::hex << colour;
            if (port == 0 && button == PadA) {
                EXPECT_GT(colour >> 16, colour & 0xFF) << "A is red";
            }
            core_->Hold(port, 0);
        }
    // Joypad 1 wins over joypad 2; released, the blues come back.
    core_->Hold(1, 1u << PadA);
    core_->Hold(0, 1u << PadA);
    core_->Run(2);
    const std::uint32_t a = Colour();
    core_->Hold(0, 0);
    core_->Run(2);
    EXPECT_NE(Colour(), a);
    core_->Hold(0, 1u << PadA);
    core_->Run(2);
    EXPECT_EQ(Colour(), a);
    core_->Hold(0, 0);
    core_->Hold(1, 0);
    core_->Run(2);
    const std::uint32_t released = Colour();
    EXPECT_LT(released >> 16, released & 0xFF) << "a blue";
}

TEST_F(PlayTestRom, PlaysASteadyToneOfTheDocumentedPitch)
{
    core_->sound.clear();
    const int seconds = 2;
    core_->Run(static_cast<int>(std::lround(core_->fps * seconds)));
    const std::vector<std::int16_t>& s = core_->sound;
    ASSERT_NEAR(s.size() / 2.0, core_->sampleRate * seconds, core_->sampleRate * 0.02);
    // Rising zero crossings of the left channel, one per period; the tone is loud
    // enough that each crossing is clean.
    int peak = 0;
    for (std::int16_t v : s)
        peak = std::max(peak, std::abs(int{v}));
    EXPECT_GT(peak, 1000);
    EXPECT_NEAR(Pitch(s, core_->sampleRate), TonePitch, TonePitch * 0.005);
}

// The same tone through our own loader, as the game's sound hands it on (its
// tap, what Log Wave Output records), at the rate the loader reports.
TEST(PlayTestRomSound, ReachesTheGameSoundAtItsPitch)
{
    QUILO_NEED_ENGINE();
    const std::vector<char> bytes = ReadWhole(PlayTestRomPath());
    TempFolder dir;
    const std::filesystem::path root = dir.Path();
    // What plays is what the device takes: a device playing on the virtual
    // clock, moved on by one frame's time for each frame.
    struct VirtualTime {
        VirtualTime() { Clock::UseVirtual(0); }
        ~VirtualTime() { Clock::UseReal(); }
    } time;
    CoreGame game(root / "core", MakeSilentSoundDevice);
    std::string error;
    ASSERT_TRUE(game.OpenEngine(TestCorePath(), &error)) << error;
    ASSERT_TRUE(game.LoadGame(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), PlayTestRomPath(),
                              root / "play_test.sav"));
    int frame = 0;
    const auto runFrame = [&] {
        ++frame;
        Clock::SetVirtualNow(static_cast<std::uint32_t>(std::lround(frame * 1000.0 / game.Fps())));
        game.RunFrame(0, 0);
    };
    std::vector<std::int16_t> heard;
    game.Sound().SetTap(
        [&](const std::int16_t* s, std::size_t frames) { heard.insert(heard.end(), s, s + 2 * frames); });
    for (int i = 0; i < 20; ++i) // past the warm-up
        runFrame();
    heard.clear();
    for (int i = 0; i < 120; ++i)
        runFrame();
    ASSERT_GT(game.SampleRate(), 0);
    ASSERT_NEAR(heard.size() / 2.0, game.SampleRate() * 2.0, game.SampleRate() * 0.02) << "two seconds of sound";
    EXPECT_NEAR(Pitch(heard, game.SampleRate()), TonePitch, TonePitch * 0.005);
    game.Sound().SetTap({});
}

} // namespace
} // namespace quilo::test
