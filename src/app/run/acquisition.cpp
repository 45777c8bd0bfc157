#include "app/run/acquisition.h"

#include "app/run/fast_display_view.h"
#include "app/run/packet_decoder.h"
#include "app/run/packet_format.h"
#include "app/run/port_led_sink.h"
#include "app/run/port_reconnect.h"
#include "app/run/recording_loader.h"
#include "app/run/run_recording.h"
#include "app/run/sample_store.h"
#include "chart/chart_item.h"
#include "chart/rchart.h"
#include "platform/device_factory.h"
#include "platform/network_device.h"
#include "platform/port_access.h"
#include "platform/serial_device.h"
#include "platform/user_interface.h"
#include "serial/com_error.h"
#include "serial/com_port.h"
#include "serial/data_packet.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

Acquisition::Acquisition(TComPort &port, TComDataPacket &framer, const Displays &displays)
    : m_port(port)
    , m_framer(framer)
    , m_fastDisplay(std::make_unique<FastDisplayView>(*displays.Chart))
    , m_slowDisplay(std::make_unique<SlowDisplayFeed>(displays.Slow))
    , m_leds(std::make_unique<PortLedSink>(displays.Leds))
    , m_recording(std::make_unique<RunRecording>())
    , m_store(std::make_unique<SampleStore>())
{
    PacketDecoder::Ties decoderTies;
    decoderTies.SampleLimitReached = [this] { SampleLimitReached(); };
    decoderTies.ChannelsNamed = [this](const QStringList &names) { NameChannels(names); };
    decoderTies.Recording = [this] { return m_recording->Recording(); };
    decoderTies.DisplayFull = [this] { DisplayFull(); };
    decoderTies.FramesDropped = [this] { DroppedFramesGrew(); };
    m_decoder = std::make_unique<PacketDecoder>(m_state, displays.Chart->Model(), *m_store,
                                                std::move(decoderTies));
    displays.Chart->SetSeriesSource(m_store.get());

    PortReconnect::Ties reconnectTies;
    reconnectTies.Reopen = [this](const QString &name, std::unique_ptr<SerialDevice> device) {
        ReopenLostPort(name, std::move(device));
    };
    reconnectTies.Retrying = [this](const QString &reason) {
        emit StatusText(tr("Port disconnected: %1").arg(reason));
    };
    m_reconnect = std::make_unique<PortReconnect>(std::move(reconnectTies));

    m_updateTimer.callOnTimeout(this, [this] { UpdateTick(); });
    m_progressTimer.setInterval(500);
    m_progressTimer.callOnTimeout(this, [this] { TickProgress(); });
    m_receivedLink.RxBlock = [this](TCustomComPort *, const std::string &block, int count) {
        m_received.Add(std::string_view(block).substr(0, std::size_t(std::max(count, 0))));
    };
    m_dropReport.setSingleShot(true);
    m_dropReport.setInterval(250);
    m_dropReport.callOnTimeout(this, [this] {
        if (m_dropPending)
            DroppedFramesGrew();
    });
    WirePort();
}

Acquisition::~Acquisition()
{
    FollowReceived(false);
    m_updateTimer.stop();
    m_fastDisplay->Chart().SetSeriesSource(nullptr);
    m_opener.reset();
    m_format.reset();
    if (m_framer.ComPort() == &m_port)
        m_framer.SetComPort(nullptr);
    m_port.OnRx80Full = nullptr;
    m_port.OnError = nullptr;
    m_port.OnAfterClose = nullptr;
    m_port.OnAfterOpen = nullptr;
}

void Acquisition::WirePort()
{
    m_port.OnRx80Full = [this](TCustomComPort *) { InputOverflow(); };
    // An I/O error means the device went away; the port closes next.
    m_port.OnError = [this](TCustomComPort *, TComErrors errors) { LineErrors(errors); };
    m_port.OnAfterClose = [this](TCustomComPort *) { PortClosed(); };
    // The device's identity is taken while it is there, on every open.
    m_port.OnAfterOpen = [this](TCustomComPort *) { m_reconnect->Remember(m_port.Port()); };
}

void Acquisition::LineErrors(TComErrors errors)
{
    PortFailed(errors.Contains(TComError::ceIO));
    // A receiver that cannot keep up loses datagrams in the system, before the port reads them.
    if (errors.Contains(TComError::ceRxOver) && DeviceKindOf(m_port.Port()) == DeviceKind::Udp)
        emit StatusText(tr("Datagrams lost by the system: %1").arg(m_port.DroppedBySystem()));
}

void Acquisition::SetPhase(Phase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit PhaseChanged(phase);
}

// The sinks of a run: a new one is one line here.
std::vector<SampleSink *> Acquisition::ChooseSinks(const RunSettings &settings)
{
    std::vector<SampleSink *> sinks;
    if (settings.Slow.PortMode)
        sinks.push_back(m_leds.get());
    if (settings.Page == TDisplayPage::dpSlowDisplay)
        sinks.push_back(m_slowDisplay.get());
    sinks.push_back(m_recording.get());
    return sinks;
}

void Acquisition::Start(const RunSettings &settings)
{
    if (Running())
        return;
    m_reconnect->Cancel();
    CancelConnect();
    m_forTerminal = false;
    KeepShown();
    m_settings = settings;
    for (int c = 1; c <= kMaxChannels; ++c)
        m_nameTyped[size_t(c - 1)] = m_settings.ChannelName(c) != ChannelDisplayName(c, QString());
    m_sinks = ChooseSinks(m_settings);
    m_decoder->SetMemoryShare(m_memoryShare ? m_memoryShare : SampleStore::MemoryShare());

    m_fastDisplay->BeginRun(m_settings);
    for (SampleSink *sink : m_sinks) {
        if (sink != m_recording.get()) // begins once the port is open
            sink->BeginRun(m_settings);
    }
    m_decoder->BeginRun(m_settings, m_sinks);
    m_dropReport.stop();
    m_dropPending = false;
    emit FramesDropped(QString());
    m_format.reset(); // lets go of the port before the next format follows it
    m_format = MakePacketFormat(m_settings, *m_decoder);
    // The text formats cut lines themselves: the framer would only scan the run's bytes again.
    if (m_framer.ComPort() == &m_port)
        m_framer.SetComPort(nullptr);
    SetPhase(Phase::Running);
    try {
        m_port.SetBaudRate(TBaudRate::brCustom);
        m_port.SetCustomBaudRate(m_settings.Port.BaudRate);
        m_port.SetPort(m_settings.Port.Name);
        OpenPort([this] { AttachPort(); });
    } catch (...) {
        // A port that does not open leaves nothing running: the window goes back to Idle.
        Stop();
        throw;
    }
    m_fastDisplay->HoldPaint();
    m_received.Reset();
    m_progress.Begin(m_clock());
    emit DataHint(QString());
    if (m_settings.Page == TDisplayPage::dpFastDisplay && m_settings.Fast.UpdateIntervalMs > 0) {
        m_updateTimer.setInterval(m_settings.Fast.UpdateIntervalMs);
        m_updateTimer.start();
    } else {
        m_progressTimer.start();
    }
    m_recording->RunStarted(m_settings.ChannelNames());
    m_timeOrigin = RecordingFormat::Clock::now();
    m_samplesTimed = true;
    m_samplesClocked = true;
}

// What the fast display shows stays aside until the run's port is open.
void Acquisition::KeepShown()
{
    TRChart &chart = m_fastDisplay->Chart();
    m_shownBefore = std::make_unique<Shown>();
    Shown &shown = *m_shownBefore;
    shown.Settings = m_settings;
    shown.Samples.Swap(*m_store);
    shown.Items.resize(size_t(chart.ItemCount()));
    for (int i = 0; i < chart.ItemCount(); ++i)
        chart.GetItem(i, shown.Items[size_t(i)]);
    for (int layer = 1; layer <= kMaxChannels; ++layer) {
        const TChartModel &model = chart.Model();
        shown.Ranges[size_t(layer - 1)]
                = {model.ScaleX(layer).RangeLow(), model.ScaleY(layer).RangeLow(),
                   model.ScaleX(layer).RangeHigh(), model.ScaleY(layer).RangeHigh()};
    }
    shown.TimeOrigin = m_timeOrigin;
    shown.SamplesTimed = m_samplesTimed;
    shown.SamplesClocked = m_samplesClocked;
}

// The run's settings take the device's names where no name was typed, so that a recording
// switched on later uses them; a recording that has written no sample yet renames its columns.
void Acquisition::NameChannels(const QStringList &names)
{
    bool changed = false;
    for (int k = 0; k < names.size() && k < kMaxChannels; ++k) {
        QString &name = m_settings.Channels[size_t(k)].Name;
        if (m_nameTyped[size_t(k)])
            continue;
        if (!names[k].isEmpty() && names[k] != name) {
            name = names[k];
            changed = true;
        }
    }
    if (!changed)
        return;
    m_slowDisplay->NameChannels(m_settings);
    m_recording->NameChannels(m_settings.ChannelNames());
    emit ChannelsNamed(names);
}

// At Start: the format follows the port, which is open and holds nothing from before. A
// network port is new at every open; what arrived since then is the peer's first data.
void Acquisition::AttachPort()
{
    m_format->Attach(m_port);
    FollowReceived(true);
    if (!m_port.Connected())
        m_port.Open();
    m_shownBefore.reset(); // the run has begun
    if (!IsNetworkKind(DeviceKindOf(m_port.Port())))
        m_port.PurgeBuffers(true, true);
}

void Acquisition::OpenPort(const std::function<void()> &open)
{
    const QString name = m_port.Port();
    // A name that is not well formed fails at once, with its advice, like any port.
    NetworkPortName parsed;
    if (m_port.Connected() || DeviceKindOf(name) != DeviceKind::Tcp
        || ParseNetworkPortName(name, parsed) != 0) {
        open();
        return;
    }
    if (m_connecting)
        return;
    m_connecting = true;
    emit StatusText(tr("Connecting to %1 ...").arg(name));
    m_opener = std::make_unique<DeviceOpener>(
            name, [this, name, open](std::unique_ptr<SerialDevice> device, int error) {
                m_connecting = false;
                emit StatusText(QString());
                // A connection that fails or a port that then does not open ends the use like
                // a port that does not open at once.
                auto giveUp = [this] {
                    if (m_forTerminal)
                        m_forTerminal = false;
                    else
                        Stop();
                };
                RunGuarded([&] {
                    if (!device) {
                        giveUp();
                        throw OpenFailure(name, error);
                    }
                    m_port.UseDevice(name, std::move(device));
                    try {
                        open();
                    } catch (...) {
                        giveUp();
                        throw;
                    }
                });
            });
}

void Acquisition::CancelConnect()
{
    if (!m_connecting)
        return;
    m_connecting = false;
    m_opener.reset();
    emit StatusText(QString());
}

void Acquisition::Stop()
{
    EndBy(QString());
}

// A run ends by the person's Stop (no reason) or by itself, which it says. A recording that ends
// with it names its file, why, and how many frames were dropped, since those samples are missing
// from the file.
void Acquisition::EndBy(const QString &reason)
{
    const bool recording = m_recording->Recording();
    if (!reason.isEmpty())
        emit StatusText(reason);
    m_decoder->Halt();
    m_reconnect->Cancel();
    CancelConnect();
    if (m_format)
        m_format->Detach();
    FollowReceived(false);
    // What the device sent after the run is discarded with the port.
    if (m_port.Connected()) {
        m_port.PurgeBuffers(true, false);
        m_port.Close();
    }
    m_updateTimer.stop();
    m_progressTimer.stop();
    if (!Running())
        return;
    // A run that never began shows what was there before, and the window sees it when Idle;
    // one that did reports its figures as it ends.
    if (m_shownBefore) {
        RestoreShown();
    } else {
        TickProgress();
        ReportDroppedFrames();
    }
    // The window is Idle at once; the displays then show the whole run, all before the next
    // paint.
    SetPhase(Phase::Idle);
    for (SampleSink *sink : m_sinks)
        sink->EndRun();
    m_fastDisplay->EndRun();
    if (!recording)
        return;
    QStringList why;
    if (!reason.isEmpty())
        why.append(reason);
    if (m_state.DroppedFrames > 0)
        why.append(DroppedFramesText(m_state.DroppedFrames));
    if (!why.isEmpty())
        m_recording->EndedWithRun(why.join(QStringLiteral(", ")));
}

void Acquisition::Clear()
{
    m_decoder->Clear();
}

namespace {

// A range around [low, high] with a little room, and some width when every value is the same.
std::pair<double, double> RoomyRange(float low, float high)
{
    const double span = double(high) - double(low);
    const double room = span > 0 ? span * 0.05 : std::max(1.0, std::fabs(double(low)) * 0.05);
    const double most = std::numeric_limits<float>::max();
    return {std::max(double(low) - room, -most), std::min(double(high) + room, most)};
}

} // namespace

std::int64_t Acquisition::ShowFinishedRun(RunSettings base, LoadedRecording &recording)
{
    if (Running())
        return 0;
    SampleStore &loaded = recording.Store();
    const RecordingLayout &layout = recording.Layout();
    const int channels = std::clamp(layout.Channels(), 1, kMaxChannels);
    RunSettings &settings = m_settings = std::move(base);
    settings.Page = TDisplayPage::dpFastDisplay;
    settings.Decode.ChannelCount = channels;
    settings.Fast.TrendMode = false;
    for (int c = 1; c <= kMaxChannels; ++c) {
        RunSettings::Channel &channel = settings.Channels[size_t(c - 1)];
        // A file without a header leaves the channels their names.
        if (!layout.Headerless)
            channel.Name = c <= channels ? layout.ChannelNames.value(c - 1) : QString();
        channel.Shown = true;
    }
    const std::int64_t held = loaded.Held();
    settings.Fast.MaxSamples = std::uint32_t(std::clamp<std::int64_t>(held, 1, UINT32_MAX));
    settings.Fast.XMax = double(std::max<std::int64_t>(held - 1, 1));
    // Channel 2 has its own axis; every other channel is drawn against channel 1's.
    float low1 = std::numeric_limits<float>::infinity(), high1 = -low1;
    float low2 = low1, high2 = high1;
    for (int c = 1; c <= channels; ++c) {
        float low = 0, high = 0;
        loaded.Extremes(c - 1, loaded.FirstSample(), loaded.EndSample(), low, high);
        float &toLow = c == 2 ? low2 : low1;
        float &toHigh = c == 2 ? high2 : high1;
        toLow = std::min(toLow, low);
        toHigh = std::max(toHigh, high);
    }
    if (!(low1 <= high1))
        low1 = high1 = 0;
    if (!(low2 <= high2))
        low2 = low1, high2 = high1;
    std::tie(settings.Fast.YMin1, settings.Fast.YMax1) = RoomyRange(low1, high1);
    std::tie(settings.Fast.YMin2, settings.Fast.YMax2) = RoomyRange(low2, high2);

    m_shownBefore.reset();
    ShowStore(settings, loaded);
    m_timeOrigin = {};
    m_samplesTimed = layout.X == RecordingLayout::TX::Seconds;
    m_samplesClocked = false;
    return held;
}

void Acquisition::ShowStore(const RunSettings &settings, SampleStore &samples)
{
    m_settings = settings;
    m_fastDisplay->BeginRun(settings);
    m_decoder->BeginRun(settings, {});
    m_store->Swap(samples);
    m_decoder->AdoptStore();
    m_fastDisplay->EndRun();
}

// A Start whose port did not open: the samples, ranges and items shown before it come back.
void Acquisition::RestoreShown()
{
    const std::unique_ptr<Shown> shown = std::move(m_shownBefore);
    ShowStore(shown->Settings, shown->Samples);
    emit ChannelsNamed(shown->Settings.ChannelNames()); // the names of what is shown again
    TRChart &chart = m_fastDisplay->Chart();
    if (!shown->Items.empty())
        chart.Model().LoadItems(shown->Items.data(), int(shown->Items.size()), true);
    for (int layer = 1; layer <= kMaxChannels; ++layer) {
        const Shown::Range &r = shown->Ranges[size_t(layer - 1)];
        chart.SetRange(layer, r[0], r[1], r[2], r[3]);
    }
    chart.Redraw();
    m_timeOrigin = shown->TimeOrigin;
    m_samplesTimed = shown->SamplesTimed;
    m_samplesClocked = shown->SamplesClocked;
}

void Acquisition::SetChannelCount(int channels)
{
    if (!Running())
        m_decoder->SetChannelCount(channels);
}

void Acquisition::SetTrendMode(bool on)
{
    if (!Running())
        m_decoder->SetTrendMode(on);
}

void Acquisition::OpenForTerminal(int baudRate)
{
    if (Running())
        return;
    m_reconnect->Cancel();
    m_forTerminal = true;
    m_port.SetBaudRate(TBaudRate::brCustom);
    m_port.SetCustomBaudRate(baudRate);
    OpenPort([this] {
        if (!m_port.Connected())
            m_port.Open();
        if (!IsNetworkKind(DeviceKindOf(m_port.Port())))
            m_port.PurgeBuffers(true, true);
    });
}

void Acquisition::CloseForTerminal()
{
    if (Running())
        return;
    m_forTerminal = false;
    m_reconnect->Cancel();
    CancelConnect();
    if (m_port.Connected())
        m_port.Close();
}

void Acquisition::InputOverflow()
{
    EndBy(tr("Buffer Overflow"));
}

// The first growth is reported at once, later ones at most every 250 ms.
void Acquisition::DroppedFramesGrew()
{
    if (m_dropReport.isActive()) {
        m_dropPending = true;
        return;
    }
    m_dropPending = false;
    emit FramesDropped(DroppedFramesText(m_state.DroppedFrames));
    m_dropReport.start();
}

// The count as it stands when the run ends.
void Acquisition::ReportDroppedFrames()
{
    m_dropReport.stop();
    if (std::exchange(m_dropPending, false))
        emit FramesDropped(DroppedFramesText(m_state.DroppedFrames));
}

QString Acquisition::DroppedFramesText(std::uint64_t frames)
{
    return frames == 1 ? tr("1 frame dropped")
                       : tr("%1 frames dropped").arg(QString::number(frames));
}

// The decoder has halted on the sample that went beyond the limit. The run ends now, so the
// chart shows every sample, and the message follows once the window is back to Idle.
void Acquisition::SampleLimitReached()
{
    const QString reason = tr("Speicher-/Sample-Maximum erreicht");
    EndBy(reason);
    const QString message = reason + QStringLiteral("\n\n")
            + tr("To go on longer, choose a larger MaxSamples, or Trend, which keeps the newest "
                 "samples without end.");
    QMetaObject::invokeMethod(
            this, [this, message] { RunGuarded([this, &message] { emit Information(message); }); },
            Qt::QueuedConnection);
}

// Only while a run reads the port: a link that takes blocks changes how the port reports bytes.
void Acquisition::FollowReceived(bool on)
{
    if (on == m_followingReceived)
        return;
    if (on)
        m_port.AttachLink(&m_receivedLink);
    else
        m_port.DetachLink(&m_receivedLink);
    m_followingReceived = on;
}

void Acquisition::TickProgress()
{
    const bool undecoded = m_progress.Undecoded();
    m_progress.Tick(m_clock(), m_decoder->Decoded(), m_received.Total());
    if (m_progress.Undecoded() != undecoded)
        emit DataHint(m_progress.Undecoded() ? UndecodedHint() : QString());
    emit Ticked();
}

QString Acquisition::ProgressText() const
{
    const QLocale locale;
    const QString samples = locale.toString(qulonglong(m_progress.Packets()));
    const QString rate = locale.toString(qlonglong(std::llround(m_progress.PerSecond())));
    return m_settings.Format == RunSettings::PacketFormatKind::BinaryFrames
            ? tr("%1 samples, %2 frames/s").arg(samples, rate)
            : tr("%1 samples, %2 lines/s").arg(samples, rate);
}

// What arrives and what to do, with the last bytes as the terminal's hex view shows them.
QString Acquisition::UndecodedHint() const
{
    const std::string &last = m_received.Last();
    const QString bytes = QString::fromLatin1(HexBytes(last));
    if (m_settings.Format == RunSettings::PacketFormatKind::BinaryFrames)
        return tr("No frame found in the data received (last bytes: %1). Check the sync bytes, "
                  "value type, channel count and checksum of the packet format.")
                .arg(bytes);
    if (last.find_first_of("\r\n") != std::string::npos)
        return tr("Lines received, but no values read (last bytes: %1). Check the packet format "
                  "and the separator.")
                .arg(bytes);
    return tr("Data without line end received (last bytes: %1). Lines end with CR, LF or CR LF; "
              "for binary data choose the packet format \"Binary frames\".")
            .arg(bytes);
}

// The run goes on for the recording; the display keeps what it holds.
void Acquisition::DisplayFull()
{
    emit StatusText(tr("Display full: it keeps its samples, the recording goes on"));
}

ChartAutoscale &Acquisition::FastAutoscale()
{
    return m_fastDisplay->Autoscale();
}

void Acquisition::PresentFastDisplay()
{
    if (Running() && m_settings.Page == TDisplayPage::dpFastDisplay)
        m_fastDisplay->Present();
    else
        m_fastDisplay->Chart().Redraw();
}

void Acquisition::UpdateTick()
{
    m_fastDisplay->Present();
    if (Running())
        TickProgress();
    // A full display outlived its recording: the run ends as at the limit.
    if (m_decoder->DisplayFull() && !m_recording->Recording() && Running())
        SampleLimitReached();
}

bool Acquisition::WaitingForPort() const
{
    return m_reconnect->Waiting();
}

void Acquisition::PortFailed(bool deviceGone)
{
    if (deviceGone)
        m_deviceGone = true;
}

void Acquisition::PortClosed()
{
    if (std::exchange(m_deviceGone, false))
        DeviceLost();
}

// The port has closed itself and its thread is joined. A run stays a run: Stop ends it.
void Acquisition::DeviceLost()
{
    if (Running()) {
        SetPhase(Phase::WaitingForDevice);
        m_format->Detach();
        FollowReceived(false);
        if (m_settings.Page == TDisplayPage::dpFastDisplay) {
            UpdateTick(); // the samples received last are shown while waiting
            m_updateTimer.stop();
            m_decoder->MarkGap();
        }
        for (SampleSink *sink : m_sinks)
            sink->DeviceLost();
    } else if (!m_forTerminal) {
        return;
    }
    if (IsNetworkKind(DeviceKindOf(m_port.Port())) && m_port.LostError() != 0)
        emit StatusText(tr("Port disconnected: %1").arg(NetworkErrorCause(m_port.LostError())));
    else
        emit StatusText(tr("Port disconnected"));
    m_reconnect->Watch();
}

void Acquisition::ReopenLostPort(const QString &name, std::unique_ptr<SerialDevice> device)
{
    m_port.SetPort(name); // differs when the device came back under another name
    if (device)
        m_port.UseDevice(name, std::move(device));
    if (!Running()) {
        // The terminal takes up its device again and shows what it sent since then.
        m_port.Open();
    } else {
        // Nothing from before the loss joins a new line; what the device sent since it came
        // back is kept: the port opens without a purge.
        m_format->Attach(m_port);
        FollowReceived(true);
        if (!m_port.Connected())
            m_port.Open();
        SetPhase(Phase::Running);
        if (m_settings.Page == TDisplayPage::dpFastDisplay && m_settings.Fast.UpdateIntervalMs > 0)
            m_updateTimer.start();
        for (SampleSink *sink : m_sinks)
            sink->DeviceBack();
    }
    emit StatusText(tr("Port reconnected"));
}
