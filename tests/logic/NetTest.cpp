// Network play without sockets: the messages' bytes, and two rollback sides
// joined by a simulated link that delays, loses, reorders and repeats.
#include "harness/StandInGame.h"
#include "net/Rollback.h"
#include "net/Wire.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace quilo;
using namespace quilo::net;
using test::StandInGame;

// ---- the messages ----

Datagram FullDatagram()
{
    // Values far from zero and near type limits, such as a negative field and one above 2^31, so
    // byte order and sign handling show in the round trip.
    Datagram d{0x0123456789abcdefull, 4000000000u, -300, 77, 5, 70, {}, {}, 120, 0xfedcba9876543210ull};
    // Inputs and events filled to their limits give the largest datagram, which must still fit
    // MaxDatagramBytes.
    for (std::size_t i = 0; i < MaxInputsPerDatagram; ++i)
        d.inputs.push_back(Input{static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i & 1)});
    for (std::uint32_t i = 0; i < MaxEventsPerDatagram; ++i)
        d.events.push_back(Event{i + 1, i % 2 ? EventKind::Resume : EventKind::Pause, 1000 + i});
    return d;
}

std::vector<StreamMessage> StreamMessages()
{
    // Text at MaxTextBytes and a hash of descending bytes test the text limit and every byte of
    // the array.
    Hello hello{ProtocolVersion, std::string(MaxTextBytes, 'x'), "engine", "1.2", {}, 40976, 12345, 99};
    for (std::size_t i = 0; i < hello.romSha1.size(); ++i)
        hello.romSha1[i] = static_cast<std::uint8_t>(255 - i);
    // A state body of exactly MaxStateBytes with a repeating byte pattern, so any truncation or
    // shifted bytes show.
    QByteArray big(static_cast<qsizetype>(MaxStateBytes), '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    // Each message kind appears. The order matters because the fuzz-seed test picks entries by
    // index.
    return {hello,
            Hello{},
            Refuse{Refusal::Protocol},
            Refuse{Refusal::Busy},
            State{State::Purpose::Start, 0, QByteArray("start")},
            State{State::Purpose::Resync, 180, big},
            Bye{}};
}

QByteArray Le32(std::uint32_t v)
{
    // Little-endian, so 0x01020304 becomes the bytes 04 03 02 01.
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>(v >> (8 * i)));
    return out;
}

// A stream frame around a body, its length right.
QByteArray Framed(std::uint8_t kind, const QByteArray& body)
{
    // The length counts the kind byte plus the body, so an empty body gives 1.
    return Le32(static_cast<std::uint32_t>(body.size() + 1)) + QByteArray(1, static_cast<char>(kind)) + body;
}

TEST(NetWire, MessagesComeBackAsSent)
{
    // Both the fullest and an empty datagram must come back exactly equal.
    for (const Datagram& d : {FullDatagram(), Datagram{}}) {
        const QByteArray bytes = EncodeDatagram(d);
        EXPECT_LE(static_cast<std::size_t>(bytes.size()), MaxDatagramBytes);
        EXPECT_EQ(ParseDatagram(bytes), d);
    }

    // Every message in one stream, cut into pieces that split the fields.
    const auto messages = StreamMessages();
    QByteArray stream;
    for (const auto& m : messages)
        stream += EncodeStream(m);
    StreamReader reader;
    std::vector<StreamMessage> read;
    // Pieces of 4093 bytes end at odd places, so fields and frames straddle pieces. The reader
    // must hold partial bytes, and every frame that is complete after a piece is drained.
    for (qsizetype at = 0; at < stream.size(); at += 4093) {
        reader.Append(stream.mid(at, 4093));
        while (auto m = reader.Next())
            read.push_back(*m);
    }
    EXPECT_FALSE(reader.Broken());
    EXPECT_EQ(read, messages);
}

// Pins the checksum to one known value, so both sides of a match compute the same function.
TEST(NetWire, ChecksumIsFnv1a64) { EXPECT_EQ(Checksum("a"), 0xaf63dc4c8601ec8cull); }

TEST(NetWire, MalformedDatagramsAreDropped)
{
    Datagram one;
    one.inputs = {Input{1, 0}, Input{2, 1}};
    one.events = {Event{1, EventKind::Pause, 9}};
    const QByteArray good = EncodeDatagram(one);
    // Offsets in the encoded datagram: the input count at 30 with the event count next to it, then
    // inputs two bytes each from 32. The first event's kind follows the two inputs and the event's
    // 4-byte leading field.
    constexpr int InputCountAt = 30, InputsAt = 32;
    auto patched = [&](int at, char value) {
        QByteArray b = good;
        b[at] = value;
        return b;
    };
    QByteArray tooManyInputs = EncodeDatagram(FullDatagram());
    // The count claims one input too many, and two bytes are inserted for it. The length stays
    // consistent, so only the limit can reject it.
    tooManyInputs[InputCountAt] = static_cast<char>(MaxInputsPerDatagram + 1);
    tooManyInputs.insert(InputsAt, QByteArray(2, '\0'));
    QByteArray tooManyEvents = EncodeDatagram(FullDatagram());
    tooManyEvents[InputCountAt + 1] = static_cast<char>(MaxEventsPerDatagram + 1);
    // Nine bytes, one event's worth, are inserted so the length keeps step with the raised event
    // count.
    tooManyEvents.insert(tooManyEvents.size() - 12, QByteArray(9, '\1'));
    // The good datagram plus MaxDatagramBytes of zeros, over the size cap whatever its content.
    QByteArray oversize = good + QByteArray(static_cast<qsizetype>(MaxDatagramBytes), '\0');

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"garbage", QByteArray("GET / HTTP/1.1\r\n\r\n")},
        {"empty", QByteArray()},
        {"truncated", good.chopped(1)},
        {"trailing byte", good + '\0'},
        {"wrong magic", patched(3, '2')},
        {"input count over the limit", tooManyInputs},
        {"event count over the limit", tooManyEvents},
        {"unknown event kind", patched(InputsAt + 2 * 2 + 4, 3)},
        {"over the datagram size", oversize},
    };
    // The unpatched bytes parse, so each failure below comes from its single change.
    ASSERT_TRUE(ParseDatagram(good));
    for (const auto& c : cases)
        EXPECT_FALSE(ParseDatagram(c.bytes)) << c.name;
}

TEST(NetWire, MalformedStreamBreaksTheReader)
{
    QByteArray longText = EncodeStream(Hello{ProtocolVersion, std::string(MaxTextBytes, 'a'), "", "", {}, 0, 0, 0});
    // The text length's first byte comes after the 4-byte frame length, the kind byte and the
    // 2-byte version.
    constexpr int TextLengthAt = 4 + 1 + 2;
    // The length is raised past the limit and one more byte is inserted, so the text's bytes agree
    // with its length.
    longText[TextLengthAt] = static_cast<char>(MaxTextBytes + 1);
    longText.insert(TextLengthAt + 1, 'a');
    // The frame length is rewritten so only the text limit is broken. It excludes its own four
    // bytes.
    longText.replace(0, 4, Le32(static_cast<std::uint32_t>(longText.size() - 4)));

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        // Judged on the length alone, before any body comes.
        {"zero length", Le32(0)},
        {"length over the limit", Le32(MaxStreamBody + 2)},
        {"unknown kind", Framed(9, QByteArray())},
        {"text over the limit", longText},
        {"state length over the limit", Framed(3, QByteArray("\x01\0\0\0\0", 5) + Le32(MaxStateBytes + 1))},
        {"state purpose unknown", Framed(3, QByteArray("\x03\0\0\0\0", 5) + Le32(0))},
        {"refusal zero", Framed(2, QByteArray(1, '\0'))},
        {"refusal past the last", Framed(2, QByteArray(1, '\x0a'))},
        {"body short", Framed(2, QByteArray())},
        {"trailing byte", Framed(4, QByteArray(1, '\0'))},
    };
    for (const auto& c : cases) {
        // A fresh reader for each case, so one break cannot hide the next.
        StreamReader reader;
        reader.Append(c.bytes);
        EXPECT_FALSE(reader.Next()) << c.name;
        EXPECT_TRUE(reader.Broken()) << c.name;
        // Broken for good: a well-formed message after it is not read.
        reader.Append(EncodeStream(Bye{}));
        EXPECT_FALSE(reader.Next()) << c.name;
    }
}

// Writes the fuzz target's seeds: run with --gtest_also_run_disabled_tests
// and QUILO_NET_CORPUS set to fuzz/corpus/netmessage.
TEST(NetWire, DISABLED_WriteFuzzSeeds)
{
    // The corpus folder comes from the environment, and the test fails at once without it.
    const QString folder = qEnvironmentVariable("QUILO_NET_CORPUS");
    ASSERT_FALSE(folder.isEmpty());
    QDir().mkpath(folder);
    const auto m = StreamMessages();
    const std::vector<std::pair<const char*, QByteArray>> seeds{
        {"datagram_full", EncodeDatagram(FullDatagram())},
        {"datagram_empty", EncodeDatagram(Datagram{})},
        {"hello_longest_texts", EncodeStream(m[0])},
        {"refuse_busy", EncodeStream(m[3])},
        {"state_start", EncodeStream(m[4])},
        {"stream_hello_refuse_state_bye",
         EncodeStream(m[1]) + EncodeStream(m[2]) + EncodeStream(m[4]) + EncodeStream(m[6])},
    };
    // Each seed is one file named after its case, holding only the encoded bytes.
    for (const auto& [name, bytes] : seeds) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
}

// ---- two sides over a simulated link ----

// A fixed sequence from a seed (splitmix64), the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : s_(seed) { }
    // Each call advances the state by a fixed step and mixes it, so one seed fixes the whole
    // sequence.
    std::uint64_t Next()
    {
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Zero or a negative n gives 0, so a zero jitter adds no ticks.
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint64_t>(n)) : 0; }
    // Below(100) is 0 to 99, so Percent(0) is never true and Percent(100) always is.
    bool Percent(int p) { return Below(100) < p; }

private:
    std::uint64_t s_;
};

// The link tables fill these fields by position: name, delay, latency, jitter, loss, reorder,
// duplicate.
struct Link {
    const char* name;
    int delay = 1;     // the rollback's input delay
    int latency = 0;   // ticks a datagram takes
    int jitter = 0;    // up to this many ticks more
    int loss = 0;      // percent dropped
    int reorder = 0;   // percent held back a few ticks
    int duplicate = 0; // percent sent twice
};

struct Side {
    StandInGame game;
    Rollback rollback;
    std::uint8_t held = 0;
    int resumedByPeer = 0;
    // game is declared before rollback, so it is built first and exists when the rollback is given
    // it. Every rollback in these tests uses the same last two options.
    Side(int player, int delay) : rollback(game, Rollback::Options{player, delay, 8, 60}) { }
};

// Both sides tick together: each runs its frame, sends, and takes what the
// link delivers by then.
class Match {
public:
    // One delay for both sides. The seed drives the link's randomness and, with no script, the
    // buttons.
    Match(const Link& link, std::uint64_t seed) : a(0, link.delay), b(1, link.delay), link_(link), random_(seed) { }

    // Buttons a side holds at a frame: random presses unless a test scripts them.
    std::function<std::uint8_t(int side, std::uint32_t frame)> script;

    // Both sides run a frame before either sends, then each lane delivers what is due. A datagram
    // with zero latency arrives in the tick it was sent.
    void Tick()
    {
        int index = 0;
        // index tells the script which side it is: 0 for a, 1 for b.
        for (Side* side : {&a, &b}) {
            if (script)
                side->held = script(index, side->rollback.Frame());
            else if (random_.Percent(15))
                side->held = static_cast<std::uint8_t>(random_.Next());
            side->rollback.RunFrame(side->held);
            ++index;
        }
        Send(a, toB_);
        Send(b, toA_);
        Deliver(toB_, b);
        Deliver(toA_, a);
        // now_ moves on only after delivery, so due times are compared against the tick just run.
        ++now_;
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // Ticks until the condition holds; false when it never did.
    bool TickUntil(const std::function<bool()>& done, int deadline = 3000)
    {
        // The condition is tried before each tick and once more at the deadline. At most deadline
        // ticks run, and a condition already true runs none.
        for (int i = 0;; ++i) {
            if (done())
                return true;
            if (i == deadline)
                return false;
            Tick();
        }
    }
    // Both paused at one frame, every input before it known on both sides.
    bool Settled() const
    {
        // inputsKnown at or past the frame means no earlier frame rests on a prediction.
        auto known = [](const Side& s) { return s.rollback.Outgoing().inputsKnown >= s.rollback.Frame(); };
        return a.rollback.Paused() && b.rollback.Paused() && a.rollback.Frame() == b.rollback.Frame() && known(a) &&
            known(b);
    }
    bool PauseAndSettle()
    {
        // A pause of the other side's first runs out; none is taken at the
        // frame just resumed from.
        const bool paused = TickUntil([this] {
            // Returns false while a is still paused from before, so ticking goes on until a fresh
            // pause takes. Pause is tried again each tick because it may not take at once.
            if (a.rollback.Paused())
                return false;
            a.rollback.Pause();
            return a.rollback.Paused();
        });
        // Then wait for b to pause at the same frame and for both sides to know every input.
        return paused && TickUntil([this] { return Settled(); });
    }

    Side a, b;

private:
    struct InFlight {
        int due;
        QByteArray bytes;
    };
    void Send(Side& from, std::vector<InFlight>& lane)
    {
        const QByteArray bytes = EncodeDatagram(from.rollback.Outgoing());
        // Loss is drawn before anything else, so a dropped datagram gets no due time and no
        // duplicate.
        if (random_.Percent(link_.loss))
            return;
        // For example, now 10, latency 3 and jitter 3 give a due tick from 13 to 16.
        int due = now_ + link_.latency + random_.Below(link_.jitter + 1);
        if (random_.Percent(link_.reorder))
            due += 1 + random_.Below(4);
        lane.push_back({due, bytes});
        if (random_.Percent(link_.duplicate))
            lane.push_back({due + random_.Below(4), bytes});
    }
    void Deliver(std::vector<InFlight>& lane, Side& to)
    {
        // Datagrams not yet due stay in send order. Reordering comes only from their due times.
        std::vector<InFlight> later;
        for (auto& d : lane) {
            if (d.due > now_) {
                later.push_back(std::move(d));
                continue;
            }
            const auto datagram = ParseDatagram(d.bytes);
            // Every datagram on the link came from EncodeDatagram, so a parse failure means the
            // encoder and parser disagree.
            ASSERT_TRUE(datagram);
            // Counts the datagrams that report a resume by the peer. The pause tests expect
            // exactly one for each resume.
            if (to.rollback.Incoming(*datagram).resumedByPeer)
                ++to.resumedByPeer;
        }
        lane = std::move(later);
    }

    Link link_;
    Random random_;
    int now_ = 0;
    std::vector<InFlight> toA_, toB_;
};

void ExpectIdentical(const Match& m)
{
    EXPECT_EQ(m.a.game.state, m.b.game.state);
    EXPECT_EQ(m.a.game.Picture(), m.b.game.Picture());
}

std::string Figures(const Rollback::Stats& s)
{
    std::string depths;
    // depth[0] is skipped and zero counts are left out, so " 8:1" means one rollback of depth 8.
    for (std::size_t i = 1; i < s.depth.size(); ++i)
        if (s.depth[i])
            depths += " " + std::to_string(i) + ":" + std::to_string(s.depth[i]);
    return "run " + std::to_string(s.framesRun) + " rerun " + std::to_string(s.framesRerun) + " waits " +
        std::to_string(s.waits) + " checks " + std::to_string(s.checksCompared) + " depths" + depths;
}

TEST(NetRollback, BothSidesEndIdenticalOverEveryLink)
{
    // For example, "all at once" is delay 1, latency 4, jitter 4, and 20% each of loss, reorder
    // and duplicate.
    const Link links[] = {
        {"clean", 1},
        {"no input delay", 0, 1},
        {"3 ticks late", 1, 3},
        {"jitter", 1, 1, 4},
        {"20% lost", 1, 1, 0, 20},
        {"reordered", 1, 1, 0, 0, 30},
        {"duplicated", 1, 1, 0, 0, 0, 30},
        {"all at once", 1, 4, 4, 20, 20, 20},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.name);
        Match m(link, 7);
        m.Ticks(400);
        // Settled sides are paused at one frame with every input known, so their states hold no
        // prediction to compare.
        ASSERT_TRUE(m.PauseAndSettle());
        ExpectIdentical(m);
        for (const Side* side : {&m.a, &m.b}) {
            const auto& s = side->rollback.Figures();
            EXPECT_GT(s.checksCompared, 0u);
            EXPECT_EQ(s.resyncs, 0u);
            EXPECT_FALSE(side->rollback.ResyncWanted());
            // Rollbacks of depth 9 or more must never occur.
            for (std::size_t depth = 9; depth < s.depth.size(); ++depth)
                EXPECT_EQ(s.depth[depth], 0u) << "depth " << depth;
        }
        // The printed figures are for reading only; nothing asserts on them.
        std::printf("%-16s frame %u | A %s | B %s\n", link.name, m.a.rollback.Frame(),
                    Figures(m.a.rollback.Figures()).c_str(), Figures(m.b.rollback.Figures()).c_str());
    }
}

TEST(NetRollback, PredictionMissRollsBackQuietly)
{
    // Delay 1, latency 3.
    Match m({"late", 1, 3}, 1);
    // The second player holds A from frame 30 on, the first nothing.
    m.script = [](int side, std::uint32_t frame) {
        // Only b presses, 0x80 from frame 30 on, so a's guess of b's buttons is wrong at frame 30.
        return static_cast<std::uint8_t>(side == 1 && frame >= 30 ? 0x80 : 0);
    };
    m.Ticks(60);
    const auto& s = m.a.rollback.Figures();
    EXPECT_GT(s.framesRerun, 0u);
    // Each frame heard once, however often it ran.
    EXPECT_EQ(m.a.game.audibleFrames, static_cast<int>(m.a.rollback.Frame()));
    EXPECT_EQ(m.b.game.audibleFrames, static_cast<int>(m.b.rollback.Frame()));
    ASSERT_TRUE(m.PauseAndSettle());
    ExpectIdentical(m);
}

TEST(NetRollback, WaitsPastTheDeepestRollbackAndGoesOnWhenInputsCome)
{
    StandInGame gameA, gameB;
    Rollback a(gameA, {0, 1, 8, 60});
    Rollback b(gameB, {1, 1, 8, 60});
    // Runs a until a call does not return Ran, capped at 30. With nothing from b, a runs frame 0
    // and eight predicted frames and reaches 9. The call that stopped the loop already waited.
    for (int i = 0; i < 30 && a.RunFrame(1) == Rollback::Step::Ran;)
        ++i;
    // Frame 0's inputs are known; 8 more run on a prediction.
    EXPECT_EQ(a.Frame(), 9u);
    EXPECT_EQ(a.RunFrame(1), Rollback::Step::Waiting);
    // The call that ended the loop and the one above both waited, hence at least 2.
    EXPECT_GE(a.Figures().waits, 2u);

    for (int i = 0; i < 3; ++i)
        b.RunFrame(2);
    // One datagram from b brings its known inputs, so a can run on.
    a.Incoming(b.Outgoing());
    EXPECT_EQ(a.RunFrame(1), Rollback::Step::Ran);
    // The other side pressed from frame 1: everything after it ran again.
    EXPECT_EQ(a.Figures().depth[8], 1u);
}

TEST(NetRollback, ChecksumDifferenceIsMendedFromTheListener)
{
    Match m({"clean", 1}, 3);
    m.Ticks(100);
    // Flips one byte of a's state outside the rollback, so the next checksums compared differ.
    m.a.game.state[30] ^= 0xff;
    ASSERT_TRUE(m.TickUntil([&] { return m.a.rollback.ResyncWanted() && m.b.rollback.ResyncWanted(); }));

    StreamReader reader;
    // a's resync state goes through the stream encoding and a reader, as it would over a
    // connection.
    reader.Append(EncodeStream(*m.a.rollback.ResyncState()));
    const auto sent = reader.Next();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(m.b.rollback.ApplyResync(std::get<State>(*sent)));
    EXPECT_FALSE(m.a.rollback.ResyncWanted());
    EXPECT_FALSE(m.b.rollback.ResyncWanted());

    m.Ticks(200);
    ASSERT_TRUE(m.PauseAndSettle());
    ExpectIdentical(m);
    // Only b counts the resync, being the side that applied it.
    EXPECT_EQ(m.b.rollback.Figures().resyncs, 1u);
    EXPECT_FALSE(m.a.rollback.ResyncWanted() || m.b.rollback.ResyncWanted());
}

TEST(NetRollback, PausesMeetAtOneFrameAndEitherSideResumes)
{
    const struct {
        const char* name;
        bool aPauses, bPauses; // B a tick after A, before it hears of A's
        bool aResumes;
    } cases[] = {
        {"one side, resumed by the other", true, false, false},
        {"one side, resumed by itself", true, false, true},
        {"both at once", true, true, true},
        {"the other side alone", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Match m({"late", 1, 3, 1}, 5);
        m.Ticks(200);
        // UINT32_MAX lets min pick b's frame when only b pauses.
        std::uint32_t expected = UINT32_MAX;
        if (c.aPauses) {
            m.a.rollback.Pause();
            expected = m.a.rollback.Frame();
        }
        // The link's latency of 3 means b pauses before a's pause reaches it.
        m.Tick();
        if (c.bPauses) {
            m.b.rollback.Pause();
            expected = std::min(expected, m.b.rollback.Frame());
        }
        ASSERT_TRUE(m.TickUntil([&] { return m.Settled(); }));
        // Both meet at the earlier of the pause frames.
        EXPECT_EQ(m.a.rollback.Frame(), expected);
        ExpectIdentical(m);

        Side& resumer = c.aResumes ? m.a : m.b;
        Side& other = c.aResumes ? m.b : m.a;
        resumer.rollback.Resume();
        ASSERT_TRUE(
            m.TickUntil([&] { return m.a.rollback.Frame() > expected + 20 && m.b.rollback.Frame() > expected + 20; }));
        // The side that did not resume hears of the peer's resume exactly once.
        EXPECT_EQ(other.resumedByPeer, 1);
    }
}

// Two sides that exchange by hand, each datagram through its bytes.
struct Pair {
    StandInGame gameA, gameB;
    Rollback a{gameA, {0, 1, 8, 60}};
    Rollback b{gameB, {1, 1, 8, 60}};
    static void Send(const Rollback& from, Rollback& to)
    {
        // Through the encoder and the parser, so the bytes are part of every exchange.
        to.Incoming(*ParseDatagram(EncodeDatagram(from.Outgoing())));
    }
    void Frames(int n, std::uint8_t buttonsA = 0, std::uint8_t buttonsB = 0)
    {
        // Each frame both sides run and then exchange both ways, like a lossless link with no
        // latency.
        for (int i = 0; i < n; ++i) {
            a.RunFrame(buttonsA);
            b.RunFrame(buttonsB);
            Send(a, b);
            Send(b, a);
        }
    }
};

TEST(NetRollback, PauseShowsTheFrameAsItTrulyRan)
{
    Pair p;
    p.Frames(3);
    // A runs ahead on a prediction of B's buttons that turns out wrong.
    for (int i = 0; i < 3; ++i)
        p.b.RunFrame(5);
    for (int i = 0; i < 3; ++i)
        p.a.RunFrame(0);
    Pair::Send(p.a, p.b);
    Pair::Send(p.b, p.a);
    // Paused before anything else runs: the held picture is already mended.
    p.a.Pause();
    EXPECT_EQ(p.gameA.state, p.gameB.state);
}

TEST(NetRollback, ResumesEndOnlyThePauseTheyWereFor)
{
    Pair p;
    p.Frames(10);

    // B's resume waits until A has B's pause, then ends it on both.
    p.b.Pause();
    // A resume this early does not end the pause yet.
    p.b.Resume();
    EXPECT_TRUE(p.b.Paused());
    Pair::Send(p.b, p.a);
    EXPECT_TRUE(p.a.Paused());
    // A's reply ends the pause on b as well.
    Pair::Send(p.a, p.b);
    EXPECT_FALSE(p.b.Paused());

    // A resumes the same pause before hearing B's resume; B pressing Esc
    // again at that frame must not make a pause A's late resume would end.
    p.b.Pause();
    p.a.Resume();
    Pair::Send(p.a, p.b);
    Pair::Send(p.b, p.a);
    // However it turns out, both sides must agree after one exchange each way.
    EXPECT_EQ(p.a.Paused(), p.b.Paused());

    // B, a frame ahead, pauses and resumes before A's pause a frame
    // earlier reaches it: the resume was for B's pause, not A's.
    p.Frames(5);
    p.b.RunFrame(0);
    p.b.Pause();
    p.b.Resume();
    p.a.Pause();
    Pair::Send(p.a, p.b);
    Pair::Send(p.b, p.a);
    Pair::Send(p.a, p.b);
    EXPECT_TRUE(p.a.Paused());
    EXPECT_TRUE(p.b.Paused());
    // Both end paused at one frame.
    EXPECT_EQ(p.a.Frame(), p.b.Frame());
}

TEST(NetRollback, RandomPausesResumesAndResetsKeepBothSidesTogether)
{
    // Forty seeds, each with its own link randomness and, offset by 1000, its own action sequence.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Match m({"all at once", 1, 3, 3, 20, 20, 20}, seed);
        Random actions(seed + 1000);
        for (int tick = 0; tick < 600; ++tick) {
            m.Tick();
            Side& side = actions.Percent(50) ? m.a : m.b;
            // Each tick a side picked evenly gets a 2% pause, 2% resume or 1% reset.
            const int roll = actions.Below(100);
            if (roll < 2)
                side.rollback.Pause();
            else if (roll < 4)
                side.rollback.Resume();
            else if (roll < 5)
                side.rollback.Reset();
        }
        // Resume is retried each tick because a resume may wait for the pause it ends. Stops once
        // neither side is paused.
        ASSERT_TRUE(m.TickUntil([&] {
            m.a.rollback.Resume();
            m.b.rollback.Resume();
            return !m.a.rollback.Paused() && !m.b.rollback.Paused();
        }));
        ASSERT_TRUE(m.PauseAndSettle());
        ExpectIdentical(m);
    }
}

TEST(NetRollback, ResetLandsOnTheSameFrameOnBothSides)
{
    // Delay 2, latency 1, jitter 4, 10% loss.
    Match m({"jitter", 2, 1, 4, 10}, 9);
    m.Ticks(150);
    m.b.rollback.Reset();
    // The reset takes effect the input delay's 2 frames later, and both games must reset at that
    // same frame.
    const std::uint32_t due = m.b.rollback.Frame() + 2;
    m.Ticks(100);
    ASSERT_TRUE(m.PauseAndSettle());
    EXPECT_EQ(m.a.game.lastResetFrame, due);
    EXPECT_EQ(m.b.game.lastResetFrame, due);
    ExpectIdentical(m);
}

} // namespace
