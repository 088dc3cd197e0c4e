#pragma once
#include "core/Game.h"
#include "core/LinkedGame.h"
#include "net/NetAddress.h"
#include "net/Rollback.h"
#include "net/Wire.h"
#include "platform/Timer.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace quilo::net {

// What this side plays, as the other side must share it.
struct GameFacts {
    std::string engineName;
    std::string engineVersion;
    std::array<std::uint8_t, 20> romSha1{};
    std::uint64_t romSize = 0;
    std::uint32_t stateSize = 0;
    bool statesTravel = false;
};

// The first difference between two sides' Hellos, if any.
std::optional<Refusal> FirstDifference(const Hello& mine, const Hello& theirs);

// One network game over the sockets: Listen or Connect, the handshake on a
// stream, the inputs in datagrams, and the rollback side that plays. Only
// one other side at a time; anything it sends is checked, and a peer that
// breaks the rules ends the game, never this side.
class NetSession : public QObject, public LinkedGame {
public:
    struct Hooks {
        // The game loaded now, or nothing.
        std::function<std::optional<GameFacts>()> localGame;
        // The connecting side: load the game with these bytes from the ROM
        // folder; false when it holds none.
        std::function<bool(const std::array<std::uint8_t, 20>& sha1, std::uint64_t size)> loadGame;
        std::function<Game*()> game;
        std::function<void(const QString&)> say;
        // The game is linked (both paused at its first frame), or no longer.
        std::function<void()> started;
        std::function<void()> ended;
        // The other side resumed both (its pause reaches the run loop as a
        // paused step); a correction redrew the paused picture.
        std::function<void()> resumedByPeer;
        std::function<void()> pictureChanged;
    };
    struct Options {
        // Silence that ends a game, or a handshake.
        std::uint32_t silenceMs = 5000;
        // Figures on standard error when a game ends.
        bool printFigures = false;
    };

    NetSession(Hooks hooks, Options options);
    ~NetSession() override;

    enum class Role { None, Listener, Connector };
    Role Under() const { return role_; }
    bool Playing() const { return rollback_ != nullptr; }

    // Opens the port for one other side, who plays with this side's input
    // delay; false (said) when it cannot.
    bool Listen(std::uint16_t port, int delay);
    void Connect(const HostAndPort& to);
    // Ends whatever is under way, telling a peer that plays; says
    // "Network Game Ended" when said is true and a game was on.
    void End();

    // The local port Listen opened (tests ask for any free one).
    std::uint16_t ListeningPort() const;
    const Rollback* Side() const { return rollback_.get(); }

    // LinkedGame
    Step RunFrame(std::uint8_t localButtons) override;
    double PaceScale() const override;
    void LocalPause() override;
    void LocalResume() override;
    void LocalReset() override;

private:
    void Accept();
    void StreamConnected();
    void ReadStream();
    void ReadDatagrams();
    void Tick();
    void Handle(const Hello& hello);
    void Handle(const State& state);
    void Refuse(Refusal why);
    void Start();
    void Send(const StreamMessage& m);
    void SendDatagram();
    Hello OwnHello(const GameFacts& facts) const;
    bool FromPeer(const QHostAddress& from, std::uint16_t port);
    // Ends with a text said; a game that was on is unlinked first. The
    // stream is closed after what was written (and a Bye), or at once.
    enum class Close { SayingBye, Gracefully, Abruptly };
    void Finish(const QString& text, Close close);
    void PrintFigures() const;

    Hooks hooks_;
    Options options_;
    Role role_ = Role::None;
    QTcpServer* server_ = nullptr;
    QPointer<QTcpSocket> stream_;
    QUdpSocket* datagrams_ = nullptr;
    Timer tick_;
    StreamReader reader_;
    HostAndPort target_;
    std::uint16_t listenPort_ = 0;
    // The other side's datagram address: the connecting side knows it, the
    // listener learns it from the first datagram with the session's token.
    QHostAddress peerAddress_;
    std::uint16_t peerPort_ = 0;
    bool peerKnown_ = false;
    std::uint64_t token_ = 0;
    int delay_ = 1;
    std::optional<Hello> mine_;
    std::unique_ptr<Rollback> rollback_;
    // The connecting side's own game, given back when the network game ends.
    std::optional<QByteArray> ownState_;
    std::uint32_t heardAt_ = 0;
    std::uint32_t sentAt_ = 0;
};

} // namespace quilo::net
