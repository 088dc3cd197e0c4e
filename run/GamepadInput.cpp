/*
 * Reads the pads behind both players. Start runs once: it loads each player's map from its Pad
 * line, or the default when there is none, and then opens the controllers. Each Poll first handles
 * connections and disconnections, so a pad that has just connected is given a player and read in
 * the same poll. Poll then turns each player's pad state into held roles through that player's
 * map. ServeGuide keeps guideDown_ in step with the key state, so each pad's Guide presses or
 * releases its own Esc key only when the button changes.
 */
#include "run/GamepadInput.h"

#include "core/AppPath.h"
#include "core/Shell.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

#include <QString>
#include <algorithm>
#include <cstdio>

namespace quilo {

namespace {
// A pad's Guide as a physical key of the key state, apart from every key's.
std::uint64_t GuideKey(int id) { return (std::uint64_t{2} << 32) | static_cast<std::uint32_t>(id); }
} // namespace

// The idle timer calls Poll every IdlePollMs, but only while SetIdlePolling has turned it on.
GamepadInput::GamepadInput(MessagePoster& messages) : messages_(messages), idle_(IdlePollMs, [this] { Poll(); }) { }

GamepadInput::~GamepadInput()
{
    // Releases any Guide still held, so no Esc key stays down in the key state after this object
    // is gone.
    for (int id : guideDown_)
        KeyState::Instance().ReleaseKey(GuideKey(id), {VK_ESCAPE});
}

void GamepadInput::Start()
{
    if (startTried_)
        return;
    startTried_ = true;
    // Without a line source every entry is empty, so both players get the default map.
    const Lines lines = lines_ ? lines_() : Lines{};
    for (int p = 0; p < PlayerCount; ++p) {
        if (!lines[p]) {
            maps_[p] = PadMap::Default();
            continue;
        }
        std::vector<std::string> unknown;
        // Parse starts from an empty map, so a Pad line replaces the default entirely instead of
        // adding to it.
        maps_[p] = PadMap::Parse(*lines[p], &unknown);
        for (const std::string& name : unknown)
            std::fprintf(stderr, "quilo: Pad%d: no controller input is named \"%s\"; left out\n", p + 1, name.c_str());
    }
    std::string error;
    // startTried_ is already set, so a failed start is never retried: pads_ stays null, and Poll
    // and SetIdlePolling then do nothing.
    pads_ = Gamepads::Start(PerUserDataFolder() / "gamecontrollerdb.txt", &error);
    if (!pads_)
        std::fprintf(stderr, "quilo: game controllers unavailable: %s\n", error.c_str());
}

// The tick is enabled only once the pads have started.
void GamepadInput::SetIdlePolling(bool on) { idle_.SetEnabled(on && pads_); }

void GamepadInput::Poll()
{
    if (!pads_)
        return;
    for (const PadConnection& change : pads_->Update()) {
        if (change.connected)
            Connected(change);
        else
            Disconnected(change);
    }
    for (int p = 0; p < PlayerCount; ++p) {
        const int id = players_.PadOf(p);
        // A player with no pad holds no roles, so roles from a pad that has gone do not linger.
        held_[p] = id < 0 ? std::bitset<PlayerKeyCount>() : maps_[p].Held(pads_->State(id));
    }
    for (int id : connected_)
        ServeGuide(id, pads_->State(id).Down(PadGuide));
}

void GamepadInput::Connected(const PadConnection& pad)
{
    connected_.push_back(pad.id);
    const int player = players_.Connect(pad.id, pad.identity);
    const QString name = QString::fromUtf8(pad.name.data(), static_cast<qsizetype>(pad.name.size()));
    messages_.SetMessage(QStringLiteral("Pad Connected: ") + name +
                         (player == PadPlayers::NoPlayer ? QStringLiteral(" (No Player)")
                                                         : QStringLiteral(" (Player %1)").arg(player + 1)));
}

void GamepadInput::Disconnected(const PadConnection& pad)
{
    std::erase(connected_, pad.id);
    players_.Disconnect(pad.id);
    // A pad that goes while its Guide is held releases its Esc here.
    ServeGuide(pad.id, false);
    messages_.SetMessage(QStringLiteral("Pad Disconnected: ") +
                         QString::fromUtf8(pad.name.data(), static_cast<qsizetype>(pad.name.size())));
}

void GamepadInput::ServeGuide(int id, bool down)
{
    const auto it = std::find(guideDown_.begin(), guideDown_.end(), id);
    // Returns when the pad's Guide already matches down, so a held button presses Esc once rather
    // than on every poll.
    if (down == (it != guideDown_.end()))
        return;
    if (down) {
        guideDown_.push_back(id);
        KeyState::Instance().PressKey(GuideKey(id), {VK_ESCAPE});
    } else {
        guideDown_.erase(it);
        KeyState::Instance().ReleaseKey(GuideKey(id), {VK_ESCAPE});
    }
}

} // namespace quilo
