/*
 * Tests the key-list helpers. KeyName gives a code's display name, empty for codes it does not
 * name. KeyFieldCode reads the number at the start of one list field, rounding halves to the even
 * neighbour and giving 0 above 221, for negatives and for no number. LoadKeyTables reads the
 * Player1, Player2 and GameKeys settings from a config file in a temporary folder, repairs each
 * list, writes it back and fills KeyTables. ScanPressedKeys asks the KeyState singleton for the
 * highest code down or pressed since the last scan.
 */
#include "core/ConfigFile.h"
#include "input/KeyLists.h"
#include "input/KeyNames.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace quilo {
namespace {

namespace fs = std::filesystem;

TEST(KeyName, SpellingsByCode)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {8, "BkSpce"},
        {9, "Tab"},
        {13, "Enter"},
        {16, "Shift"},
        {17, "Ctrl"},
        {18, "Alt"},
        {19, "PausBrk"},
        {20, "CapsLck"},
        {27, "ESC"},
        {32, "Space"},
        {33, "Page Up"},
        {34, "PageDwn"},
        {35, "End"},
        {36, "Home"},
        {37, "Left"},
        {38, "Up"},
        {39, "Right"},
        {40, "Down"},
        {44, "PrntScrn"},
        {45, "Insert"},
        {46, "Delete"},
        {48, "0"},
        {57, "9"},
        {65, "A"},
        {90, "Z"},
        {91, "Left Win"},
        {92, "Right Win"},
        {93, "WinProp"},
        {106, "*"},
        {107, "+"},
        {109, "-"},
        {111, "/"},
        {112, "F1"},
        {121, "F10"},
        {123, "F12"},
        {144, "NumLock"},
        {145, "ScrllLck"},
        {186, ";"},
        {187, "="},
        {188, ","},
        {189, "-"},
        {190, "."},
        {191, "/"},
        {192, "`"},
        {219, "["},
        {220, "\\"},
        {221, "]"},
        {222, "'"},
        // Without a name: the number pad's digits, F13 on, the sided modifiers, the mouse, out of range.
        {0, ""},
        {1, ""},
        {7, ""},
        {47, ""},
        {58, ""},
        {64, ""},
        {91 + 5, ""},
        {105, ""},
        {108, ""},
        {110, ""},
        {124, ""},
        {160, ""},
        {165, ""},
        {223, ""},
        {255, ""},
        {256, ""},
        {-1, ""},
        {-32768, ""},
        {32767, ""},
    };
    // The cast keeps the 16-bit extremes -32768 and 32767 exact, so the out-of-range rows reach
    // KeyName unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(KeyName(static_cast<std::int16_t>(c.code)), QString::fromLatin1(c.name)) << c.code;
}

TEST(KeyFieldCode, TheNumberAtTheFieldsStart)
{
    // Worked cases: "2.5" rounds to 2 and "3.5" to 4; "221.5" rounds to 222 and so gives 0; "1e2"
    // stops at the e and gives 1; a leading space, sign or dot gives 0; twenty nines give 0
    // without overflowing, while leading zeros are skipped.
    const struct {
        const char* field;
        int code;
    } cases[] = {
        {"39", 39},
        {"0", 0},
        {"221", 221},
        {"007", 7},
        {"65abc", 65},
        {"65 ", 65},
        {"5.", 5},
        // Halves go to the even neighbour; anything past a half goes up.
        {"0.5", 0},
        {"1.5", 2},
        {"2.5", 2},
        {"2.50", 2},
        {"2.501", 3},
        {"2.49", 2},
        {"3.5", 4},
        {"220.5", 220},
        // Out of range, not a number, negative: 0.
        {"222", 0},
        {"255", 0},
        {"221.5", 0},
        {"-1", 0},
        {"-0.6", 0},
        {"-0.5", 0},
        {"-0", 0},
        {"", 0},
        {"-", 0},
        {".5", 0},
        {" 39", 0},
        {"+39", 0},
        {"x39", 0},
        {"1e2", 1},
        // Too large for 16 bits, and far beyond: out of range, never an overflow.
        {"32767", 0},
        {"32768", 0},
        {"65575", 0},
        {"99999999999999999999999", 0},
        {"00000000000000000039", 39},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyFieldCode(c.field), c.code) << '"' << c.field << '"';
}

// Each test gets a fresh temporary folder with the default config; Load overwrites all three
// settings before LoadKeyTables runs, so earlier cases leave nothing behind in the file.
class LoadKeyTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(config_.CreateDefaultConfig()); }
    void Load(const char* player1, const char* player2, const char* gameKeys)
    {
        config_.WriteSetting("Player1", player1);
        config_.WriteSetting("Player2", player2);
        config_.WriteSetting("GameKeys", gameKeys);
        LoadKeyTables(config_, tables_);
    }
    std::string Read(const char* key) const { return config_.ReadSetting(key); }

    test::TempFolder folder_{"quilo-keys"};
    const fs::path app_ = folder_.Path();
    ConfigFile config_{app_};
    KeyTables tables_;
};

TEST_F(LoadKeyTablesTest, RepairsTheListsAndWritesThemBack)
{
    // Repeats are resolved in reading order, Player1 then Player2 then GameKeys, so in the second
    // row 39 stays in player 1's first box and 87 and 37 go from the hot keys. F3 (114) is kept in
    // player 1, then dropped from the hot keys as a repeat. 1.5 becomes 2 and 9.5001 becomes 10.
    // Lists come back with 16, 16 and 6 fields.
    const struct {
        const char* what;
        const char* player1;
        const char* player2;
        const char* gameKeys;
        const char* player1After;
        const char* player2After;
        const char* gameKeysAfter;
    } cases[] = {
        {"first-start defaults", "39,38,37,40,9,13,17,18,34,36,46,35,45,33,88,90,",
         "68,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0,", "187,189,190,188,192,82,",
         "39,38,37,40,9,13,17,18,34,36,46,35,45,33,88,90,", "68,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0,",
         "187,189,190,188,192,82,"},
        {"a repeat within a list, across players and with a hot key keeps the first",
         "39,39,37,40,9,13,17,18,34,36,46,35,45,33,88,90,", "39,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0,",
         "187,189,190,188,87,37,", "39,0,37,40,9,13,17,18,34,36,46,35,45,33,88,90,",
         "0,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0,", "187,189,190,188,0,0,"},
        {"the run loop's keys are dropped, F3 stays", "48,57,113,115,121,122,123,114,0,0,0,0,0,0,0,0,",
         "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,", "49,113,114,0,0,0,", "0,0,0,0,0,0,0,114,0,0,0,0,0,0,0,0,",
         "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,"},
        {"222 and above, negatives, fractions, overflow and words",
         "222,255,-5,1.5,2.5,70000,abc,9.5001,,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,",
         "187,189,190,188,192,82,", "0,0,0,2,0,0,0,10,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,",
         "187,189,190,188,192,82,"},
        {"text after the last comma is no 17th field and is dropped",
         "39,38,37,40,9,13,17,18,34,36,46,35,45,33,88,90,77", "68,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0,,,",
         "187,189,190,188,192,82,,junk", "39,38,37,40,9,13,17,18,34,36,46,35,45,33,88,90,",
         "68,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0,", "187,189,190,188,192,82,"},
        {"a short list is filled with 0", "39,38,", "68", "", "39,38,0,0,0,0,0,0,0,0,0,0,0,0,0,0,",
         "68,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables are reset so each case starts from empty ones.
        tables_ = KeyTables();
        Load(c.player1, c.player2, c.gameKeys);
        EXPECT_EQ(Read("Player1"), c.player1After);
        EXPECT_EQ(Read("Player2"), c.player2After);
        EXPECT_EQ(Read("GameKeys"), c.gameKeysAfter);
    }
}

TEST_F(LoadKeyTablesTest, FillsTheTablesAndReservesEveryKeptCode)
{
    // Player 1's repeated 39 is dropped from its Up box, and the last hot key, 65, is dropped
    // because player 2 holds it.
    Load("39,39,37,40,9,13,17,18,34,36,46,35,45,33,88,90,", "68,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0,",
         "187,189,190,188,192,65,");
    EXPECT_EQ(tables_.PlayerKeys[0][Right].code, 39);
    EXPECT_EQ(tables_.PlayerKeys[0][Up].code, 0);
    EXPECT_EQ(tables_.PlayerKeys[0][15].code, 90);
    EXPECT_EQ(tables_.PlayerKeys[1][Select].code, VK_SHIFT);
    EXPECT_EQ(tables_.GameKeyCodes[VolumeUp], VK_OEM_PLUS);
    EXPECT_EQ(tables_.GameKeyCodes[ResetGame], 0) << "A belongs to player 2";

    std::vector<int> held;
    for (const auto& player : tables_.PlayerKeys)
        for (const PlayerKey& key : player)
            if (key.code)
                held.push_back(key.code);
    for (std::uint8_t code : tables_.GameKeyCodes)
        if (code)
            held.push_back(code);
    // Comparing the sorted held codes with the ascending Taken codes shows each held code appears
    // once and nothing else is reserved beyond the digits 48 to 57 and 113, 115, 121, 122 and 123.
    std::vector<int> taken;
    for (int code = 0; code < 256; ++code)
        if (tables_.ReservedKeys[code] == KeyTables::Taken)
            taken.push_back(code);
    std::vector<int> expected = held;
    for (int code : {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 113, 115, 121, 122, 123})
        expected.push_back(code);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(taken, expected) << "each held code once, plus the run loop's keys, and nothing else";
}

TEST(ScanPressedKeys, ReportsTheHighestCodeDownOrPressed)
{
    KeyState& keys = KeyState::Instance();
    // KeyState is a process-wide singleton, so the test resets it at both ends to keep other
    // tests' keys out.
    keys.Reset();
    EXPECT_EQ(ScanPressedKeys(), "");
    keys.Press('A');
    keys.Press(VK_TAB);
    EXPECT_EQ(ScanPressedKeys(), "65;A");
    // Once A is up and its press has been reported, only Tab, still down, is left to report,
    // though A's code is higher.
    keys.Release('A');
    EXPECT_EQ(ScanPressedKeys(), "9;Tab") << "A was reported already and is up";
    keys.Release(VK_TAB);

    keys.Press(VK_LSHIFT);
    keys.Press(VK_SHIFT);
    EXPECT_EQ(ScanPressedKeys(), "160;") << "the sided code is higher and has no name";
    keys.Release(VK_LSHIFT);

    // The left, right and middle buttons never report, but a tap of the second extra button (6)
    // between scans does, with an empty name.
    for (int mouse : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) {
        keys.Press(mouse);
        EXPECT_EQ(ScanPressedKeys(), "") << mouse;
        keys.Release(mouse);
    }
    keys.Press(VK_XBUTTON2);
    keys.Release(VK_XBUTTON2);
    EXPECT_EQ(ScanPressedKeys(), "6;") << "a tap between scans still counts";
    keys.Reset();
}

} // namespace
} // namespace quilo
