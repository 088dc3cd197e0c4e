#pragma once
#include "core/KeyTables.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace quilo {

// Which pad drives which player: the first pad connected drives player 1,
// the next player 2; a pad plugged in again gets its player back when that
// player has no pad, any other takes the lowest player without one; a pad
// beyond them drives nobody.
class PadPlayers {
public:
    static constexpr int NoPlayer = -1;

    // A pad came; the player (0 or 1) it drives, or NoPlayer.
    int Connect(int id, const std::string& identity);
    // A pad went; the player it drove, or NoPlayer.
    int Disconnect(int id);
    // The pad driving a player, or -1.
    int PadOf(int player) const { return padOf_[player]; }

private:
    std::array<int, PlayerCount> padOf_{-1, -1};
    // The players each pad drove, so that it finds its own again.
    std::map<std::string, std::vector<int>> drove_;
};

} // namespace quilo
