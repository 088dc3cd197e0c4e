#pragma once
#include "core/NetPlay.h"
#include "net/NetSession.h"

#include <functional>
#include <memory>

namespace quilo {

class ConfigFile;
class GameSlot;
class RunWiring;
class SharedState;
class Shell;

// Network play on the main window: the Modem/LAN window's buttons, the
// session that plays over the network, the game it links in the slot, and
// the steps that end it (another game, Release Rom, exit).
class NetWiring : public NetPlay {
public:
    struct Links {
        SharedState& state;
        ConfigFile& config;
        Shell& shell;
        GameSlot& game;
        RunWiring& run;
        // Whether the engine line is in effect.
        std::function<bool()> engineOn;
        // The ROM browser's Open without the run: the ROM in the slot's game.
        std::function<void()> loadOpenedRom;
        std::function<void()> showGameName;
    };

    explicit NetWiring(Links links);
    ~NetWiring() override;

    // The game is about to change or go: a network game ends first, and the
    // connecting side's own game comes back.
    void GameChanging();
    // Emulation > Reset during a network game: both sides reset. False
    // when no game is linked.
    bool Reset();

    // Whether the keys typed now are the "Connect To:" box's alone.
    bool TypingAddress() const;

    // NetPlay
    bool On() const override;
    QString OwnAddress() const override;
    void ConnectPressed(const QString& address) override;
    void ListenPressed() override;

private:
    std::optional<net::GameFacts> LocalGame() const;
    bool LoadGameFromRomFolder(const std::array<std::uint8_t, 20>& sha1, std::uint64_t size);

    Links links_;
    std::unique_ptr<net::NetSession> session_;
    // The connecting side loads the other side's game: that change is the
    // network game's own.
    bool loadingForPeer_ = false;
};

} // namespace quilo
