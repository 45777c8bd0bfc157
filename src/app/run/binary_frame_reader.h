#pragma once

#include "app/run/decode_packet.h"
#include "app/run/run_settings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Cuts fixed-size binary frames out of a byte stream and decodes them into samples: the sync
// bytes, ChannelsRead(decode.ChannelCount) values of the layout's type and byte order, then the
// checksum over the value bytes, stored in the values' byte order. Each value is scaled as a
// text field is (value × scale + offset in double, rounded once to single precision).
//
// Without sync bytes a frame starts at the first byte after a restart. A frame whose checksum
// is wrong is dropped and the search goes on one byte after its start, so a sync pattern inside
// a payload or a frame cut short costs no good frame; bytes that fit no frame are skipped until
// the next sync. A frame whose checksum holds but which yields a value that is not a number is
// dropped as a whole. Dropped() counts the frames the skipped bytes stood for, rounding up to
// whole frames; the bytes before the first good frame after a restart are a frame joined in its
// middle and count only beyond one frame's length.
//
// A plain value, no Qt: bytes in, samples out, for any split of the stream into reads.
class BinaryFrameReader
{
public:
    BinaryFrameReader(const RunSettings::BinaryFrame &layout, const DecodeSettings &decode);

    // The next bytes of the stream; the sample of every good frame completed by them is appended
    // to samples, in order.
    void Read(std::string_view bytes, std::vector<Sample> &samples);
    // The stream starts over (a port attached or purged): bytes held back are void.
    void Restart();

    // The frames dropped since the reader was made.
    std::uint64_t Dropped() const { return m_dropped + FramesIn(m_skipped); }
    // The bytes of one frame.
    std::size_t FrameSize() const { return m_frameSize; }

private:
    enum class Verdict { Good, BadChecksum, NotANumber };
    using DecodeValues = bool (*)(const std::uint8_t *values, const float *scale,
                                  const float *offset, Sample &sample);

    std::size_t Scan(const std::uint8_t *data, std::size_t size, std::vector<Sample> &samples);
    std::size_t FindSync(const std::uint8_t *data, std::size_t size, std::size_t from) const;
    Verdict Check(const std::uint8_t *frame, Sample &sample) const;
    void Skip(std::size_t bytes) { m_skipped += bytes; }
    void FrameTaken();
    std::uint64_t FramesIn(std::uint64_t skipped) const;

    std::vector<std::uint8_t> m_sync;
    RunSettings::BinaryFrame::Checksum m_check;
    bool m_bigEndian;
    int m_channels;
    std::size_t m_valueBytes; // all values of a frame
    std::size_t m_checkSize;
    std::size_t m_frameSize;
    DecodeValues m_decode;
    float m_scale[kMaxChannels] {};
    float m_offset[kMaxChannels] {};

    std::vector<std::uint8_t> m_pending; // the start of a frame, or of its sync, from the last read
    std::uint64_t m_dropped = 0;
    std::uint64_t m_skipped = 0; // bytes skipped since the last good frame
    bool m_joined = false; // a good frame was taken since the last restart
};
