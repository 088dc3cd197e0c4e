#pragma once
#include <cstdint>

namespace quilo {

// A game played together with another Quilo over the network, as the run
// loop sees it: the frames run through it instead of on the game directly,
// and it says when both sides pause.
class LinkedGame {
public:
    virtual ~LinkedGame() = default;

    enum class Step {
        Ran,     // a frame ran; the game's picture is the present's
        Waiting, // too far ahead of the other side: nothing ran
        Paused,  // both sides pause here: nothing ran
    };
    // The frame due, with this side's player-1 buttons held.
    virtual Step RunFrame(std::uint8_t localButtons) = 0;
    // The pace relative to the engine's rate: a little under 1 while this
    // side runs ahead of the other.
    virtual double PaceScale() const = 0;
    // This side paused (Esc), ran again, or reset the game: the other side
    // follows.
    virtual void LocalPause() = 0;
    virtual void LocalResume() = 0;
    virtual void LocalReset() = 0;
};

// What the run loop and the commands refuse while a game is linked.
inline constexpr const char* NotDuringNetworkGame = "Not During A Network Game";

} // namespace quilo
