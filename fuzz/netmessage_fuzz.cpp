// Any bytes as one datagram, and as the stream's bytes arriving in pieces.
// Besides crashes and sanitizer reports it stops when a message that was read
// does not encode back to the very bytes it was read from, or does not read
// back equal.
// fuzz-runs: 500000
#include "FuzzSupport.h"
#include "net/Wire.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace quilo;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    if (const auto d = net::ParseDatagram(bytes)) {
        const QByteArray again = net::EncodeDatagram(*d);
        Check(again == bytes, "a datagram encodes to other bytes than it was read from");
        Check(net::ParseDatagram(again) == d, "a datagram reads back different");
    }

    // The pieces' size comes from the first byte, so the mutations try many.
    const qsizetype piece = size > 0 ? data[0] % 16 + 1 : 1;
    net::StreamReader reader;
    QByteArray read;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        reader.Append(bytes.mid(at, piece));
        while (const auto m = reader.Next()) {
            const QByteArray again = net::EncodeStream(*m);
            read += again;
            net::StreamReader back;
            back.Append(again);
            const auto same = back.Next();
            Check(same && *same == *m && !back.Next() && !back.Broken(), "a stream message reads back different");
        }
    }
    Check(bytes.startsWith(read), "stream messages encode to other bytes than they were read from");
    return 0;
}
