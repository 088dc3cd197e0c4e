/*
 * Tests the save-state layer in three parts. Pure helpers name state files, take their first line
 * and vet slot-box text. SaveStates runs through the Saving fixture, which has a fixed clock, a
 * temporary Saves folder and a collector of posted messages; each test checks the bytes on disk
 * and the last message. WriteStateFile and ReadStateFile run under two processes racing on one
 * file. FakeGame covers the engine path, where a game's binary machine state follows the text line
 * in the same file.
 */
#include "core/CommandRouter.h"
#include "core/GameSlot.h"
#include "core/MessageLog.h"
#include "core/SharedState.h"
#include "core/Shell.h"
#include "platform/AtomicFile.h"
#include "run/SaveStates.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quilo {
namespace {

namespace fs = std::filesystem;

TEST(StateFileName, NumberedAndCustomSlots)
{
    const struct {
        const char* stem;
        const char* label;
        const char* name;
    } cases[] = {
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

// A trailing separator on the folder is not doubled, and the root folder gives "/G.QL1".
TEST(StateFilePath, OneSeparatorBetweenFolderAndName)
{
    EXPECT_EQ(StateFilePath("/q/Saves", "G.QL1"), fs::path("/q/Saves/G.QL1"));
    EXPECT_EQ(StateFilePath("/q/Saves/", "G.QL1"), fs::path("/q/Saves/G.QL1"));
    EXPECT_EQ(StateFilePath("/", "G.QL1"), fs::path("/G.QL1"));
}

// A CR LF or a lone LF ends the line, and text with no line end comes back whole. A 5000-byte line
// is cut to MaxStateLineBytes.
TEST(FirstStateLine, FirstLineOfAtMost4096Bytes)
{
    EXPECT_EQ(FirstStateLine(""), QString());
    EXPECT_EQ(FirstStateLine("Saved At 10:00:00\r\n"), QStringLiteral("Saved At 10:00:00"));
    EXPECT_EQ(FirstStateLine("one\ntwo\n"), QStringLiteral("one"));
    EXPECT_EQ(FirstStateLine("no end"), QStringLiteral("no end"));
    EXPECT_EQ(FirstStateLine(std::string(5000, 'x')).size(), MaxStateLineBytes);
}

// SlotNumberText(text, lastGood) gives the text that stands in the box. An empty box stays empty.
// Leading zeros are dropped ("07" becomes "7", but "00" becomes "0"). A trailing dot is dropped
// and a leading plus is accepted. Anything else, such as letters, a minus or a leading dot, falls
// back to lastGood.
TEST(SlotNumberText, ChangeRulesOfTheNumberBox)
{
    const struct {
        const char* text;
        const char* lastGood;
        const char* standing;
    } cases[] = {
        {"", "4", ""},   {"7", "1", "7"},  {"07", "0", "7"}, {"99", "9", "99"}, {"7.", "7", "7"},
        {"a", "1", "1"}, {"1a", "1", "1"}, {"-1", "1", "1"}, {"-", "3", "3"},   {".5", "1", "1"},
        {".", "2", "2"}, {"+5", "1", "5"}, {"00", "0", "0"},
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
    // Dots, brackets and spaces are allowed, and so is the empty name.
    for (const char* good : {"", "Boss", " Big Boss ", "a.b", "[x]"})
        EXPECT_FALSE(SlotNameForbidden(QString::fromLatin1(good))) << good;
    // The message is compared exactly, including the double space after the colon and the trailing
    // space.
    EXPECT_EQ(SlotNameForbiddenMessage,
              QStringLiteral("A filename cannot contain any of the following characters: \\ / :  * ? \" < > | "));
}

// Keeps every posted message in order, so a test can read the last one or the one before it.
struct Messages : MessagePoster {
    QStringList posted;
    void SetMessage(const QString& text) override { posted << text; }
};

// Reads in binary, so CR LF pairs and NUL bytes compare exactly as written.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Members are built in declaration order. dir comes before saves, and state, messages and slot
// come before states, which holds references to them.
struct Saving : ::testing::Test {
    test::TempFolder dir;
    SharedState state;
    Messages messages;
    QTime clock{10, 20, 30};
    GameSlot slot;
    // The lambda reads clock on every save, so a test that changes clock changes the time written
    // by the next Save.
    SaveStates states{state, messages, slot, [this] { return clock; }};
    fs::path saves = dir.Path() / "Saves";

    void SetUp() override
    {
        fs::create_directories(saves);
        state.SetFolder(&FolderSettings::SavesFolder, saves.string());
        state.SetCurrentSlotLabel(QStringLiteral("(3)"));
        // With label "(3)" and ROM /roms/Game.nes, the default state file is Saves/Game.QL3.
        state.SetRom({QStringLiteral("/roms/Game.nes"), QByteArray("NES\x1a", 4)});
    }
    // Empty when nothing has been posted yet.
    QString Last() const { return messages.posted.isEmpty() ? QString() : messages.posted.back(); }
    // Puts a game in the slot, as play does when the engine opens.
    template <class G> G& Play()
    {
        auto made = std::make_unique<G>();
        // The reference is taken before ownership moves into the slot. It stays usable only while
        // the slot holds this game.
        G& played = *made;
        slot.Fill(std::move(made));
        return played;
    }
};

TEST_F(Saving, SaveWritesTheLineAndSaysWhereAndLoadReadsItBack)
{
    states.Save();
    const std::string line = "Saved At " + MessageLog::TimeText(clock).toStdString();
    // Without a game the file is just "Saved At <time>" followed by CR LF.
    EXPECT_EQ(Slurp(saves / "Game.QL3"), line + "\r\n");
    EXPECT_EQ(Last(), QStringLiteral("Saved To \"Game.QL3\"."));
    // Save must leave no file that IsTemporaryName recognises in the folder.
    for (const auto& entry : fs::directory_iterator(saves))
        EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << "the temporary file is gone";

    clock = QTime(11, 0, 0);
    states.Save();
    EXPECT_EQ(Slurp(saves / "Game.QL3"), "Saved At " + MessageLog::TimeText(clock).toStdString() + "\r\n")
        << "a second save replaces the line";

    states.Load();
    // The load message is compared exactly, with no space between "From" and the quoted name,
    // followed by the saved line.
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
    // With the ROM released, both Save and Load post "No Rom Loaded" and write nothing into the
    // folder.
    state.ReleaseRom();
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
    // A folder where the state file should be counts as no state file, the same as nothing at all.
    fs::create_directory(saves / "Game.QL3");
    states.Load();
    EXPECT_EQ(Last(), QStringLiteral("No Such Save State")) << "a folder in the slot's place";
    fs::remove(saves / "Game.QL3");

    std::ofstream(saves / "Game.QL3").close();
    states.Load();
    // An empty file still loads, and the message ends with the empty first line.
    EXPECT_EQ(Last(), QStringLiteral("Loaded From\"Game.QL3\". ")) << "an empty file loads an empty line";

    // A binary file: its first line is not text the message line can show.
    for (const std::string& bytes : {std::string("\x7f"
                                                 "ELF\x02\x01\0\0\r\n",
                                                 10),
                                     std::string("Saved\x1b[2J\n")}) {
        // A first line with control bytes in it is reported as unreadable rather than shown.
        std::ofstream(saves / "Game.QL3", std::ios::binary) << bytes;
        states.Load();
        EXPECT_EQ(Last(), QStringLiteral("Could Not Read \"Game.QL3\".")) << bytes;
    }
    std::ofstream(saves / "Game.QL3", std::ios::binary) << "Saved At\t12:00\r\n\0binary below";
    states.Load();
    // A tab inside the first line is accepted and shown as it is.
    EXPECT_EQ(Last(), QStringLiteral("Loaded From\"Game.QL3\". Saved At\t12:00")) << "only the first line counts";
}

TEST_F(Saving, UnreadableFileSaysSo)
{
    // Skipped when running as root, because mode 0 does not stop root from opening the file.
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
    // The user made the file read-only: it is not replaced.
    fs::permissions(saves / "Game.QL3", fs::perms::owner_read);
    // Saving over the read-only file posts a failure, and the old bytes stay untouched.
    states.Save();
    EXPECT_EQ(Last(), QStringLiteral("Could Not Save To \"Game.QL3\"."));
    EXPECT_EQ(Slurp(saves / "Game.QL3"), "Saved At old\r\n");
}

// A link in the save folder is replaced by the state, never followed: the file
// it named, and a file beside that one, stay as they were; a link to nothing
// makes nothing elsewhere.
TEST_F(Saving, LinkInTheSaveFolderIsReplacedNotFollowed)
{
    const fs::path elsewhere = dir.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    std::ofstream(elsewhere / "file") << "theirs";
    // This file carries the temporary-looking name beside the link's target and must stay as it
    // is.
    std::ofstream(elsewhere / "Game.QL3.tmp") << "not ours";
    fs::create_symlink(elsewhere / "file", saves / "Game.QL3");
    states.Save();
    EXPECT_EQ(Last(), QStringLiteral("Saved To \"Game.QL3\"."));
    EXPECT_FALSE(fs::is_symlink(saves / "Game.QL3"));
    EXPECT_EQ(Slurp(saves / "Game.QL3"), "Saved At " + MessageLog::TimeText(clock).toStdString() + "\r\n");
    EXPECT_EQ(Slurp(elsewhere / "file"), "theirs");
    EXPECT_EQ(Slurp(elsewhere / "Game.QL3.tmp"), "not ours");

    state.SetCurrentSlotLabel(QStringLiteral("(1)"));
    // The link points at a file that does not exist. After the save, no file appears at its
    // target.
    fs::create_symlink(elsewhere / "new", saves / "Game.QL1");
    states.Save();
    EXPECT_EQ(Last(), QStringLiteral("Saved To \"Game.QL1\"."));
    EXPECT_FALSE(fs::is_symlink(saves / "Game.QL1"));
    EXPECT_FALSE(fs::exists(elsewhere / "new"));
}

// A ROM name of 251 letters and ".nes" is legal, and so is its state's name.
TEST_F(Saving, LongestLegalNameIsSaved)
{
    // The state's name is 251 + 4 = 255 characters, and the test expects it to be saved.
    state.SetRom(
        {QStringLiteral("/roms/") + QString(251, QLatin1Char('g')) + QStringLiteral(".nes"), state.Rom().RomImage});
    states.Save();
    std::string name(251, 'g');
    name.append(".QL3");
    EXPECT_EQ(Last(), QStringLiteral("Saved To \"%1\".").arg(QString::fromStdString(name)));
    EXPECT_TRUE(fs::exists(saves / name));
}

// Two copies of the program saving one slot at once: every save succeeds and
// the file always holds one whole save, never a piece or nothing.
TEST(StateFile, TwoProcessesSavingOneFileAtOnceAllSucceed)
{
    test::TempFolder dir;
    const fs::path file = dir.Path() / "Game.QL0";
    constexpr int writers = 2;
    // 2 writers × 400 saves each, raced against a reader in the parent.
    constexpr int saves = 400;
    const auto lineOf = [](int writer) { return QStringLiteral("Saved At writer %1").arg(writer); };
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        // Each child counts its failed writes and exits with 1 if there were any. _exit skips the
        // exit handlers and static destructors that the child shares with the parent.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failed = 0;
            for (int i = 0; i < saves; ++i)
                failed += WriteStateFile(file, lineOf(w)) ? 0 : 1;
            ::_exit(failed > 0 ? 1 : 0);
        }
        children.push_back(pid);
    }
    // Read while they write, until both are done.
    int running = writers;
    int reads = 0;
    // Reading before the first write lands may find no file, and that is tolerated. Any other read
    // must be Ok and hold exactly one writer's whole line.
    while (running > 0) {
        const StateLine read = ReadStateFile(file);
        if (read.result != StateRead::NoSuchState) {
            ++reads;
            ASSERT_EQ(read.result, StateRead::Ok);
            ASSERT_TRUE(read.line == lineOf(0) || read.line == lineOf(1)) << read.line.toStdString();
        }
        int status = 0;
        // WNOHANG returns 0 while both children still run, so the loop goes back to reading. Each
        // reaped child lowers running.
        const pid_t done = ::waitpid(-1, &status, WNOHANG);
        if (done > 0) {
            --running;
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "a save failed";
        }
    }
    EXPECT_GT(reads, 0);
    // After both finish, only Game.QL0 is left, with no temporary files.
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename(), "Game.QL0");
}

TEST_F(Saving, NameTooLongForAFileFails)
{
    // The label is 302 characters, so the file name is longer than a single name may be. Save must
    // report failure, and Load must not report a success.
    state.SetCurrentSlotLabel(QLatin1Char('[') + QString(300, QLatin1Char('n')) + QLatin1Char(']'));
    states.Save();
    EXPECT_TRUE(Last().startsWith(QStringLiteral("Could Not Save To \"Game["))) << Last().toStdString();
    states.Load();
    EXPECT_FALSE(Last().startsWith(QStringLiteral("Loaded From")));
}

// A game on an engine: a machine state of binary bytes, a CR LF among them.
struct FakeGame : Game {
    // 11 bytes with a CR LF and a NUL inside. The state comes back whole only if every byte after
    // the first line end is taken.
    QByteArray state = QByteArray("\x01\r\n\0machine", 11);
    QByteArray restored;
    // refuse makes LoadState fail. cannotSave makes SaveState return no bytes.
    bool refuse = false;
    bool cannotSave = false;
    bool Loaded() const override { return true; }
    double Fps() const override { return 60; }
    void RunFrame(std::uint8_t, std::uint8_t) override { }
    void Reset() override { }
    const QImage& Picture() const override { return picture; }
    double AspectRatio() const override { return 4.0 / 3; }
    std::optional<QByteArray> SaveState() override { return cannotSave ? std::nullopt : std::optional(state); }
    bool LoadState(const QByteArray& bytes) override
    {
        if (refuse)
            return false;
        restored = bytes;
        return true;
    }
    int SampleRate() const override { return 0; }
    void SetSoundTap(SoundTap) override { }
    QImage picture;
};

TEST(StateFile, LineThenMachineState)
{
    const QByteArray machine("\0\r\nstate\n", 9);
    // StateFileBytes writes the line, then CR LF, then the machine bytes unchanged.
    const QByteArray file = StateFileBytes(QStringLiteral("Saved At 10:20:30"), machine);
    EXPECT_EQ(file, QByteArray("Saved At 10:20:30\r\n") + machine);
    EXPECT_EQ(MachineStateOf(file), machine) << "everything after the first line's end is the state";
    EXPECT_EQ(MachineStateOf("Saved At 10:20:30\r\n"), QByteArray()) << "saved without an engine";
    EXPECT_EQ(MachineStateOf("Saved At 10:20:30"), QByteArray()) << "no line end";
    EXPECT_EQ(MachineStateOf("Saved At 10:20:30\nXY"), QByteArray("XY")) << "LF alone ends the line too";
}

TEST_F(Saving, WithAGameTheMachineStateFollowsTheLineAndComesBack)
{
    FakeGame& game = Play<FakeGame>();
    states.Save();
    const std::string line = "Saved At " + MessageLog::TimeText(clock).toStdString();
    // With a game, the raw machine bytes follow the line's CR LF in the file.
    EXPECT_EQ(Slurp(saves / "Game.QL3"), line + "\r\n" + game.state.toStdString());
    EXPECT_EQ(Last(), QStringLiteral("Saved To \"Game.QL3\"."));

    states.Load();
    // Load hands back exactly the bytes that Save took from the game.
    EXPECT_EQ(game.restored, game.state);
    EXPECT_EQ(Last(), QStringLiteral("Loaded From\"Game.QL3\". ") + QString::fromStdString(line))
        << "the message is the one without an engine";
}

TEST_F(Saving, WithAGameAStateNotRestoredIsSaidAfterTheLoadMessage)
{
    FakeGame& game = Play<FakeGame>();
    std::ofstream(saves / "Game.QL3", std::ios::binary) << "Saved At 09:00:00\r\n";
    // The file holds a line and nothing after it, so there are no machine bytes for the game.
    states.Load();
    ASSERT_GE(messages.posted.size(), 2);
    // The usual load message is posted first, and the restore failure follows it as a second
    // message.
    EXPECT_EQ(messages.posted[messages.posted.size() - 2],
              QStringLiteral("Loaded From\"Game.QL3\". Saved At 09:00:00"));
    EXPECT_EQ(Last(), QStringLiteral("Game State Not Restored From \"Game.QL3\"."))
        << "a file saved without an engine holds no state";
    EXPECT_TRUE(game.restored.isEmpty());

    states.Save();
    // refuse is set only after this Save, so the file does hold a state and the failure comes from
    // LoadState.
    game.refuse = true;
    messages.posted.clear();
    states.Load();
    EXPECT_EQ(Last(), QStringLiteral("Game State Not Restored From \"Game.QL3\".")) << "the engine refused the bytes";
}

TEST_F(Saving, WithAGameThatCannotGiveItsStateTheSlotKeepsItsSave)
{
    FakeGame& game = Play<FakeGame>();
    states.Save();
    const std::string good = Slurp(saves / "Game.QL3");
    game.cannotSave = true;
    clock = QTime(11, 0, 0);
    // The second save fails even though the clock moved. The file keeps the first save byte for
    // byte.
    states.Save();
    EXPECT_EQ(Last(), QStringLiteral("Could Not Save To \"Game.QL3\"."));
    EXPECT_EQ(Slurp(saves / "Game.QL3"), good);
}

} // namespace
} // namespace quilo
