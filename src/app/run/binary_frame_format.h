#pragma once

#include "app/run/binary_frame_reader.h"
#include "app/run/packet_format.h"
#include "serial/com_link.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Binary frames: follows the port through a link of its own (the text framer stays unused),
// reads every device read with a BinaryFrameReader, hands the samples to the receiver, then the
// run's dropped-frame count when it grew, then the block's end. Attaching and a purge of the
// port's input start the stream over, so without sync bytes a frame begins at the first byte
// received after them.
class BinaryFrameFormat : public PacketFormat
{
public:
    BinaryFrameFormat(const RunSettings::BinaryFrame &layout, const DecodeSettings &decode,
                      SampleReceiver &receiver);
    ~BinaryFrameFormat() override;
    BinaryFrameFormat(const BinaryFrameFormat &) = delete;
    BinaryFrameFormat &operator=(const BinaryFrameFormat &) = delete;

    void Attach(TCustomComPort &port) override;
    void Detach() override;

    // One device read.
    void Receive(std::string_view block);

private:
    void Follow(TCustomComPort *port);

    BinaryFrameReader m_reader;
    SampleReceiver &m_receiver;
    TComLink m_link;
    TCustomComPort *m_port = nullptr;
    std::vector<Sample> m_samples;
    std::uint64_t m_reportedDropped = 0;
};
