/*
 * Assigns pads to players. For each pad identity it remembers, in order, every player that
 * identity has driven, so a returning pad takes the first of those that is now free, and otherwise
 * the lowest free player.
 */
#include "run/PadPlayers.h"

#include <algorithm>

namespace quilo {

int PadPlayers::Connect(int id, const std::string& identity)
{
    // operator[] creates an empty entry for a new identity even when no player turns out to be
    // free.
    std::vector<int>& drove = drove_[identity];
    int player = NoPlayer;
    for (int p : drove)
        if (padOf_[p] < 0) {
            player = p;
            break;
        }
    for (int p = 0; p < PlayerCount && player == NoPlayer; ++p)
        if (padOf_[p] < 0)
            player = p;
    if (player == NoPlayer)
        return NoPlayer;
    padOf_[player] = id;
    if (std::find(drove.begin(), drove.end(), player) == drove.end())
        drove.push_back(player);
    return player;
}

int PadPlayers::Disconnect(int id)
{
    for (int p = 0; p < PlayerCount; ++p)
        if (padOf_[p] == id) {
            padOf_[p] = -1;
            return p;
        }
    return NoPlayer;
}

} // namespace quilo
