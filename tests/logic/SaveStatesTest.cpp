#include "core/CommandRouter.h"
#include "core/MessageLog.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "run/SaveStates.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {
namespace {

namespace fs = std::filesystem;

TEST(StateFileName, NumberedAndCustomSlots)
{
    const struct { const char* stem; const char* label; const char* name; } cases[] = {
        {"Game", "(0)", "Game.QL0"},
        {"Game", "(3)", "Game.QL3"},
        {"Game", "(12)", "Game.QL12"},
        {"Game", "[Boss]", "Game[Boss].QLC"},
        {"Game", "[Big Boss]", "Game[Big Boss].QLC"},
        // A ROM named with two dots keeps its first dot and the word after it.
        {"Mario.Hack", "(3)", "Mario.Hack.QL3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StateFileName(QString::fromLatin1(c.stem), QString::fromLatin1(c.label)), QString::fromLatin1(c.name))
            << c.label;
    EXPECT_EQ(RomFileStem(QStringLiteral("/roms/Mario.Hack.nes")), QStringLiteral("Mario.Hack"));
}

TEST(StateFilePath, OneSeparatorBetweenFolderAndName)
{
    EXPECT_EQ(StateFilePath("/q/Saves", "G.QL1"), fs::path("/q/Saves/G.QL1"));
    EXPECT_EQ(StateFilePath("/q/Saves/", "G.QL1"), fs::path("/q/Saves/G.QL1"));
    EXPECT_EQ(StateFilePath("/", "G.QL1"), fs::path("/G.QL1"));
}

TEST(FirstStateLine, FirstLineOfAtMost4096Bytes)
{
    EXPECT_EQ(FirstStateLine(""), QString());
    EXPECT_EQ(FirstStateLine("Saved At 10:00:00\r\n"), QStringLiteral("Saved At 10:00:00"));
    EXPECT_EQ(FirstStateLine("one\ntwo\n"), QStringLiteral("one"));
    EXPECT_EQ(FirstStateLine("no end"), QStringLiteral("no end"));
    EXPECT_EQ(FirstStateLine(std::string(5000, 'x')).size(), MaxStateLineBytes);
}

TEST(SlotNumberText, ChangeRulesOfTheNumberBox)
{
    const struct { const char* text; const char* lastGood; const char* standing; } cases[] = {
        {"", "4", ""},     {"7", "1", "7"},   {"07", "0", "7"},  {"99", "9", "99"}, {"7.", "7", "7"},
        {"a", "1", "1"},   {"1a", "1", "1"},  {"-1", "1", "1"},  {"-", "3", "3"},   {".5", "1", "1"},
        {".", "2", "2"},   {"+5", "1", "5"},  {"00", "0", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotNumberText(QString::fromLatin1(c.text), QString::fromLatin1(c.lastGood)),
                  QString::fromLatin1(c.standing))
            << '"' << c.text << '"';
}

TEST(SlotNameForbidden, TheNineCharacters)
{
    for (const char* bad : {"a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_TRUE(SlotNameForbidden(QString::fromLatin1(bad))) << bad;
    for (const char* good : {"", "Boss", " Big Boss ", "a.b", "[x]"})
        EXPECT_FALSE(SlotNameForbidden(QString::fromLatin1(good))) << good;
    EXPECT_EQ(SlotNameForbiddenMessage,
              QStringLiteral("A filename cannot contain any of the following characters: \\ / :  * ? \" < > | "));
}

struct Messages : MessagePoster {
    QStringList posted;
    void SetMessage(const QString& text) override { posted << text; }
};

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

struct Saving : ::testing::Test {
    QTemporaryDir dir;
    SharedState state;
    Messages messages;
    QTime clock{10, 20, 30};
    SaveStates states{state, messages, [this] { return clock; }};
    fs::path saves = fs::path(dir.path().toStdString()) / "Saves";

    void SetUp() override
    {
        fs::create_directories(saves);
        state.Folders.SavesFolder = saves.string();
        state.SetCurrentSlotLabel(QStringLiteral("(3)"));
        state.Rom.CurrentRomPath = QStringLiteral("/roms/Game.nes");
        state.Rom.RomImage = QByteArray("NES\x1a", 4);
    }
    QString Last() const { return messages.posted.isEmpty() ? QString() : messages.posted.back(); }
};

TEST_F(Saving, SaveWritesTheLineAndSaysWhereAndLoadReadsItBack)
{
    states.Save();
    const std::string line = "Saved At " + MessageLog::TimeText(clock).toStdString();
    EXPECT_EQ(Slurp(saves / "Game.QL3"), line + "\r\n");
    EXPECT_EQ(Last(), QStringLiteral("Saved To \"Game.QL3\"."));
    EXPECT_FALSE(fs::exists(saves / "Game.QL3.tmp"));

    clock = QTime(11, 0, 0);
    states.Save();
    EXPECT_EQ(Slurp(saves / "Game.QL3"), "Saved At " + MessageLog::TimeText(clock).toStdString() + "\r\n")
        << "a second save replaces the line";

    states.Load();
    EXPECT_EQ(Last(), QStringLiteral("Loaded From\"Game.QL3\". Saved At ") + MessageLog::TimeText(clock));
}

TEST_F(Saving, CustomSlotFileName)
{
    state.SetCurrentSlotLabel(QStringLiteral("[Boss]"));
    states.Save();
    EXPECT_TRUE(fs::exists(saves / "Game[Boss].QLC"));
}

TEST_F(Saving, NoRomLoaded)
{
    state.Rom.Release();
    states.Save();
    EXPECT_EQ(Last(), QStringLiteral("No Rom Loaded"));
    states.Load();
    EXPECT_EQ(Last(), QStringLiteral("No Rom Loaded"));
    EXPECT_TRUE(fs::is_empty(saves));
}

TEST_F(Saving, LoadOfWhatIsNoStateFile)
{
    states.Load();
    EXPECT_EQ(Last(), QStringLiteral("No Such Save State")) << "nothing there";
    fs::create_directory(saves / "Game.QL3");
    states.Load();
    EXPECT_EQ(Last(), QStringLiteral("No Such Save State")) << "a folder in the slot's place";
    fs::remove(saves / "Game.QL3");

    std::ofstream(saves / "Game.QL3").close();
    states.Load();
    EXPECT_EQ(Last(), QStringLiteral("Loaded From\"Game.QL3\". ")) << "an empty file loads an empty line";

    // A binary file: its first line is not text the message line can show.
    for (const std::string bytes : {std::string("\x7f" "ELF\x02\x01\0\0\r\n", 10), std::string("Saved\x1b[2J\n")}) {
        std::ofstream(saves / "Game.QL3", std::ios::binary) << bytes;
        states.Load();
        EXPECT_EQ(Last(), QStringLiteral("Could Not Read \"Game.QL3\".")) << bytes;
    }
    std::ofstream(saves / "Game.QL3", std::ios::binary) << "Saved At\t12:00\r\n\0binary below";
    states.Load();
    EXPECT_EQ(Last(), QStringLiteral("Loaded From\"Game.QL3\". Saved At\t12:00")) << "only the first line counts";
}

TEST_F(Saving, UnreadableFileSaysSo)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    std::ofstream(saves / "Game.QL3") << "Saved At x\r\n";
    chmod((saves / "Game.QL3").c_str(), 0);
    states.Load();
    EXPECT_EQ(Last(), QStringLiteral("Could Not Read \"Game.QL3\"."));
}

TEST_F(Saving, FailedWriteSaysSoAndKeepsTheOldFile)
{
    std::ofstream(saves / "Game.QL3") << "Saved At old\r\n";
    // A folder where the temporary file would go blocks the write.
    fs::create_directory(saves / "Game.QL3.tmp");
    std::ofstream(saves / "Game.QL3.tmp" / "x").close();
    states.Save();
    EXPECT_EQ(Last(), QStringLiteral("Could Not Save To \"Game.QL3\"."));
    EXPECT_EQ(Slurp(saves / "Game.QL3"), "Saved At old\r\n");
}

TEST_F(Saving, NameTooLongForAFileFails)
{
    state.SetCurrentSlotLabel(QLatin1Char('[') + QString(300, QLatin1Char('n')) + QLatin1Char(']'));
    states.Save();
    EXPECT_TRUE(Last().startsWith(QStringLiteral("Could Not Save To \"Game["))) << Last().toStdString();
    states.Load();
    EXPECT_FALSE(Last().startsWith(QStringLiteral("Loaded From")));
}

} // namespace
} // namespace quilo
