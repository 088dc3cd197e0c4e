#pragma once
#include "core/KeyTables.h"
#include "platform/Gamepads.h"
#include "platform/Timer.h"
#include "run/JoypadReader.h"
#include "run/PadMap.h"
#include "run/PadPlayers.h"

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quilo {

class MessagePoster;

// The pads behind the two players while games run on the engine: started
// at the first game that runs there and read on the interface thread, once
// per frame by the run loop and on a slow tick while it is left. Each pad's
// comings and goings are said on the message line; its Guide button stands
// for Esc as a held key would.
class GamepadInput {
public:
    // While the run loop does not read the pads: often enough for the Guide
    // to resume a game, rarely enough to cost nothing.
    static constexpr int IdlePollMs = 50;
    // Quilo.ini's Pad1= and Pad2= values, where the lines are there.
    using Lines = std::array<std::optional<std::string>, PlayerCount>;

    explicit GamepadInput(MessagePoster& messages);
    ~GamepadInput();

    void SetLineSource(std::function<Lines()> lines) { lines_ = std::move(lines); }
    // Starts the pads the first time; after that, or when SDL cannot start,
    // does nothing.
    void Start();
    bool Started() const { return pads_ != nullptr; }
    // Reads the pads now.
    void Poll();
    // The roles each player's pad holds, as the last Poll read them.
    const PadRoles& Held() const { return held_; }
    // The slow tick, for while the run loop is left.
    void SetIdlePolling(bool on);

private:
    void Connected(const PadConnection& pad);
    void Disconnected(const PadConnection& pad);
    void ServeGuide(int id, bool down);

    MessagePoster& messages_;
    std::function<Lines()> lines_;
    bool startTried_ = false;
    std::unique_ptr<Gamepads> pads_;
    PadPlayers players_;
    std::array<PadMap, PlayerCount> maps_;
    PadRoles held_{};
    std::vector<int> connected_;
    // The pads whose Guide is down, standing for Esc.
    std::vector<int> guideDown_;
    Timer idle_;
};

} // namespace quilo
