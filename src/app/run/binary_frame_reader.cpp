/*
 * Turns a byte stream into samples for a fixed binary frame layout. The constructor fixes the
 * frame's geometry and picks a decode function for the value type and byte order once, so the
 * per-frame path does not branch on them. Read joins the bytes held back from the previous read to
 * the new ones and hands them to Scan. Scan finds each frame start, using FindSync when there are
 * sync bytes, has Check verify and decode the frame, and books the bytes it skips. FrameTaken and
 * FramesIn turn those skipped bytes into the dropped-frame count, and Restart folds the current
 * count in before it clears the stream state.
 */
#include "app/run/binary_frame_reader.h"

#include "app/run/checksum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

using Layout = RunSettings::BinaryFrame;

// Copies the bytes with memcpy so bytes needs no alignment, then swaps them only when the wanted
// order differs from the machine's; one-byte values are never swapped. For example, a big-endian
// uint16 with bytes 0x01 0x02 loads as 0x0102 on a little-endian machine.
template<typename U>
U Load(const std::uint8_t *bytes, bool bigEndian)
{
    U value;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (sizeof(U) > 1) {
        if (bigEndian != (std::endian::native == std::endian::big)) {
            if constexpr (sizeof(U) == 2)
                value = U(__builtin_bswap16(value));
            else if constexpr (sizeof(U) == 4)
                value = U(__builtin_bswap32(value));
            else
                value = U(__builtin_bswap64(value));
        }
    }
    return value;
}

// The raw value of type T stored as the unsigned bits U.
template<typename T, typename U, bool BigEndian>
double Raw(const std::uint8_t *bytes)
{
    // bit_cast reinterprets the loaded unsigned bits as T: a big-endian Int16 with bytes 0xFF 0xFE
    // loads as 0xFFFE and becomes -2, and a Float32 is taken bit for bit.
    return static_cast<double>(std::bit_cast<T>(Load<U>(bytes, BigEndian)));
}

// Every channel of one frame; false when a value is not a number.
template<typename T, typename U, bool BigEndian>
bool DecodeAll(const std::uint8_t *values, const float *scale, const float *offset, Sample &sample)
{
    bool numbers = true;
    for (int k = 0; k < sample.Count; ++k) {
        // Values lie back to back, so channel k starts k value sizes after the first value.
        const float v = ScaleValue(Raw<T, U, BigEndian>(values + std::size_t(k) * sizeof(U)),
                                   scale[k], offset[k]);
        // Every channel is still decoded after a NaN, and only NaN fails the frame; an infinity
        // from ScaleValue's saturation is kept as a value.
        numbers &= !std::isnan(v);
        sample.Values[std::size_t(k)] = v;
    }
    return numbers;
}

template<typename T, typename U>
auto DecoderFor(bool bigEndian)
{
    // Making the byte order a template argument makes it a constant in each instantiation, instead
    // of a value passed along for every channel.
    return bigEndian ? &DecodeAll<T, U, true> : &DecodeAll<T, U, false>;
}

auto DecoderFor(Layout::ValueType type, bool bigEndian)
{
    switch (type) {
    case Layout::ValueType::Int8:
        return DecoderFor<std::int8_t, std::uint8_t>(bigEndian);
    case Layout::ValueType::UInt8:
        return DecoderFor<std::uint8_t, std::uint8_t>(bigEndian);
    case Layout::ValueType::Int16:
        // Int16 leaves the switch and shares the final return with any value outside the enum, so
        // both decode as signed 16-bit.
        break;
    case Layout::ValueType::UInt16:
        return DecoderFor<std::uint16_t, std::uint16_t>(bigEndian);
    case Layout::ValueType::Int32:
        return DecoderFor<std::int32_t, std::uint32_t>(bigEndian);
    case Layout::ValueType::UInt32:
        return DecoderFor<std::uint32_t, std::uint32_t>(bigEndian);
    case Layout::ValueType::Float32:
        return DecoderFor<float, std::uint32_t>(bigEndian);
    case Layout::ValueType::Float64:
        return DecoderFor<double, std::uint64_t>(bigEndian);
    }
    return DecoderFor<std::int16_t, std::uint16_t>(bigEndian);
}

std::size_t ValueSize(Layout::ValueType type)
{
    switch (type) {
    case Layout::ValueType::Int8:
    case Layout::ValueType::UInt8:
        return 1;
    case Layout::ValueType::Int16:
    case Layout::ValueType::UInt16:
        return 2;
    case Layout::ValueType::Int32:
    case Layout::ValueType::UInt32:
    case Layout::ValueType::Float32:
        return 4;
    case Layout::ValueType::Float64:
        return 8;
    }
    // This matches DecoderFor: Int16 and values outside the enum are two bytes, the size of the
    // int16 decoder chosen there.
    return 2;
}

// FindSync returns this when no complete sync pattern starts in range.
constexpr std::size_t kNotFound = std::size_t(-1);

// At most four sync bytes.
std::vector<std::uint8_t> SyncBytes(const QByteArray &sync)
{
    // Longer sync settings are cut to their first four bytes.
    std::vector<std::uint8_t> bytes(std::size_t(std::min<qsizetype>(sync.size(), 4)));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(sync[qsizetype(i)]);
    return bytes;
}

} // namespace

// The initializers build on each other, and this works only because the members are declared in
// this order. For example, two sync bytes, three Float32 channels and a CRC-16 give a frame of 2 +
// 12 + 2 = 16 bytes.
BinaryFrameReader::BinaryFrameReader(const RunSettings::BinaryFrame &layout,
                                     const DecodeSettings &decode)
    : m_sync(SyncBytes(layout.Sync))
    , m_check(layout.Check)
    , m_bigEndian(layout.Order == Layout::ByteOrder::BigEndian)
    , m_channels(ChannelsRead(decode.ChannelCount))
    , m_valueBytes(ValueSize(layout.Type) * std::size_t(m_channels))
    , m_checkSize(std::size_t(ChecksumSize(layout.Check)))
    , m_frameSize(m_sync.size() + m_valueBytes + m_checkSize)
    , m_decode(DecoderFor(layout.Type, m_bigEndian))
{
    // Scale and offset are looked up by 1-based channel number and stored 0-based, and only for
    // the channels read; the other slots stay 0.
    for (int k = 0; k < m_channels; ++k) {
        m_scale[k] = decode.Scale(k + 1);
        m_offset[k] = decode.Offset(k + 1);
    }
    // After a scan fewer than a frame's bytes are held back, and Read appends at most one frame's
    // length to them, so the buffer stays under two frames and never reallocates.
    m_pending.reserve(2 * m_frameSize);
}

void BinaryFrameReader::Restart()
{
    // Dropped() is taken before m_skipped and m_joined are cleared, because FramesIn reads both;
    // the bytes skipped so far are therefore counted under the rule that held while they were
    // skipped.
    m_dropped = Dropped();
    m_skipped = 0;
    m_joined = false;
    m_pending.clear();
}

void BinaryFrameReader::Read(std::string_view bytes, std::vector<Sample> &samples)
{
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
    std::size_t size = bytes.size();
    if (!m_pending.empty()) {
        // What was held back is completed by the first frame's length of the new bytes; a scan
        // of both then always ends beyond the held-back bytes unless the read is that short.
        const std::size_t held = m_pending.size();
        const std::size_t head = size <= m_frameSize ? size : m_frameSize;
        m_pending.insert(m_pending.end(), data, data + head);
        const std::size_t kept = Scan(m_pending.data(), m_pending.size(), samples);
        // Take a 10-byte frame, 4 held bytes and a 25-byte read. Ten new bytes are appended, so
        // every start within the held bytes now has its whole frame and Scan settles it. If kept
        // comes back as 12, data advances 8 bytes and the scan below resumes over the remaining
        // 17. The scan below starts exactly where this one stopped, so no byte is skipped twice.
        if (kept < held || head == size) {
            m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(kept));
            if (head < size)
                Read(bytes.substr(head), samples);
            return;
        }
        m_pending.clear();
        data += kept - held;
        size -= kept - held;
    }
    const std::size_t kept = Scan(data, size, samples);
    // Whatever Scan could not settle, always less than one frame, waits here for the next read.
    m_pending.assign(data + kept, data + size);
}

// Takes every frame of data; returns where the bytes begin that may still start one.
std::size_t BinaryFrameReader::Scan(const std::uint8_t *data, std::size_t size,
                                    std::vector<Sample> &samples)
{
    // One Sample is reused for every frame: Check overwrites its values, and push_back appends a
    // copy of each good frame.
    Sample sample;
    sample.Count = m_channels;
    std::size_t p = 0;
    for (;;) {
        // Without sync bytes every position is a candidate start, so the search never fails and
        // the loop ends only at the length test.
        const std::size_t s = m_sync.empty() ? p : FindSync(data, size, p);
        if (s == kNotFound) {
            // The last bytes may be the beginning of the next sync.
            const std::size_t tail = m_sync.size() - 1;
            // With 3 sync bytes, 20 bytes and p at 5, keep is 18: bytes 5 to 17 are skipped and
            // the last two are held back.
            const std::size_t keep = std::max(p, size > tail ? size - tail : 0);
            Skip(keep - p);
            return keep;
        }
        Skip(s - p);
        // A start too close to the end to hold a whole frame is returned unskipped, so Read holds
        // the bytes back from there.
        if (size - s < m_frameSize)
            return s;
        switch (Check(data + s, sample)) {
        case Verdict::Good:
            samples.push_back(sample);
            FrameTaken();
            p = s + m_frameSize;
            break;
        case Verdict::BadChecksum:
            // Only the start byte is skipped, so a real frame that begins inside the rejected one
            // is still found.
            Skip(1);
            p = s + 1;
            break;
        case Verdict::NotANumber:
            // A frame that yields NaN is passed over whole, and all its bytes count as skipped.
            Skip(m_frameSize);
            p = s + m_frameSize;
            break;
        }
    }
}

std::size_t BinaryFrameReader::FindSync(const std::uint8_t *data, std::size_t size,
                                        std::size_t from) const
{
    const std::size_t n = m_sync.size();
    const std::uint8_t first = m_sync.front();
    // memchr jumps to the next candidate first byte and memcmp confirms the rest. A match that
    // would run past size counts as not found, which leaves its bytes in the tail that Scan keeps.
    while (from + n <= size) {
        const void *hit = from < size ? std::memchr(data + from, first, size - from) : nullptr;
        if (!hit)
            return kNotFound;
        const auto at = std::size_t(static_cast<const std::uint8_t *>(hit) - data);
        if (at + n > size)
            return kNotFound;
        if (std::memcmp(data + at, m_sync.data(), n) == 0)
            return at;
        from = at + 1;
    }
    return kNotFound;
}

BinaryFrameReader::Verdict BinaryFrameReader::Check(const std::uint8_t *frame, Sample &sample) const
{
    const std::uint8_t *values = frame + m_sync.size();
    if (m_checkSize > 0) {
        const std::uint8_t *stored = values + m_valueBytes;
        // A one-byte checksum is read as it is; two- and four-byte checksums follow the values'
        // byte order. The checksum covers only the value bytes, not the sync bytes.
        const std::uint32_t expected = m_checkSize == 1 ? *stored
                : m_checkSize == 2                      ? Load<std::uint16_t>(stored, m_bigEndian)
                                                        : Load<std::uint32_t>(stored, m_bigEndian);
        if (ComputeChecksum(m_check, values, m_valueBytes) != expected)
            return Verdict::BadChecksum;
    }
    return m_decode(values, m_scale, m_offset, sample) ? Verdict::Good : Verdict::NotANumber;
}

void BinaryFrameReader::FrameTaken()
{
    // Bytes skipped since the previous good frame become dropped frames only here, under the
    // joined rule that held while they were skipped; every later gap then counts in full.
    if (m_skipped > 0) {
        m_dropped += FramesIn(m_skipped);
        m_skipped = 0;
    }
    m_joined = true;
}

std::uint64_t BinaryFrameReader::FramesIn(std::uint64_t skipped) const
{
    // With a 10-byte frame, before the first good frame up to 9 skipped bytes count as no frame,
    // 10 as one and 25 as two. After a good frame, 1 to 10 bytes count as one frame and 11 as two.
    const std::uint64_t joinedInTheMiddle = m_joined ? 0 : m_frameSize - 1;
    if (skipped <= joinedInTheMiddle)
        return 0;
    return (skipped - joinedInTheMiddle + m_frameSize - 1) / m_frameSize;
}
