// Two network sessions in one process over the loopback, each with a
// stand-in game, and raw sockets playing a broken or hostile other side.
#include "net/NetSession.h"

#include "harness/StandInGame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quilo::net {
namespace {

using test::StandInGame;

// Pumps the event loop in slices of at most 5 ms until done returns true. Returns false once more
// than ms milliseconds have passed without that.
bool WaitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Facts shared by both sides by default. Each test case changes one field to force a particular
// refusal.
GameFacts StandInFacts()
{
    GameFacts facts;
    facts.engineName = "stand-in";
    facts.engineVersion = "1";
    facts.romSha1.fill(7);
    facts.romSize = 40976;
    facts.stateSize = 40;
    facts.statesTravel = true;
    return facts;
}

struct Side {
    StandInGame game;
    std::optional<GameFacts> facts = StandInFacts();
    bool findsGame = true;
    QStringList said;
    int started = 0, ended = 0, resumed = 0;
    NetSession session;

    explicit Side(std::uint32_t silenceMs = 5000)
        : session(NetSession::Hooks{
                      .localGame = [this] { return facts; },
                      .loadGame =
                          [this](const std::array<std::uint8_t, 20>&, std::uint64_t) {
                              // Loading the peer's game succeeds only when findsGame is set, and
                              // then restores the default facts. Clearing facts and findsGame
                              // therefore makes a side that cannot find the game at all.
                              if (findsGame)
                                  facts = StandInFacts();
                              return findsGame;
                          },
                      .game = [this]() -> Game* { return &game; },
                      .say = [this](const QString& text) { said << text; },
                      .started = [this] { ++started; },
                      .ended = [this] { ++ended; },
                      .resumedByPeer = [this] { ++resumed; },
                      .pictureChanged = {},
                  },
                  NetSession::Options{.silenceMs = silenceMs, .printFigures = false})
    {
    }
    bool Said(const QString& text) const { return said.contains(text); }
};

void Join(Side& listener, Side& connector)
{
    // Port 0 lets the system choose a free port, which ListeningPort then reports to the
    // connecting side.
    ASSERT_TRUE(listener.session.Listen(0, 1));
    connector.session.Connect({QStringLiteral("127.0.0.1"), listener.session.ListeningPort()});
}

TEST(NetSession, TwoSidesStartPauseTogetherAndTheConnectingSideGetsItsGameBack)
{
    Side listener, connector;
    // Each side's own game before the network game: different states.
    for (int i = 0; i < 5; ++i)
        listener.game.RunFrame(1, 0);
    // Different frames on each side give the two sides different states, so the checks below can
    // tell whose state wins.
    connector.game.RunFrame(2, 2);
    const QByteArray connectorsOwn = *connector.game.SaveState();

    Join(listener, connector);
    ASSERT_TRUE(WaitFor([&] { return listener.started && connector.started; }))
        << connector.said.join("; ").toStdString();
    EXPECT_TRUE(listener.Said("Network Game Started") && connector.Said("Network Game Started"));
    EXPECT_EQ(connector.game.SaveState(), listener.game.SaveState()) << "both go on from the listener's state";
    EXPECT_TRUE(listener.session.Side()->Paused() && connector.session.Side()->Paused());

    // Either side's resume runs both; frames with both pressing, then a pause
    // on one side stops both at one frame with the same state.
    connector.session.LocalResume();
    ASSERT_TRUE(WaitFor([&] { return listener.resumed == 1; }));
    for (int frame = 0; frame < 40; ++frame) {
        // The masks 0x81 and 0x42 share no bits, so the two sides press different inputs on most
        // frames.
        listener.session.RunFrame(static_cast<std::uint8_t>(frame & 0x81));
        connector.session.RunFrame(static_cast<std::uint8_t>(frame & 0x42));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    listener.session.LocalPause();
    ASSERT_TRUE(WaitFor([&] {
        // Runs every frame the connecting side can still run, so that it catches up to the frame
        // where the listener paused before the two are compared.
        while (connector.session.RunFrame(0) == LinkedGame::Step::Ran)
            ;
        return connector.session.Side()->Paused() &&
            connector.session.Side()->Frame() == listener.session.Side()->Frame() &&
            connector.game.SaveState() == listener.game.SaveState();
    }));

    connector.session.End();
    EXPECT_TRUE(connector.Said("Network Game Ended"));
    EXPECT_EQ(connector.ended, 1);
    // Ending restores the state the connecting side had before the network game, not the shared
    // one.
    EXPECT_EQ(*connector.game.SaveState(), connectorsOwn) << "the connecting side's own game is back";
    ASSERT_TRUE(WaitFor([&] { return listener.Said("Network Game Ended By The Other Side"); }));
    EXPECT_EQ(listener.ended, 1);
    EXPECT_FALSE(listener.session.Playing());
}

TEST(NetSession, RefusalsAreSaidOnBothSides)
{
    struct Case {
        const char* name;
        std::function<void(Side& listener, Side& connector)> make;
        QString said;
    };
    const Case cases[] = {
        {"no such game in the ROM folder",
         [](Side&, Side& c) {
             // The connecting side has no facts and cannot load the game, which leads to the Game
             // Not Found refusal.
             c.facts.reset();
             c.findsGame = false;
         },
         QStringLiteral("Network Game Refused: Game Not Found")},
        {"another engine version", [](Side&, Side& c) { c.facts->engineVersion = "2"; },
         QStringLiteral("Network Game Refused: Engine Version")},
        {"another state size", [](Side&, Side& c) { c.facts->stateSize = 41; },
         QStringLiteral("Network Game Refused: State Size")},
        {"states that cannot travel", [](Side& l, Side&) { l.facts->statesTravel = false; },
         QStringLiteral("Network Game Refused: Engine States Not Fit For Network Play")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side listener, connector;
        c.make(listener, connector);
        Join(listener, connector);
        EXPECT_TRUE(WaitFor([&] { return listener.Said(c.said) && connector.Said(c.said); }))
            << listener.said.join("; ").toStdString() << " | " << connector.said.join("; ").toStdString();
        EXPECT_FALSE(listener.session.Playing() || connector.session.Playing());
        EXPECT_EQ(listener.started + connector.started, 0);
    }
}

// Builds a raw frame: a 4-byte length, lowest byte first, then the kind byte, then the body. For
// example, 0xFFFFFFF0 is written as F0 FF FF FF.
QByteArray Framed(std::uint32_t length, char kind, const QByteArray& body)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>(length >> (8 * i)));
    return bytes + kind + body;
}

TEST(NetSession, ABrokenOrHostileListenerSideEndsTheHandshakeWithItsMessage)
{
    struct Case {
        const char* name;
        QByteArray sent; // by a raw client to the listener
        QString said;
    };
    const Case cases[] = {
        {"text of another protocol", "GET / HTTP/1.0\r\n\r\n",
         QStringLiteral("Network Game Refused: Protocol Version")},
        {"a frame longer than any message", Framed(0xFFFFFFF0u, 1, {}),
         QStringLiteral("Network Game Refused: Protocol Version")},
        {"a state it never asked for", EncodeStream(State{State::Purpose::Start, 0, QByteArray(40, 'x')}),
         QStringLiteral("Network Game Refused: Protocol Version")},
        {"nothing at all", {}, QStringLiteral("Network Game Lost")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A short silence of 300 ms makes the case that sends nothing end quickly with Network
        // Game Lost.
        Side listener(300);
        ASSERT_TRUE(listener.session.Listen(0, 1));
        QTcpSocket raw;
        raw.connectToHost(QStringLiteral("127.0.0.1"), listener.session.ListeningPort());
        ASSERT_TRUE(WaitFor([&] { return raw.state() == QAbstractSocket::ConnectedState; }));
        raw.write(c.sent);
        EXPECT_TRUE(WaitFor([&] { return listener.Said(c.said); })) << listener.said.join("; ").toStdString();
        EXPECT_EQ(listener.started, 0);
        // After each failed handshake the session is back in no role and its port is closed.
        EXPECT_EQ(listener.session.Under(), NetSession::Role::None) << "the port is closed again";
    }
}

TEST(NetSession, AStateOfTheWrongSizeNeverReachesTheConnectingSidesGame)
{
    Side connector;
    const QByteArray own = *connector.game.SaveState();
    QTcpServer raw;
    ASSERT_TRUE(raw.listen(QHostAddress::LocalHost, 0));
    connector.session.Connect({QStringLiteral("127.0.0.1"), raw.serverPort()});
    ASSERT_TRUE(WaitFor([&] { return raw.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> peer(raw.nextPendingConnection());
    // A Hello whose fields match the connecting side's facts, so the handshake goes on as far as
    // the state.
    Hello hello;
    hello.architecture = QSysInfo::buildAbi().toStdString();
    hello.engineName = "stand-in";
    hello.engineVersion = "1";
    hello.romSha1.fill(7);
    hello.romSize = 40976;
    hello.stateSize = 40;
    hello.token = 99;
    peer->write(EncodeStream(hello));
    ASSERT_TRUE(WaitFor([&] { return peer->bytesAvailable() > 0; })) << "the connecting side answers a good Hello";
    // A state of 39 bytes against the agreed 40 must be refused before it is loaded, which leaves
    // the connecting side's own state unchanged.
    peer->write(EncodeStream(State{State::Purpose::Start, 0, QByteArray(39, 'x')}));
    EXPECT_TRUE(WaitFor([&] { return connector.Said("Network Game Refused: State Size"); }))
        << connector.said.join("; ").toStdString();
    EXPECT_EQ(*connector.game.SaveState(), own);
    EXPECT_EQ(connector.started, 0);
}

TEST(NetSession, AddressesAsTyped)
{
    struct Case {
        const char* text;
        std::optional<HostAndPort> parsed;
    };
    const Case cases[] = {
        {"127.0.0.1", HostAndPort{"127.0.0.1", 7845}},
        {" 127.0.0.1:7846 ", HostAndPort{"127.0.0.1", 7846}},
        {"game-box.lan:1", HostAndPort{"game-box.lan", 1}},
        {"[::1]:9000", HostAndPort{"::1", 9000}},
        {"[::1]", HostAndPort{"::1", 7845}},
        {"fe80::1", HostAndPort{"fe80::1", 7845}},
        {"", std::nullopt},
        {":7845", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:12ab", std::nullopt},
        {"two words", std::nullopt},
        {"[127.0.0.1]:5", std::nullopt},
        {"[::1]x", std::nullopt},
        {"h\xc3\xa9te", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHostAndPort(QString::fromUtf8(c.text), 7845), c.parsed) << c.text;
    EXPECT_EQ((HostAndPort{"::1", 9000}).Shown(), "[::1]:9000");
    EXPECT_EQ(PortOrDefault(std::string("7000")), 7000);
    // 70000 does not fit in a port, so the default is used instead.
    EXPECT_EQ(PortOrDefault(std::string("70000")), DefaultPort);
    EXPECT_EQ(DelayOrDefault(std::string("4")), 4);
    // A delay of 4 is kept, but 5 falls back to 1, the same as when no value is given.
    EXPECT_EQ(DelayOrDefault(std::string("5")), 1);
    EXPECT_EQ(DelayOrDefault(std::nullopt), 1);
}

} // namespace
} // namespace quilo::net
