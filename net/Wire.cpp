/*
 * Turns the network messages declared in the header into bytes and back. Datagrams carry a
 * four-byte magic followed by fixed little-endian fields. Stream messages carry a four-byte body
 * length, a kind byte and then the fields. Writer appends fields to a QByteArray, while Reader
 * walks a byte range and latches failure on the first short or invalid read, so parsers read every
 * field unconditionally and test Whole() once at the end. A message is accepted only when every
 * byte is consumed and every count, size and enum value is in range. StreamReader buffers incoming
 * stream bytes, hands out whole frames through ParseBody, and stops for good on a bad length or
 * body.
 */
#include "net/Wire.h"

#include <algorithm>
#include <type_traits>

namespace quilo::net {

namespace {

// Every datagram starts with these four bytes; ParseDatagram drops anything that does not.
constexpr char Magic[4] = {'Q', 'L', 'N', '1'};

// The stream's message kinds, in the byte after the length.
enum class Kind : std::uint8_t { Hello = 1, Refuse = 2, State = 3, Bye = 4 };

class Writer {
public:
    explicit Writer(QByteArray& out) : out_(out) { }
    // Little-endian regardless of host: Put<std::uint16_t>(0x1234) appends 0x34 then 0x12. Signed
    // values go through their unsigned type, so an int16 of -2 is written as FE FF and Reader::Get
    // turns it back into -2.
    template <typename T> void Put(T v)
    {
        using U = std::make_unsigned_t<T>;
        auto u = static_cast<U>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            out_.append(static_cast<char>((u >> (8 * i)) & 0xFF));
    }
    void Raw(const char* data, qsizetype size) { out_.append(data, size); }
    // Texts go out cut to what the other side reads.
    void Text(const std::string& s)
    {
        // Clamping to MaxTextBytes keeps the length within the one byte written below and within
        // what Reader::Text accepts; a 70-byte string goes out as its first 64 bytes.
        const auto n = std::min(s.size(), MaxTextBytes);
        Put(static_cast<std::uint8_t>(n));
        Raw(s.data(), static_cast<qsizetype>(n));
    }

private:
    QByteArray& out_;
};

// Reads fields in order; the first short or bad read fails it for good.
class Reader {
public:
    Reader(const char* data, qsizetype size) : data_(data), size_(size) { }
    template <typename T> T Get()
    {
        using U = std::make_unsigned_t<T>;
        // Once Have has failed it stays failed, so every later Get yields zero and the caller
        // learns of the failure only through Whole().
        if (!Have(sizeof(T)))
            return T{};
        U u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<U>(static_cast<U>(static_cast<unsigned char>(data_[pos_++])) << (8 * i));
        return static_cast<T>(u);
    }
    const char* Take(qsizetype n)
    {
        if (!Have(static_cast<std::size_t>(n)))
            return nullptr;
        const char* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    std::string Text()
    {
        const auto n = Get<std::uint8_t>();
        // A length over the limit fails the reader, yet the bytes are still taken or found short;
        // either way Whole() ends up false.
        if (n > MaxTextBytes)
            ok_ = false;
        const char* p = Take(n);
        return p ? std::string(p, n) : std::string();
    }
    void Fail() { ok_ = false; }
    // Every byte read, nothing short, nothing left over.
    bool Whole() const { return ok_ && pos_ == size_; }

private:
    // Checks that n bytes remain and latches ok_ off otherwise; pos_ only advances after this
    // check, so size_ - pos_ never goes negative.
    bool Have(std::size_t n)
    {
        if (!ok_ || static_cast<std::size_t>(size_ - pos_) < n)
            ok_ = false;
        return ok_;
    }
    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

// Accepts 1 through Busy, relying on the Refusal values running on from 1 without gaps.
bool ValidRefusal(std::uint8_t v) { return v >= 1 && v <= static_cast<std::uint8_t>(Refusal::Busy); }

// Reads one stream body whose kind byte has already been taken. Returns nothing for an unknown
// kind, for any out-of-range field, or for bytes missing or left over.
std::optional<StreamMessage> ParseBody(Kind kind, Reader& r)
{
    StreamMessage m;
    switch (kind) {
    case Kind::Hello: {
        Hello h;
        h.protocol = r.Get<std::uint16_t>();
        h.architecture = r.Text();
        h.engineName = r.Text();
        h.engineVersion = r.Text();
        // The SHA-1 is a fixed 20 raw bytes with no length prefix; if they are short, romSha1
        // stays zeroed and Whole() rejects the message anyway.
        if (const char* sha = r.Take(static_cast<qsizetype>(h.romSha1.size())))
            std::copy_n(reinterpret_cast<const std::uint8_t*>(sha), h.romSha1.size(), h.romSha1.begin());
        h.romSize = r.Get<std::uint64_t>();
        h.stateSize = r.Get<std::uint32_t>();
        h.token = r.Get<std::uint64_t>();
        h.delay = r.Get<std::uint8_t>();
        if (h.delay > MaxDelay)
            r.Fail();
        m = std::move(h);
        break;
    }
    case Kind::Refuse: {
        const auto why = r.Get<std::uint8_t>();
        if (!ValidRefusal(why))
            r.Fail();
        m = Refuse{static_cast<Refusal>(why)};
        break;
    }
    case Kind::State: {
        State s;
        const auto purpose = r.Get<std::uint8_t>();
        if (purpose != static_cast<std::uint8_t>(State::Purpose::Start) &&
            purpose != static_cast<std::uint8_t>(State::Purpose::Resync))
            r.Fail();
        s.purpose = static_cast<State::Purpose>(purpose);
        s.frame = r.Get<std::uint32_t>();
        const auto size = r.Get<std::uint32_t>();
        // The size is checked before Take, so an oversized claim is refused without looking for
        // its bytes.
        if (size > MaxStateBytes)
            r.Fail();
        else if (const char* bytes = r.Take(static_cast<qsizetype>(size)))
            s.bytes = QByteArray(bytes, static_cast<qsizetype>(size));
        m = std::move(s);
        break;
    }
    case Kind::Bye:
        m = Bye{};
        break;
    default:
        return std::nullopt;
    }
    if (!r.Whole())
        return std::nullopt;
    return m;
}

} // namespace

// Field order here must match ParseDatagram exactly. With the counts capped, the largest datagram
// is 32 header bytes + 64 inputs × 2 + 8 events × 9 + 12 trailer bytes = 244, inside
// MaxDatagramBytes.
QByteArray EncodeDatagram(const Datagram& d)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(MaxDatagramBytes));
    Writer w(out);
    w.Raw(Magic, sizeof Magic);
    w.Put(d.token);
    w.Put(d.frame);
    w.Put(d.advantage);
    w.Put(d.inputsKnown);
    w.Put(d.eventsKnown);
    w.Put(d.firstInput);
    // Only what the other side reads goes out.
    const auto inputs = std::min(d.inputs.size(), MaxInputsPerDatagram);
    const auto events = std::min(d.events.size(), MaxEventsPerDatagram);
    // Both counts fit one byte because both limits are below 256; entries past a cap are simply
    // not sent.
    w.Put(static_cast<std::uint8_t>(inputs));
    w.Put(static_cast<std::uint8_t>(events));
    for (std::size_t i = 0; i < inputs; ++i) {
        w.Put(d.inputs[i].buttons);
        w.Put(d.inputs[i].flags);
    }
    for (std::size_t i = 0; i < events; ++i) {
        w.Put(d.events[i].seq);
        w.Put(static_cast<std::uint8_t>(d.events[i].kind));
        w.Put(d.events[i].frame);
    }
    w.Put(d.checksumFrame);
    w.Put(d.checksum);
    return out;
}

std::optional<Datagram> ParseDatagram(const QByteArray& bytes)
{
    // Size and magic are checked before any field is read; the Reader then starts just past the
    // magic.
    if (static_cast<std::size_t>(bytes.size()) > MaxDatagramBytes || !bytes.startsWith(QByteArray(Magic, 4)))
        return std::nullopt;
    Reader r(bytes.constData() + 4, bytes.size() - 4);
    Datagram d;
    d.token = r.Get<std::uint64_t>();
    d.frame = r.Get<std::uint32_t>();
    d.advantage = r.Get<std::int16_t>();
    d.inputsKnown = r.Get<std::uint32_t>();
    d.eventsKnown = r.Get<std::uint32_t>();
    d.firstInput = r.Get<std::uint32_t>();
    const auto inputs = r.Get<std::uint8_t>();
    const auto events = r.Get<std::uint8_t>();
    // Counts are checked before the loops, so a forged count never makes them push more entries
    // than the limits allow.
    if (inputs > MaxInputsPerDatagram || events > MaxEventsPerDatagram)
        return std::nullopt;
    for (int i = 0; i < inputs; ++i) {
        Input in;
        in.buttons = r.Get<std::uint8_t>();
        in.flags = r.Get<std::uint8_t>();
        d.inputs.push_back(in);
    }
    for (int i = 0; i < events; ++i) {
        Event e;
        e.seq = r.Get<std::uint32_t>();
        const auto kind = r.Get<std::uint8_t>();
        // An unknown event kind rejects the whole datagram at once rather than being carried as a
        // value outside EventKind.
        if (kind != static_cast<std::uint8_t>(EventKind::Pause) && kind != static_cast<std::uint8_t>(EventKind::Resume))
            return std::nullopt;
        e.kind = static_cast<EventKind>(kind);
        e.frame = r.Get<std::uint32_t>();
        d.events.push_back(e);
    }
    d.checksumFrame = r.Get<std::uint32_t>();
    d.checksum = r.Get<std::uint64_t>();
    if (!r.Whole())
        return std::nullopt;
    return d;
}

// Each Refusal has its own text; the final return covers only values outside the enum, which
// ParseBody never produces.
const char* RefusalText(Refusal r)
{
    switch (r) {
    case Refusal::Protocol:
        return "Protocol Version";
    case Refusal::Architecture:
        return "Machine Architecture";
    case Refusal::Engine:
        return "Engine";
    case Refusal::EngineVersion:
        return "Engine Version";
    case Refusal::Game:
        return "Game";
    case Refusal::GameNotFound:
        return "Game Not Found";
    case Refusal::StateSize:
        return "State Size";
    case Refusal::StateQuirks:
        return "Engine States Not Fit For Network Play";
    case Refusal::Busy:
        return "Already In A Network Game";
    }
    return "";
}

// The body is built first so its length is known. That length counts the kind byte, so a Bye
// encodes as 01 00 00 00 04, five bytes in all.
QByteArray EncodeStream(const StreamMessage& m)
{
    QByteArray body;
    Writer w(body);
    std::visit(
        [&](const auto& msg) {
            using T = std::decay_t<decltype(msg)>;
            if constexpr (std::is_same_v<T, Hello>) {
                w.Put(static_cast<std::uint8_t>(Kind::Hello));
                w.Put(msg.protocol);
                w.Text(msg.architecture);
                w.Text(msg.engineName);
                w.Text(msg.engineVersion);
                w.Raw(reinterpret_cast<const char*>(msg.romSha1.data()), static_cast<qsizetype>(msg.romSha1.size()));
                w.Put(msg.romSize);
                w.Put(msg.stateSize);
                w.Put(msg.token);
                // Clamped because ParseBody rejects a Hello whose delay exceeds MaxDelay.
                w.Put(std::min(msg.delay, MaxDelay));
            } else if constexpr (std::is_same_v<T, Refuse>) {
                w.Put(static_cast<std::uint8_t>(Kind::Refuse));
                w.Put(static_cast<std::uint8_t>(msg.why));
            } else if constexpr (std::is_same_v<T, State>) {
                w.Put(static_cast<std::uint8_t>(Kind::State));
                w.Put(static_cast<std::uint8_t>(msg.purpose));
                w.Put(msg.frame);
                w.Put(static_cast<std::uint32_t>(msg.bytes.size()));
                w.Raw(msg.bytes.constData(), msg.bytes.size());
            } else {
                w.Put(static_cast<std::uint8_t>(Kind::Bye));
            }
        },
        m);
    QByteArray out;
    out.reserve(body.size() + 4);
    Writer(out).Put(static_cast<std::uint32_t>(body.size()));
    out.append(body);
    return out;
}

// Ignored once broken. Bytes already handed out by Next are cut off here, once per Append, rather
// than after each message.
void StreamReader::Append(const QByteArray& bytes)
{
    if (broken_)
        return;
    // Drop what was read before taking more, so only the frame being read is held.
    if (read_ > 0) {
        buffer_.remove(0, read_);
        read_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<StreamMessage> StreamReader::Next()
{
    if (broken_)
        return std::nullopt;
    const qsizetype available = buffer_.size() - read_;
    if (available < 4)
        return std::nullopt;
    Reader header(buffer_.constData() + read_, 4);
    const auto length = header.Get<std::uint32_t>();
    // Judged before its bytes come: a huge length never makes us wait or hold.
    if (length == 0 || length > MaxStreamBody + 1) {
        broken_ = true;
        buffer_.clear();
        read_ = 0;
        return std::nullopt;
    }
    // Not yet whole: the bytes stay buffered and the next Append adds to them.
    if (available - 4 < static_cast<qsizetype>(length))
        return std::nullopt;
    const char* frame = buffer_.constData() + read_ + 4;
    Reader body(frame + 1, static_cast<qsizetype>(length) - 1);
    // The kind byte is cast unchecked; ParseBody's default case turns an unknown kind into
    // failure.
    auto m = ParseBody(static_cast<Kind>(static_cast<std::uint8_t>(frame[0])), body);
    if (!m) {
        broken_ = true;
        buffer_.clear();
        read_ = 0;
        return std::nullopt;
    }
    // Moves past the 4-byte length and the body; when everything buffered has been consumed, the
    // buffer is emptied at once.
    read_ += 4 + static_cast<qsizetype>(length);
    if (read_ == buffer_.size()) {
        buffer_.clear();
        read_ = 0;
    }
    return m;
}

// Bytes are taken as unsigned, so values above 127 mix the same whatever the signedness of char.
// An empty array yields the starting value unchanged.
std::uint64_t Checksum(const QByteArray& bytes)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

} // namespace quilo::net
