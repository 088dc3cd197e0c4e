#pragma once
#include "core/KeyTables.h"
#include "run/GamePacing.h"
#include "run/GamepadInput.h"
#include "run/JoypadReader.h"
#include "platform/PassTimer.h"

#include <QImage>
#include <QRect>
#include <array>
#include <deque>
#include <map>
#include <cstdint>

namespace quilo {

class CommandRouter;
class GameSlot;
class KeySnapshot;
class RunHost;
class SaveBarModel;
class ScreenArea;
class SharedState;
class Shell;

// The run loop (the main window's RunningRom): with no emulation core, it
// shows two NES controllers and lights each button while its key is held,
// serves the hot keys, the slot digits and the shortcuts that work while a
// ROM runs, until Esc pauses it. Enter puts the interface away and starts
// the passes, one per millisecond; the Esc pass brings the interface back.
// With a game loaded on an engine, the screen area shows its picture
// instead and the keys drive its joypads.
class RunLoop {
public:
    // Wake-ups while a game runs: at most this far apart, and at each
    // frame's due time.
    static constexpr int GameWakeEveryMs = 4;
    // screen: where the controllers or the game's picture are drawn and
    // shown. game: the game behind running mode, read at each Enter; empty,
    // or holding one with nothing loaded, for the controllers.
    RunLoop(SharedState& state, CommandRouter& router, Shell& shell, RunHost& host, ScreenArea& screen,
            SaveBarModel& saveBar, const GameSlot& game);

    // Passes before Esc may end the run.
    static constexpr int EscGuardPasses = 500;
    // A held turbo key shows its button lit and unlit this long each.
    static constexpr std::uint32_t TurboPhaseMs = 50;

    // Whether the passes run a game rather than light the controllers.
    bool Playing() const { return playing_; }

    // Does nothing while the loop runs already.
    void Enter();
    // While paused: the game's picture drawn again and kept as the
    // background copy (a network game ran its last frames again).
    void RedrawPaused();
    // Advance Frame while paused: one frame of the game, drawn and kept as
    // the background copy. False when there is no game to advance.
    bool AdvanceFrame();
    // One pass; the clock runs them while the loop runs, tests call them.
    void Pass();
    bool Running() const { return running_; }
    // Passes since the last Enter.
    std::uint64_t Passes() const { return passes_; }

    // The pads, started at the first game that runs.
    GamepadInput& Pads() { return pads_; }

    // Where button index b (0 to 7) of a player lies on the window.
    static QRect ButtonRect(int player, int button);
    // Which button picture shows it.
    static int ButtonImageOf(int button);

private:
    void Exit();
    void DrawControllers();
    void ServeGame(KeySnapshot& keys);
    // The game's picture fitted into the screen area; the frame rate in its
    // corner only while running.
    void DrawGamePicture(bool withFps);
    const QImage& FpsLabel(int rate);
    void DrawButton(int player, int button, bool lit);
    void ServeButtons(KeySnapshot& keys);
    void ServeHotKeys(KeySnapshot& keys);
    void ServeSlotDigits(KeySnapshot& keys);
    void ServeShortcuts(KeySnapshot& keys);
    bool HotKeyAccepted(KeySnapshot& keys, HotKey key, int timeSlot, std::uint32_t gapMs);
    void StepFrameSkip(int by);

    SharedState& state_;
    CommandRouter& router_;
    Shell& shell_;
    RunHost& host_;
    ScreenArea& screen_;
    SaveBarModel& saveBar_;
    PassTimer timer_;

    bool running_ = false;
    bool noGui_ = false;
    int escGuard_ = 0;
    std::uint64_t passes_ = 0;
    // GameKeyTimes: the last accepted press of Volume Up, Volume Down, Frame
    // Skip Rate Up, Frame Skip Rate Down and Reset; they outlive a run.
    std::array<std::uint32_t, 5> gameKeyTimes_{};
    // When each button last changed between lit and unlit, and whether a
    // turbo key lit it.
    struct Blink {
        std::uint32_t changedAt = 0;
        bool byTurbo = false;
    };
    std::array<std::array<Blink, ButtonCount>, PlayerCount> blink_{};

    const GameSlot& game_;
    bool playing_ = false;
    FramePacer pacer_;
    JoypadReader joypads_;
    GamepadInput pads_;
    // The screen area last blacked out around the picture.
    QRect pictureArea_;
    std::map<int, QImage> fpsLabels_;
    // When the frames of the last second ran.
    std::deque<std::uint32_t> frameTimes_;
};

// Whether a timed hot key's press counts: more than gapMs since the last
// accepted one, on the wrapping 32-bit tick count.
constexpr bool HotKeyDue(std::uint32_t now, std::uint32_t last, std::uint32_t gapMs) { return now - last > gapMs; }

} // namespace quilo
