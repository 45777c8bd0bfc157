// Reading the window's controls into the settings of a run, once per Start. Every field is
// converted before anything changes; one that does not convert raises with the field's name and
// gets the focus.
#include "app/window/main_window.h"

#include "app/run/run_settings.h"
#include "app/window/channel_table.h"
#include "platform/exception.h"
#include "platform/number_text.h"
#include "serial/com_combo_box.h"
#include "ui_main_window.h"

#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>

namespace {

// A field: its text, the label that names it and the page of the tab widget it sits on. A cell
// of the channel table is named by its channel and column.
struct Field
{
    // The widget that gets the focus when the field fails; for a channel cell it is the whole
    // channel table, and Show picks the cell.
    QWidget *Control = nullptr;
    // The text is taken when the Field is built, so the conversion reads that snapshot and not the
    // control's text at throw time.
    QString Text;
    QString Label;
    QTabWidget *Tabs = nullptr;
    // Must be a page of Tabs: FieldName and Converted find its tab through Tabs->indexOf.
    QWidget *Page = nullptr;
    std::function<void()> Show; // brings a cell into view
};

// Joins the page's tab text and the label, both trimmed, with " › ": a tab "COM" and a label
// "Baud:" give "COM › Baud:".
QString FieldName(const Field &field)
{
    const QString page = field.Tabs->tabText(field.Tabs->indexOf(field.Page)).trimmed();
    return QStringLiteral("%1 › %2").arg(page, field.Label.trimmed());
}

// Runs the conversion; its error names the field, which is shown and focused.
template<typename Convert>
auto Converted(const Field &field, Convert convert)
{
    // Returns whatever the conversion returns, so each reader's type follows its lambda; only
    // EConvertError is caught, and any other exception passes through unchanged.
    try {
        return convert(field.Text);
    } catch (const EConvertError &error) {
        const int index = field.Tabs->indexOf(field.Page);
        // A field on a hidden or disabled page still raises with its name, but the current page
        // and the focus stay as they were.
        if (field.Tabs->isTabVisible(index) && field.Tabs->isTabEnabled(index)) {
            field.Tabs->setCurrentIndex(index);
            // Show is empty for edits and combo boxes; for a channel cell it scrolls the table to
            // the cell before the table takes the focus.
            if (field.Show)
                field.Show();
            field.Control->setFocus();
        }
        // The new error's message is the field's name, a colon and the first error's message, so
        // the user learns which field failed and why.
        throw EConvertError(QStringLiteral("%1: %2").arg(FieldName(field), error.Message()));
    }
}

// Parsed as ReadDouble parses, then narrowed to float.
float ReadSingle(const Field &field)
{
    return static_cast<float>(
            Converted(field, [](const QString &text) { return TypedFieldToFloat(text); }));
}

double ReadDouble(const Field &field)
{
    return Converted(field, [](const QString &text) { return TypedFieldToFloat(text); });
}

int ReadInt(const Field &field)
{
    return Converted(field, [](const QString &text) { return StrToInt(text); });
}

// Hex bytes split by spaces or commas, each pair of digits a byte, with or without "0x":
// "A5 5A", "a55a", "0xA5,0x5A". Nothing is no sync byte.
QByteArray ReadSyncBytes(const Field &field)
{
    return Converted(field, [](const QString &text) {
        QByteArray bytes;
        for (QString token :
             text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
            if (token.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
                token.remove(0, 2);
            const QByteArray digits = token.toLatin1();
            // A token must hold an even, non-zero number of hex digits: "A5" and "a55a" pass, "A"
            // and "A5B" raise and name the token.
            const bool hex = !digits.isEmpty() && digits.size() % 2 == 0
                    && std::all_of(digits.begin(), digits.end(),
                                   [](char c) { return std::isxdigit(uchar(c)) != 0; });
            if (!hex)
                throw EConvertError(TForm1::tr("'%1' ist kein Hex-Byte wie A5").arg(token));
            // fromHex turns each pair into one byte, so "a55a" adds the two bytes A5 and 5A.
            bytes += QByteArray::fromHex(digits);
        }
        // Counted after every token is read: "A5 5A A5 5A A5" gives five bytes and raises.
        if (bytes.size() > 4)
            throw EConvertError(
                    TForm1::tr("höchstens vier Sync-Bytes, nicht %1").arg(bytes.size()));
        return bytes;
    });
}

} // namespace

RunSettings TForm1::ReadRunSettings()
{
    Ui::TForm1 &f = *ui;
    // Edits on the settings pages; the Field's Show stays empty.
    const auto settingsField = [&f](QLineEdit *edit, const QLabel *label, QWidget *page) {
        return Field {edit, edit->text(), label->text(), f.SettingsPages, page, {}};
    };
    // Takes the tab widget as well, because the maximum-records combo box sits on PageControl2
    // rather than on the settings pages.
    const auto comboField
            = [](QComboBox *box, const QLabel *label, QTabWidget *tabs, QWidget *page) {
                  return Field {box, box->currentText(), label->text(), tabs, page, {}};
              };
    // Every cell sits on SheetKanal3bis8 and is named "Kanal <n>" plus its column's title; Show
    // scrolls the table to the cell.
    const auto cellField = [&f, this](int channel, ChannelTable::Column column) {
        return Field {f.ChannelTable,
                      m_channelTable->Text(channel, column),
                      tr("Kanal %1").arg(channel) + QLatin1Char(' ')
                              + m_channelTable->ColumnTitle(column),
                      f.SettingsPages,
                      f.SheetKanal3bis8,
                      [this, channel, column] { m_channelTable->ShowCell(channel, column); }};
    };

    RunSettings settings;
    settings.Page = ActivePage();
    // The port name is taken as text and not converted, so it never raises.
    settings.Port.Name = f.ComComboBox1->Text();
    settings.Port.BaudRate
            = ReadInt(comboField(f.ComboBoxBaud, f.Label1, f.SettingsPages, f.SheetCOM));

    using Kind = RunSettings::PacketFormatKind;
    constexpr Kind kinds[]
            = {Kind::TextLines, Kind::LabelledLines, Kind::DetectedLines, Kind::BinaryFrames};
    // The clamp maps an index of -1 (nothing chosen) to TextLines and any index above 3 to
    // BinaryFrames.
    settings.Format = kinds[std::clamp(f.FormatComboBox->currentIndex(), 0, 3)];
    // Binary fields are read only for binary frames, so a bad sync entry does not hold up a run in
    // a text format, and settings.Binary keeps its defaults.
    if (settings.Format == Kind::BinaryFrames) {
        RunSettings::BinaryFrame &frame = settings.Binary;
        frame.Sync = ReadSyncBytes(settingsField(f.SyncBytesEdit, f.LabelSyncBytes, f.SheetCOM));
        // Value type and checksum are taken by their index, clamped to 0..7 and 0..6; order index
        // 1 is big-endian, every other index little-endian.
        frame.Type = RunSettings::BinaryFrame::ValueType(
                std::clamp(f.ValueTypeComboBox->currentIndex(), 0, 7));
        frame.Order = f.ByteOrderComboBox->currentIndex() == 1
                ? RunSettings::BinaryFrame::ByteOrder::BigEndian
                : RunSettings::BinaryFrame::ByteOrder::LittleEndian;
        frame.Check = RunSettings::BinaryFrame::Checksum(
                std::clamp(f.ChecksumComboBox->currentIndex(), 0, 6));
    }

    DecodeSettings &decode = settings.Decode;
    decode.ChannelCount = ChosenChannelCount();
    // An index outside 0..3 keeps the separator the run's state already holds.
    decode.Separator = ChosenSeparator(State().Separator);
    decode.Scale1 = ReadSingle(settingsField(f.DatSkalEdit, f.LabelDatSkalEdit1, f.SheetKanal1));
    decode.Offset1
            = ReadSingle(settingsField(f.DatOffsetEdit, f.LabelDatOffsetEdit2, f.SheetKanal1));
    decode.Scale2 = ReadSingle(settingsField(f.DatSkal2Edit, f.LabelDatSkal2Edit6, f.SheetKanal2));
    decode.Offset2
            = ReadSingle(settingsField(f.DatOffset2Edit, f.LabelDatOffset2Edit7, f.SheetKanal2));
    // Only the channels the run decodes: a cell on a hidden page does not hold up a run.
    for (int channel = 3; channel <= settings.ChannelCount(); ++channel) {
        // Channels 1 and 2 come from their own pages above; with two channels this loop reads no
        // cells.
        decode.SetScale(channel, ReadSingle(cellField(channel, ChannelTable::kScale)));
        decode.SetOffset(channel, ReadSingle(cellField(channel, ChannelTable::kOffset)));
    }
    // Names and visibility are stored for all kMaxChannels, however many channels the run decodes.
    for (int channel = 1; channel <= kMaxChannels; ++channel) {
        RunSettings::Channel &c = settings.Channels[size_t(channel - 1)];
        c.Name = TypedChannelName(channel);
        c.Shown = channel == 1 ? f.Ch1VisibleCheckBox->isChecked()
                : channel == 2 ? f.Ch2VisibleCheckBox->isChecked()
                               : m_channelTable->Visible(channel);
    }

    RunSettings::FastDisplay &fast = settings.Fast;
    fast.TrendMode = f.TrendCheckBox->isChecked();
    fast.MaxSamples = static_cast<std::uint32_t>(ReadInt(
            comboField(f.ComboBoxMaxSamples, f.LabelMaxSamples, f.SettingsPages, f.SheetCOM)));
    // Read only on the fast display page: elsewhere the interval keeps its default, and a bad
    // entry there does not stop a run of another page.
    if (settings.Page == TDisplayPage::dpFastDisplay) {
        fast.UpdateIntervalMs = ReadInt(
                comboField(f.ComboBoxUpdateRate, f.LabelUpdateRate, f.SettingsPages, f.SheetCOM));
    }
    fast.Caption = f.ProjektNameEdit->text();
    // The range edits are read whatever the page, so a bad one stops every run.
    fast.XMax = ReadDouble(settingsField(f.GraphXmaxEdit, f.LabelXmax, f.SheetCOM));
    fast.YMax1 = ReadDouble(settingsField(f.GraphYmaxEdit, f.LabelGraphYmaxEdit3, f.SheetKanal1));
    fast.YMin1 = ReadDouble(settingsField(f.GraphYminEdit, f.LabelGraphYminEdit4, f.SheetKanal1));
    fast.YMax2 = ReadDouble(settingsField(f.GraphY2maxEdit, f.LabelGraphY2maxEdit8, f.SheetKanal2));
    fast.YMin2 = ReadDouble(settingsField(f.GraphY2minEdit, f.LabelGraphY2minEdit9, f.SheetKanal2));

    RunSettings::SlowDisplay &slow = settings.Slow;
    slow.PortMode = f.CheckBoxPort->isChecked();
    slow.Flow = f.CheckBoxFlowTrend->isChecked();
    slow.ThickCh1 = f.CheckBoxThickCh1->isChecked();
    slow.ThickCh2 = f.CheckBoxThickCh2->isChecked();
    // Combo indices are 0-based and channels 1-based: index 0 gives channel 1, and -1 gives 0.
    slow.MeterChannels = {f.ComboBoxMeter1Channel->currentIndex() + 1,
                          f.ComboBoxMeter2Channel->currentIndex() + 1};
    // The record limit and the interval belong to the slow display and are read only when it runs.
    if (settings.Page == TDisplayPage::dpSlowDisplay) {
        const Field maxRecords = comboField(f.ComboBoxMaxRec, f.LabelMaxRec, f.PageControl2,
                                            f.TabSheetSlowDisplay);
        // The low 32 bits of the number typed.
        slow.MaxRecords = static_cast<std::int32_t>(
                Converted(maxRecords, [](const QString &text) { return StrToInt64(text); }));
        // Whole seconds only: "0.5" gives 0, which leaves the interval the combo chose.
        const std::int64_t seconds = LeadingDigitsToInt(f.ComboBoxTrendInterval->currentText());
        // Seconds become milliseconds, 2 giving 2000; abs keeps the result non-negative whatever
        // the sign of seconds.
        slow.IntervalMs = static_cast<int>(std::abs(seconds * 1000));
    }
    return settings;
}

// The edit is looked up among the five range edits to get the label and page its error names.
double TForm1::ReadRangeEdit(QLineEdit *edit)
{
    Ui::TForm1 &f = *ui;
    const struct
    {
        QLineEdit *Edit;
        const QLabel *Label;
        QWidget *Page;
    } ranges[] = {
            {f.GraphXmaxEdit, f.LabelXmax, f.SheetCOM},
            {f.GraphYmaxEdit, f.LabelGraphYmaxEdit3, f.SheetKanal1},
            {f.GraphYminEdit, f.LabelGraphYminEdit4, f.SheetKanal1},
            {f.GraphY2maxEdit, f.LabelGraphY2maxEdit8, f.SheetKanal2},
            {f.GraphY2minEdit, f.LabelGraphY2minEdit9, f.SheetKanal2},
    };
    for (const auto &range : ranges) {
        if (range.Edit == edit)
            return ReadDouble(Field {
                    edit, edit->text(), range.Label->text(), f.SettingsPages, range.Page, {}});
    }
    // An edit that is not in the list converts without a field name, and the focus does not move.
    return TypedFieldToFloat(edit->text());
}

char TForm1::ChosenSeparator(char otherwise) const
{
    // Indices 0 to 3 give semicolon, tab, space and comma; any other index, -1 included, returns
    // otherwise.
    switch (ui->ComboBoxChSeperator->currentIndex()) {
    case 0:
        return ';';
    case 1:
        return '\t';
    case 2:
        return ' ';
    case 3:
        return ',';
    default:
        return otherwise;
    }
}
