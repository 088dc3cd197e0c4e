/*
 * Parses and formats the addresses and settings of a network game. Text typed as a target becomes
 * a HostAndPort, and saved NetPort and NetDelay values become a port and a delay, each with a
 * fallback. The machine's own IPv4 address is also found for showing. Two local helpers back the
 * parsing: a strict decimal port reader and an ASCII host-name check. No call keeps any state for
 * a later one.
 */
#include "net/NetAddress.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <charconv>
#include <string>

namespace quilo::net {

namespace {
// Accepts only 1 to 5 ASCII digits with no sign or spaces, so the running value stays below 100000
// and cannot overflow. Leading zeros pass, so "08080" gives 8080, while "0" and "65536" give
// nothing.
std::optional<std::uint16_t> PortOf(QStringView text)
{
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    unsigned value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c.unicode() - u'0');
    }
    if (value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Allows only ASCII letters, digits, dots, hyphens and underscores, up to 253 characters. The 0x7F
// test drops the non-ASCII letters and digits that isLetterOrNumber would accept.
bool PlainHost(QStringView host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (QChar c : host)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_') || c.unicode() > 0x7F)
            return false;
    return true;
}
} // namespace

QString HostAndPort::Shown() const
{
    // Any host with a colon is bracketed, so host "::1" with port 80 shows as "[::1]:80", which
    // ParseHostAndPort reads back the same way.
    const QString shownHost = host.contains(u':') ? QStringLiteral("[%1]").arg(host) : host;
    return QStringLiteral("%1:%2").arg(shownHost).arg(port);
}

std::optional<HostAndPort> ParseHostAndPort(const QString& text, std::uint16_t defaultPort)
{
    const QString t = text.trimmed();
    // In the bracketed form, the text between the brackets must be an IPv6 address. For example
    // "[::1]:80" gives host "::1", rest ":80" and port 80, while "[::1]" alone takes the default
    // port.
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        const QString host = t.mid(1, close - 1);
        QHostAddress address;
        if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
        const QStringView rest = QStringView(t).mid(close + 1);
        if (rest.isEmpty())
            return HostAndPort{host, defaultPort};
        if (!rest.startsWith(u':'))
            return std::nullopt;
        const std::optional<std::uint16_t> port = PortOf(rest.mid(1));
        if (!port)
            return std::nullopt;
        return HostAndPort{host, *port};
    }
    // Two or more colons without brackets can only be a bare IPv6 address, which cannot carry a
    // port, so "::1" takes the default port.
    if (t.count(u':') > 1) {
        QHostAddress address;
        if (!address.setAddress(t) || address.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
        return HostAndPort{t, defaultPort};
    }
    // Otherwise at most one colon splits the name from the port: "example:99" gives port 99, and
    // an empty host as in ":99" fails PlainHost.
    const qsizetype colon = t.indexOf(u':');
    const QString host = colon < 0 ? t : t.left(colon);
    if (!PlainHost(host))
        return std::nullopt;
    if (colon < 0)
        return HostAndPort{host, defaultPort};
    const std::optional<std::uint16_t> port = PortOf(QStringView(t).mid(colon + 1));
    if (!port)
        return std::nullopt;
    return HostAndPort{host, *port};
}

std::uint16_t PortOrDefault(const std::optional<std::string>& line)
{
    if (!line)
        return DefaultPort;
    const std::optional<std::uint16_t> port = PortOf(QString::fromStdString(*line).trimmed());
    return port ? *port : DefaultPort;
}

int DelayOrDefault(const std::optional<std::string>& line)
{
    if (!line)
        return 1;
    const std::string value = QString::fromStdString(*line).trimmed().toStdString();
    int delay = -1;
    // from_chars must consume the whole trimmed text, so "2x" or "+2" fall back to 1 instead of
    // reading a prefix.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), delay);
    if (error != std::errc() || end != value.data() + value.size() || delay < 0 || delay > 4)
        return 1;
    return delay;
}

QString OwnIPv4Address()
{
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
    }
    return QStringLiteral("127.0.0.1");
}

} // namespace quilo::net
