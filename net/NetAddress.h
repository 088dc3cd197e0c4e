#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace quilo::net {

inline constexpr std::uint16_t DefaultPort = 7845;

// Where "Connect To:" points: a host name or address, and a port.
struct HostAndPort {
    QString host;
    std::uint16_t port = DefaultPort;
    // "host:port", an IPv6 address in brackets.
    QString Shown() const;
    bool operator==(const HostAndPort&) const = default;
};

// "host", "host:port", "[IPv6]:port" or a bare IPv6 address; nothing for
// anything else (spaces, an empty host, a port out of range).
std::optional<HostAndPort> ParseHostAndPort(const QString& text, std::uint16_t defaultPort);

// A NetPort= line's value: 1 to 65535, else the default.
std::uint16_t PortOrDefault(const std::optional<std::string>& line);
// A NetDelay= line's value: 0 to 4, else 1.
int DelayOrDefault(const std::optional<std::string>& line);

// This machine's first IPv4 address on an interface that is up and not the
// loopback; 127.0.0.1 when there is none.
QString OwnIPv4Address();

} // namespace quilo::net
