#pragma once

#include "app/run/recording_reader.h"
#include "app/run/sample_store.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

// A recording read from a file into a sample store of its own, which the fast display takes
// over (SampleStore::Swap) once the load has ended: the samples are kept once, in the store's
// binary32 columns. The store is filled on the reading thread and seen by nothing else until
// OnFinished hands it back. It takes as many samples as its capacity allows (by default what
// fits into the memory share a run's samples may take); Samples() counts every one read.
class LoadedRecording : public RecordingConsumer
{
public:
    static constexpr std::int64_t FitMemory = -1;

    explicit LoadedRecording(std::int64_t capacity = FitMemory)
        : m_capacity(capacity)
    { }

    void Begin(const RecordingLayout &layout) override;
    void Take(std::span<const float> values, std::span<const double> x) override;

    const RecordingLayout &Layout() const { return m_layout; }
    std::int64_t Samples() const { return m_samples; }
    SampleStore &Store() { return m_store; }
    const SampleStore &Store() const { return m_store; }

private:
    std::int64_t m_capacity;
    RecordingLayout m_layout;
    std::int64_t m_samples = 0;
    SampleStore m_store;
};

// How reading a file ended.
struct RecordingLoad
{
    enum class TOutcome { Loaded, Cancelled, Failed };

    QString FileName;
    TOutcome Outcome = TOutcome::Failed;
    QString Error; // why it failed, for the person
    RecordingLayout Layout;
    RecordingProblems Problems;
    std::int64_t Samples = 0;
};

// Reads a regular file into the consumer in large pieces, calling progress(bytes read, file size)
// after each and stopping when cancel is set. A folder, a device or a FIFO is refused.
// `decimalPoint` is the user's, which decides whether "1,5" in a file without header is one
// number or two.
RecordingLoad ReadRecordingFile(const QString &fileName, RecordingConsumer &consumer,
                                const std::atomic<bool> &cancel,
                                const std::function<void(qint64, qint64)> &progress = {},
                                char decimalPoint = '.');

// Reads one recording at a time on its own thread, so that the window goes on while a large
// file loads. The consumer belongs to the reading thread until OnFinished hands it back. Both
// events arrive queued on the thread the loader lives on (the user-interface thread); OnProgress
// at most about every 1 % of the file.
class RecordingLoader : public QObject
{
    Q_OBJECT
public:
    explicit RecordingLoader(QObject *parent = nullptr);
    ~RecordingLoader() override;

    // Starts reading; a load still going on is cancelled first, and its end is not reported.
    void Open(const QString &fileName, std::unique_ptr<RecordingConsumer> consumer);
    // The load stops after the piece it reads; OnFinished reports it Cancelled.
    void Cancel();
    bool Loading() const { return m_loading; }

    std::function<void(qint64 bytesRead, qint64 bytesTotal)> OnProgress;
    std::function<void(const RecordingLoad &load, std::unique_ptr<RecordingConsumer> consumer)>
            OnFinished;

private:
    void Join();

    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::uint64_t m_generation = 0;
    bool m_loading = false;
};
