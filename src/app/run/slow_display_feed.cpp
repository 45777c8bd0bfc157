/*
 * Feeds decoded sample blocks to the slow display's two meters, their optional readouts and the
 * trend. BeginRun gives the instruments the run's ranges, names, visibility, interval and record
 * limit, then calls AwaitFirstSample, which clears them and holds the trend's recording until
 * SlowDisplayStep sees the run's first sample. Take refits the meter and trend ranges when
 * autoscale is on, passes every sample through SlowDisplayStep, and keeps the block's last sample
 * for the readouts. m_trendFitted tells SetAutoScale whether the typed ranges must be put back.
 * The three recording flags let pause, resume and the first sample restore only the recording
 * state they stopped.
 */
#include "app/run/slow_display_feed.h"

#include "app/run/instrument_ranges.h"
#include "app/run/run_settings.h"
#include "instruments/trend.h"
#include "instruments/value_indicator.h"
#include "instruments/vmeter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Finds the lowest and highest value of one channel across the block, skipping NaN, because only
// NaN compares unequal to itself. Example: values 3, NaN, -2 give {3, 3} and then {-2, 3}. If
// every value is NaN, or the block is empty, the starting {1, 0} span comes back unchanged.
ValueSpan BlockExtremes(const SampleBlockView &block, int channel)
{
    ValueSpan data {1.0, 0.0};
    for (std::size_t k = 0, count = block.SampleCount(); k < count; ++k) {
        const double value = block.Value(k, channel);
        if (value != value)
            continue;
        data = data.Empty() ? ValueSpan {value, value}
                            : ValueSpan {std::min(data.Low, value), std::max(data.High, value)};
    }
    return data;
}

// Joins two spans into one that covers both, and ignores whichever side is Empty. Example: {0, 5}
// and {-1, 2} give {-1, 5}.
ValueSpan Hull(const ValueSpan &a, const ValueSpan &b)
{
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.Low, b.Low), std::max(a.High, b.High)};
}

// Scales of ten steps of a round size read in round numbers.
constexpr int kScaleSteps = 10;

} // namespace

SlowDisplayFeed::SlowDisplayFeed(Instruments instruments)
    : m_instruments(std::move(instruments))
{ }

void SlowDisplayFeed::BeginRun(const RunSettings &settings)
{
    TAbTrend &trend = *m_instruments.Trend;
    const RunSettings::SlowDisplay &slow = settings.Slow;
    trend.SetFlow(slow.Flow);
    trend.Channel1().SetPenWidth(slow.ThickCh1 ? 2 : 1);
    trend.Channel2().SetPenWidth(slow.ThickCh2 ? 2 : 1);
    const Ranges ranges {settings.Fast.YMin1, settings.Fast.YMax1, settings.Fast.YMin2,
                         settings.Fast.YMax2};
    // Kept so that SetAutoScale(false) can put the typed ranges back on the trend after fitting
    // has changed them.
    m_runRanges = ranges;
    m_trendPortMode = slow.PortMode;
    m_trendFitted = false;
    for (ShrinkLateRange &range : m_trendRanges)
        range.Reset();
    // In Port mode only channel 1 gets the 0 .. 300 byte range, and FitTrend leaves the trend's
    // ranges alone for the whole run.
    if (slow.PortMode) {
        SetChannelRange(trend.Channel1(), 0, 300);
    } else {
        SetChannelRange(trend.Channel1(), ranges.YMin1, ranges.YMax1);
        SetChannelRange(trend.Channel2(), ranges.YMin2, ranges.YMax2);
        // Channels 3 to 8 share channel 1's range, as on the fast display.
        for (int channel = 3; channel <= kMaxChannels; ++channel) {
            TChSettings &channelSettings = trend.Channel(channel);
            SetChannelRange(channelSettings, ranges.YMin1, ranges.YMax1);
            channelSettings.SetName1(settings.ChannelName(channel));
        }
    }
    // A meter never waits for a channel the run lacks.
    const auto carried
            = [&](int channel) { return channel <= settings.ChannelCount() ? channel : 1; };
    // carried sends a channel beyond the run's count to channel 1. For example, with a two-channel
    // run a meter set to channel 5 shows channel 1. SetMeterChannels also clamps the result into 1
    // .. kMaxChannels.
    SetMeterChannels(carried(slow.MeterChannels[0]), carried(slow.MeterChannels[1]));
    // This must run after SetMeterChannels, because ShowMeterChannel reads MeterChannel for the
    // range and the name.
    for (int meter = 1; meter <= 2; ++meter)
        ShowMeterChannel(meter, settings.ChannelName(MeterChannel(meter)), ranges, slow.PortMode);
    for (int channel = 1; channel <= kMaxChannels; ++channel) {
        // Channels is indexed from 0, so channel k reads entry k - 1. A channel beyond the run's
        // count stays hidden whatever its Shown flag says.
        trend.Channel(channel).SetVisible(channel <= settings.ChannelCount()
                                          && settings.Channels[size_t(channel - 1)].Shown);
    }
    // The record limit of a flowing trend; the visible record count follows the plot width.
    trend.SetMaxRecords(slow.MaxRecords);
    trend.SetInterval(slow.IntervalMs);
    AwaitFirstSample(); // the trend starts empty and records from the first sample
}

void SlowDisplayFeed::Take(const SampleBlockView &block)
{
    // The clock is read once, so the meter fits and the trend fits in one block share the same
    // time.
    if (m_autoScale && block.SampleCount() > 0) {
        // Before the values, which the instruments read against their ranges.
        const auto now = m_clock();
        FitMeters(block, now);
        FitTrend(block, now);
    }
    // One Sample is reused for every row. Count is the block's channel count, so only entries 0 ..
    // Count - 1 are rewritten for each row.
    Sample sample;
    sample.Count = block.Channels;
    for (std::size_t k = 0, count = block.SampleCount(); k < count; ++k) {
        for (int channel = 1; channel <= block.Channels; ++channel)
            sample.Values[size_t(channel - 1)] = block.Value(k, channel);
        SlowDisplayStep(sample);
    }
    // The readouts take the block's last sample: a person reads no faster.
    if (block.SampleCount() == 0)
        return;
    m_newest = sample;
    // While the trend's cursor is shown, the readouts show the values under the cursor, so a new
    // block must not overwrite them. m_newest still stores the block's last sample for
    // ShowNewestInReadouts.
    if (!m_instruments.Trend->CursorShown())
        ShowInReadouts(sample);
}

void SlowDisplayFeed::ShowMeterChannel(int meter, const QString &name, const Ranges &ranges,
                                       bool portMode)
{
    TAbVMeter &instrument = *(meter == 1 ? m_instruments.Meter1 : m_instruments.Meter2);
    const int channel = MeterChannel(meter);
    SetMeterName(meter, name);
    instrument.ClearValue();
    // Resets the meter's fit, so autoscale starts fresh from the new channel's values.
    m_meterRanges[size_t(meter - 1)].Reset();
    // m_portMode is only ever set through meter 1, and FitMeters reads it only for meter 1.
    if (meter == 1)
        m_portMode = portMode;
    if (meter == 1 && portMode) {
        ShowPortModeMeter();
        return;
    }
    // Only channel 2 has its own range. Every other channel, including 3 to 8, takes channel 1's
    // range.
    const bool second = channel == 2;
    const double yMax = second ? ranges.YMax2 : ranges.YMax1;
    SetMeterRange(instrument, second ? ranges.YMin2 : ranges.YMin1, yMax);
    const QString format = MeterFormatFor(yMax);
    if (!format.isEmpty())
        instrument.ScaleSettings().SetValueFormat(format);
}

void SlowDisplayFeed::SetAutoScale(bool on)
{
    m_autoScale = on;
    for (ShrinkLateRange &range : m_meterRanges)
        range.Reset();
    for (ShrinkLateRange &range : m_trendRanges)
        range.Reset();
    // std::exchange clears the flag and returns its old value. Turning autoscale off therefore
    // restores the typed ranges only when fitting has changed the trend since the run began.
    if (!on && std::exchange(m_trendFitted, false)) {
        SetTrendGroupRange(0, m_runRanges.YMin1, m_runRanges.YMax1);
        SetTrendGroupRange(1, m_runRanges.YMin2, m_runRanges.YMax2);
    }
}

void SlowDisplayFeed::FitTrend(const SampleBlockView &block, ShrinkLateRange::Clock::time_point now)
{
    if (m_trendPortMode)
        return;
    // Group 1 is channel 2 alone and group 0 is every other channel. Example: channel 3 with group
    // 0 gives false == false, so it joins group 0. Channel 2 with group 0 gives true == false, so
    // it is left out.
    for (int group = 0; group < 2; ++group) {
        ValueSpan data {1.0, 0.0};
        for (int channel = 1; channel <= block.Channels; ++channel) {
            if ((channel == 2) == (group == 1))
                data = Hull(data, BlockExtremes(block, channel));
        }
        ShrinkLateRange &fitted = m_trendRanges[size_t(group)];
        const std::optional<ValueSpan> before = fitted.Range();
        const std::optional<ValueSpan> after = fitted.Fit(data, now);
        // When Fit yields no range, or the same range as before, the trend is not rescaled, so its
        // records are not converted again on every block.
        if (!after || after == before)
            continue;
        // NiceSpan widens the fitted span to a scale of kScaleSteps round steps before it is
        // shown.
        const ValueSpan shown = NiceSpan(*after, kScaleSteps);
        SetTrendGroupRange(group, shown.Low, shown.High);
        m_trendFitted = true;
    }
}

void SlowDisplayFeed::SetTrendGroupRange(int group, double from, double to)
{
    TAbTrend &trend = *m_instruments.Trend;
    for (int channel = 1; channel <= kMaxChannels; ++channel) {
        if ((channel == 2) != (group == 1))
            continue;
        TChSettings &settings = trend.Channel(channel);
        // The old origin and value per digit must be read before SetChannelRange changes them.
        // KeepValuesAcrossRangeChange uses them so the stored records keep their values under the
        // new range.
        const double oldFrom = settings.ValueFrom();
        const double oldValuePerDigit = settings.ValuePerDigit();
        SetChannelRange(settings, from, to);
        trend.KeepValuesAcrossRangeChange(channel, oldFrom, oldValuePerDigit);
    }
}

void SlowDisplayFeed::SetClock(std::function<ShrinkLateRange::Clock::time_point()> clock)
{
    m_clock = std::move(clock);
}

// The range changes only when the fitted one does.
void SlowDisplayFeed::FitMeters(const SampleBlockView &block,
                                ShrinkLateRange::Clock::time_point now)
{
    // A meter whose channel the block lacks is not fitted. Meter 1 in Port mode keeps its fixed
    // byte range.
    for (int meter = 1; meter <= 2; ++meter) {
        const int channel = MeterChannel(meter);
        if (channel > block.Channels || (meter == 1 && m_portMode))
            continue;
        ShrinkLateRange &fitted = m_meterRanges[size_t(meter - 1)];
        const std::optional<ValueSpan> before = fitted.Range();
        const std::optional<ValueSpan> after = fitted.Fit(BlockExtremes(block, channel), now);
        if (!after || after == before)
            continue;
        const ValueSpan shown = NiceSpan(*after, kScaleSteps);
        TAbVMeter &instrument = *(meter == 1 ? m_instruments.Meter1 : m_instruments.Meter2);
        SetMeterRange(instrument, shown.Low, shown.High);
        // The format follows the larger magnitude of the two ends. Example: a shown span of {-50,
        // 20} picks the format for 50.
        const QString format = MeterFormatFor(std::max(std::abs(shown.Low), std::abs(shown.High)));
        if (!format.isEmpty())
            instrument.ScaleSettings().SetValueFormat(format);
    }
}

void SlowDisplayFeed::SetMeterName(int meter, const QString &name)
{
    (meter == 1 ? m_instruments.Meter1 : m_instruments.Meter2)->SignalSettings().SetName1(name);
    // A readout may be absent, but the meters are dereferenced without a check. The readout shows
    // the channel name as its value unit.
    if (TAbValueInd *readout = meter == 1 ? m_instruments.Readout1 : m_instruments.Readout2)
        readout->SignalSettings().SetValueUnit(name);
}

void SlowDisplayFeed::NameChannels(const RunSettings &settings)
{
    // The trend's names are set here only for channels 3 to 8. The meters take the names of
    // whatever channels they show.
    for (int channel = 3; channel <= kMaxChannels; ++channel)
        m_instruments.Trend->Channel(channel).SetName1(settings.ChannelName(channel));
    for (int meter = 1; meter <= 2; ++meter)
        SetMeterName(meter, settings.ChannelName(MeterChannel(meter)));
}

void SlowDisplayFeed::ShowPortModeMeter()
{
    TAbVMeter &meter = *m_instruments.Meter1;
    SetMeterRange(meter, 0, 300);
    meter.ScaleSettings().SetValueFormat(QStringLiteral("##0"));
    meter.ScaleSettings().SetSteps(6);
}

void SlowDisplayFeed::SlowDisplayStep(const Sample &sample)
{
    // Only the first sample after AwaitFirstSample passes this test. Recording restarts only if
    // the trend was recording when AwaitFirstSample stopped it.
    if (std::exchange(m_awaitingFirstSample, false) && m_recordAtFirstSample)
        m_instruments.Trend->SetStartRecording(true);
    // A meter whose channel the run does not carry keeps showing no value.
    if (m_meterChannels[0] <= sample.Count)
        m_instruments.Meter1->SetValue(sample.Value(m_meterChannels[0]));
    if (m_meterChannels[1] <= sample.Count)
        m_instruments.Meter2->SetValue(sample.Value(m_meterChannels[1]));
    TAbTrend &trend = *m_instruments.Trend;
    trend.Channel1().SetValue(sample.Values[0]);
    // A one-channel sample feeds 0 to channel 2, so channel 2 never keeps an old value.
    trend.Channel2().SetValue(sample.Count >= 2 ? sample.Values[1] : 0.0f);
    for (int channel = 3; channel <= sample.Count; ++channel)
        trend.Channel(channel).SetValue(sample.Value(channel));
}

void SlowDisplayFeed::SetMeterChannels(int meter1, int meter2)
{
    // Example: 0 becomes 1, and any value above kMaxChannels becomes kMaxChannels.
    m_meterChannels = {std::clamp(meter1, 1, kMaxChannels), std::clamp(meter2, 1, kMaxChannels)};
}

void SlowDisplayFeed::ShowNewestInReadouts()
{
    // Before the run's first sample, m_newest is empty and both readouts are cleared.
    if (m_newest) {
        ShowInReadouts(*m_newest);
        return;
    }
    for (TAbValueInd *readout : {m_instruments.Readout1, m_instruments.Readout2}) {
        if (readout)
            readout->ClearValue();
    }
}

// A readout whose channel the sample lacks shows no value.
void SlowDisplayFeed::ShowInReadouts(const Sample &sample)
{
    // Each readout is paired with its meter number, because the readout shows that meter's
    // channel.
    const std::pair<TAbValueInd *, int> readouts[]
            = {{m_instruments.Readout1, 1}, {m_instruments.Readout2, 2}};
    for (const auto &[readout, meter] : readouts) {
        if (!readout)
            continue;
        const int channel = MeterChannel(meter);
        if (channel <= sample.Count)
            readout->SetValue(sample.Value(channel));
        else
            readout->ClearValue();
    }
}

void SlowDisplayFeed::AwaitFirstSample()
{
    m_newest.reset();
    for (TAbAnalogGControl *instrument :
         {static_cast<TAbAnalogGControl *>(m_instruments.Meter1),
          static_cast<TAbAnalogGControl *>(m_instruments.Meter2),
          static_cast<TAbAnalogGControl *>(m_instruments.Readout1),
          static_cast<TAbAnalogGControl *>(m_instruments.Readout2)}) {
        if (instrument)
            instrument->ClearValue();
    }
    TAbTrend &trend = *m_instruments.Trend;
    // The trend's recording state is captured only when not already waiting. A second call would
    // otherwise read the false this method set itself and lose the intent to record.
    if (!m_awaitingFirstSample)
        m_recordAtFirstSample = trend.StartRecording();
    m_awaitingFirstSample = true;
    trend.SetStartRecording(false);
    // Clearing the records makes the trend start empty, so it draws nothing until the first
    // sample.
    trend.ClearRecords();
}

void SlowDisplayFeed::PauseRecording()
{
    TAbTrend &trend = *m_instruments.Trend;
    // The paused mark is set only when this call actually stops recording. ResumeRecording then
    // never starts a recording that was off before the pause.
    if (trend.StartRecording()) {
        trend.SetStartRecording(false);
        m_recordingPaused = true;
    }
}

void SlowDisplayFeed::ResumeRecording()
{
    if (std::exchange(m_recordingPaused, false))
        m_instruments.Trend->SetStartRecording(true);
}
