#pragma once

#include "app/run/labelled_lines.h"
#include "app/run/line_splitter.h"
#include "app/run/packet_format.h"
#include "serial/com_link.h"

#include <optional>
#include <string>

// Text lines: a LineSplitter cuts a packet at each line end (CR LF, LF or CR). Plain
// text lines are read by DecodePacket (numbers split by the separator, or the clear command);
// the first line other than an empty line or the clear command may be a header instead: fields of
// text and no numbers, which name the channels and draw nothing; the same header again later (a
// device that restarted) draws nothing either. Labelled lines are read by LabelledLineReader,
// which names a channel when its name first appears. Detected lines are labelled when the first
// line that is neither empty nor the clear command looks labelled, plain otherwise. Follows the
// port through a link of its own; attaching and a purge of the port's input start the stream
// over, so the line the run joins in the middle is dropped.
class TextLineFormat : public PacketFormat
{
public:
    enum class Grammar { Plain, Labelled, Detected };

    TextLineFormat(const DecodeSettings &settings, SampleReceiver &receiver,
                   Grammar grammar = Grammar::Plain);
    ~TextLineFormat() override;
    TextLineFormat(const TextLineFormat &) = delete;
    TextLineFormat &operator=(const TextLineFormat &) = delete;

    void Attach(TCustomComPort &port) override;
    void Detach() override;

    // One device read.
    void Receive(std::string_view block);
    // One line outside a device read: it ends its block at once.
    void TakeLine(std::string_view line);

private:
    void Follow(TCustomComPort *port);
    void Take(std::string_view packet);
    void TakeFirstLines(std::string_view packet);
    void TakeLabelled(std::string_view packet);
    bool RepeatsHeader(std::string_view packet) const;

    LineSplitter m_splitter;
    TComLink m_link;
    TCustomComPort *m_port = nullptr;
    DecodeSettings m_settings;
    SampleReceiver &m_receiver;
    Grammar m_grammar;
    // Plain lines before the first sample may be a header; Detected ones are still undecided.
    bool m_firstLines = true;
    QStringList m_header; // the names of the header line, when there was one
    std::optional<LabelledLineReader> m_labelled;
};
