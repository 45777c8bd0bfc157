#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How the columns of a recording become samples: which column is X, which are channels.
struct RecordingLayout
{
    enum class TX {
        SampleNumber, // X is the sample's number, 0, 1, 2, ...
        Seconds, // X is read from the seconds column
    };

    QStringList ChannelNames; // one to eight, in column order
    TX X = TX::SampleNumber;
    char Separator = ','; // LF where every line is one field
    bool WrittenByRecorder = false; // `time,seconds,<names>`, as the recorder writes it
    bool Headerless = false; // the first line is data; the names are empty
    int IgnoredColumns = 0; // number columns beyond the eighth channel

    int Channels() const { return int(ChannelNames.size()); }
};

// Receives a recording's samples in file order, a batch at a time. Begin comes once, before the
// first batch, when the header has been read.
class RecordingConsumer
{
public:
    virtual ~RecordingConsumer() = default;
    virtual void Begin(const RecordingLayout &layout) = 0;
    // Channels() values per sample, one sample after the other; `x` holds one value per sample
    // when the layout reads X from the file, and is empty otherwise.
    virtual void Take(std::span<const float> values, std::span<const double> x) = 0;
};

// A line that was skipped, and why; lines count from 1, the header being line 1.
struct BadLine
{
    enum class TReason {
        FieldCount, // more or fewer fields than the header has
        NotANumber, // a field is empty, text, or a number out of range
        TooLong, // longer than MaxLineLength
        Cut, // the file ends inside the line
    };
    std::int64_t Line = 0;
    TReason Reason = TReason::NotANumber;
    bool operator==(const BadLine &) const = default;
};

// What went wrong while reading: a fatal error (nothing can be loaded), and the lines skipped.
struct RecordingProblems
{
    static constexpr size_t KeptBadLines = 5;

    enum class TError {
        None,
        Empty,
        NoHeader,
        NoChannels,
        HeaderTooLong,
        NotText, // control characters where text was expected
        OnlyHeader, // a header and not one line after it
        NoNumbers, // lines, but none of them a sample
    };
    TError Error = TError::None;
    std::vector<BadLine> FirstBadLines; // the first KeptBadLines of them
    std::int64_t BadLineCount = 0;
};

// Parses the CSV text of a recording as it arrives, in pieces split anywhere, and hands the
// samples to a consumer. The first line is the header: the recorder's `time,seconds,<names>`
// (the time column is skipped, X is the seconds) or any header naming numeric columns, split by
// ',', ';' or TAB (the one the header holds most of). A first line of numbers only is data, as
// the CSV export writes it: its separator (';', TAB, space, ',' or none) is the one under which
// the first lines read alike, the decimal comma of `decimalPoint` deciding a tie. '.' is the
// decimal point, and ',' too where it does not separate the fields. A first column named t,
// time, sec, seconds or s (a unit in brackets allowed) is X; otherwise X is the sample number.
// Channels beyond the eighth are ignored. A line that does not read is skipped and counted;
// empty lines are skipped silently; CR before LF is allowed. Fields may have spaces around
// them and be quoted. A text that yields no sample is an error. No allocation per line; one
// thread.
class RecordingParser
{
public:
    static constexpr size_t MaxLineLength = size_t(1) << 20;
    static constexpr size_t BatchSamples = 4096;

    // The first lines that decide the layout of a file without a header.
    static constexpr int LayoutLines = 32;
    static constexpr size_t LayoutBytes = size_t(64) << 10;

    explicit RecordingParser(RecordingConsumer &consumer, char decimalPoint = '.');

    void Feed(std::string_view bytes);
    // The end of the file: a last line without LF is read (a recorder's file always ends in LF,
    // so there it is reported as cut), and what is batched goes to the consumer.
    void Finish();

    const RecordingProblems &Problems() const { return m_problems; }
    const RecordingLayout &Layout() const { return m_layout; }
    bool HeaderRead() const { return m_headerRead; }
    std::int64_t Samples() const { return m_samples; }

private:
    // Decides the layout from the first lines, once enough of them are there or at the end.
    bool LayoutDecided(bool atEnd);
    void TakeHeader(std::string_view header);
    void BeginHeaderless(std::string_view firstLine, char separator);
    // A complete line without its LF.
    void TakeLine(std::string_view line);
    bool ParseLine(const char *begin, const char *end, float *values, double &x,
                   BadLine::TReason &);
    void Bad(BadLine::TReason reason);
    void Flush();

    RecordingConsumer &m_consumer;
    char m_decimalPoint;
    bool m_decimalComma = false; // ',' is a decimal point too
    RecordingLayout m_layout;
    RecordingProblems m_problems;
    bool m_headerRead = false;
    bool m_failed = false;
    bool m_skippingLongLine = false;
    bool m_started = false; // any byte seen
    int m_fields = 0; // fields per line, as in the header
    int m_xColumn = -1;
    int m_firstChannelColumn = 0;
    std::int64_t m_line = 0; // the number of the line being read
    std::int64_t m_samples = 0;
    size_t m_batched = 0; // samples in m_values not yet handed over
    std::string m_partial; // the start of a line that continues in the next piece
    std::vector<float> m_values;
    std::vector<double> m_x;
};

// Why a recording did not load, for the person: the file name and the reason.
QString RecordingErrorText(const QString &fileName, RecordingProblems::TError error);
// The skipped lines, "Line 7: ..." for the first ones and the count of all; empty without any.
QString BadLinesText(const RecordingProblems &problems);
