/*
 * Turns the blocks a port receives into samples for a receiver: the constructor wires a link whose
 * block handler reads frames and whose purge handler restarts the reader. Attach restarts the
 * reader and follows a port; Detach and the destructor stop following. Each block passes its
 * samples to the receiver, then any new dropped total, then BlockEnd.
 */
#include "app/run/binary_frame_format.h"

#include "serial/com_port.h"

#include <algorithm>

BinaryFrameFormat::BinaryFrameFormat(const RunSettings::BinaryFrame &layout,
                                     const DecodeSettings &decode, SampleReceiver &receiver)
    : m_reader(layout, decode)
    , m_receiver(receiver)
{
    m_link.RxBlock = [this](TCustomComPort *, const std::string &block, int count) {
        // A negative count reads an empty block; substr also caps the count at the block's size.
        Receive(std::string_view(block).substr(0, std::size_t(std::max(count, 0))));
    };
    m_link.RxPurged = [this](TCustomComPort *) { m_reader.Restart(); };
}

BinaryFrameFormat::~BinaryFrameFormat()
{
    Follow(nullptr);
}

void BinaryFrameFormat::Attach(TCustomComPort &port)
{
    m_reader.Restart();
    Follow(&port);
}

void BinaryFrameFormat::Detach()
{
    Follow(nullptr);
}

void BinaryFrameFormat::Follow(TCustomComPort *port)
{
    if (port == m_port)
        return;
    MoveLink(m_port, port, this, m_link, [this] { Follow(nullptr); });
    m_port = port;
}

void BinaryFrameFormat::Receive(std::string_view block)
{
    m_samples.clear();
    m_reader.Read(block, m_samples);
    for (const Sample &sample : m_samples)
        m_receiver.TakeSample(sample);
    // Passes the reader's running total, only when it differs from the last one passed.
    if (const std::uint64_t dropped = m_reader.Dropped(); dropped != m_reportedDropped) {
        m_reportedDropped = dropped;
        m_receiver.CountDropped(dropped);
    }
    m_receiver.BlockEnd();
}
