/*
 * Builds the channel settings table on a given QTableWidget and answers for it by channel number:
 * row r holds channel r + kFirstChannel, with a name cell (tick and colour swatch), a scale cell
 * and an offset cell. Scale and offset edits go through NumberDelegate, which stores only text
 * that converts to a number, rewritten by CellText into its shortest form. Any change to a name
 * cell, whether text or tick, reaches the owner as ChannelChanged with the channel number. Calls
 * with a channel that has no row find no item and change nothing, or return an empty text or
 * false.
 */
#include "app/window/channel_table.h"

#include "app/run/channel_colors.h"
#include "app/window/float_edit.h"
#include "platform/color.h"
#include "platform/exception.h"
#include "platform/number_text.h"

#include <QHeaderView>
#include <QLocale>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

using Column = ChannelTable::Column;
constexpr Column kName = ChannelTable::kName;
constexpr Column kScale = ChannelTable::kScale;
constexpr Column kOffset = ChannelTable::kOffset;
constexpr int kColumns = ChannelTable::kColumns;

// The fields' six decimals without the trailing zeros, and no group separators.
QString CellText(double value)
{
    // The default locale gives the decimal point the user types, so a stored cell reads back with
    // the same rules as the edit fields.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Six decimals, then trailing zeros and a bare point are cut: 1.5 gives "1.500000" and then
    // "1.5"; 1.0 gives "1.000000", then "1.", then "1"; 0.0 gives "0".
    QString text = locale.toString(value, 'f', 6);
    const QString point = locale.decimalPoint();
    // The check keeps zeros before the point, as in "100", from being cut when the text has no
    // decimal point.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

// The runtime's conversion text, as the channels' edit fields report at Start.
QString ConversionRefusal(const QString &text)
{
    // The conversion is run only for the message of its exception; a text that converts gives an
    // empty string.
    try {
        TypedFieldToFloat(text);
    } catch (const EConvertError &error) {
        return error.Message();
    }
    return QString();
}

// Scale and offset cells are edited with the rules of the channels' edit fields.
class NumberDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *edit = new FloatEdit(parent);
        // The second argument allows negatives, so only the offset column accepts a minus sign, as
        // with the offset edit fields.
        edit->SetFormat(6, index.column() == kOffset);
        return edit;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // Read as typed, shown as short as the value allows: the column is narrow. A text that
        // is not a number ("-", ".") is not taken: the cell keeps its value and says why.
        auto *edit = static_cast<FloatEdit *>(editor);
        double value = 0.0;
        // Three outcomes: a text that converts is stored in CellText form, so "2.50" becomes
        // "2.5"; a blank text is dropped silently; any other text is dropped with the refusal
        // shown on the editor. In both failing cases the model keeps its previous value.
        if (TryTypedFieldToFloat(edit->text(), value))
            model->setData(index, CellText(value));
        else if (!edit->text().trimmed().isEmpty())
            edit->ShowRefusal(ConversionRefusal(edit->text()));
    }
};

QIcon Swatch(int channel)
{
    // A 10 by 10 pixel square filled with the channel's colour, used as the name cell's icon.
    QPixmap swatch(10, 10);
    swatch.fill(ToQColor(ChannelColor(channel)));
    return QIcon(swatch);
}

} // namespace

ChannelTable::ChannelTable(QTableWidget &table)
    : QObject(&table)
    , m_table(table)
{
    // One row per channel from kFirstChannel to kMaxChannels inclusive; for channels 3 to 8 that
    // is 8 - 3 + 1 = 6 rows.
    constexpr int rows = kMaxChannels - kFirstChannel + 1;
    m_table.setColumnCount(kColumns);
    m_table.setRowCount(rows);
    m_table.setHorizontalHeaderLabels({tr("Name"), tr("Scale"), tr("Offset")});
    m_table.verticalHeader()->setVisible(false);
    m_table.verticalHeader()->setDefaultSectionSize(22);
    m_table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table.horizontalHeader()->setMinimumSectionSize(20);
    // The name takes what the numbers leave of the table's width.
    m_table.horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    m_table.setColumnWidth(kScale, 44);
    m_table.setColumnWidth(kOffset, 56);
    // The delegates are parented to the table, which owns and deletes them; the name column keeps
    // the default editor.
    m_table.setItemDelegateForColumn(kScale, new NumberDelegate(&m_table));
    m_table.setItemDelegateForColumn(kOffset, new NumberDelegate(&m_table));
    for (int row = 0; row < rows; ++row) {
        const int channel = row + kFirstChannel;
        auto *name = new QTableWidgetItem(Swatch(channel), QStringLiteral("CH%1").arg(channel));
        // The tick is added on top of the default flags, and every channel starts ticked, so every
        // channel starts visible.
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState(Qt::Checked);
        m_table.setItem(row, kName, name);
        // The start values go through CellText so they have the same form as edited ones: "1" and
        // "0".
        m_table.setItem(row, kScale, new QTableWidgetItem(CellText(1.0)));
        m_table.setItem(row, kOffset, new QTableWidgetItem(CellText(0.0)));
    }
    // itemChanged fires for every cell, and for a tick as well as for a text change; only
    // name-column changes are passed on, so scale and offset edits emit nothing.
    connect(&m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == kName)
            emit ChannelChanged(item->row() + kFirstChannel);
    });
}

QString ChannelTable::Text(int channel, Column column) const
{
    // Qt returns null for a row or column outside the table, which becomes an empty text here.
    const QTableWidgetItem *item = m_table.item(channel - kFirstChannel, column);
    return item ? item->text() : QString();
}

QString ChannelTable::ColumnTitle(Column column) const
{
    const QTableWidgetItem *header = m_table.horizontalHeaderItem(column);
    return header ? header->text() : QString();
}

void ChannelTable::ShowCell(int channel, Column column)
{
    // The current cell is set even when it holds no item; scrolling needs the item, so it happens
    // only when there is one.
    m_table.setCurrentCell(channel - kFirstChannel, column);
    if (QTableWidgetItem *item = m_table.item(channel - kFirstChannel, column))
        m_table.scrollToItem(item);
}

QString ChannelTable::Name(int channel) const
{
    return Text(channel, kName);
}

void ChannelTable::SetName(int channel, const QString &name)
{
    if (QTableWidgetItem *item = m_table.item(channel - kFirstChannel, kName))
        item->setText(name);
}

bool ChannelTable::Visible(int channel) const
{
    const QTableWidgetItem *item = m_table.item(channel - kFirstChannel, kName);
    // A channel without a row counts as not visible.
    return item && item->checkState() == Qt::Checked;
}

void ChannelTable::SetVisible(int channel, bool visible)
{
    if (QTableWidgetItem *item = m_table.item(channel - kFirstChannel, kName))
        item->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
}

void ChannelTable::SetChannelCount(int count)
{
    // Changing flags makes the table emit itemChanged, which on name cells would send
    // ChannelChanged for each channel.
    const QSignalBlocker quiet(&m_table); // greying a row out shows or hides nothing
    for (int channel = kFirstChannel; channel <= kMaxChannels; ++channel) {
        // Channels above count are greyed out: a count of 4 enables channels 3 and 4 and disables
        // 5 to 8; a count below kFirstChannel disables every row.
        const bool used = channel <= count;
        for (int column = 0; column < kColumns; ++column) {
            QTableWidgetItem *item = m_table.item(channel - kFirstChannel, column);
            if (!item)
                continue;
            const Qt::ItemFlags flags = item->flags();
            // Only the enabled bit is toggled; checkability, editability and the tick state stay
            // as they were.
            item->setFlags(used ? flags | Qt::ItemIsEnabled : flags & ~Qt::ItemIsEnabled);
        }
    }
}
