/*
 * Connects a TComDataPacket framer to a SampleReceiver for text lines. The constructor sets the
 * line delimiters and installs both framer callbacks, and the destructor removes them. Each packet
 * goes through Take, which chooses between labelled reading, deciding on the first lines, and
 * plain decoding with repeated headers dropped.
 */
#include "app/run/text_line_format.h"

#include "serial/com_port.h"
#include "serial/data_packet.h"

TextLineFormat::TextLineFormat(TComDataPacket &framer, const DecodeSettings &settings,
                               SampleReceiver &receiver, Grammar grammar)
    : m_framer(framer)
    , m_settings(settings)
    , m_receiver(receiver)
    , m_grammar(grammar)
{
    m_framer.SetStartString("\n");
    m_framer.SetStopString("\r");
    // The lambdas capture this, so the destructor must clear both callbacks before the object goes
    // away.
    m_framer.OnPacket = [this](TComDataPacket *sender, const std::string &packet) {
        ComDataPacket1Packet(sender, packet);
    };
    m_framer.OnBlockDelivered = [this](TComDataPacket *) { m_receiver.BlockEnd(); };
    if (m_grammar == Grammar::Labelled)
        m_labelled.emplace(m_settings);
}

TextLineFormat::~TextLineFormat()
{
    m_framer.OnPacket = nullptr;
    m_framer.OnBlockDelivered = nullptr;
}

void TextLineFormat::Attach(TCustomComPort &port)
{
    m_framer.ResetBuffer();
    m_framer.SetComPort(&port);
}

void TextLineFormat::Detach()
{
    m_framer.SetComPort(nullptr);
}

void TextLineFormat::ComDataPacket1Packet(TComDataPacket *, const std::string &packet)
{
    Take(packet);
    // A packet delivered outside a device read is a block on its own, so the receiver ends the
    // block at once.
    if (!m_framer.Delivering())
        m_receiver.BlockEnd();
}

void TextLineFormat::Take(std::string_view packet)
{
    if (m_labelled)
        TakeLabelled(packet);
    else if (m_firstLines)
        TakeFirstLines(packet);
    else if (!RepeatsHeader(packet))
        m_receiver.TakeSample(DecodePacket(packet, m_settings));
}

// A device that restarts sends its header again; that line is no sample.
bool TextLineFormat::RepeatsHeader(std::string_view packet) const
{
    // Without a header no line can repeat one, so every later line is decoded as a sample.
    if (m_header.isEmpty())
        return false;
    QStringList names;
    return ReadHeaderLine(packet, m_settings.Separator, names) && names == m_header;
}

void TextLineFormat::TakeFirstLines(std::string_view packet)
{
    if (m_grammar == Grammar::Detected) {
        // Blank lines and the clear command are decoded as plain lines and leave the grammar
        // undecided.
        if (packet.find_first_not_of(" \t") == std::string_view::npos || IsClearCommand(packet)) {
            m_receiver.TakeSample(DecodePacket(packet, m_settings));
            return;
        }
        m_grammar = LooksLabelled(packet) ? Grammar::Labelled : Grammar::Plain;
        if (m_grammar == Grammar::Labelled) {
            m_labelled.emplace(m_settings);
            TakeLabelled(packet);
            return;
        }
    }
    // One header at most: a device that only ever sends text is drawn as before.
    if (ReadHeaderLine(packet, m_settings.Separator, m_header)) {
        m_firstLines = false;
        m_receiver.NameChannels(m_header);
        return;
    }
    // A non-header line clears any partly read names, so RepeatsHeader never matches a header that
    // was not accepted.
    m_header.clear();
    const Sample sample = DecodePacket(packet, m_settings);
    // Empty lines and the clear command may come before a header, as a device starts.
    m_firstLines = sample.Kind == SampleKind::ClearCommand
            || packet.find_first_not_of(" \t") == std::string_view::npos;
    m_receiver.TakeSample(sample);
}

void TextLineFormat::TakeLabelled(std::string_view packet)
{
    Sample sample;
    const bool taken = m_labelled->Read(packet, sample);
    if (m_labelled->TakeNewNames())
        m_receiver.NameChannels(m_labelled->Names());
    if (taken)
        m_receiver.TakeSample(sample);
}
