/*
 * Builds the packet format chosen by settings.Format and wires it to the receiver. The labelled
 * and detected kinds share TextLineFormat and differ only in grammar.
 */
#include "app/run/packet_format.h"

#include "app/run/binary_frame_format.h"
#include "app/run/run_settings.h"
#include "app/run/text_line_format.h"

std::unique_ptr<PacketFormat> MakePacketFormat(const RunSettings &settings,
                                               SampleReceiver &receiver)
{
    using Grammar = TextLineFormat::Grammar;
    switch (settings.Format) {
    case RunSettings::PacketFormatKind::TextLines:
        // TextLines falls through to the plain TextLineFormat below, which is also what any value
        // outside these cases gets.
        break;
    case RunSettings::PacketFormatKind::LabelledLines:
        return std::make_unique<TextLineFormat>(settings.Decode, receiver, Grammar::Labelled);
    case RunSettings::PacketFormatKind::DetectedLines:
        return std::make_unique<TextLineFormat>(settings.Decode, receiver, Grammar::Detected);
    case RunSettings::PacketFormatKind::BinaryFrames:
        return std::make_unique<BinaryFrameFormat>(settings.Binary, settings.Decode, receiver);
    }
    return std::make_unique<TextLineFormat>(settings.Decode, receiver);
}
