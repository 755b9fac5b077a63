// SPDX-License-Identifier: GPL-3.0-or-later
// The "Channels" editor page: channel grid, input patch and per-channel parameters.
#pragma once

#include "configaccess.h"

#include <QMap>
#include <QWidget>

class QSpinBox;

namespace Ui {
class ChannelsPage;
}

class ChannelsPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int GridRows = 4;
    static constexpr int GridColumns = 6;
    static constexpr int CellPointSize = 18;
    static constexpr int MinAddress = 1;
    static constexpr int MaxAddress = 512;
    // Frame of the current cell, the channel that the parameter editors change.
    static const char CurrentCellColour[];

    explicit ChannelsPage(QWidget *parent = nullptr);
    ~ChannelsPage() override;

    /// Where the page finds the selected configuration; nullptr or an empty function means none.
    void setConfigAccess(ConfigAccess access);

    /// Shows the selected configuration: channel 1 becomes the only selected, current cell and
    /// the editors show its values. Writes nothing.
    void reload();

    /// Merge text -> ChannelConfig::Merge value. Built through the translation system each time,
    /// so the translated texts of the combo box map back to their values.
    static QMap<QString, int> mergeTextMap();
    /// The text of a merge value, or an empty text for a value that has none.
    static QString mergeText(int merge);

private slots:
    void channelSelectionChanged();

    void setDMX1Offset(int val);
    void setDMX2Offset(int val);
    void setArt1Offset(int val);
    void setArt2Offset(int val);
    void setArt3Offset(int val);
    void setAnalogOffset(int val);

    void fillDMX1ChannelsOffsets();
    void fillDMX2ChannelsOffsets();
    void fillArt1ChannelsOffsets();
    void fillArt2ChannelsOffsets();
    void fillArt3ChannelsOffsets();
    void fillAnalogChannelsOffsets();

    void setChannelMerge(QString val);
    void setChannelCurve(int val);
    void setChannelPreheat(int val);
    void setChannelMaxVoltage(int val);
    void setChannelMaxCurrent(int val);
    void setChannelDoublePrec(bool set);

private:
    DimmerConfig *config() const;
    // Channel indexes of the selected cells, in the order the grid lists them.
    QList<int> selectedChannels() const;
    // The current cell's channel record, or nullptr without a configuration or a current cell.
    ChannelConfig *currentChannel() const;

    void setOffset(int source, int value);
    void fillChannelsOffsets(int source, const QSpinBox *start);

    Ui::ChannelsPage *ui;
    ConfigAccess m_config;
};
