/*
 * Reads a recording file on a worker thread into a consumer. ReadRecordingFile opens the file
 * without blocking, refuses anything but a regular file, and feeds it in 4 MiB pieces to a
 * RecordingParser, which calls the consumer's Begin with the layout and then Take with batches;
 * LoadedRecording is a consumer that copies those batches into a SampleStore. RecordingLoader runs
 * that function on a std::thread and posts progress and the result back as queued calls, tagged
 * with a generation number so that events of a superseded load are dropped.
 */
#include "app/run/recording_loader.h"

#include "platform/exception.h"
#include "platform/system_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

// The store's capacity is m_capacity when one was given, otherwise what fits of this many channels
// into the memory share; the count of samples read starts again.
void LoadedRecording::Begin(const RecordingLayout &layout)
{
    m_layout = layout;
    m_samples = 0;
    const int channels = layout.Channels();
    m_store.Reset(channels,
                  m_capacity >= 0
                          ? m_capacity
                          : SampleStore::SamplesFitting(SampleStore::MemoryShare(), channels));
}

// values holds samples one after another, Channels() floats each. Every sample is counted, also
// those arriving once the store is full, so Samples() can exceed what the store keeps. Without
// times the batch is one block with a default time.
void LoadedRecording::Take(std::span<const float> values, std::span<const double> x)
{
    const size_t channels = size_t(m_layout.Channels());
    const size_t samples = values.size() / channels;
    m_samples += std::int64_t(samples);
    if (x.empty()) {
        if (!m_store.Full())
            m_store.Append({{}, int(channels), values});
        return;
    }
    // Samples of the same time make one block, as the device's read made them, so that every
    // sample keeps its time.
    for (size_t from = 0; from < samples && !m_store.Full();) {
        size_t to = from + 1;
        while (to < samples && x[to] == x[from])
            ++to;
        RecordingFormat::Clock::time_point readTime;
        // A time of 1e9 seconds or more in size stays at the clock's epoch instead of being
        // converted.
        if (std::fabs(x[from]) < 1e9)
            readTime += std::chrono::round<RecordingFormat::Clock::duration>(
                    std::chrono::duration<double>(x[from]));
        m_store.Append(
                {readTime, int(channels), values.subspan(from * channels, (to - from) * channels)});
        from = to;
    }
}

namespace {

constexpr size_t PieceSize = size_t(4) << 20;

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

QString NotAFileText(const QString &fileName)
{
    return QCoreApplication::translate("RecordingReader", "%1 is not a file that can be read.")
            .arg(fileName);
}

} // namespace

RecordingLoad ReadRecordingFile(const QString &fileName, RecordingConsumer &consumer,
                                const std::atomic<bool> &cancel,
                                const std::function<void(qint64, qint64)> &progress,
                                char decimalPoint)
{
    RecordingLoad load;
    load.FileName = fileName;
    // Non-blocking, so that a FIFO without a writer is refused below instead of waited for.
    const FileDescriptor file(
            ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        load.Error = OpenFailureMessage(fileName, InOutCodeFromErrno(errno));
        return load;
    }
    struct stat info
    { };
    if (::fstat(file.Get(), &info) != 0) {
        load.Error = OpenFailureMessage(fileName, InOutCodeFromErrno(errno));
        return load;
    }
    // A folder is reported through the usual open-failure text; devices, FIFOs and sockets get
    // NotAFileText.
    if (S_ISDIR(info.st_mode)) {
        load.Error = OpenFailureMessage(fileName, InOutCodeFromErrno(EISDIR));
        return load;
    }
    if (!S_ISREG(info.st_mode)) {
        load.Error = NotAFileText(fileName);
        return load;
    }
    ::posix_fadvise(file.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    RecordingParser parser(consumer, decimalPoint);
    // The size is taken once at the start; a file that grows past it reports the bytes read as its
    // total.
    const qint64 total = qint64(info.st_size);
    qint64 read = 0;
    const auto piece = std::make_unique_for_overwrite<char[]>(PieceSize);
    try {
        while (true) {
            // Checked before each read, so cancelling ends the load after the piece in hand.
            if (cancel.load(std::memory_order_relaxed)) {
                load.Outcome = RecordingLoad::TOutcome::Cancelled;
                break;
            }
            const ssize_t n = ::read(file.Get(), piece.get(), PieceSize);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                load.Error = InOutErrorMessage(InOutCodeFromErrno(errno));
                break;
            }
            // End of file: Finish hands over the last batch, and an error it finds still turns the
            // outcome into Failed below.
            if (n == 0) {
                parser.Finish();
                load.Outcome = RecordingLoad::TOutcome::Loaded;
                break;
            }
            parser.Feed(std::string_view(piece.get(), size_t(n)));
            read += n;
            if (progress)
                progress(read, std::max(total, read));
            if (parser.Problems().Error != RecordingProblems::TError::None)
                break;
        }
    } catch (const std::bad_alloc &) {
        load.Outcome = RecordingLoad::TOutcome::Failed;
        load.Error
                = QCoreApplication::translate("RecordingReader", "%1 does not fit into the memory.")
                          .arg(fileName);
    }
    // Copied whatever the outcome, so a cancelled or failed load still reports what was read so
    // far.
    load.Problems = parser.Problems();
    load.Layout = parser.Layout();
    load.Samples = parser.Samples();
    if (load.Problems.Error != RecordingProblems::TError::None) {
        load.Outcome = RecordingLoad::TOutcome::Failed;
        load.Error = RecordingErrorText(fileName, load.Problems.Error);
        if (const QString bad = BadLinesText(load.Problems); !bad.isEmpty())
            load.Error += QStringLiteral("\n\n") + bad;
    }
    return load;
}

RecordingLoader::RecordingLoader(QObject *parent)
    : QObject(parent)
{ }

// The thread is stopped and joined before the object it posts to goes away.
RecordingLoader::~RecordingLoader()
{
    Cancel();
    Join();
}

void RecordingLoader::Cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void RecordingLoader::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void RecordingLoader::Open(const QString &fileName, std::unique_ptr<RecordingConsumer> consumer)
{
    Cancel();
    Join();
    // Queued events carry this generation; those of an earlier load no longer match and are
    // dropped.
    const std::uint64_t generation = ++m_generation;
    // Each load gets its own flag, which its thread holds a share of, so cancelling an earlier
    // load never leaves the new flag set.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_loading = true;

    // What the thread hands back travels in one shared value: queued calls copy their functor.
    struct Handover
    {
        RecordingLoad Load;
        std::unique_ptr<RecordingConsumer> Consumer;
    };
    auto handover = std::make_shared<Handover>();
    handover->Consumer = std::move(consumer);
    const char decimalPoint = QLocale().decimalPoint() == QLatin1String(",") ? ',' : '.';
    m_thread = std::thread([this, fileName, handover, generation, decimalPoint, cancel = m_cancel] {
        qint64 reported = -1;
        const auto progress = [&](qint64 read, qint64 total) {
            // Reports the first call, then only once at least a hundredth of the total has been
            // read since. Example: total 1000 MiB, reported at 4 MiB, 4 MiB pieces: 8 and 12 MiB
            // are skipped, 16 MiB is reported.
            if (reported >= 0 && (read - reported) * 100 < total)
                return;
            reported = read;
            QMetaObject::invokeMethod(
                    this,
                    [this, read, total, generation] {
                        if (generation == m_generation && m_loading && OnProgress)
                            OnProgress(read, total);
                    },
                    Qt::QueuedConnection);
        };
        handover->Load
                = ReadRecordingFile(fileName, *handover->Consumer, *cancel, progress, decimalPoint);
        QMetaObject::invokeMethod(
                this,
                [this, handover, generation] {
                    if (generation != m_generation)
                        return;
                    // The thread posts this as its last step, so the join waits only for it to
                    // return and leaves m_thread free for the next Open.
                    Join();
                    // Cleared before OnFinished, so the handler sees Loading() as false and may
                    // open another file.
                    m_loading = false;
                    if (OnFinished)
                        OnFinished(handover->Load, std::move(handover->Consumer));
                },
                Qt::QueuedConnection);
    });
}
