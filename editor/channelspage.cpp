// SPDX-License-Identifier: GPL-3.0-or-later
// The "Channels" editor page: channel grid, input patch and per-channel parameters.
#include "channelspage.h"

#include "configcheck.h"
#include "ui_channelspage.h"
#include "widgetsignalblocker.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The parameter editors act on the current cell, not on the whole selection, and the style
// sheet draws no focus frame: this frame shows which channel they act on.
class CurrentCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // The view comes from option.widget. Cells painted without an item view, or cells other
        // than the current one, get no frame.
        const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
        if (!view || view->currentIndex() != index)
            return;
        // save and restore keep this frame's pen and brush from leaking into cells painted later.
        painter->save();
        QPen pen{ QColor(QLatin1String(ChannelsPage::CurrentCellColour)) };
        pen.setWidth(CurrentFrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // The rectangle is inset by the pen width so that the whole stroke stays inside this cell.
        painter->drawRect(option.rect.adjusted(CurrentFrameWidth, CurrentFrameWidth, -CurrentFrameWidth,
                                               -CurrentFrameWidth));
        painter->restore();
    }

private:
    static constexpr int CurrentFrameWidth = 2;
};

} // namespace

const char ChannelsPage::CurrentCellColour[] = "#ffffff";

ChannelsPage::ChannelsPage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ChannelsPage)
{
    ui->setupUi(this);

    QTableWidget *grid = ui->tWChannels;
    // 4 x 6 cells give channels 1 to 24. Cell (row, column) is channel row * 6 + column, labelled
    // with that number plus 1.
    grid->setRowCount(GridRows);
    grid->setColumnCount(GridColumns);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setItemDelegate(new CurrentCellDelegate(grid));
    QFont cellFont = grid->font();
    cellFont.setPointSize(CellPointSize);
    for (int i = 0; i < GridRows * GridColumns; ++i) {
        auto *item = new QTableWidgetItem(QString::number(i + 1));
        item->setFont(cellFont);
        item->setTextAlignment(Qt::AlignCenter);
        // Without ItemIsEditable the channel numbers cannot be typed over.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        grid->setItem(i / GridColumns, i % GridColumns, item);
    }

    // QMap keys come sorted by text, so the combo box lists merges alphabetically in the current
    // language. That is why it is read by text, not by index.
    ui->cBChMerge->addItems(mergeTextMap().keys());

    // The dimmer's analog input is not patched from here, but its row keeps working.
    ui->lblAnalog->hide();
    // These stay connected; hidden, they just cannot be used.
    ui->sBAnalog->hide();
    ui->pBAnalogSerie->hide();

    connect(grid, &QTableWidget::itemSelectionChanged, this, &ChannelsPage::channelSelectionChanged);

    // Needed because QSpinBox::valueChanged is overloaded in Qt 5.
    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(ui->sBDMX1, valueChanged, this, &ChannelsPage::setDMX1Offset);
    connect(ui->sBDMX2, valueChanged, this, &ChannelsPage::setDMX2Offset);
    connect(ui->sBArt1, valueChanged, this, &ChannelsPage::setArt1Offset);
    connect(ui->sBArt2, valueChanged, this, &ChannelsPage::setArt2Offset);
    connect(ui->sBArt3, valueChanged, this, &ChannelsPage::setArt3Offset);
    connect(ui->sBAnalog, valueChanged, this, &ChannelsPage::setAnalogOffset);

    connect(ui->pBDMX1Serie, &QPushButton::released, this, &ChannelsPage::fillDMX1ChannelsOffsets);
    connect(ui->pBDMX2Serie, &QPushButton::released, this, &ChannelsPage::fillDMX2ChannelsOffsets);
    connect(ui->pBArtnet1Serie, &QPushButton::released, this, &ChannelsPage::fillArt1ChannelsOffsets);
    connect(ui->pBArtnet2Serie, &QPushButton::released, this, &ChannelsPage::fillArt2ChannelsOffsets);
    connect(ui->pBArtnet3Serie, &QPushButton::released, this, &ChannelsPage::fillArt3ChannelsOffsets);
    connect(ui->pBAnalogSerie, &QPushButton::released, this, &ChannelsPage::fillAnalogChannelsOffsets);

    connect(ui->cBChMerge, &QComboBox::currentTextChanged, this, &ChannelsPage::setChannelMerge);
    connect(ui->cBChCurve, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ChannelsPage::setChannelCurve);
    connect(ui->cBChPreheat, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ChannelsPage::setChannelPreheat);
    connect(ui->sBMaxVoltage, valueChanged, this, &ChannelsPage::setChannelMaxVoltage);
    connect(ui->sBMaxCurrent, valueChanged, this, &ChannelsPage::setChannelMaxCurrent);
    connect(ui->cBDoublePrec, &QCheckBox::toggled, this, &ChannelsPage::setChannelDoublePrec);
}

ChannelsPage::~ChannelsPage()
{
    delete ui;
}

void ChannelsPage::setConfigAccess(ConfigAccess access)
{
    // The access is called again on each use, so the page always edits whatever configuration it
    // currently returns.
    m_config = std::move(access);
}

void ChannelsPage::reload()
{
    {
        // Selecting channel 1 may leave the selection as it was (it already was channel 1):
        // the editors are refreshed explicitly below, once, in either case.
        const QSignalBlocker block(ui->tWChannels);
        // Blocked so that channelSelectionChanged does not run here and then again below.
        ui->tWChannels->setCurrentCell(0, 0);
    }
    channelSelectionChanged();
}

QMap<QString, int> ChannelsPage::mergeTextMap()
{
    return ConfigFieldNames::mergeTextMap();
}

QString ChannelsPage::mergeText(int merge)
{
    return ConfigFieldNames::mergeText(merge);
}

DimmerConfig *ChannelsPage::config() const
{
    // An empty access yields nullptr, which every handler below treats as "nothing to edit".
    return m_config ? m_config() : nullptr;
}

QList<int> ChannelsPage::selectedChannels() const
{
    QList<int> channels;
    const QList<QTableWidgetItem *> items = ui->tWChannels->selectedItems();
    for (const QTableWidgetItem *item : items)
        channels.append(item->row() * ui->tWChannels->columnCount() + item->column());
    return channels;
}

ChannelConfig *ChannelsPage::currentChannel() const
{
    DimmerConfig *c = config();
    const QTableWidgetItem *item = ui->tWChannels->currentItem();
    if (!c || !item)
        return nullptr;
    const int index = item->row() * ui->tWChannels->columnCount() + item->column();
    // A cell past the configuration's channel list yields nullptr rather than indexing beyond it.
    if (index >= c->channels.size())
        return nullptr;
    return &c->channels[index];
}

void ChannelsPage::channelSelectionChanged()
{
    QList<int> channels = selectedChannels();
    ui->lSelectedChannels->clear();
    if (channels.isEmpty()) {
        ui->fchannelConfig->setEnabled(false);
        return;
    }
    ui->fchannelConfig->setEnabled(true);

    const DimmerConfig *c = config();
    // The editors show the last selected item, while the per-channel setters write to the current
    // cell's channel. The two can differ.
    const int shown = channels.last();
    if (c && shown < c->channels.size()) {
        // Without blocking, each setValue below would run its connected setter. That would write
        // the shown channel's value into every selected channel.
        const WidgetSignalBlocker block(this);
        const ChannelConfig &channel = c->channels.at(shown);
        QSpinBox *const boxes[ChannelConfig::OffsetCount] = { ui->sBDMX1, ui->sBDMX2, ui->sBArt1,
                                                              ui->sBArt2, ui->sBArt3, ui->sBAnalog };
        // Stops at the shorter of the six boxes and the stored offsets; boxes without an offset
        // keep their value.
        for (int source = 0; source < ChannelConfig::OffsetCount && source < channel.offsets.size(); ++source)
            boxes[source]->setValue(channel.offsets.at(source));
        // A value without a text leaves the combo box where it was.
        const QString merge = mergeText(channel.merge);
        if (!merge.isEmpty())
            ui->cBChMerge->setCurrentText(merge);
        ui->cBChCurve->setCurrentIndex(channel.curve);
        ui->cBChPreheat->setCurrentIndex(channel.preheat);
        ui->sBMaxVoltage->setValue(channel.maxvoltage);
        ui->sBMaxCurrent->setValue(channel.maxcurrent);
        ui->cBDoublePrec->setChecked(channel.precision != 0);
    }

    // Sorted only for the label: selecting channels 3 and then 1 shows "1, 3, ", trailing
    // separator included.
    std::sort(channels.begin(), channels.end());
    QString text;
    for (int index : qAsConst(channels))
        text += QString::number(index + 1) + QStringLiteral(", ");
    ui->lSelectedChannels->setText(text);
}

void ChannelsPage::setOffset(int source, int value)
{
    DimmerConfig *c = config();
    if (!c)
        return;
    // Offsets apply to every selected channel, unlike the parameters below, which change only the
    // current one.
    const QList<int> channels = selectedChannels();
    for (int index : channels) {
        if (index < c->channels.size() && source < c->channels.at(index).offsets.size())
            c->channels[index].offsets[source] = quint16(value);
    }
}

void ChannelsPage::fillChannelsOffsets(int source, const QSpinBox *start)
{
    DimmerConfig *c = config();
    if (!c)
        return;
    QList<int> channels = selectedChannels();
    // Numbered in channel order, whatever order they were clicked in.
    std::sort(channels.begin(), channels.end());
    // Addresses count up from the box value and stop at MaxAddress. Starting at 510 with four
    // channels gives 510, 511, 512, 512.
    int address = start->value();
    for (int index : qAsConst(channels)) {
        if (index < c->channels.size() && source < c->channels.at(index).offsets.size())
            c->channels[index].offsets[source] = quint16(address);
        if (address < MaxAddress)
            ++address;
    }
}

// Each wrapper binds one input source to its spin box or button.
void ChannelsPage::setDMX1Offset(int val) { setOffset(ChannelConfig::DMX1, val); }
void ChannelsPage::setDMX2Offset(int val) { setOffset(ChannelConfig::DMX2, val); }
void ChannelsPage::setArt1Offset(int val) { setOffset(ChannelConfig::Artnet1, val); }
void ChannelsPage::setArt2Offset(int val) { setOffset(ChannelConfig::Artnet2, val); }
void ChannelsPage::setArt3Offset(int val) { setOffset(ChannelConfig::Artnet3, val); }
void ChannelsPage::setAnalogOffset(int val) { setOffset(ChannelConfig::Analog, val); }

void ChannelsPage::fillDMX1ChannelsOffsets() { fillChannelsOffsets(ChannelConfig::DMX1, ui->sBDMX1); }
void ChannelsPage::fillDMX2ChannelsOffsets() { fillChannelsOffsets(ChannelConfig::DMX2, ui->sBDMX2); }
void ChannelsPage::fillArt1ChannelsOffsets() { fillChannelsOffsets(ChannelConfig::Artnet1, ui->sBArt1); }
void ChannelsPage::fillArt2ChannelsOffsets() { fillChannelsOffsets(ChannelConfig::Artnet2, ui->sBArt2); }
void ChannelsPage::fillArt3ChannelsOffsets() { fillChannelsOffsets(ChannelConfig::Artnet3, ui->sBArt3); }
void ChannelsPage::fillAnalogChannelsOffsets() { fillChannelsOffsets(ChannelConfig::Analog, ui->sBAnalog); }

void ChannelsPage::setChannelMerge(QString val)
{
    if (ChannelConfig *channel = currentChannel())
        channel->merge = ChannelConfig::Merge(mergeTextMap().value(val, ChannelConfig::MERGE_LAST));
}

void ChannelsPage::setChannelCurve(int val)
{
    ChannelConfig *channel = currentChannel();
    // A combo box reports index -1 when it has no current item; that is ignored so the channel
    // keeps its value.
    if (channel && val >= 0)
        channel->curve = ChannelConfig::CurveType(val);
}

void ChannelsPage::setChannelPreheat(int val)
{
    ChannelConfig *channel = currentChannel();
    if (channel && val >= 0)
        channel->preheat = ChannelConfig::Preheat(val);
}

void ChannelsPage::setChannelMaxVoltage(int val)
{
    if (ChannelConfig *channel = currentChannel())
        channel->maxvoltage = quint8(val);
}

void ChannelsPage::setChannelMaxCurrent(int val)
{
    if (ChannelConfig *channel = currentChannel())
        channel->maxcurrent = quint8(val);
}

void ChannelsPage::setChannelDoublePrec(bool set)
{
    // Stored as 1 or 0; the page shows any nonzero value as checked.
    if (ChannelConfig *channel = currentChannel())
        channel->precision = set ? 1 : 0;
}
