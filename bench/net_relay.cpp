// A relay between two Quilos playing over the network, for bench/netplay.sh:
// it listens on 127.0.0.1:<port>, TCP and UDP on the same number, and
// forwards both ways to 127.0.0.1:<target>, each byte stream and datagram
// held back by a one-way delay. Datagrams also get a jitter (uniform, plus
// or minus, so they may overtake one another) and a loss share; the streams
// keep their order and lose nothing, as TCP would. The random draws come
// from a fixed seed, so a run can be repeated.
//   net_relay --listen <port> --to <port> [--delay ms] [--jitter ms]
//             [--loss share 0..1] [--seed n]
// A port may be given as 127.0.0.1:<port>; any other address is refused.
// It prints one line once it listens and, on SIGINT or SIGTERM, what it
// forwarded and dropped.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <csignal>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <unistd.h>

namespace {

struct Options {
    quint16 listen = 0;
    quint16 target = 0;
    int delayMs = 0;
    int jitterMs = 0;
    double loss = 0;
    unsigned seed = 1;
};

// "<port>" or "127.0.0.1:<port>"; nothing else.
std::optional<quint16> LoopbackPort(const QString& text)
{
    QString port = text;
    if (text.contains(QLatin1Char(':'))) {
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        if (text.left(colon) != QLatin1String("127.0.0.1"))
            return std::nullopt;
        port = text.mid(colon + 1);
    }
    bool ok = false;
    const uint value = port.toUInt(&ok);
    if (!ok || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<quint16>(value);
}

std::optional<Options> ParseOptions(const QStringList& args)
{
    Options o;
    bool haveListen = false, haveTarget = false;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& name = args[i];
        const QString& value = args[i + 1];
        bool ok = true;
        if (name == QLatin1String("--listen") || name == QLatin1String("--to")) {
            const auto port = LoopbackPort(value);
            if (!port) {
                std::fprintf(stderr, "net_relay: %s: only 127.0.0.1 and a port 1-65535\n", qPrintable(value));
                return std::nullopt;
            }
            (name == QLatin1String("--listen") ? o.listen : o.target) = *port;
            (name == QLatin1String("--listen") ? haveListen : haveTarget) = true;
        } else if (name == QLatin1String("--delay")) {
            o.delayMs = value.toInt(&ok);
            ok = ok && o.delayMs >= 0;
        } else if (name == QLatin1String("--jitter")) {
            o.jitterMs = value.toInt(&ok);
            ok = ok && o.jitterMs >= 0;
        } else if (name == QLatin1String("--loss")) {
            o.loss = value.toDouble(&ok);
            ok = ok && o.loss >= 0 && o.loss <= 1;
        } else if (name == QLatin1String("--seed")) {
            o.seed = value.toUInt(&ok);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "net_relay: bad option %s %s\n", qPrintable(name), qPrintable(value));
            return std::nullopt;
        }
    }
    if (!haveListen || !haveTarget || args.size() % 2 == 0) {
        std::fprintf(stderr,
                     "usage: net_relay --listen <port> --to <port> [--delay ms] [--jitter ms] "
                     "[--loss 0..1] [--seed n]\n");
        return std::nullopt;
    }
    return o;
}

struct Counts {
    quint64 streamBytes = 0;
    quint64 datagrams = 0;
    quint64 dropped = 0;
};

// One TCP connection through the relay: the client's socket and the one to
// the target. Each way, chunks leave in the order they came, each once its
// delay has passed (due times never go backwards, so the front of a queue
// is always the next one due); a side's close is passed on the same way,
// after what came before it. Gone once both sides are closed.
class Connection : public QObject {
public:
    Connection(QTcpSocket* client, quint16 target, int delayMs, Counts& counts)
        : ends_{client, new QTcpSocket(this)}, delayMs_(delayMs), counts_(counts)
    {
        client->setParent(this);
        for (int side = 0; side < 2; ++side) {
            QTcpSocket* end = ends_[side];
            const int other = 1 - side;
            connect(end, &QTcpSocket::readyRead, this, [this, end, other] { Queue(other, end->readAll()); });
            // A refused connection ends as a close does.
            connect(end, &QTcpSocket::stateChanged, this, [this, side, other](QAbstractSocket::SocketState s) {
                if (s != QAbstractSocket::UnconnectedState || closed_[side])
                    return;
                closed_[side] = true;
                Queue(other, {});
            });
        }
        // Data written before the target answers waits in the socket's buffer.
        ends_[1]->connectToHost(QHostAddress(QHostAddress::LocalHost), target);
    }

private:
    void Queue(int to, QByteArray bytes)
    {
        queues_[to].push_back(std::move(bytes));
        QTimer::singleShot(delayMs_, this, [this, to] { SendFront(to); });
    }
    void SendFront(int to)
    {
        QByteArray bytes = std::move(queues_[to].front());
        queues_[to].pop_front();
        if (!bytes.isEmpty()) {
            counts_.streamBytes += static_cast<quint64>(bytes.size());
            ends_[to]->write(bytes);
        } else if (!closed_[to]) {
            ends_[to]->disconnectFromHost();
        } else if (closed_[1 - to] && queues_[0].empty() && queues_[1].empty()) {
            deleteLater();
        }
    }

    QTcpSocket* ends_[2];
    int delayMs_;
    Counts& counts_;
    std::deque<QByteArray> queues_[2];
    bool closed_[2] = {false, false};
};

class Relay : public QObject {
public:
    explicit Relay(const Options& o) : options_(o), random_(o.seed)
    {
        connect(&server_, &QTcpServer::newConnection, this, &Relay::Accept);
        connect(&clientSide_, &QUdpSocket::readyRead, this, &Relay::FromClient);
        connect(&upstream_, &QUdpSocket::readyRead, this, &Relay::FromTarget);
    }

    bool Listen()
    {
        const QHostAddress loopback(QHostAddress::LocalHost);
        if (!server_.listen(loopback, options_.listen) || !clientSide_.bind(loopback, options_.listen) ||
            !upstream_.bind(loopback, 0)) {
            std::fprintf(stderr, "net_relay: cannot listen on 127.0.0.1:%u\n", options_.listen);
            return false;
        }
        std::printf("net_relay: 127.0.0.1:%u -> 127.0.0.1:%u, delay %d ms, jitter %d ms, loss %.3f, seed %u\n",
                    options_.listen, options_.target, options_.delayMs, options_.jitterMs, options_.loss,
                    options_.seed);
        std::fflush(stdout);
        return true;
    }

    const Counts& Totals() const { return counts_; }

private:
    void Accept()
    {
        while (QTcpSocket* client = server_.nextPendingConnection()) {
            new Connection(client, options_.target, options_.delayMs, counts_);
        }
    }

    // The datagram's due time from now, or none when it is lost.
    std::optional<int> DrawDelay()
    {
        if (std::bernoulli_distribution(options_.loss)(random_)) {
            ++counts_.dropped;
            return std::nullopt;
        }
        ++counts_.datagrams;
        const int jitter = std::uniform_int_distribution<int>(-options_.jitterMs, options_.jitterMs)(random_);
        return std::max(0, options_.delayMs + jitter);
    }

    // The client is whoever sent last; its replies go back to that address.
    void FromClient()
    {
        while (clientSide_.hasPendingDatagrams()) {
            const QNetworkDatagram d = clientSide_.receiveDatagram();
            client_ = d.senderAddress();
            clientPort_ = static_cast<quint16>(d.senderPort());
            if (const auto delay = DrawDelay()) {
                QTimer::singleShot(*delay, this, [this, bytes = d.data()] {
                    upstream_.writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), options_.target);
                });
            }
        }
    }

    void FromTarget()
    {
        while (upstream_.hasPendingDatagrams()) {
            const QNetworkDatagram d = upstream_.receiveDatagram();
            if (clientPort_ == 0)
                continue;
            if (const auto delay = DrawDelay()) {
                QTimer::singleShot(*delay, this, [this, bytes = d.data(), to = client_, port = clientPort_] {
                    clientSide_.writeDatagram(bytes, to, port);
                });
            }
        }
    }

    Options options_;
    std::mt19937 random_;
    Counts counts_;
    QTcpServer server_;
    QUdpSocket clientSide_;
    QUdpSocket upstream_;
    QHostAddress client_;
    quint16 clientPort_ = 0;
};

// SIGINT and SIGTERM end the event loop through a pipe, so the totals print.
int stopPipe[2];
void OnStop(int) { (void)!write(stopPipe[1], "x", 1); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto options = ParseOptions(app.arguments());
    if (!options)
        return 2;
    Relay relay(*options);
    if (!relay.Listen())
        return 1;
    if (pipe(stopPipe) != 0)
        return 1;
    QSocketNotifier stop(stopPipe[0], QSocketNotifier::Read);
    QObject::connect(&stop, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
    app.exec();
    const Counts& c = relay.Totals();
    std::printf("net_relay: stream bytes %llu, datagrams forwarded %llu, dropped %llu\n",
                static_cast<unsigned long long>(c.streamBytes), static_cast<unsigned long long>(c.datagrams),
                static_cast<unsigned long long>(c.dropped));
    return 0;
}
