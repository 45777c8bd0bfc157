/*
 * Records the eight channels' current values as timestamped records at a set interval, and keeps
 * the record list, the view position and the plot in step. Channel value handlers keep
 * m_currentSample current. Each TimerTick goes through AddRecord, which copies that sample into a
 * new record, trims the oldest records in flow mode and draws what the new record brought into
 * view. Setters drop unchanged or out-of-range values and otherwise ask for a redraw. Restarting
 * recording or changing the interval inserts a block of separator records before the newest
 * record.
 */
#include "instruments/trend.h"

#include "instruments/saturate.h"
#include "instruments/timer_service.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr TColor kChannelColors[8]
        = {clLime, clYellow, clRed, clFuchsia, 0x4080FF, clAqua, clBtnFace, clBtnHighlight};
// Number of identical separator records InsertSeparator puts in at once.
constexpr int kSeparatorRecords = 5;

// Used by the scale and fill channel setters; a number outside the range leaves the setting as it
// was.
bool ValidChannelNumber(int channel)
{
    return channel >= 0 && channel <= 8;
}

} // namespace

TAbTrend::TAbTrend(QWidget *parent)
    : TAbGraphicControl(parent)
    , m_captionFont(QStringLiteral("Arial"), 14)
{
    // Every paint covers the whole area; the tab page beneath need not paint first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Channel k takes colour k of kChannelColors, so the table's eight entries match the eight
    // channels.
    for (int k = 0; k < 8; ++k) {
        m_channels[k] = std::make_unique<TChSettings>();
        m_channels[k]->SetColor(kChannelColors[k]);
    }
    m_options = {TTrendOption::opCaption,   TTrendOption::opGrid, TTrendOption::opCursorOnRec,
                 TTrendOption::opSeparator, TTrendOption::opTime, TTrendOption::opLeftScale,
                 TTrendOption::opRightScale};
    m_bevelOuter.SetStyle(TBevelStyle::bsRaised);
    m_bevelOuter.SetSpacing(10);
    m_bevelOuter.SetBevelLine(TBevelLine::blOuter);
    m_bevelInner.SetStyle(TBevelStyle::bsLowered);
    m_bevelInner.SetSpacing(1);
    m_bevelInner.SetColor(clBlack);
    m_captionFont.SetStyle({TFontStyle::fsUnderline});
    m_caption = objectName();
    setMouseTracking(true);
    resize(500, 300);
    // Loaded runs here, so every channel's OnChange and OnValueChange handler is installed and
    // m_currentSample is filled before the constructor returns.
    Loaded();
}

TAbTrend::~TAbTrend()
{
    // The owner may be half destroyed already: no event reaches it from here on.
    OnInterval = nullptr;
    OnMaxRecords = nullptr;
    OnNewCursorPos = nullptr;
    OnRecNoChanged = nullptr;
    OnMouseMove = nullptr;
    // Set before ClearRecords so that it skips its redraw and any later AddRecord returns at once.
    m_destroying = true;
    ClearRecords();
    // ClearRecords registers again if recording was on, so this call is what finally takes the
    // trend off the timer service.
    Unregister(this);
}

void TAbTrend::Loaded()
{
    InstallHandlers();
    // Fills the sample from the channels' present values, so a record taken before any value
    // changes still holds them.
    CopyCurrentSample();
    // A trend that records is registered with the timer service from the start.
    if (m_startRecording)
        Register(this, m_interval);
    TAbGraphicControl::Loaded();
}

void TAbTrend::InstallHandlers()
{
    // One handler shared by every settings object: any change only asks for a redraw.
    const auto changed = [this](TAbPersistent *) { RequestRefresh(); };
    for (size_t k = 0; k < m_channels.size(); ++k) {
        m_channels[k]->OnChange = changed;
        // A new value changes only its own channel's word of the current sample.
        m_channels[k]->OnValueChange = [this, k](TChSettings *channel) {
            m_currentSample[k] = TrendWordFromRelDigit(channel->RelDigit());
        };
    }
    m_limitUpper.OnChange = changed;
    m_limitLower.OnChange = changed;
    m_bevelOuter.OnChange = changed;
    m_bevelInner.OnChange = changed;
    m_font.OnChange = changed;
    m_captionFont.OnChange = changed;
}

void TAbTrend::SetInterval(unsigned ms)
{
    // Intervals under 100 ms are ignored, e.g. 50 leaves m_interval as it was.
    if (ms < 100 || ms == m_interval)
        return;
    m_interval = ms;
    if (!m_startRecording)
        return;
    // With at least two records, separators go in front of the newest record; InsertSeparator adds
    // nothing unless opSeparator is set.
    if (m_records.Count() >= 2)
        InsertSeparator(m_records.Count() - 1);
    Register(this, m_interval);
}

void TAbTrend::SetInterval2(unsigned ms)
{
    if (ms >= 100)
        m_interval2 = ms;
}

void TAbTrend::SetMaxRecords(int value)
{
    if (value >= 100)
        m_maxRecords = value;
}

void TAbTrend::SetFlow(bool value)
{
    m_flow = value;
    // Flow counts as active only while recording, so both SetFlow and SetStartRecording recompute
    // it.
    m_flowActive = m_flow && m_startRecording;
}

void TAbTrend::SetStartRecording(bool value)
{
    m_startRecording = value;
    m_flowActive = m_flow && m_startRecording;
    if (!value) {
        Unregister(this);
        return;
    }
    Register(this, m_interval);
    if (m_records.Count() >= 2)
        InsertSeparator(m_records.Count() - 1);
}

void TAbTrend::SetGridXPixel(int pixels)
{
    if (pixels < 30 || pixels == m_gridXPixel)
        return;
    m_gridXPixel = pixels;
    // The background is redrawn at once only after a first paint and while UpdateCount() is zero;
    // otherwise the new spacing shows with the next paint.
    if (m_paintedOnce && UpdateCount() == 0) {
        PrepareBackground(true);
        CopyPlotToScreen();
    }
}

void TAbTrend::SetGridYSteps(int steps)
{
    // Steps outside 1 .. 10 are dropped.
    if (steps < 1 || steps > 10 || steps == m_gridYSteps)
        return;
    m_gridYSteps = steps;
    RequestRefresh();
}

void TAbTrend::SetAbsScaleCh(int channel)
{
    if (!ValidChannelNumber(channel) || channel == m_absScaleCh)
        return;
    m_absScaleCh = channel;
    RequestRefresh();
}

void TAbTrend::SetLeftScaleCh(int channel)
{
    if (!ValidChannelNumber(channel) || channel == m_leftScaleCh)
        return;
    m_leftScaleCh = channel;
    RequestRefresh();
}

void TAbTrend::SetFillChannelNo(int channel)
{
    if (channel == m_fillChannelNo)
        return;
    if (ValidChannelNumber(channel))
        m_fillChannelNo = channel;
    RequestRefresh();
}

void TAbTrend::SetOptions(TTrendOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    RequestRefresh();
}

void TAbTrend::SetTimeFormat(const QString &format)
{
    if (format == m_timeFormat)
        return;
    m_timeFormat = format;
    RequestRefresh();
}

void TAbTrend::SetCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    RequestRefresh();
}

void TAbTrend::SetColorGrid(TColor color)
{
    if (color == m_colorGrid)
        return;
    m_colorGrid = color;
    RequestRefresh();
}

void TAbTrend::SetColorTime(TColor color)
{
    if (color == m_colorTime)
        return;
    m_colorTime = color;
    RequestRefresh();
}

void TAbTrend::TimerTick(std::uint32_t, std::int32_t lateness)
{
    // Stored even when not recording.
    m_lateness = lateness;
    if (!m_startRecording)
        return;
    AddRecord();
    // OnInterval fires only after a record was added, since the method has already returned when
    // not recording.
    if (OnInterval)
        OnInterval(this);
}

void TAbTrend::AddRecord()
{
    if (m_destroying)
        return;
    m_busy = true;
    // Busy ends with the record, also when an event handler raises.
    const std::unique_ptr<bool, void (*)(bool *)> busy(&m_busy, [](bool *b) { *b = false; });
    // TrendTrimCount works out from the record count, the maximum and the grid spacing how many
    // oldest records go; with flow off nothing is trimmed.
    const int n = TrendTrimCount(m_records.Count(), m_maxRecords, m_gridXPixel);
    if (m_flow && n > 0) {
        if (OnMaxRecords)
            OnMaxRecords(this);
        // After trimming, the view restarts at record 0 and the remaining list is redrawn on a
        // fresh background before the new record is appended.
        DeleteOldest(n);
        m_nextX = 0;
        m_viewStart = 0;
        PrepareBackground(true);
        DrawRecords(0, m_records.Count() - 1);
    }

    TTrendRecord record;
    record.Time = TAbTimerService::Instance().Clock().Now();
    // The record is a snapshot: later value changes alter only m_currentSample.
    std::copy(m_currentSample.begin(), m_currentSample.end(), record.Word);
    m_records.Append(record);
    UpdateRecordInfo();

    const int count = m_records.Count();
    // Kept to tell whether following the newest record scrolled the view, which then needs a new
    // background.
    const int oldViewStart = m_viewStart;
    if (m_flow) {
        // In flow mode the view start follows the newest record; when it moves, m_nextX restarts
        // at 0.
        const int followed
                = TrendFollowedViewStart(m_viewStart, m_plot.width(), count, m_gridXPixel);
        if (followed != m_viewStart) {
            m_viewStart = followed;
            m_nextX = 0;
        }
    }
    if (m_viewStart + m_nextX < count - 1) {
        if (m_viewStart != oldViewStart)
            PrepareBackground(true);
        DrawRecords(m_viewStart, count - 1);
        // With the cursor shown, DrawCursor brings the plot to the screen; otherwise only the
        // dirty rectangle is copied, and only while the control is shown.
        if (m_cursorShown)
            DrawCursor(true);
        else if (Shown() && !m_plotDirty.isEmpty())
            CopyPlotToScreen(m_plotDirty);
    }
}

void TAbTrend::DeleteOldest(int n)
{
    // n must leave at least one record: with 5 records, n = 4 removes four and n = 5 does nothing.
    if (n < 0 || n > m_records.Count() - 1)
        return;
    m_records.RemoveFirst(n);
    UpdateRecordInfo();
}

void TAbTrend::InsertSeparator(int index)
{
    if (!m_options.Contains(TTrendOption::opSeparator) || index < 0
        || index > m_records.Count() - 1)
        return;
    TTrendRecord separator;
    // The separator copies the words of the record before index; at index 0 a default-constructed
    // record's words are used.
    if (index > 0)
        separator = m_records[index - 1];
    separator.Time = kTrendSeparatorTime;
    // E.g. with 10 records and index 9, five copies of record 8 marked with kTrendSeparatorTime go
    // in front of record 9, giving 15 records with the newest still last.
    m_records.Insert(index, kSeparatorRecords, separator);
}

void TAbTrend::UpdateRecordInfo()
{
    const int count = m_records.Count();
    // Fewer than two records count as none: with one record, m_totalRecords is 0 and both times
    // are 0.0.
    if (count >= 2) {
        m_recordInfo.m_totalRecords = static_cast<unsigned>(count);
        m_recordInfo.m_firstRecord = m_records[0].Time;
        m_recordInfo.m_lastRecord = m_records.Last().Time;
    } else {
        m_recordInfo.m_totalRecords = 0;
        m_recordInfo.m_firstRecord = 0.0;
        m_recordInfo.m_lastRecord = 0.0;
    }
    // Fires on every call, including those from DeleteOldest and ClearRecords.
    if (OnRecNoChanged)
        OnRecNoChanged(this);
}

void TAbTrend::CopyCurrentSample()
{
    for (int k = 0; k < 8; ++k)
        m_currentSample[k] = TrendWordFromRelDigit(m_channels[k]->RelDigit());
}

void TAbTrend::KeepValuesAcrossRangeChange(int k, double oldFrom, double oldValuePerDigit)
{
    // k counts channels from 1 here; the word index is k - 1.
    const TChSettings &channel = Channel(k);
    const double from = channel.ValueFrom();
    const double digitsPerValue = channel.DigitsPerValue();
    // Turns a stored word back into a value with the old range, then into a digit of the new
    // range. E.g. word 500 with old step 0.01 and old from 0 gives 5.0; with new from 2 and 100
    // digits per value that becomes 300, passed through TrendWordFromRelDigit.
    const auto remap = [&](std::uint16_t word) {
        const double value = word * oldValuePerDigit + oldFrom;
        return TrendWordFromRelDigit(SaturateToInt(std::round((value - from) * digitsPerValue)));
    };
    // The current sample is remapped too, so the next record matches the stored ones.
    m_records.MapWords(k - 1, remap);
    m_currentSample[size_t(k - 1)] = remap(m_currentSample[size_t(k - 1)]);
    Invalidate();
}

void TAbTrend::ClearRecords()
{
    // Recording is switched off while clearing and restored afterwards; with no records left,
    // switching it on again inserts no separator.
    const bool recording = m_startRecording;
    SetStartRecording(false);
    m_nextX = 0;
    m_viewStart = 0;
    m_records.Clear();
    if (!m_destroying)
        RedrawRange(0, -1);
    SetStartRecording(recording);
    // The displayed range is reset before UpdateRecordInfo reports the empty list.
    m_recordInfo.m_firstDisplayedRec = 0;
    m_recordInfo.m_lastDisplayedRec = 0;
    UpdateRecordInfo();
}
