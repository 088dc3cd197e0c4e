/*
 * Tests how game pads become player input. Default and user-written lines map pad buttons and
 * stick directions to player roles, and pads are handed out to players as they connect and
 * disconnect. GamepadInput is driven through SDL with virtual pads: each Poll posts connect and
 * disconnect messages, fills each player's held roles and reports the guide button as Esc in the
 * global key state. A last test checks that JoypadReader merges keyboard keys with pad roles and
 * applies the turbo rhythm.
 */
#include "core/Shell.h"
#include "harness/ScopedEnv.h"
#include "harness/TempFolder.h"
#include "harness/VirtualPad.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "run/GamepadInput.h"
#include "run/JoypadReader.h"
#include "run/PadPlayers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace quilo {
namespace {

using test::VirtualPad;

// Keeps every posted message in order, so tests can compare the exact connect and disconnect
// lines.
struct Messages : MessagePoster {
    std::vector<std::string> lines;
    void SetMessage(const QString& text) override { lines.push_back(text.toStdString()); }
};

// Pads started in a data folder of the test's own, with SDL's joysticks
// up first so that virtual pads can be attached before the pads start.
struct Pads : ::testing::Test {
    // Declared before dataHome because dataHome's initialiser reads this folder's path, and
    // members are initialised in declaration order.
    test::TempFolder data{"quilo-pads"};
    // Points XDG_DATA_HOME at the test's folder, so any mappings file a test writes under quilo is
    // the one the pads read.
    test::ScopedEnv dataHome{"XDG_DATA_HOME", data.Path().string()};
    Messages messages;
    // Per-player mapping lines handed to GamepadInput through its line source. A test fills them
    // before calling Start.
    GamepadInput::Lines lines;

    void SetUp() override
    {
        // Cleared both before and after each test, so an Esc reported by one test cannot show up
        // in the next.
        KeyState::Instance().Reset();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        KeyState::Instance().Reset();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // Sets the line source before Start, then polls once, so each test begins with one Poll
    // already done.
    std::unique_ptr<GamepadInput> Start()
    {
        auto input = std::make_unique<GamepadInput>(messages);
        input->SetLineSource([this] { return lines; });
        input->Start();
        EXPECT_TRUE(input->Started());
        input->Poll();
        return input;
    }
};

TEST(PadMap, DefaultRolesByPositionAndLinesOfTheUsersOwn)
{
    struct Case {
        PadState state;
        int role;
    };
    // Builds a state with a single button bit set; the axis helper builds one with a single axis
    // value.
    auto button = [](int b) { return PadState{1u << b, {}}; };
    auto axis = [](int a, int value) {
        PadState s;
        s.axes[a] = static_cast<std::int16_t>(value);
        return s;
    };
    const PadMap map = PadMap::Default();
    // Pad A gives the player's B and pad B gives A, while X and Y give the turbo roles ButtonCount
    // + B and + A. The left stick counts from 16384 in either direction, so 16383 and -16383 hold
    // nothing, and up is negative Y. Shoulders, triggers, guide and the right stick have no
    // default role.
    const Case cases[] = {
        {button(PadDpRight), Right},
        {button(PadDpUp), Up},
        {button(PadDpLeft), Left},
        {button(PadDpDown), Down},
        {button(PadBack), Select},
        {button(PadStart), Start},
        {button(PadA), B},
        {button(PadB), A},
        {button(PadX), ButtonCount + B},
        {button(PadY), ButtonCount + A},
        {axis(PadLeftX, 16384), Right},
        {axis(PadLeftX, -16384), Left},
        {axis(PadLeftY, -32768), Up},
        {axis(PadLeftY, 32767), Down},
        {axis(PadLeftX, 16383), -1},
        {axis(PadLeftX, -16383), -1},
        {button(PadLeftShoulder), -1},
        {axis(PadRightTrigger, 32767), -1},
        {button(PadGuide), -1},
        {axis(PadRightX, 32767), -1},
    };
    for (const Case& c : cases) {
        std::bitset<PlayerKeyCount> want;
        // A role of -1 stands for nothing held.
        if (c.role >= 0)
            want.set(c.role);
        EXPECT_EQ(map.Held(c.state), want) << "buttons " << c.state.buttons << " role " << c.role;
    }

    // The user's line replaces the default whole: the stick acts only where named.
    std::vector<std::string> unknown;
    // Fields are positional in the same order as the default roles: Right, Up, Left, Down, Select,
    // Start, B, A, on to the sixteenth, turbo A. Empty fields leave a role unbound. An
    // unrecognised name is reported through the vector, here "bogus" in the ninth field.
    const PadMap own =
        PadMap::Parse("leftx+,dpup,,dpdown,leftshoulder,start,rightx-,lefttrigger,bogus,,,,,,,righttrigger,", &unknown);
    EXPECT_EQ(unknown, std::vector<std::string>{"bogus"});
    EXPECT_EQ(own.Held(axis(PadLeftX, 20000)), std::bitset<PlayerKeyCount>(1 << Right));
    EXPECT_EQ(own.Held(button(PadDpRight)), std::bitset<PlayerKeyCount>());
    EXPECT_EQ(own.Held(axis(PadLeftX, -20000)), std::bitset<PlayerKeyCount>()) << "left has no control";
    EXPECT_EQ(own.Held(button(PadLeftShoulder)), std::bitset<PlayerKeyCount>(1 << Select));
    EXPECT_EQ(own.Held(axis(PadRightX, -20000)), std::bitset<PlayerKeyCount>(1 << B));
    EXPECT_EQ(own.Held(axis(PadLeftTrigger, 20000)), std::bitset<PlayerKeyCount>(1 << A));
    EXPECT_EQ(own.Held(axis(PadRightTrigger, 20000)), std::bitset<PlayerKeyCount>(1 << (ButtonCount + A)));
    EXPECT_EQ(own.Held(button(PadA)), std::bitset<PlayerKeyCount>());
    // Stick axes need a sign and triggers take none, and names match only in exact lowercase, so
    // each of these names nothing.
    for (const char* bad : {"leftx", "lefttrigger-", "A", "dpup ", "x+"})
        EXPECT_EQ(PadInputNamed(bad).kind, PadInput::None) << bad;
}

// Connect takes a pad id and a name and returns a player index or NoPlayer; only two pads get a
// player here. A name that held a player before gets it back when it is free. Otherwise the pad
// gets the lowest free player.
TEST(PadPlayers, FirstComeFirstPlayerAndAPadPluggedInAgainGetsItsPlayerBack)
{
    PadPlayers players;
    EXPECT_EQ(players.Connect(10, "one"), 0);
    EXPECT_EQ(players.Connect(11, "two"), 1);
    EXPECT_EQ(players.Connect(12, "three"), PadPlayers::NoPlayer);
    EXPECT_EQ(players.Disconnect(10), 0);
    EXPECT_EQ(players.Disconnect(12), PadPlayers::NoPlayer);
    EXPECT_EQ(players.Disconnect(11), 1);
    EXPECT_EQ(players.Connect(13, "two"), 1) << "its own player, though player 1 has none";
    EXPECT_EQ(players.Connect(14, "new"), 0) << "the lowest player without a pad";
    EXPECT_EQ(players.Connect(15, "one"), PadPlayers::NoPlayer) << "its player is taken";
    // Two pads alike find a player each.
    PadPlayers twins;
    EXPECT_EQ(twins.Connect(1, "same"), 0);
    EXPECT_EQ(twins.Connect(2, "same"), 1);
    twins.Disconnect(2);
    EXPECT_EQ(twins.Connect(3, "same"), 1);
}

TEST_F(Pads, PadsComeAndGoWithTheirPlayersAndReleaseWhatTheyHeld)
{
    VirtualPad first("First Pad", 1); // there before the pads start
    auto input = Start();
    VirtualPad second("Second Pad", 2);
    VirtualPad third("Third Pad", 3);
    ASSERT_TRUE(first.Attached() && second.Attached() && third.Attached()) << SDL_GetError();
    input->Poll();
    EXPECT_EQ(messages.lines,
              (std::vector<std::string>{"Pad Connected: First Pad (Player 1)", "Pad Connected: Second Pad (Player 2)",
                                        "Pad Connected: Third Pad (No Player)"}));
    // The third pad's Start reaches no player, so only the first two players are checked. SDL's B
    // on the first pad holds A, as in the default map.
    first.Button(SDL_CONTROLLER_BUTTON_B, true);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    third.Button(SDL_CONTROLLER_BUTTON_START, true);
    input->Poll();
    EXPECT_EQ(input->Held()[0], std::bitset<PlayerKeyCount>(1 << A));
    EXPECT_EQ(input->Held()[1], std::bitset<PlayerKeyCount>(1 << Up));

    // Pulled out while a button is held: nothing stays pressed.
    messages.lines.clear();
    // Detaching drops the first player's held A while the second player's Up stays.
    first.Detach();
    input->Poll();
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Pad Disconnected: First Pad"});
    EXPECT_EQ(input->Held()[0], std::bitset<PlayerKeyCount>());
    EXPECT_EQ(input->Held()[1], std::bitset<PlayerKeyCount>(1 << Up));

    // The same pad plugged in again drives player 1 again.
    messages.lines.clear();
    VirtualPad again("First Pad", 1);
    ASSERT_TRUE(again.Attached()) << SDL_GetError();
    again.Button(SDL_CONTROLLER_BUTTON_A, true);
    input->Poll();
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Pad Connected: First Pad (Player 1)"});
    // Held is checked only after a further Poll following the one that reported the connection.
    input->Poll();
    EXPECT_EQ(input->Held()[0], std::bitset<PlayerKeyCount>(1 << B));
}

TEST_F(Pads, TheGuideButtonStandsForEscAndTheUsersLinesAndMappingsApply)
{
    VirtualPad pad("Mapped Pad", 7);
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    // 33 bytes: the GUID's 32 hex digits and the terminating null.
    char guid[33];
    SDL_JoystickGetGUIDString(pad.Guid(), guid, sizeof guid);
    // The mappings file swaps the bottom and right buttons of this pad.
    std::filesystem::create_directories(data.Path() / "quilo");
    // The file maps raw button 0 to SDL's b and raw button 1 to a, swapping them for this pad
    // only, by its GUID.
    std::ofstream(data.Path() / "quilo" / "gamecontrollerdb.txt")
        << "# a comment\n"
        << guid << ",Mapped Pad,a:b1,b:b0,x:b2,y:b3,back:b4,guide:b5,start:b6,dpup:b11,dpdown:b12,dpleft:b13,"
        << "dpright:b14,leftx:a0,lefty:a1,platform:Linux,\n";
    lines[1] = "dpright,,,,,,,,,,,,,,,a,"; // player 2: turbo A on the bottom button
    // Player 1's line matches the default order, so SDL's a holds B and b holds A.
    lines[0] = "dpright,dpup,dpleft,dpdown,back,start,a,b,,,,,,,x,y,";
    auto input = Start();
    pad.Button(SDL_CONTROLLER_BUTTON_A, true); // the stick's first button: SDL's b by the file
    input->Poll();
    // Raw button 0 is SDL's b by the file, and player 1's line gives b the role A.
    EXPECT_EQ(input->Held()[0], std::bitset<PlayerKeyCount>(1 << A));

    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, true);
    input->Poll();
    // While the guide button is down, Esc reads 0x8001: the top bit for held and the low bit for a
    // press since the last read. Letting go clears both.
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0x8001);
    pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, false);
    input->Poll();
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, true);
    input->Poll();
    // Pulling the pad out while guide is held releases Esc, so only the low bit for the earlier
    // press is left.
    pad.Detach();
    input->Poll();
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0x0001) << "let go with the pad, its press still reported once";
}

TEST(JoypadReader, KeysAndPadsTogetherWithTheTurboRhythm)
{
    KeyTables tables;
    // The key K serves as player 1's A.
    tables.PlayerKeys[0][A].code = 'K';
    JoypadReader reader;
    bool kDown = false;
    const auto keys = [&kDown](int vk) { return vk == 'K' && kDown; };
    // Starts with no roles held for either player.
    PadRoles pads{};
    pads[1].set(Right);
    pads[0].set(ButtonCount + B); // turbo B from the pad
    struct Step {
        std::uint32_t at;
        bool k;
        std::uint8_t player1;
    };
    // The pad's turbo B shows at 100 and 149, drops at 150 and returns at 200. K adds A while it
    // is down, and player 2's pad Right comes through at every step.
    const Step steps[] = {
        {100, false, 1 << B},
        {149, true, 1 << B | 1 << A},
        {150, true, 1 << A},
        {200, false, 1 << B},
    };
    for (const Step& s : steps) {
        kDown = s.k;
        const auto read = reader.Read(tables, keys, s.at, pads);
        EXPECT_EQ(read[0], s.player1) << s.at;
        EXPECT_EQ(read[1], 1 << Right) << s.at;
    }
}

} // namespace
} // namespace quilo
