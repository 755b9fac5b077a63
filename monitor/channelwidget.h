// SPDX-License-Identifier: GPL-3.0-or-later
// One channel of a connected dimmer: its number, its output bar coloured by error level, and a tool tip.
#pragma once

#include "statusinfo.h"

#include <QString>
#include <QWidget>

namespace Ui {
class ChannelWidget;
}

class ChannelWidget : public QWidget
{
    Q_OBJECT
public:
    // Bar styles by error level: coloured chunk while the bar shows a level, the whole bar at 0,
    // so that a faulty channel stays visible at output 0.
    static const char WarningChunkStyle[];
    static const char WarningEmptyStyle[];
    static const char ErrorChunkStyle[];
    static const char ErrorEmptyStyle[];

    explicit ChannelWidget(int channel, QWidget *parent = nullptr);
    ~ChannelWidget() override;

    int channel() const { return m_channel; }
    uchar errorLevel() const { return m_errorLevel; }
    // The tool tip of the last report, shown over the number and the bar and on a click.
    QString toolTipText() const;

    // The translated name of an input source value; values without a name as their decimal number.
    static QString sourceName(int source);
    // The tool tip text for one channel report.
    static QString toolTipFor(const ChannelInfo &info);

public slots:
    // Shows the output level and keeps the report for the tool tip.
    void setChannelInfo(const ChannelInfo &info);
    // Applies the bar style of lvl; the same level again leaves the bar untouched.
    void setErrorLevel(uchar lvl);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void showToolTip();

private:
    const int m_channel;
    Ui::ChannelWidget *ui;
    uchar m_errorLevel = 0;
    ChannelInfo m_info;
    mutable QString m_toolTipText;
    mutable bool m_toolTipDirty = false;
};
