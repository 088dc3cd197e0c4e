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
    // paused already); and its resume from that frame. A resume waits
    // until the other side has taken this side's events, so that a pause
    // it sent before hearing of ours is never taken after the resume. No
    // pause at the frame just resumed from: a resume names its pause by
    // frame, and a late one would take the new pause for the old.
    void Pause();
    void Resume();
    bool Paused() const { return pauseAt_ && *pauseAt_ == present_; }
    // This side resumed and waits for the other side to confirm its events.
    bool Resuming() const { return resumeWanted_.has_value(); }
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
    // States before the last frames run, enough to go back past every
    // prediction and every frame the delay left unsent.
    static constexpr std::uint32_t Ring = 48;
    struct Slot {
        bool kept = false;
        std::uint32_t frame = 0;
        QByteArray state; // before the frame ran
        Input remote;     // the other side's input it ran with
    };
    // A checked frame's state, kept while the other side may still ask for it.
    struct Check {
        std::uint32_t frame = 0;
        std::uint64_t sum = 0;
        QByteArray state;
        bool compared = false;
    };

    Input LocalAt(std::uint32_t frame) const;
    Input RemoteAt(std::uint32_t frame) const;
    std::uint32_t LocalEnd() const;
    std::uint32_t RemoteEnd() const;
    // Saves the state before the frame and runs it.
    void RunOne(std::uint32_t frame);
    // Loads the state before `from` and runs quietly up to `to`, which
    // becomes the present; false when that state is gone.
    bool Rerun(std::uint32_t from, std::uint32_t to);
    // Re-runs from the earliest wrong prediction, counting its depth.
    bool Correct();
    void TakePause(std::uint32_t frame, Effects& effects);
    void TryResume();
    void UpdateChecks();
    void Compare();
    void Trim();

    Game& game_;
    Options options_;
    std::uint32_t present_ = 0;
    std::optional<std::uint32_t> pauseAt_;
    double pace_ = 1.0;
    bool resyncWanted_ = false;
    Stats stats_;

    std::array<Slot, Ring> ring_;
    std::deque<Input> local_; // frames from localBase_ on
    std::uint32_t localBase_ = 0;
    std::deque<Input> remote_; // every known one, from remoteBase_ on
    std::uint32_t remoteBase_ = 0;
    std::optional<std::uint32_t> wrongFrom_; // earliest frame run on a wrong prediction
    bool resetPending_ = false;
    std::optional<std::uint32_t> resumeWanted_; // the pause this side's resume waits to end
    std::optional<std::uint32_t> resumedAt_;    // the latest resume's frame, either side's

    std::deque<Event> events_; // this side's, until the other takes them
    std::uint32_t eventSeq_ = 0;
    std::uint32_t eventsTaken_ = 0; // the other side's, in order
    std::uint32_t peerHasLocal_ = 0;
    std::uint32_t peerTookEvents_ = 0;

    std::int64_t peerFrame_ = 0; // the latest present heard of
    double advantage_ = 0;       // smoothed half-difference of the two advantages

    std::uint32_t nextCheck_ = 0;
    std::deque<Check> checks_; // the last few, oldest first
    std::optional<std::pair<std::uint32_t, std::uint64_t>> peerCheck_;
    std::uint32_t resyncFrame_ = 0;
};

} // namespace quilo::net
