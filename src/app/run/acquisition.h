#pragma once

#include "app/run/acquisition_state.h"
#include "app/run/received_tail.h"
#include "app/run/recording_format.h"
#include "app/run/run_progress.h"
#include "app/run/run_settings.h"
#include "app/run/sample_store.h"
#include "app/run/slow_display_feed.h"
#include "chart/chart_item.h"
#include "serial/com_link.h"
#include "serial/com_types.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class DeviceOpener;
class ChartAutoscale;
class FastDisplayView;
class LoadedRecording;
class PacketDecoder;
class PacketFormat;
class PortLedSink;
class PortReconnect;
class RunRecording;
class SampleSink;
class SampleStore;
class SerialDevice;
class TAbLED;
class TComDataPacket;
class TComPort;
class TRChart;

// One acquisition run, from Start to Stop, and every other use of the port: the run takes its
// settings as one value, opens the port, links the packet format to it, feeds the decoder's
// samples to the sinks the settings choose (slow display, port LEDs, recorder), releases the
// fast display's paints on its update timer and waits for a device that went away. The terminal
// page opens and closes the port through it too. It wires the port's events itself, calls
// nothing of the window and reports its phase, status texts and messages as signals; the window
// reads its state and never writes it. Every step runs to its end without letting other events
// in. User-interface thread only.
class Acquisition : public QObject
{
    Q_OBJECT

public:
    enum class Phase {
        Idle,
        Running,
        WaitingForDevice, // running; the device went away and the run waits for it
    };

    // What the run shows its samples on: the window's controls, which it does not own.
    struct Displays
    {
        TRChart *Chart = nullptr;
        SlowDisplayFeed::Instruments Slow;
        std::array<TAbLED *, 8> Leds {};
    };

    Acquisition(TComPort &port, TComDataPacket &framer, const Displays &displays);
    ~Acquisition() override;

    // Starts a run with these settings. A port that does not open raises, and nothing runs: the
    // phase is Idle again when the error leaves. An armed recording begins with the run; one that
    // cannot begin raises after the run has started, which goes on without it. A TCP port
    // connects without holding the window up: the run is Running meanwhile, and a connection
    // that fails ends it and raises later, through the general error handler.
    void Start(const RunSettings &settings);
    void Stop();
    // The fast display's samples are gone: the run counts from 0 again.
    void Clear();

    // Shows a recording read from a file on the fast display as a run that has ended: the
    // recording's channels and names over the base settings, ranges that hold its values, and
    // its samples, whose store becomes the fast display's (the recording keeps the store that
    // was shown before). Returns the samples shown; nothing happens while a run goes on.
    std::int64_t ShowFinishedRun(RunSettings base, LoadedRecording &recording);

    // The window's channel count and trend mode while no run goes on.
    void SetChannelCount(int channels);
    void SetTrendMode(bool on);

    // The terminal page's use of the port at baudRate, on the name the port has; raises when it
    // does not open (a TCP connection later, like Start). A terminal whose device went away
    // waits for it like a run.
    void OpenForTerminal(int baudRate);
    // Ends the terminal's use: no more waiting, and the port closes.
    void CloseForTerminal();

    // The port reported its input queue 80 % full: the run stops.
    void InputOverflow();
    // The port has closed itself after its device went away.
    void DeviceLost();
    // The paint that the update timer releases; then the run's progress (Ticked).
    void UpdateTick();
    // The fast display's ranges: fitted to the samples, following them.
    ChartAutoscale &FastAutoscale();
    FastDisplayView &FastView() { return *m_fastDisplay; }
    // The fast display shows what it holds now, also during a run (a zoom by the person).
    void PresentFastDisplay();

    // What the run's port received, for the terminal page's monitor.
    ReceivedTail &Received() { return m_received; }
    // The packets decoded and their rate as of the last tick.
    const RunProgress &Progress() const { return m_progress; }
    // The time of the run's progress.
    RunProgress::Clock::time_point Now() const { return m_clock(); }
    // "12.345 samples, 2.000 lines/s", in the user's language.
    QString ProgressText() const;
    // The time the run's progress is measured in; tests step their own.
    void SetClock(std::function<RunProgress::Clock::time_point()> clock)
    {
        m_clock = std::move(clock);
    }

    // "12 frames dropped", in the user's language.
    static QString DroppedFramesText(std::uint64_t frames);

    Phase CurrentPhase() const { return m_phase; }
    bool Running() const { return m_phase != Phase::Idle; }
    bool WaitingForPort() const;

    const AcquisitionState &State() const { return m_state; }
    // The settings of the run going on, or of the last one.
    const RunSettings &Settings() const { return m_settings; }
    QTimer &UpdateTimer() { return m_updateTimer; }
    RunRecording &Recording() { return *m_recording; }
    FastDisplayView &FastDisplay() { return *m_fastDisplay; }
    SlowDisplayFeed &SlowDisplay() { return *m_slowDisplay; }
    // The fast display's samples: what the chart draws, the legend, statistics and export read.
    SampleStore &Store() { return *m_store; }
    const SampleStore &Store() const { return *m_store; }
    // Whether the samples shown have their times: a run's do, an opened recording's where it
    // has a seconds column. A sample's seconds are its ReadTime less TimeOrigin().
    bool SamplesTimed() const { return m_samplesTimed; }
    // Whether those times are the clock's (a run's), not just seconds from a file.
    bool SamplesClocked() const { return m_samplesClocked; }
    RecordingFormat::Clock::time_point TimeOrigin() const { return m_timeOrigin; }
    // The memory the next runs' samples may take instead of the share of what is available at
    // Start (0: that share again).
    void SetMemoryShare(std::uint64_t bytes) { m_memoryShare = bytes; }

signals:
    void PhaseChanged(Acquisition::Phase phase);
    // Why a run ended by itself ("Buffer Overflow", the sample limit), "Port disconnected",
    // "Port reconnected", why a reopen failed.
    void StatusText(const QString &text);
    // A message for the person, sent once the window is Idle again.
    void Information(const QString &text);
    // The device named the run's channels (a header line, labelled values); Settings() holds
    // the names already. names[k] is channel k + 1's; an empty one leaves the channel's name.
    void ChannelsNamed(const QStringList &names);
    // How many frames the run's packet format dropped, "12 frames dropped"; empty when a run
    // begins. At most about four times a second, and once more when the run ends.
    void FramesDropped(const QString &text);
    // The run's display tick (or, without a fast display, its progress tick): Progress() and
    // Received() have news.
    void Ticked();
    // Bytes arrive that decode to nothing: what they are and what to do; empty once packets
    // come again.
    void DataHint(const QString &text);

private:
    void WirePort();
    void SetPhase(Phase phase);
    std::vector<SampleSink *> ChooseSinks(const RunSettings &settings);
    void AttachPort();
    void SampleLimitReached();
    void NameChannels(const QStringList &names);
    void DisplayFull();
    void EndBy(const QString &reason);
    void DroppedFramesGrew();
    void ReportDroppedFrames();
    void PortFailed(bool deviceGone);
    void PortClosed();
    void ReopenLostPort(const QString &name, std::unique_ptr<SerialDevice> device);
    // Opens the port through `open`, at once or, for a TCP port, once its connection is made.
    void OpenPort(const std::function<void()> &open);
    void CancelConnect();
    void LineErrors(TComErrors errors);
    void FollowReceived(bool on);
    void TickProgress();
    QString UndecodedHint() const;
    void ShowStore(const RunSettings &settings, SampleStore &samples);
    void KeepShown();
    void RestoreShown();

    // The fast display as it was before a Start, until the run's port is open.
    struct Shown
    {
        using Range = std::array<double, 4>; // x low, y low, x high, y high
        RunSettings Settings;
        SampleStore Samples;
        std::vector<TChartItem> Items;
        std::array<Range, kMaxChannels> Ranges {};
        RecordingFormat::Clock::time_point TimeOrigin;
        bool SamplesTimed = false;
        bool SamplesClocked = false;
    };

    TComPort &m_port;
    TComDataPacket &m_framer;
    AcquisitionState m_state;
    RunSettings m_settings;
    std::array<bool, kMaxChannels> m_nameTyped {}; // at Start: the device's names do not apply
    std::unique_ptr<FastDisplayView> m_fastDisplay;
    std::unique_ptr<SlowDisplayFeed> m_slowDisplay;
    std::unique_ptr<PortLedSink> m_leds;
    std::unique_ptr<RunRecording> m_recording;
    std::unique_ptr<SampleStore> m_store;
    std::unique_ptr<Shown> m_shownBefore;
    RecordingFormat::Clock::time_point m_timeOrigin;
    bool m_samplesTimed = false;
    bool m_samplesClocked = false;
    std::unique_ptr<PacketDecoder> m_decoder;
    std::uint64_t m_memoryShare = 0;
    std::unique_ptr<PacketFormat> m_format;
    std::vector<SampleSink *> m_sinks;
    std::unique_ptr<PortReconnect> m_reconnect;
    std::unique_ptr<DeviceOpener> m_opener;
    bool m_connecting = false;
    QTimer m_updateTimer;
    QTimer m_progressTimer; // ticks the progress of a run without update timer
    ReceivedTail m_received;
    TComLink m_receivedLink;
    bool m_followingReceived = false;
    RunProgress m_progress;
    std::function<RunProgress::Clock::time_point()> m_clock
            = [] { return RunProgress::Clock::now(); };
    QTimer m_dropReport; // spaces the reports of dropped frames
    bool m_dropPending = false; // a count not reported yet
    bool m_forTerminal = false; // the terminal page has the port
    bool m_deviceGone = false;
    Phase m_phase = Phase::Idle;
};
