// The File and Tools menus: fast display file, bitmap, CSV export, opening a recording, slow
// display session, clipboard; and the windows opened from the Mathematic and Info menus.
#include "app/window/main_window.h"

#include "app/run/acquisition.h"
#include "app/run/channel_samples.h"
#include "app/run/recording_copy.h"
#include "app/run/recording_loader.h"
#include "app/run/sample_store.h"
#include "app/tools/help_window.h"
#include "app/tools/info_window.h"
#include "app/tools/statistics_window.h"
#include "app/tools/version_check.h"
#include "app/window/channel_table.h"
#include "app/window/csv_export.h"
#include "chart/rchart.h"
#include "instruments/trend.h"
#include "platform/exception.h"
#include "platform/system_file.h"
#include "platform/user_interface.h"
#include "ui_main_window.h"

#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

std::vector<TChartItem> ItemsOf(const TRChart &chart)
{
    std::vector<TChartItem> items(static_cast<size_t>(chart.ItemCount()));
    for (int i = 0; i < chart.ItemCount(); ++i)
        chart.GetItem(i, items[static_cast<size_t>(i)]);
    return items;
}

// The session file operations return the runtime's I/O code; a failure is shown, not ignored.
void ReportIoResult(int code)
{
    if (code != 0)
        throw EInOutError(code);
}

// A file whose end was cut loaded its whole records; the user is told that the rest is missing.
void ReportCutEnd(const QString &fileName, std::size_t recordSize)
{
    if (const QString notice = CutEndNotice(fileName, recordSize); !notice.isEmpty())
        ShowInformation(notice);
}

} // namespace

void TForm1::Grafikdrucken1Click()
{
    const QString name = ChooseFileName(FileNameSource::Purpose::SaveBitmap);
    if (!name.isEmpty())
        ui->RChart1->SaveAsBitmap(name, true);
}

// The fast display file is a display list: the run's samples become the items that held them
// before the sample store, as long as they fit the list a file of that kind was made for.
void TForm1::ErfassungSpeichernClick()
{
    constexpr int kFileItems = 100000;
    TRChart &chart = *ui->RChart1;
    const SampleStore &store = Run().Store();
    TChartItem look {};
    look.ItemClass = chart.ClassDefault();
    look.PenStyle = TPenStyle::psSolid;
    look.LineWidth = 1;
    look.FillColor = chart.FillColor();
    std::vector<TChartItem> items
            = StoreItems(store, State().TrendMode, look, kFileItems - chart.ItemCount());
    if (items.empty() && !store.Empty()) {
        ShowInformation(tr("The fast display holds %1 samples per channel, more than a fast "
                           "display file keeps. Save them with File > Export Fast Display as "
                           "CSV (txt) Data.")
                                .arg(QLocale().toString(store.Held())));
        return;
    }
    const QString name = ChooseFileName(FileNameSource::Purpose::SaveFastDisplay);
    if (name.isEmpty())
        return;
    const std::vector<TChartItem> own = ItemsOf(chart);
    items.insert(items.end(), own.begin(), own.end());
    TSystemFile file(name, TSystemFile::Mode::Create);
    if (!items.empty())
        file.Write(std::string_view(reinterpret_cast<const char *>(items.data()),
                                    items.size() * sizeof(TChartItem)));
    file.Close();
}

void TForm1::ErfassungladenClick()
{
    const QString name = ChooseFileName(FileNameSource::Purpose::LoadFastDisplay);
    if (name.isEmpty())
        return;
    ui->RChart1->LoadData(name, true);
    ReportCutEnd(name, sizeof(TChartItem));
}

void TForm1::DatenExportimCSVFormat1Click()
{
    // The export writes the locale's decimal separator: with a decimal comma, commas between
    // the values would make "1,5,2,5" of two numbers.
    const bool joined = !ui->Ch1RadioButton->isChecked();
    if (joined && ChosenSeparator('\0') == ',' && QLocale().decimalPoint() == QLatin1String(",")) {
        ShowInformation(tr("Die CSV-Datei schreibt Zahlen mit Dezimalkomma; das Komma kann sie "
                           "daher nicht trennen. Bitte ein anderes Trennzeichen wählen."));
        return;
    }
    const QString name = ChooseFileName(FileNameSource::Purpose::ExportCsv);
    if (name.isEmpty())
        return;
    const char separator = ChosenSeparator('\0');
    const std::vector<TChartItem> items = ItemsOf(*ui->RChart1);
    const SampleStore &store = Run().Store();
    const auto samples = [&](int channel) {
        return ChannelSamples(store, items.data(), static_cast<int>(items.size()), channel);
    };
    QByteArray bytes;
    if (ui->Ch1RadioButton->isChecked())
        bytes = CsvExport::OneChannel(samples(1));
    if (ui->CH2RadioButton->isChecked()) {
        // A loaded file's items keep the export they always had.
        bytes = store.Empty()
                ? CsvExport::TwoChannels(items.data(), static_cast<int>(items.size()), separator)
                : CsvExport::Columns({samples(1), samples(2)}, separator);
    }
    if (ui->ChNRadioButton->isChecked()) {
        std::vector<std::vector<double>> columns;
        for (int channel = 1; channel <= ui->ChannelCountSpinBox->value(); ++channel)
            columns.push_back(samples(channel));
        bytes = CsvExport::Columns(columns, separator);
    }
    CsvExport::WriteFile(name, bytes);
}

// The shown samples in the recording's layout: what the CSV export leaves out (names, times,
// every digit of the binary32) for a file that opens again as it was.
void TForm1::SaveShownAsRecordingClick()
{
    const QString name = ChooseFileName(FileNameSource::Purpose::Record);
    if (name.isEmpty())
        return;
    const SampleStore &store = Run().Store();
    QStringList names;
    for (int channel = 1; channel <= store.Channels(); ++channel)
        names << ChannelName(channel);
    const RecordingCopy::TTimes times = !m_acquisition->SamplesTimed() ? RecordingCopy::TTimes::None
            : m_acquisition->SamplesClocked() ? RecordingCopy::TTimes::ClockAndSeconds
                                              : RecordingCopy::TTimes::Seconds;
    TSystemFile file(name, TSystemFile::Mode::Create);
    RecordingCopy::Write(store, names, times, m_acquisition->TimeOrigin(),
                         [&](std::string_view text) { file.Write(text); });
    file.Close();
}

void TForm1::SlowDisplaySitzungspeichern1Click()
{
    const QString name = ChooseFileName(FileNameSource::Purpose::SaveSlowDisplay);
    if (!name.isEmpty())
        ReportIoResult(ui->AbTrend1->SaveToFile(name));
}

void TForm1::SlowDisplaySitzungladen1Click()
{
    const QString name = ChooseFileName(FileNameSource::Purpose::LoadSlowDisplay);
    if (name.isEmpty())
        return;
    if (const int code = ui->AbTrend1->LoadFromFile(name); code != 0)
        throw EInOutError(code, OpenFailureMessage(name, code));
    ReportCutEnd(name, kTrendRecordSize);
}

void TForm1::ToolsCopyFDClipboardClick()
{
    ui->RChart1->CopyToClipboard(true);
}

void TForm1::MenueStatisticsClick()
{
    if (m_statistics)
        m_statistics->ShowModal();
}

void TForm1::BtnHilfeClick()
{
    if (m_helpWindow)
        m_helpWindow->ShowWindow();
}

void TForm1::Info2Click()
{
    if (m_infoWindow)
        m_infoWindow->ShowWindow();
}

void TForm1::BtnCheckNewVersionClick()
{
    m_versionCheck->CheckForNewVersion();
}

void TForm1::OpenRecordingClick()
{
    const QString name = ChooseFileName(FileNameSource::Purpose::OpenRecording);
    if (!name.isEmpty())
        OpenRecording(name);
}

void TForm1::OpenRecording(const QString &fileName)
{
    if (m_acquisition->Running())
        return;
    if (!m_recordingLoader) {
        m_recordingLoader = std::make_unique<RecordingLoader>();
        m_recordingLoader->OnProgress = [this](qint64 read, qint64 total) {
            if (m_openProgress && total > 0)
                m_openProgress->setValue(int(read * 1000 / total));
        };
        m_recordingLoader->OnFinished
                = [this](const RecordingLoad &load, std::unique_ptr<RecordingConsumer> consumer) {
                      RunGuarded([&] { RecordingOpened(load, std::move(consumer)); });
                  };
    }
    if (m_openProgress)
        m_openProgress->deleteLater();
    // Window-modal, so that no run starts while the file loads; it shows only when the load
    // takes a while.
    m_openProgress = new QProgressDialog(tr("Opening %1 ...").arg(QFileInfo(fileName).fileName()),
                                         tr("Cancel"), 0, 1000, this);
    m_openProgress->setObjectName(QStringLiteral("OpenRecordingProgress"));
    m_openProgress->setWindowModality(Qt::WindowModal);
    m_openProgress->setMinimumDuration(400);
    m_openProgress->setAutoReset(false);
    m_openProgress->setAutoClose(false);
    m_openProgress->setValue(0);
    connect(m_openProgress, &QProgressDialog::canceled, m_recordingLoader.get(),
            [loader = m_recordingLoader.get()] { loader->Cancel(); });
    m_recordingLoader->Open(fileName, std::make_unique<LoadedRecording>());
}

bool TForm1::OpeningRecording() const
{
    return m_recordingLoader && m_recordingLoader->Loading();
}

void TForm1::RecordingOpened(const RecordingLoad &load, std::unique_ptr<RecordingConsumer> consumer)
{
    if (m_openProgress) {
        m_openProgress->hide();
        m_openProgress->deleteLater();
        m_openProgress = nullptr;
    }
    const QString file = QFileInfo(load.FileName).fileName();
    if (load.Outcome == RecordingLoad::TOutcome::Cancelled) {
        SetStatusText(2, tr("Opening %1 cancelled").arg(file));
        return;
    }
    if (load.Outcome == RecordingLoad::TOutcome::Failed) {
        ShowErrorMessage(load.Error);
        return;
    }
    auto &recording = static_cast<LoadedRecording &>(*consumer);
    ShowRecordingChannels(recording.Layout());
    const std::int64_t shown = m_acquisition->ShowFinishedRun(m_acquisition->Settings(), recording);
    m_xInSeconds = false; // the recording's samples are drawn over their number
    UpdateWindowState();
    const QLocale locale;
    SetStatusText(2,
                  tr("%1: %2 samples").arg(file, locale.toString(qlonglong(recording.Samples()))));

    QStringList notes;
    if (shown < recording.Samples())
        notes << tr("The fast display holds %1 of the %2 samples of %3; it shows the first ones.")
                         .arg(locale.toString(qlonglong(shown)),
                              locale.toString(qlonglong(recording.Samples())), file);
    if (recording.Layout().IgnoredColumns > 0)
        notes << tr("%1 has more than eight channels; the first eight are shown.").arg(file);
    if (const QString bad = BadLinesText(load.Problems); !bad.isEmpty())
        notes << bad;
    if (!notes.isEmpty())
        ShowInformation(notes.join(QStringLiteral("\n\n")));
}

// The channel controls follow the recording, so that the legend, the export and the statistics
// see its channels and names.
void TForm1::ShowRecordingChannels(const RecordingLayout &layout)
{
    const int channels = std::clamp(layout.Channels(), 1, kMaxChannels);
    if (channels >= 3)
        ui->ChannelCountSpinBox->setValue(channels);
    SetRadioChecked(channels == 1           ? ui->Ch1RadioButton
                            : channels == 2 ? ui->CH2RadioButton
                                            : ui->ChNRadioButton,
                    true);
    ApplyChannelCount(channels);
    if (!layout.Headerless) // a file without a header has no names: the channels keep theirs
        SetBroughtNames(layout.ChannelNames.mid(0, channels));
}
