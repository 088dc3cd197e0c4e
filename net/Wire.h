#pragma once
#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quilo::net {

// What two Quilos say to each other. Every message has a bounded size and
// is read by the parsers here alone: what comes from the other side is
// outside input like any file.

inline constexpr std::uint16_t ProtocolVersion = 1;
// The longest input delay, in frames.
inline constexpr std::uint8_t MaxDelay = 4;
// The largest machine state either side accepts.
inline constexpr std::uint32_t MaxStateBytes = 1 << 20;
// A stream message's body at most: a state and its header.
inline constexpr std::uint32_t MaxStreamBody = MaxStateBytes + 64;
// The longest text field (architecture, engine name, engine version).
inline constexpr std::size_t MaxTextBytes = 64;
// A datagram's inputs and events at most.
inline constexpr std::size_t MaxInputsPerDatagram = 64;
inline constexpr std::size_t MaxEventsPerDatagram = 8;
// The largest datagram either side sends or reads.
inline constexpr std::size_t MaxDatagramBytes = 512;

// One side's input for one frame: its pad's buttons (the key tables' bits)
// and flags.
struct Input {
    static constexpr std::uint8_t ResetFlag = 1;
    std::uint8_t buttons = 0;
    std::uint8_t flags = 0;
    bool operator==(const Input&) const = default;
};

// Pause and resume, numbered, so that each is taken once and in order.
enum class EventKind : std::uint8_t { Pause = 1, Resume = 2 };
struct Event {
    std::uint32_t seq = 0; // from 1 up, one a side
    EventKind kind = EventKind::Pause;
    std::uint32_t frame = 0;
    bool operator==(const Event&) const = default;
};

// The datagram each side sends every frame (and while paused, every few
// milliseconds): every input and event the other side has not yet confirmed.
struct Datagram {
    std::uint64_t token = 0;       // the session's, given in the listener's Hello
    std::uint32_t frame = 0;       // the sender's present frame
    std::int16_t advantage = 0;    // the sender's present less the last present it heard of
    std::uint32_t inputsKnown = 0; // the first frame of the receiver's inputs the sender lacks
    std::uint32_t eventsKnown = 0; // the highest event seq of the receiver's the sender took
    std::uint32_t firstInput = 0;  // the frame of inputs[0]
    std::vector<Input> inputs;     // at most MaxInputsPerDatagram
    std::vector<Event> events;     // at most MaxEventsPerDatagram
    // The sender's checksum of its state at a checked frame; none while
    // checksumFrame is NoChecksum.
    static constexpr std::uint32_t NoChecksum = 0xFFFFFFFFu;
    std::uint32_t checksumFrame = NoChecksum;
    std::uint64_t checksum = 0;
    bool operator==(const Datagram&) const = default;
};

QByteArray EncodeDatagram(const Datagram& d);
// Nothing for anything but one whole, well-formed datagram of at most
// MaxDatagramBytes.
std::optional<Datagram> ParseDatagram(const QByteArray& bytes);

// Why a game was refused: each side says it in its own words.
enum class Refusal : std::uint8_t {
    Protocol = 1,
    Architecture,
    Engine,
    EngineVersion,
    Game, // SHA-1 or size of the ROM bytes
    GameNotFound,
    StateSize,
    StateQuirks, // the engine's states are not fit for network play
    Busy,        // the listener plays with someone else already
};
// The words after "Network Game Refused: ".
const char* RefusalText(Refusal r);

// The stream's messages.
struct Hello {
    std::uint16_t protocol = ProtocolVersion;
    std::string architecture;
    std::string engineName;
    std::string engineVersion;
    std::array<std::uint8_t, 20> romSha1{};
    std::uint64_t romSize = 0;
    std::uint32_t stateSize = 0;
    std::uint64_t token = 0; // the listener's; 0 from the connecting side
    // The input delay both sides play with: the listener's.
    std::uint8_t delay = 1;
    bool operator==(const Hello&) const = default;
};
struct Refuse {
    Refusal why = Refusal::Protocol;
    bool operator==(const Refuse&) const = default;
};
struct State {
    enum class Purpose : std::uint8_t { Start = 1, Resync = 2 };
    Purpose purpose = Purpose::Start;
    std::uint32_t frame = 0;
    QByteArray bytes; // at most MaxStateBytes
    bool operator==(const State&) const = default;
};
struct Bye {
    bool operator==(const Bye&) const = default;
};
using StreamMessage = std::variant<Hello, Refuse, State, Bye>;

// A message framed for the stream: its body's length (4 bytes), its kind (1
// byte), its body.
QByteArray EncodeStream(const StreamMessage& m);

// Reads framed messages from the stream's bytes as they come. A frame longer
// than MaxStreamBody or a body that does not parse breaks it for good; it
// never holds more than one frame's bytes.
class StreamReader {
public:
    void Append(const QByteArray& bytes);
    // The next whole message, or nothing (more bytes needed, or broken).
    std::optional<StreamMessage> Next();
    bool Broken() const { return broken_; }

private:
    QByteArray buffer_;
    qsizetype read_ = 0; // bytes of buffer_ already handed out
    bool broken_ = false;
};

// A quick 64-bit checksum of a state (FNV-1a): both sides compute the same.
std::uint64_t Checksum(const QByteArray& bytes);

} // namespace quilo::net
