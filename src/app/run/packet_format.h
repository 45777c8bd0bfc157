#pragma once

#include "app/run/decode_packet.h"

#include <QStringList>

#include <cstdint>
#include <memory>

class TCustomComPort;
struct RunSettings;

// Where a packet format hands what it decodes: every sample in the order it arrived, and the end
// of each device read. Implemented by the run's PacketDecoder.
class SampleReceiver
{
public:
    virtual void TakeSample(const Sample &sample) = 0;
    virtual void BlockEnd() = 0;
    // The device named its channels (a header line, labelled values): names[k] is channel
    // k + 1's; an empty name leaves a channel as it is.
    virtual void NameChannels(const QStringList &names) { Q_UNUSED(names); }
    // The run's count of frames dropped so far (a wrong checksum, bytes that fit no frame).
    virtual void CountDropped(std::uint64_t dropped) { Q_UNUSED(dropped); }

protected:
    ~SampleReceiver() = default;
};

// What the bytes of a run mean: framing plus decoding, chosen once at Start. A format follows
// the port it is attached to and hands each decoded sample to its receiver. A new format is a
// new file implementing this, one value of RunSettings::PacketFormatKind and one line in
// MakePacketFormat. User-interface thread.
class PacketFormat
{
public:
    virtual ~PacketFormat() = default;

    // From now on the port's received bytes are decoded; nothing from before joins a packet.
    virtual void Attach(TCustomComPort &port) = 0;
    // The port's bytes are no longer read (a run that ended, a device that went away).
    virtual void Detach() = 0;
};

// The format the settings choose, decoding into receiver.
std::unique_ptr<PacketFormat> MakePacketFormat(const RunSettings &settings,
                                               SampleReceiver &receiver);
