/*
 * Runs one two-machine network game. The listener waits on a TCP port and a UDP socket bound to
 * the same number, and the connecting side dials in. Over the stream the two trade Hellos,
 * refusals and the starting save state. Datagrams tagged with a session token carry play once a
 * Rollback exists. Listen or Connect begins a session, Qt signals drive the readers, and a timer
 * drives Tick for timeouts, keep-alives and resyncs. Every ending passes through Finish, which
 * tears down the sockets and resets all session fields.
 */
#include "net/NetSession.h"

#include "platform/Clock.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>

namespace quilo::net {

namespace {
// A datagram at least this often while a game is on, paused or not.
constexpr std::uint32_t KeepAliveMs = 15;
// The stream is read in pieces of this size at most.
constexpr qint64 ReadChunk = 64 * 1024;

// Builds the text the user sees for a refusal, with the same prefix for every reason.
QString Refused(Refusal why)
{
    return QStringLiteral("Network Game Refused: ") + QString::fromLatin1(RefusalText(why));
}

QString Architecture() { return QSysInfo::buildAbi(); }
} // namespace

// Compares the two Hellos in a fixed order and reports only the first mismatch: protocol,
// architecture, engine name, engine version, game (hash and size together), then state size. An
// empty result means the Hellos agree.
std::optional<Refusal> FirstDifference(const Hello& mine, const Hello& theirs)
{
    if (mine.protocol != theirs.protocol)
        return Refusal::Protocol;
    if (mine.architecture != theirs.architecture)
        return Refusal::Architecture;
    if (mine.engineName != theirs.engineName)
        return Refusal::Engine;
    if (mine.engineVersion != theirs.engineVersion)
        return Refusal::EngineVersion;
    if (mine.romSha1 != theirs.romSha1 || mine.romSize != theirs.romSize)
        return Refusal::Game;
    if (mine.stateSize != theirs.stateSize)
        return Refusal::StateSize;
    return std::nullopt;
}

NetSession::NetSession(Hooks hooks, Options options)
    : hooks_(std::move(hooks)), options_(options), tick_(10, [this] { Tick(); })
{
}

NetSession::~NetSession()
{
    // No hooks any more: only the other side is told.
    if (stream_ && rollback_ && stream_->state() == QAbstractSocket::ConnectedState) {
        // The Bye goes out only while a game is running. A wait or handshake in progress is just
        // dropped along with the child sockets.
        stream_->write(EncodeStream(Bye{}));
        stream_->flush();
    }
}

std::uint16_t NetSession::ListeningPort() const { return listenPort_; }

// Text fields are cut to MaxTextBytes. Token and delay keep their defaults here, and the callers
// set them.
Hello NetSession::OwnHello(const GameFacts& facts) const
{
    Hello h;
    h.architecture = Architecture().toStdString().substr(0, MaxTextBytes);
    h.engineName = facts.engineName.substr(0, MaxTextBytes);
    h.engineVersion = facts.engineVersion.substr(0, MaxTextBytes);
    h.romSha1 = facts.romSha1;
    h.romSize = facts.romSize;
    h.stateSize = facts.stateSize;
    return h;
}

bool NetSession::Listen(std::uint16_t port, int delay)
{
    // End first closes any previous session, so only one listener or connection exists at a time.
    // The delay is clamped before anything can fail.
    End();
    delay_ = std::clamp(delay, 0, int{MaxDelay});
    const std::optional<GameFacts> facts = hooks_.localGame ? hooks_.localGame() : std::nullopt;
    if (!facts) {
        hooks_.say(QStringLiteral("Load The Game First"));
        return false;
    }
    server_ = new QTcpServer(this);
    datagrams_ = new QUdpSocket(this);
    // The datagram socket takes the port the server actually got, so even a requested port of 0
    // puts both sockets on one number. The connecting side knows only the stream's port and aims
    // its datagrams there.
    if (!server_->listen(QHostAddress::Any, port) || !datagrams_->bind(QHostAddress::Any, server_->serverPort())) {
        Finish(QStringLiteral("Could Not Listen On Port %1").arg(port), Close::Abruptly);
        return false;
    }
    role_ = Role::Listener;
    listenPort_ = server_->serverPort();
    // A zero token means no session to SendDatagram, ReadDatagrams and Finish, so the draw repeats
    // until it is non-zero.
    do
        token_ = QRandomGenerator::system()->generate64();
    while (token_ == 0);
    connect(server_, &QTcpServer::newConnection, this, &NetSession::Accept);
    connect(datagrams_, &QUdpSocket::readyRead, this, &NetSession::ReadDatagrams);
    tick_.SetEnabled(true);
    hooks_.say(QStringLiteral("Listening On Port %1").arg(listenPort_));
    return true;
}

void NetSession::Connect(const HostAndPort& to)
{
    End();
    role_ = Role::Connector;
    target_ = to;
    stream_ = new QTcpSocket(this);
    connect(stream_, &QTcpSocket::connected, this, &NetSession::StreamConnected);
    connect(stream_, &QTcpSocket::readyRead, this, &NetSession::ReadStream);
    connect(stream_, &QTcpSocket::disconnected, this,
            [this] { Finish(QStringLiteral("Network Game Lost"), Close::Abruptly); });
    // Socket errors count only before the peer is known. After that, a lost link is reported
    // through the disconnected signal instead.
    connect(stream_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (!peerKnown_)
            Finish(QStringLiteral("Could Not Connect To ") + target_.Shown(), Close::Abruptly);
    });
    // Starting the silence clock now lets Tick give up on a host that never answers, after
    // options_.silenceMs.
    heardAt_ = GetTickCount();
    tick_.SetEnabled(true);
    hooks_.say(QStringLiteral("Connecting To ") + to.Shown());
    stream_->connectToHost(to.host, to.port);
}

void NetSession::Accept()
{
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket* incoming = server_->nextPendingConnection();
        // While a stream is held, any further caller is aborted at once.
        if (stream_) {
            incoming->abort();
            incoming->deleteLater();
            continue;
        }
        stream_ = incoming;
        // One other side at a time: no one else gets in while it is here.
        server_->close();
        connect(stream_, &QTcpSocket::readyRead, this, &NetSession::ReadStream);
        connect(stream_, &QTcpSocket::disconnected, this,
                [this] { Finish(QStringLiteral("Network Game Lost"), Close::Abruptly); });
        heardAt_ = GetTickCount();
        // The listener speaks first: its Hello carries the session token and its delay, which the
        // connecting side adopts.
        const std::optional<GameFacts> facts = hooks_.localGame();
        if (!facts) {
            Finish(QStringLiteral("Load The Game First"), Close::Abruptly);
            return;
        }
        mine_ = OwnHello(*facts);
        mine_->token = token_;
        mine_->delay = static_cast<std::uint8_t>(delay_);
        Send(*mine_);
    }
}

void NetSession::StreamConnected()
{
    peerAddress_ = stream_->peerAddress();
    peerPort_ = stream_->peerPort();
    peerKnown_ = true;
    datagrams_ = new QUdpSocket(this);
    const bool v6 = peerAddress_.protocol() == QAbstractSocket::IPv6Protocol;
    // The datagram socket matches the stream's address family and takes any free port. The
    // listener learns that port from the first datagram it receives, in FromPeer.
    if (!datagrams_->bind(v6 ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4, 0)) {
        Finish(QStringLiteral("Could Not Connect To ") + target_.Shown(), Close::Abruptly);
        return;
    }
    connect(datagrams_, &QUdpSocket::readyRead, this, &NetSession::ReadDatagrams);
    heardAt_ = GetTickCount();
}

void NetSession::Send(const StreamMessage& m)
{
    if (stream_)
        stream_->write(EncodeStream(m));
}

void NetSession::ReadStream()
{
    while (stream_ && stream_->bytesAvailable() > 0) {
        reader_.Append(stream_->read(ReadChunk));
        heardAt_ = GetTickCount();
        // Each whole message is handled as soon as it completes. A Bye, or any type not named
        // here, ends the session. reader_ keeps partial bytes across reads.
        while (std::optional<StreamMessage> m = reader_.Next()) {
            if (const auto* hello = std::get_if<Hello>(&*m))
                Handle(*hello);
            else if (const auto* state = std::get_if<State>(&*m))
                Handle(*state);
            else if (const auto* refuse = std::get_if<net::Refuse>(&*m))
                Finish(Refused(refuse->why), Close::Abruptly);
            else
                Finish(QStringLiteral("Network Game Ended By The Other Side"), Close::Abruptly);
            // A handler may have called Finish, which nulls stream_ and replaces reader_, so
            // reading must stop here.
            if (!stream_)
                return;
        }
        if (reader_.Broken()) {
            // What does not parse is not our protocol.
            Finish(rollback_ ? QStringLiteral("Network Game Lost") : Refused(Refusal::Protocol), Close::Abruptly);
            return;
        }
    }
}

void NetSession::Handle(const Hello& theirs)
{
    // A Hello after play has begun breaks the exchange, and the game ends.
    if (rollback_) {
        Finish(QStringLiteral("Network Game Lost"), Close::SayingBye);
        return;
    }
    if (role_ == Role::Listener) {
        // The listener has sent its own Hello and accepts only a reply whose token is zero.
        if (!mine_ || theirs.token != 0) {
            Refuse(Refusal::Protocol);
            return;
        }
        if (const std::optional<Refusal> why = FirstDifference(*mine_, theirs)) {
            Refuse(*why);
            return;
        }
        const std::optional<GameFacts> facts = hooks_.localGame();
        if (!facts || !facts->statesTravel) {
            Refuse(Refusal::StateQuirks);
            return;
        }
        Game* game = hooks_.game();
        const std::optional<QByteArray> state = game ? game->SaveState() : std::nullopt;
        // The saved state's size must match the stateSize in the listener's own Hello, because the
        // connecting side checks every received state against that figure.
        if (!state || static_cast<std::uint32_t>(state->size()) != mine_->stateSize) {
            Refuse(Refusal::StateSize);
            return;
        }
        // Both sides go on from the state as it loads, not from whatever
        // of the running machine a state leaves out.
        if (!game->LoadState(*state)) {
            Refuse(Refusal::StateQuirks);
            return;
        }
        Send(State{State::Purpose::Start, 0, *state});
        Start();
        return;
    }
    // The connecting side hears first: the listener's game decides.
    if (mine_ || theirs.token == 0) {
        Refuse(Refusal::Protocol);
        return;
    }
    // A default-built Hello supplies this build's protocol number. It is checked before any game
    // is loaded for the peer.
    Hello probe;
    if (theirs.protocol != probe.protocol) {
        Refuse(Refusal::Protocol);
        return;
    }
    if (theirs.architecture != Architecture().toStdString()) {
        Refuse(Refusal::Architecture);
        return;
    }
    std::optional<GameFacts> facts = hooks_.localGame();
    if (!facts || facts->romSha1 != theirs.romSha1 || facts->romSize != theirs.romSize) {
        // When the game differs or none is loaded, the loadGame hook is asked for one with the
        // peer's hash and size. The facts are then read again.
        if (!hooks_.loadGame(theirs.romSha1, theirs.romSize)) {
            Refuse(Refusal::GameNotFound);
            return;
        }
        facts = hooks_.localGame();
        if (!facts) {
            Refuse(Refusal::GameNotFound);
            return;
        }
    }
    // The full comparison runs once the matching game is in, so engine name, version and state
    // size are checked too.
    Hello mine = OwnHello(*facts);
    if (const std::optional<Refusal> why = FirstDifference(mine, theirs)) {
        Refuse(*why);
        return;
    }
    if (!facts->statesTravel) {
        Refuse(Refusal::StateQuirks);
        return;
    }
    token_ = theirs.token;
    // Both sides play with the listener's delay: the frames each side's
    // first inputs drive must be the same on both.
    delay_ = theirs.delay;
    mine.delay = theirs.delay;
    // Storing mine_ marks the handshake as answered, so a second Hello from the listener is
    // refused by the check above.
    mine_ = mine;
    Send(mine);
    // The listener learns where the datagrams come from.
    SendDatagram();
}

void NetSession::Handle(const State& state)
{
    Game* game = hooks_.game();
    // Only the connecting side accepts states, and only after its Hello went out and while a game
    // exists to load them into.
    if (role_ != Role::Connector || !mine_ || !game) {
        Finish(rollback_ ? QStringLiteral("Network Game Lost") : Refused(Refusal::Protocol), Close::SayingBye);
        return;
    }
    // Only bytes of the engine's own state size ever reach it.
    if (static_cast<std::uint32_t>(state.bytes.size()) != mine_->stateSize) {
        if (rollback_)
            Finish(QStringLiteral("Network Game Lost"), Close::SayingBye);
        else
            Refuse(Refusal::StateSize);
        return;
    }
    if (state.purpose == State::Purpose::Resync) {
        // Only when this side found the difference too: a peer's states
        // never make it run frames again at will.
        if (rollback_ && rollback_->ResyncWanted() && rollback_->ApplyResync(state)) {
            hooks_.say(QStringLiteral("Network Game Resynchronised"));
            if (rollback_->Paused() && hooks_.pictureChanged)
                hooks_.pictureChanged();
        }
        return;
    }
    // A Start state comes once, before play, and must be for frame 0.
    if (rollback_ || state.frame != 0) {
        Finish(QStringLiteral("Network Game Lost"), Close::SayingBye);
        return;
    }
    // The connecting side keeps its own machine state so Finish can restore it after the session.
    // If the peer's state fails to load, the kept state is loaded back at once.
    ownState_ = game->SaveState();
    if (!game->LoadState(state.bytes)) {
        if (ownState_)
            game->LoadState(*ownState_);
        ownState_.reset();
        Refuse(Refusal::StateSize);
        return;
    }
    Start();
}

void NetSession::Refuse(Refusal why)
{
    // A Gracefully close flushes this refusal before the stream shuts, with no Bye after it.
    Send(net::Refuse{why});
    Finish(Refused(why), Close::Gracefully);
}

void NetSession::Start()
{
    Rollback::Options o;
    // The listener plays as player 0 and the connecting side as player 1. Both use the same delay,
    // the listener's.
    o.localPlayer = role_ == Role::Listener ? 0 : 1;
    o.delay = delay_;
    rollback_ = std::make_unique<Rollback>(*hooks_.game(), o);
    // Both sides start paused at the first frame; either one's resume runs both.
    rollback_->Pause();
    heardAt_ = GetTickCount();
    hooks_.say(QStringLiteral("Network Game Started"));
    if (hooks_.started)
        hooks_.started();
    // The first datagram goes out at once instead of waiting for the keep-alive in Tick.
    SendDatagram();
}

// A datagram counts only if it comes from the stream's peer address. On the listener, the first
// such datagram fixes the port, and later ones must match both port and address. On the connecting
// side, StreamConnected took the port from the stream. So datagrams must come from the listener's
// TCP port, where its UDP socket is bound.
bool NetSession::FromPeer(const QHostAddress& from, std::uint16_t port)
{
    if (!stream_ || !from.isEqual(stream_->peerAddress(), QHostAddress::TolerantConversion))
        return false;
    if (!peerKnown_) {
        // The listener answers where the connecting side's datagrams come from.
        peerAddress_ = from;
        peerPort_ = port;
        peerKnown_ = true;
        return true;
    }
    return port == peerPort_ && from.isEqual(peerAddress_, QHostAddress::TolerantConversion);
}

void NetSession::ReadDatagrams()
{
    while (datagrams_ && datagrams_->hasPendingDatagrams()) {
        // Reading one byte past MaxDatagramBytes keeps an oversize datagram from arriving cut to
        // exactly the maximum.
        const QNetworkDatagram datagram = datagrams_->receiveDatagram(MaxDatagramBytes + 1);
        const std::optional<Datagram> d = ParseDatagram(datagram.data());
        // Stray or forged datagrams are dropped unread: only the session's
        // token from the stream's own peer counts.
        if (!d || token_ == 0 || d->token != token_ || !mine_ ||
            !FromPeer(datagram.senderAddress(), static_cast<std::uint16_t>(datagram.senderPort())))
            continue;
        heardAt_ = GetTickCount();
        // Before play starts, a valid datagram only shows the peer is still there.
        if (!rollback_)
            continue;
        const Rollback::Effects effects = rollback_->Incoming(*d);
        if (effects.pictureChanged && hooks_.pictureChanged)
            hooks_.pictureChanged();
        if (effects.resumedByPeer && hooks_.resumedByPeer)
            hooks_.resumedByPeer();
    }
}

void NetSession::SendDatagram()
{
    if (!datagrams_ || !peerKnown_ || token_ == 0)
        return;
    // Before play, a datagram holding only the token serves as a keep-alive. From the connecting
    // side, it also tells the listener its address.
    Datagram d = rollback_ ? rollback_->Outgoing() : Datagram{};
    d.token = token_;
    datagrams_->writeDatagram(EncodeDatagram(d), peerAddress_, peerPort_);
    sentAt_ = GetTickCount();
}

void NetSession::Tick()
{
    const std::uint32_t now = GetTickCount();
    if (role_ == Role::None)
        return;
    // A listener still waiting for a caller never times out. Once a stream exists, silence longer
    // than options_.silenceMs ends the session. A connecting side still unconnected reports a
    // failed connect instead of a lost game.
    const bool waitingForPeer = role_ == Role::Listener && !stream_;
    if (!waitingForPeer && now - heardAt_ > options_.silenceMs) {
        if (role_ == Role::Connector && !peerKnown_)
            Finish(QStringLiteral("Could Not Connect To ") + target_.Shown(), Close::Abruptly);
        else
            Finish(QStringLiteral("Network Game Lost"), Close::Abruptly);
        return;
    }
    // Keep-alives start once this side's Hello exists. One goes out whenever nothing was sent for
    // KeepAliveMs.
    if (mine_ && now - sentAt_ >= KeepAliveMs)
        SendDatagram();
    // Only the listener sends a resync state; the connecting side only applies one, in Handle for
    // State.
    if (rollback_ && role_ == Role::Listener && rollback_->ResyncWanted()) {
        if (std::optional<State> state = rollback_->ResyncState()) {
            Send(*state);
            hooks_.say(QStringLiteral("Network Game Resynchronised"));
        }
    }
}

LinkedGame::Step NetSession::RunFrame(std::uint8_t localButtons)
{
    if (!rollback_)
        return Step::Paused;
    const Rollback::Step step = rollback_->RunFrame(localButtons);
    SendDatagram();
    // A resume under way keeps the loop running until it takes.
    if (step == Rollback::Step::Paused && rollback_->Resuming())
        return Step::Waiting;
    switch (step) {
    case Rollback::Step::Ran:
        return Step::Ran;
    case Rollback::Step::Waiting:
        return Step::Waiting;
    case Rollback::Step::Paused:
        return Step::Paused;
    }
    // Reached only if the step holds a value outside the listed cases.
    return Step::Paused;
}

double NetSession::PaceScale() const { return rollback_ ? rollback_->PaceScale() : 1.0; }

// Pause and resume are sent at once, so the peer learns of them without waiting for the
// keep-alive.
void NetSession::LocalPause()
{
    if (!rollback_)
        return;
    rollback_->Pause();
    SendDatagram();
}

void NetSession::LocalResume()
{
    if (!rollback_)
        return;
    rollback_->Resume();
    SendDatagram();
}

void NetSession::LocalReset()
{
    if (rollback_)
        rollback_->Reset();
}

// Does nothing without a session. Otherwise the peer gets a Bye, and the message says Ended for a
// game in progress and Cancelled for a wait or handshake.
void NetSession::End()
{
    if (role_ == Role::None)
        return;
    Finish(rollback_ ? QStringLiteral("Network Game Ended") : QStringLiteral("Network Game Cancelled"),
           Close::SayingBye);
}

void NetSession::PrintFigures() const
{
    if (!options_.printFigures || !rollback_)
        return;
    const Rollback::Stats& s = rollback_->Figures();
    std::fprintf(stderr, "quilo: net frames=%llu rerun=%llu waits=%llu resyncs=%llu checks=%llu depth=",
                 static_cast<unsigned long long>(s.framesRun), static_cast<unsigned long long>(s.framesRerun),
                 static_cast<unsigned long long>(s.waits), static_cast<unsigned long long>(s.resyncs),
                 static_cast<unsigned long long>(s.checksCompared));
    // Prints depth entries 1 to 8 on one line, separated by commas and closed with a newline.
    for (int d = 1; d <= 8; ++d)
        std::fprintf(stderr, d < 8 ? "%llu," : "%llu\n", static_cast<unsigned long long>(s.depth[d]));
}

void NetSession::Finish(const QString& text, Close close)
{
    bool told = false;
    // Only a connected stream is told anything. SayingBye adds a Bye before the flush, while
    // Gracefully only flushes what was queued, such as a Refuse. Draining unread bytes lets the
    // close stay orderly.
    if (close != Close::Abruptly && stream_ && stream_->state() == QAbstractSocket::ConnectedState) {
        if (close == Close::SayingBye)
            stream_->write(EncodeStream(Bye{}));
        stream_->flush();
        // Unread bytes would make the close a reset, which may lose what was written.
        stream_->readAll();
        told = true;
    }
    tick_.SetEnabled(false);
    // Whether a game ran is read before rollback_ is reset, because it decides below whether the
    // ended hook is called.
    const bool wasPlaying = rollback_ != nullptr;
    PrintFigures();
    rollback_.reset();
    // The connecting side goes back to its own game as it was.
    if (ownState_) {
        if (Game* game = hooks_.game())
            game->LoadState(*ownState_);
        ownState_.reset();
    }
    if (stream_) {
        // Signals are cut first, so the disconnected handler cannot run Finish again. told chooses
        // an orderly close over an abort.
        stream_->disconnect(this);
        if (told)
            stream_->disconnectFromHost();
        else
            stream_->abort();
        stream_->deleteLater();
        stream_ = nullptr;
    }
    if (datagrams_) {
        datagrams_->disconnect(this);
        datagrams_->close();
        datagrams_->deleteLater();
        datagrams_ = nullptr;
    }
    if (server_) {
        server_->disconnect(this);
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    // Resetting role, reader, Hello, token, peer and port leaves nothing of this session for the
    // next Listen or Connect.
    role_ = Role::None;
    reader_ = StreamReader();
    mine_.reset();
    token_ = 0;
    peerKnown_ = false;
    listenPort_ = 0;
    // The hooks run last, after every field is reset, so whatever they call sees no session in
    // progress.
    if (wasPlaying && hooks_.ended)
        hooks_.ended();
    if (!text.isEmpty())
        hooks_.say(text);
}

} // namespace quilo::net
