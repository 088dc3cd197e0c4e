#pragma once
#include "core/Game.h"
#include "net/Wire.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

namespace quilo::net {

// One side of a network game over the game it plays, free of sockets and
// time: the local input runs at once (after a fixed delay), the other
// side's is predicted as its last known one, and when its real input
// proves different the game goes back to that frame and runs again to the
// present. Both sides start at frame 0 from the same state.
class Rollback {
public:
    struct Options {
        // 0: the local input drives player 1 (the listener); 1: player 2.
        int localPlayer = 0;
        // Frames between a local press and the frame it drives, 0 to 4.
        int delay = 1;
        // Frames run on a prediction at most; beyond, the side waits.
        int maxRollback = 8;
        // Frames between checksums of the state.
        int checkEvery = 60;
    };

    // The game must hold the start state; it is played from here on.
    Rollback(Game& game, Options options);

    enum class Step {
        Ran,     // the present frame ran (maybe after a rollback)
        Waiting, // too far ahead of the other side: nothing ran
        Paused,  // the game is paused at the present frame: nothing ran
    };
    // The frame due, with the local pad's buttons held now. Runs at most
    // one new frame; a rollback before it re-runs the frames that were
    // wrong with their sound off. The game's picture is the last frame's.
    Step RunFrame(std::uint8_t localButtons);

    // The frame run next.
    std::uint32_t Frame() const { return present_; }

    // This side's Esc: pauses both at the present frame (nothing when
    // paused already); and its resume from that frame.
    void Pause();
    void Resume();
    bool Paused() const { return pauseAt_ && *pauseAt_ == present_; }
    // Resets the game on both sides, at the frame the next local input drives.
    void Reset();

    // What to send now.
    Datagram Outgoing() const;
    // What came. Returns what the caller must act on.
    struct Effects {
        bool pictureChanged = false; // re-run while paused: draw again
        bool pausedByPeer = false;   // the other side paused: stop running
        bool resumedByPeer = false;  // the other side resumed: run again
    };
    Effects Incoming(const Datagram& d);

    // The speed the frames should be paced at, relative to the engine's
    // rate: a little under 1 while this side is ahead of the other.
    double PaceScale() const { return pace_; }

    // Checksums: a difference found at a checked frame. The listener then
    // sends that frame's state (ResyncState) and the connecting side goes
    // back to it (ApplyResync) and runs again to the present.
    bool ResyncWanted() const { return resyncWanted_; }
    // The state of the frame the checksums differ at, once; nothing when
    // it is no longer kept.
    std::optional<State> ResyncState();
    // False (nothing changed) when the frame is no longer within reach or
    // the game refuses the bytes.
    bool ApplyResync(const State& state);

    // Figures for the bench and the log.
    struct Stats {
        std::uint64_t framesRun = 0;
        std::uint64_t framesRerun = 0;
        std::uint64_t waits = 0;
        std::uint64_t resyncs = 0;
        std::uint64_t checksCompared = 0;
        // How many frames each rollback went back, 1 to maxRollback (index
        // 0 unused).
        std::array<std::uint64_t, 16> depth{};
    };
    const Stats& Figures() const { return stats_; }

private:
    // (filled in by the implementation)
    Game& game_;
    Options options_;
    std::uint32_t present_ = 0;
    std::optional<std::uint32_t> pauseAt_;
    double pace_ = 1.0;
    bool resyncWanted_ = false;
    Stats stats_;
};

} // namespace quilo::net
