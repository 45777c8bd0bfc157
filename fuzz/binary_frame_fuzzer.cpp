// The binary frame reader with a fuzzed layout, channel count and scales over a fuzzed stream:
// it must never crash, and a stream read in fuzzed pieces must give exactly what it gives read
// at once (samples, bit for bit, and the dropped-frame count).
#include "fuzz_input.h"
#include "fuzz_support.h"

#include "app/run/binary_frame_reader.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Layout = RunSettings::BinaryFrame;

bool SameBits(const std::vector<Sample> &a, const std::vector<Sample> &b)
{
    return a.size() == b.size()
            && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Sample)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    Layout layout;
    const std::string sync = input.TakeText(4);
    layout.Sync = QByteArray(sync.data(), qsizetype(sync.size()));
    layout.Type = static_cast<Layout::ValueType>(input.TakeInt(0, 7));
    layout.Order
            = input.TakeBool() ? Layout::ByteOrder::BigEndian : Layout::ByteOrder::LittleEndian;
    layout.Check = static_cast<Layout::Checksum>(input.TakeInt(0, 6));
    DecodeSettings decode;
    decode.ChannelCount = input.TakeInt(1, kMaxChannels);
    decode.Scale1 = input.Take<float>();
    decode.Offset1 = input.Take<float>();
    const std::size_t piece = std::size_t(input.TakeInt(1, 64));
    const std::string_view stream = input.Rest();

    BinaryFrameReader whole(layout, decode);
    std::vector<Sample> once;
    whole.Read(stream, once);

    BinaryFrameReader pieces(layout, decode);
    std::vector<Sample> split;
    for (std::size_t from = 0; from < stream.size(); from += piece)
        pieces.Read(stream.substr(from, piece), split);

    if (!SameBits(once, split) || whole.Dropped() != pieces.Dropped())
        std::abort();
    for (const Sample &s : once) {
        if (s.Count != ChannelsRead(decode.ChannelCount))
            std::abort();
    }
    return 0;
}
