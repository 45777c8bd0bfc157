#pragma once

#include "app/run/labelled_lines.h"
#include "app/run/packet_format.h"

#include <optional>
#include <string>

// Text lines: the framer cuts a packet from each line feed to the next carriage return. Plain
// text lines are read by DecodePacket (numbers split by the separator, or the clear command);
// the first line other than an empty line or the clear command may be a header instead: fields of
// text and no numbers, which name the channels and draw nothing; the same header again later (a
// device that restarted) draws nothing either. Labelled lines are read by LabelledLineReader,
// which names a channel when its name first appears. Detected lines are labelled when the first
// line that is neither empty nor the clear command looks labelled, plain otherwise. A packet that
// arrives outside a device read (nothing else is delivered with it) ends its block at once.
class TextLineFormat : public PacketFormat
{
public:
    enum class Grammar { Plain, Labelled, Detected };

    // Takes the framer's OnPacket and OnBlockDelivered until destroyed.
    TextLineFormat(TComDataPacket &framer, const DecodeSettings &settings, SampleReceiver &receiver,
                   Grammar grammar = Grammar::Plain);
    ~TextLineFormat() override;
    TextLineFormat(const TextLineFormat &) = delete;
    TextLineFormat &operator=(const TextLineFormat &) = delete;

    void Attach(TCustomComPort &port) override;
    void Detach() override;

    // The framer's OnPacket.
    void ComDataPacket1Packet(TComDataPacket *sender, const std::string &packet);

private:
    void Take(std::string_view packet);
    void TakeFirstLines(std::string_view packet);
    void TakeLabelled(std::string_view packet);
    bool RepeatsHeader(std::string_view packet) const;

    TComDataPacket &m_framer;
    DecodeSettings m_settings;
    SampleReceiver &m_receiver;
    Grammar m_grammar;
    // Plain lines before the first sample may be a header; Detected ones are still undecided.
    bool m_firstLines = true;
    QStringList m_header; // the names of the header line, when there was one
    std::optional<LabelledLineReader> m_labelled;
};
