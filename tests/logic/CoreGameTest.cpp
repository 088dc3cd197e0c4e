// The game on the real engine through our loader and callbacks, with the
// test game (tests/fixtures/make_play_test_rom.cpp): its picture, both
// joypads, a state round trip and the engine's own folder. Skips when the
// engine is not in the build's cache folder.
#include "TestCore.h"
#include "core/KeyTables.h"
#include "play/CoreGame.h"
#include "harness/TempFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>

namespace quilo {
namespace {

namespace fs = std::filesystem;

class CoreGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QUILO_NEED_ENGINE();
        QFile file(QString::fromStdString(test::PlayTestRomPath()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        rom = file.readAll();
        std::string error;
        ASSERT_TRUE(game.OpenEngine(test::TestCorePath(), &error)) << error;
        ASSERT_TRUE(game.LoadGame(rom, test::PlayTestRomPath(), saves / "play_test.sav"));
        for (int i = 0; i < 10; ++i) // past the warm-up
            game.RunFrame(0, 0);
    }

    QRgb Middle() const { return game.Picture().pixel(game.Picture().width() / 2, game.Picture().height() / 2); }
    static bool Bluish(QRgb c) { return qBlue(c) > qRed(c) + 40; }
    QByteArray PictureHash() const
    {
        const QImage& p = game.Picture();
        return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(p.constBits()), p.sizeInBytes()),
                                        QCryptographicHash::Md5);
    }

    // The test game with the header's battery flag: the engine shows 8 KB of
    // battery memory. And 8 KB of the engine's size that are not all zero.
    QByteArray BatteryRom() const
    {
        QByteArray battery = rom;
        battery[6] = static_cast<char>(battery[6] | 0x02);
        return battery;
    }
    static QByteArray PatternedBattery()
    {
        QByteArray saved(8192, '\0');
        for (int i = 0; i < saved.size(); ++i)
            saved[i] = static_cast<char>(i * 7);
        return saved;
    }

    test::TempFolder dir;
    fs::path root = dir.Path();
    fs::path saves = root / "Saves";
    CoreGame game{root / "data" / "core"};
    QByteArray rom;
};

TEST_F(CoreGameTest, PictureAndRateOfTheEngine)
{
    EXPECT_TRUE(game.Loaded());
    EXPECT_NEAR(game.Fps(), 60, 0.2);
    EXPECT_GE(game.Picture().width(), 256);
    EXPECT_GE(game.Picture().height(), 224);
    EXPECT_GT(game.AspectRatio(), 1.0);
    EXPECT_TRUE(Bluish(Middle())) << std::hex << Middle();
    // The engine's own folder, handed to it as its system and save folder; the
    // user's save folder gets nothing from a game without battery memory.
    EXPECT_TRUE(fs::is_directory(root / "data" / "core"));
    game.UnloadGame();
    EXPECT_FALSE(game.Loaded());
    EXPECT_FALSE(fs::exists(saves / "play_test.sav"));
}

// Opening a game again and again, as Release Rom and Open do: each load plays
// as the first did. The engine keeps about 1 MB of each load for itself
// (bench/RESULTS.md measures it on this test).
TEST_F(CoreGameTest, FifteenReleasesAndOpensPlayAsTheFirst)
{
    for (int i = 0; i < 15; ++i) {
        game.UnloadGame();
        ASSERT_TRUE(game.LoadGame(rom, test::PlayTestRomPath(), saves / "play_test.sav"));
        for (int f = 0; f < 10; ++f)
            game.RunFrame(0, 0);
        EXPECT_TRUE(Bluish(Middle())) << "load " << i + 2 << ": " << std::hex << Middle();
    }
}

TEST_F(CoreGameTest, JoypadBitsReachTheGame)
{
    // Each button of each joypad shows a colour of its own, no blue.
    struct Case {
        int pad;
        int button;
    };
    std::map<QRgb, std::string> seen;
    for (const Case c : {Case{0, Right}, Case{0, A}, Case{0, Start}, Case{1, Up}, Case{1, B}}) {
        const auto bit = static_cast<std::uint8_t>(1u << c.button);
        game.RunFrame(c.pad == 0 ? bit : 0, c.pad == 1 ? bit : 0);
        game.RunFrame(c.pad == 0 ? bit : 0, c.pad == 1 ? bit : 0);
        const std::string name = "pad " + std::to_string(c.pad + 1) + " button " + std::to_string(c.button);
        EXPECT_FALSE(Bluish(Middle())) << name;
        EXPECT_TRUE(seen.emplace(Middle(), name).second) << name << " shows the colour of " << seen[Middle()];
    }
    game.RunFrame(0, 0);
    game.RunFrame(0, 0);
    EXPECT_TRUE(Bluish(Middle())) << "released";
}

TEST_F(CoreGameTest, StateRoundTripReplaysTheSameFrames)
{
    for (int i = 0; i < 20; ++i)
        game.RunFrame(0, 0);
    const std::optional<QByteArray> state = game.SaveState();
    ASSERT_TRUE(state);
    std::vector<QByteArray> first;
    for (int i = 0; i < 100; ++i) {
        game.RunFrame(i % 30 == 0 ? 1 << A : 0, 0);
        first.push_back(PictureHash());
    }
    ASSERT_TRUE(game.LoadState(*state));
    for (int i = 0; i < 100; ++i) {
        game.RunFrame(i % 30 == 0 ? 1 << A : 0, 0);
        EXPECT_EQ(PictureHash(), first[i]) << "frame " << i << " after the load";
    }
    // Bytes of another size are never handed to the engine.
    EXPECT_FALSE(game.LoadState(state->left(state->size() - 1)));
    EXPECT_FALSE(game.LoadState(*state + "x"));
    EXPECT_FALSE(game.LoadState({}));
}

TEST_F(CoreGameTest, BatteryMemoryComesFromItsFileOnlyAtTheEnginesSize)
{
    const QByteArray battery = BatteryRom();
    fs::create_directories(saves);
    const fs::path file = saves / "play_test.sav";
    const QByteArray saved = PatternedBattery();
    struct Case {
        QByteArray onDisk;
        bool taken;
    };
    for (const Case& c : {Case{saved, true}, Case{saved.left(8191), false}, Case{saved + "x", false}}) {
        QFile out(QString::fromStdString(file.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.onDisk);
        out.close();
        ASSERT_TRUE(game.LoadGame(battery, test::PlayTestRomPath(), file));
        ASSERT_EQ(game.BatteryMemory().size(), 8192);
        EXPECT_EQ(game.BatteryMemory() == saved, c.taken) << c.onDisk.size() << " bytes on disk";
        game.UnloadGame();
        QFile in(QString::fromStdString(file.string()));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), c.taken ? saved : c.onDisk) << "unchanged memory is not written back";
    }
}

// A battery file the engine's memory cannot come from is someone else's (another
// engine's or version's): said once, never overwritten while it stays so. A
// write that fails is said. The memory is changed by a state taken while it
// held other bytes (the state carries the battery memory).
TEST_F(CoreGameTest, ForeignBatteryFileIsKeptAndAFailedWriteIsSaid)
{
    const QByteArray battery = BatteryRom();
    fs::create_directories(saves);
    const fs::path file = saves / "play_test.sav";
    const QByteArray saved = PatternedBattery();
    const auto put = [&](const QByteArray& bytes) {
        QFile out(QString::fromStdString(file.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    const auto onDisk = [&] {
        QFile in(QString::fromStdString(file.string()));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    QStringList notes;
    game.SetBatteryNote([&](const QString& text, const fs::path& where) {
        notes << text;
        EXPECT_EQ(where, file);
    });
    put(saved);
    ASSERT_TRUE(game.LoadGame(battery, test::PlayTestRomPath(), file));
    const std::optional<QByteArray> withSaved = game.SaveState();
    ASSERT_TRUE(withSaved);
    game.UnloadGame();
    // Loads the game over what is at the file's place, then brings the saved
    // memory back: it now differs from what the load found.
    const auto playAgain = [&] {
        ASSERT_TRUE(game.LoadGame(battery, test::PlayTestRomPath(), file));
        ASSERT_NE(game.BatteryMemory(), saved);
        ASSERT_TRUE(game.LoadState(*withSaved));
        ASSERT_EQ(game.BatteryMemory(), saved);
    };

    const QByteArray foreign = saved + QByteArray(128, 'x'); // 8,320 bytes
    put(foreign);
    playAgain();
    EXPECT_EQ(notes, QStringList{QStringLiteral("Battery File Not Used: \"play_test.sav\".")});
    game.SaveBattery();
    game.UnloadGame();
    EXPECT_EQ(onDisk(), foreign) << "a file of another size is never overwritten";
    EXPECT_EQ(notes.size(), 1) << "said once";

    // Gone while the game ran: the memory is written again.
    playAgain();
    fs::remove(file);
    game.UnloadGame();
    EXPECT_EQ(onDisk(), saved);

    // A folder in the file's place: the write fails and is said.
    notes.clear();
    fs::remove(file);
    fs::create_directory(file);
    playAgain();
    game.UnloadGame();
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(notes, QStringList{QStringLiteral("Could Not Save To \"play_test.sav\".")});
}

} // namespace
} // namespace quilo
