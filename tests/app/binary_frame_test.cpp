// The binary frame reader as a table of streams, each also fed split at every offset and byte
// by byte; the checksums against the catalogue's check values; each value type and byte order
// against known bytes.
#include "app/run/binary_frame_reader.h"
#include "app/run/checksum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Layout = RunSettings::BinaryFrame;

// Each kind runs over the nine ASCII digits, the input the catalogue gives its check values for,
// and its stored width in bytes is checked too; None computes 0 and takes no bytes.
TEST(Checksum, MatchesTheCatalogueCheckValues)
{
    const std::string text = "123456789";
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(text.data());
    const struct
    {
        ChecksumKind kind;
        std::uint32_t check;
        int size;
    } cases[] = {
            {.kind = ChecksumKind::None, .check = 0, .size = 0},
            {.kind = ChecksumKind::Sum8, .check = 0xDD, .size = 1},
            {.kind = ChecksumKind::Xor8, .check = 0x31, .size = 1},
            {.kind = ChecksumKind::Crc8, .check = 0xF4, .size = 1},
            {.kind = ChecksumKind::Crc16CcittFalse, .check = 0x29B1, .size = 2},
            {.kind = ChecksumKind::Crc16Modbus, .check = 0x4B37, .size = 2},
            {.kind = ChecksumKind::Crc32, .check = 0xCBF43926, .size = 4},
    };
    for (const auto &c : cases) {
        // The kind is traced as its number, so a failure names its row.
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(ComputeChecksum(c.kind, bytes, text.size()), c.check);
        EXPECT_EQ(ChecksumSize(c.kind), c.size);
    }
}

// Each int becomes one byte of the string, so Bytes({0xFE}) is the single byte FE.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (const int b : bytes)
        s += char(b);
    return s;
}

// Appends the low `size` bytes of value in the layout's byte order.
void Put(std::string &out, std::uint64_t value, int size, Layout::ByteOrder order)
{
    for (int i = 0; i < size; ++i) {
        // Little endian takes the lowest byte first and big endian the highest: 0x1234 with size 2
        // gives 34 12 and 12 34.
        const int shift = order == Layout::ByteOrder::LittleEndian ? 8 * i : 8 * (size - 1 - i);
        out += char((value >> shift) & 0xFF);
    }
}

// A frame of int16 values: sync, values, checksum over the values.
std::string Frame(const Layout &layout, std::initializer_list<int> values)
{
    std::string payload;
    for (const int v : values)
        Put(payload, std::uint16_t(v), 2, layout.Order);
    std::string frame = layout.Sync.toStdString() + payload;
    // The checksum covers the payload only, not the sync bytes.
    const auto check = ComputeChecksum(
            layout.Check, reinterpret_cast<const std::uint8_t *>(payload.data()), payload.size());
    // It follows the values in their byte order, in as many bytes as the kind takes; with None
    // nothing is appended.
    Put(frame, check, ChecksumSize(layout.Check), layout.Order);
    return frame;
}

std::string Damaged(std::string frame)
{
    // With a two-byte checksum at the end, size - 3 is the last value byte, so the frame's values
    // no longer match its checksum.
    frame[frame.size() - 3] ^= 0x10; // a value byte
    return frame;
}

struct Outcome
{
    std::vector<std::vector<float>> values; // per sample, its channels
    std::uint64_t dropped = 0;
    // The defaulted comparison checks the samples and the dropped count together, so one EXPECT_EQ
    // covers both.
    bool operator==(const Outcome &) const = default;
};

// Googletest calls this to print an Outcome when a comparison of two fails.
void PrintTo(const Outcome &o, std::ostream *os)
{
    *os << "dropped " << o.dropped << ", samples";
    for (const auto &s : o.values) {
        *os << " (";
        for (const float v : s)
            *os << v << ' ';
        *os << ')';
    }
}

// Feeds the stream in reads that end at the given offsets.
Outcome ReadInPieces(const Layout &layout, const DecodeSettings &decode, const std::string &stream,
                     const std::vector<std::size_t> &cuts)
{
    // A fresh reader for each feeding, so no held bytes or dropped count carry over from another
    // split.
    BinaryFrameReader reader(layout, decode);
    std::vector<Sample> samples;
    std::size_t from = 0;
    // Cuts must rise; each read ends at its cut and the last read takes the rest, so an empty list
    // of cuts feeds the whole stream at once.
    for (const std::size_t cut : cuts) {
        reader.Read(std::string_view(stream).substr(from, cut - from), samples);
        from = cut;
    }
    reader.Read(std::string_view(stream).substr(from), samples);
    Outcome outcome;
    for (const Sample &s : samples)
        outcome.values.emplace_back(s.Values.begin(), s.Values.begin() + s.Count);
    outcome.dropped = reader.Dropped();
    return outcome;
}

DecodeSettings Channels(int count)
{
    DecodeSettings decode;
    decode.ChannelCount = count;
    decode.Scale2 = 1.0f;
    return decode;
}

Layout SyncedCrc16()
{
    Layout layout;
    layout.Sync = QByteArray("\xA5\x5A");
    layout.Type = Layout::ValueType::Int16;
    layout.Order = Layout::ByteOrder::LittleEndian;
    layout.Check = Layout::Checksum::Crc16CcittFalse;
    return layout;
}

Layout Unsynced(Layout::Checksum check)
{
    Layout layout = SyncedCrc16();
    // With no sync bytes the reader frames by length alone: 6 bytes for two int16 values with a
    // CRC-16, 4 without a checksum.
    layout.Sync.clear();
    layout.Check = check;
    return layout;
}

TEST(BinaryFrameReader, StreamsGiveTheirSamplesAndDropsHoweverTheyAreSplit)
{
    const Layout synced = SyncedCrc16();
    const Layout bare = Unsynced(Layout::Checksum::Crc16CcittFalse);
    const Layout unchecked = Unsynced(Layout::Checksum::None);
    // With Channels(2) each synced frame is 8 bytes: 2 of sync, 4 of values, 2 of CRC.
    const std::string one = Frame(synced, {1, 2});
    const std::string two = Frame(synced, {3, 4});
    // 0x5AA5 is stored as A5 5A: the sync pattern inside a payload.
    const std::string syncInside = Frame(synced, {0x5AA5, 0x5AA5});
    // In the table, garbage drops as many frames as its length fills, rounded up to whole 8-byte
    // frames: 3 bytes cost one and the ten bytes of the echo line cost two, while before the first
    // sync 3 bytes cost none and 20 cost two. The payload holding A5 5A reads back as 23205, which
    // is 0x5AA5. In the last case the 9 bytes make two 4-byte samples, FF FF giving -1 and 00 80
    // giving -32768, and the ninth byte stays held.
    const struct
    {
        const char *name;
        Layout layout;
        std::string stream;
        Outcome expected;
    } cases[] = {
            {.name = "good frames",
             .layout = synced,
             .stream = one + two,
             .expected = {{{1, 2}, {3, 4}}, 0}},
            {.name = "a partial frame and garbage before the first sync are the frame joined",
             .layout = synced,
             .stream = "\x01\x02\x03" + one + two,
             .expected = {{{1, 2}, {3, 4}}, 0}},
            {.name = "garbage longer than a frame before the first sync",
             .layout = synced,
             .stream = std::string(20, 'x') + one,
             .expected = {{{1, 2}}, 2}},
            {.name = "garbage between frames",
             .layout = synced,
             .stream = one + "\x01\x02\x03" + two,
             .expected = {{{1, 2}, {3, 4}}, 1}},
            {.name = "garbage counts as the frames it would fill",
             .layout = synced,
             .stream = one + "echo: hi\r\n" + two,
             .expected = {{{1, 2}, {3, 4}}, 2}},
            {.name = "a sync pattern inside the payload of good frames",
             .layout = synced,
             .stream = syncInside + syncInside + one,
             .expected = {{{23205, 23205}, {23205, 23205}, {1, 2}}, 0}},
            {.name = "joined inside a payload that holds the sync pattern",
             .layout = synced,
             .stream = syncInside.substr(2) + one + two,
             .expected = {{{1, 2}, {3, 4}}, 0}},
            {.name = "a damaged frame holding the sync pattern",
             .layout = synced,
             .stream = one + Damaged(syncInside) + two,
             .expected = {{{1, 2}, {3, 4}}, 1}},
            {.name = "a wrong checksum drops the frame, the next one is taken",
             .layout = synced,
             .stream = one + Damaged(Frame(synced, {5, 6})) + two,
             .expected = {{{1, 2}, {3, 4}}, 1}},
            {.name = "two damaged frames in a row",
             .layout = synced,
             .stream = one + Damaged(one) + Damaged(two) + two,
             .expected = {{{1, 2}, {3, 4}}, 2}},
            {.name = "a frame cut short",
             .layout = synced,
             .stream = one + Frame(synced, {9, 9}).substr(0, 5) + two,
             .expected = {{{1, 2}, {3, 4}}, 1}},
            {.name = "a lost sync byte",
             .layout = synced,
             .stream = one + Frame(synced, {9, 9}).substr(1) + two,
             .expected = {{{1, 2}, {3, 4}}, 1}},
            {.name = "without sync the first byte starts a frame",
             .layout = bare,
             .stream = Frame(bare, {1, 2}) + Frame(bare, {3, 4}),
             .expected = {{{1, 2}, {3, 4}}, 0}},
            {.name = "without sync a damaged frame is passed byte by byte",
             .layout = bare,
             .stream = Frame(bare, {1, 2}) + Damaged(Frame(bare, {5, 6})) + Frame(bare, {3, 4}),
             .expected = {{{1, 2}, {3, 4}}, 1}},
            {.name = "without sync a lost byte costs one frame",
             .layout = bare,
             .stream = Frame(bare, {1, 2}) + Frame(bare, {5, 6}).substr(1) + Frame(bare, {3, 4}),
             .expected = {{{1, 2}, {3, 4}}, 1}},
            {.name = "without sync or checksum every frame's length is a sample",
             .layout = unchecked,
             .stream = Bytes({1, 0, 2, 0, 0xFF, 0xFF, 0x00, 0x80, 7}),
             .expected = {{{1, 2}, {-1, -32768}}, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeSettings decode = Channels(2);
        // Each case is fed whole, then split once at every inner offset, then one byte per read;
        // all three must give the same samples and drops.
        EXPECT_EQ(ReadInPieces(c.layout, decode, c.stream, {}), c.expected);
        std::vector<std::size_t> everyByte;
        // Cuts run from 1 to size - 1, so no piece is empty.
        for (std::size_t cut = 1; cut < c.stream.size(); ++cut) {
            everyByte.push_back(cut);
            // ASSERT ends the case at the first split that fails instead of reporting every later
            // offset.
            ASSERT_EQ(ReadInPieces(c.layout, decode, c.stream, {cut}), c.expected)
                    << "split at " << cut;
        }
        EXPECT_EQ(ReadInPieces(c.layout, decode, c.stream, everyByte), c.expected);
    }
}

TEST(BinaryFrameReader, ReadsEveryValueTypeInBothByteOrders)
{
    using T = Layout::ValueType;
    constexpr auto LE = Layout::ByteOrder::LittleEndian;
    constexpr auto BE = Layout::ByteOrder::BigEndian;
    // For example, UInt16 in little endian reads FF FE as 0xFEFF, 65279, while big endian gives
    // 65534; the Int32 bytes 00 00 00 80 give 0x80000000, the lowest int32.
    const struct
    {
        T type;
        Layout::ByteOrder order;
        std::string bytes;
        float value;
    } cases[] = {
            {T::Int8, LE, Bytes({0xFE}), -2},
            {T::UInt8, BE, Bytes({0xFE}), 254},
            {T::Int16, LE, Bytes({0x34, 0x12}), 0x1234},
            {T::Int16, BE, Bytes({0xFF, 0xFE}), -2},
            {T::UInt16, BE, Bytes({0xFF, 0xFE}), 65534},
            {T::UInt16, LE, Bytes({0xFF, 0xFE}), 65279},
            {T::Int32, LE, Bytes({0x00, 0x00, 0x00, 0x80}), -2147483648.0f},
            {T::Int32, BE, Bytes({0x00, 0x01, 0xE2, 0x40}), 123456},
            {T::UInt32, BE, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 4294967295.0f},
            {T::UInt32, LE, Bytes({0x40, 0xE2, 0x01, 0x00}), 123456},
            {T::Float32, LE, Bytes({0x00, 0x00, 0xC0, 0x3F}), 1.5f},
            {T::Float32, BE, Bytes({0xC1, 0x20, 0x00, 0x00}), -10.0f},
            {T::Float64, BE, Bytes({0xC0, 0x04, 0, 0, 0, 0, 0, 0}), -2.5f},
            {T::Float64, LE, Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), 1.0f},
            // Beyond single precision, as a text value too large.
            {T::Float64, LE, Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x7F}),
             std::numeric_limits<float>::infinity()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << ", order " << int(c.order));
        // Only the type and the order are set, with one channel, so the FrameSize check holds only
        // if the default layout adds no sync or checksum bytes around the single value.
        Layout layout;
        layout.Type = c.type;
        layout.Order = c.order;
        BinaryFrameReader reader(layout, Channels(1));
        std::vector<Sample> samples;
        reader.Read(c.bytes, samples);
        ASSERT_EQ(samples.size(), 1u);
        EXPECT_EQ(samples[0].Count, 1);
        EXPECT_EQ(samples[0].Values[0], c.value);
        EXPECT_EQ(reader.FrameSize(), c.bytes.size());
    }
}

// The checksum is stored in the values' byte order, after them.
TEST(BinaryFrameReader, ChecksumFollowsTheValuesInTheirByteOrder)
{
    for (const auto order : {Layout::ByteOrder::LittleEndian, Layout::ByteOrder::BigEndian}) {
        SCOPED_TRACE(int(order));
        Layout layout = SyncedCrc16();
        layout.Order = order;
        const std::string frame = Frame(layout, {1, 2});
        std::string swapped = frame;
        // Swapping the last two bytes exchanges the checksum's halves, so the middle frame's
        // checksum reads in the wrong byte order and fails.
        std::swap(swapped[swapped.size() - 1], swapped[swapped.size() - 2]);
        // This guards against a checksum with two equal bytes, where the swap would change
        // nothing.
        ASSERT_NE(frame, swapped);
        // The frames on both sides of the failing one are taken, with one drop in either byte
        // order.
        EXPECT_EQ(ReadInPieces(layout, Channels(2), frame + swapped + frame, {}),
                  (Outcome {{{1, 2}, {1, 2}}, 1}));
    }
}

// Scale and offset per channel, as for text; a value that is not a number drops its frame.
TEST(BinaryFrameReader, ScalesEachChannelAndDropsFramesThatAreNotNumbers)
{
    Layout layout;
    // One sync byte, three float32 values and one Sum8 byte make 14-byte frames in the default
    // order.
    layout.Sync = QByteArray("\xAA");
    layout.Type = Layout::ValueType::Float32;
    layout.Check = Layout::Checksum::Sum8;
    DecodeSettings decode = Channels(3);
    decode.Scale1 = 2.0f;
    decode.Offset1 = 1.0f;
    // Channel 1 takes Scale1 and Offset1 and channel 3 takes SetScale and SetOffset; channel 2
    // reads back unchanged.
    decode.SetScale(3, 0.001f);
    decode.SetOffset(3, -5.0f);
    auto frame = [&](float a, float b, float c) {
        std::string payload;
        for (const float v : {a, b, c})
            Put(payload, std::bit_cast<std::uint32_t>(v), 4, layout.Order);
        const auto sum = ComputeChecksum(layout.Check,
                                         reinterpret_cast<const std::uint8_t *>(payload.data()),
                                         payload.size());
        // Sum8 takes one byte, so char keeps the low byte of the sum.
        return "\xAA" + payload + char(sum);
    };
    BinaryFrameReader reader(layout, decode);
    std::vector<Sample> samples;
    // The NaN frame has a correct checksum, so it is dropped for not being a number, not for
    // damage.
    reader.Read(frame(3, 4, 5000) + frame(std::nanf(""), 1, 1) + frame(-1, 0, 0), samples);
    ASSERT_EQ(samples.size(), 2u);
    // For channel 1, 3 * 2 + 1 = 7; the third frame gives -1 * 2 + 1 = -1 and, for channel 3, 0 *
    // 0.001 - 5 = -5.
    EXPECT_EQ(samples[0].Values[0], 7.0f);
    EXPECT_EQ(samples[0].Values[1], 4.0f);
    // This is checked against ScaleValue itself, so the float rounding of 5000 * 0.001 - 5 need
    // not come out as exactly 0.
    EXPECT_EQ(samples[0].Values[2], ScaleValue(5000, 0.001f, -5.0f));
    EXPECT_EQ(samples[1].Values[0], -1.0f);
    EXPECT_EQ(samples[1].Values[2], -5.0f);
    // Only the NaN frame counts as dropped.
    EXPECT_EQ(reader.Dropped(), 1u);
}

// A restart (a port attached or purged) voids what was held back: without sync bytes the next
// byte starts a frame again. The count of dropped frames carries on.
TEST(BinaryFrameReader, RestartStartsTheFramingOver)
{
    const Layout layout = Unsynced(Layout::Checksum::None);
    BinaryFrameReader reader(layout, Channels(2));
    std::vector<Sample> samples;
    // Three bytes of a 4-byte frame are held back, and Restart throws them away; without it, 9 9 9
    // 1 would form a sample and 0 2 0 would wait.
    reader.Read(Bytes({9, 9, 9}), samples);
    reader.Restart();
    reader.Read(Bytes({1, 0, 2, 0}), samples);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].Values[0], 1.0f);
    EXPECT_EQ(samples[0].Values[1], 2.0f);
}

} // namespace
