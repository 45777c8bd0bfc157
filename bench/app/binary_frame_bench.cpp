// The binary frame reader alone, bytes in and samples out: DEMO BIN's layout (sync A5 5A, four
// int16 values little endian, CRC-16/CCITT-FALSE), fed in 4 KiB reads as a tty delivers them.
#include "app/run/binary_frame_reader.h"
#include "app/run/checksum.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Layout = RunSettings::BinaryFrame;

Layout DemoBinLayout(Layout::Checksum check)
{
    Layout layout;
    layout.Sync = QByteArray("\xA5\x5A");
    layout.Type = Layout::ValueType::Int16;
    layout.Order = Layout::ByteOrder::LittleEndian;
    layout.Check = check;
    return layout;
}

// frames frames of four channels; with damagedEvery > 0 every such frame has a flipped byte.
std::string Stream(const Layout &layout, int frames, int damagedEvery)
{
    std::string stream;
    for (int n = 0; n < frames; ++n) {
        std::string values;
        for (int k = 0; k < 4; ++k) {
            const auto v = std::uint16_t((n * (k + 1)) % 10000);
            values += char(v & 0xFF);
            values += char(v >> 8);
        }
        const std::uint32_t crc = ComputeChecksum(
                layout.Check, reinterpret_cast<const std::uint8_t *>(values.data()), values.size());
        std::string frame = layout.Sync.toStdString() + values;
        for (int i = 0; i < ChecksumSize(layout.Check); ++i)
            frame += char((crc >> (8 * i)) & 0xFF);
        if (damagedEvery > 0 && n % damagedEvery == damagedEvery - 1)
            frame[3] = char(frame[3] ^ 1);
        stream += frame;
    }
    return stream;
}

void ReadStream(benchmark::State &state, Layout::Checksum check, int damagedEvery)
{
    const Layout layout = DemoBinLayout(check);
    DecodeSettings decode;
    decode.ChannelCount = 4;
    decode.Scale2 = 1.0f;
    const std::string stream = Stream(layout, 100000, damagedEvery);
    constexpr std::size_t kRead = 4096;
    BinaryFrameReader reader(layout, decode);
    std::vector<Sample> samples;
    samples.reserve(kRead);
    for (auto _ : state) {
        for (std::size_t from = 0; from < stream.size(); from += kRead) {
            samples.clear();
            reader.Read(std::string_view(stream).substr(from, kRead), samples);
            benchmark::DoNotOptimize(samples.data());
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
    state.counters["dropped"] = double(reader.Dropped());
}

} // namespace

static void BM_BinaryFrameReaderInt16x4Crc16(benchmark::State &state)
{
    ReadStream(state, Layout::Checksum::Crc16CcittFalse, 0);
}
BENCHMARK(BM_BinaryFrameReaderInt16x4Crc16);

// As DEMO BIN sends: every 500th frame damaged, so the search resumes inside it.
static void BM_BinaryFrameReaderInt16x4Crc16Damaged(benchmark::State &state)
{
    ReadStream(state, Layout::Checksum::Crc16CcittFalse, 500);
}
BENCHMARK(BM_BinaryFrameReaderInt16x4Crc16Damaged);

static void BM_BinaryFrameReaderInt16x4Crc32(benchmark::State &state)
{
    ReadStream(state, Layout::Checksum::Crc32, 0);
}
BENCHMARK(BM_BinaryFrameReaderInt16x4Crc32);
