// SPDX-License-Identifier: GPL-3.0-or-later
// The status box of one connected dimmer: channel bars, measurements, errors and connection state.
#pragma once

#include "discovery.h"
#include "statusinfo.h"

#include <QAbstractSocket>
#include <QGroupBox>
#include <QHostAddress>
#include <QList>
#include <QStringList>

class ChannelWidget;
class QLabel;
class QStringListModel;
class QTimer;
class QToolButton;

namespace Ui {
class DeviceWidget;
}

class DeviceWidget : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int BlinkIntervalMs = 1000;
    // Connection errors in a row that are shown; the next one removes the dimmer.
    static constexpr int MaxConnectionErrors = 10;
    static constexpr int TitlePointSize = 18;
    // Indicators are made for at most this many channels: a status report carries no more.
    static constexpr int MaxChannels = 24;

    // The box's own sheet: the normal (blue) and the alarm (red) border, the alarm one chosen
    // by the property AlarmProperty, and the colours of its pages and channel numbers.
    // Blinking then repolishes the box alone instead of the box and all its indicators.
    static const char BoxStyle[];
    static const char AlarmProperty[];
    // Value label colours by level: normal, warning, error.
    static const char *const LevelStyles[3];

    explicit DeviceWidget(const DeviceInfo &dev, QWidget *parent = nullptr);
    ~DeviceWidget() override;

    // The dimmer as connected, with the name of its latest status report.
    DeviceInfo device() const { return m_device; }
    QList<ChannelWidget *> channelWidgets() const;
    // Connection errors since the last good status.
    int errorCount() const { return m_errorCount; }
    // The lines of the error list as shown, markers included.
    QStringList errorLines() const;
    bool isBlinking() const;
    // True while the border shows the alarm colour.
    bool hasAlarmBorder() const;

    // Shows one status report. Out of sight in a window on screen (scrolled away, or on the
    // page not shown), the box keeps its title, name and error count at once and shows the
    // rest of the report when it comes into view.
    void setStatus(const StatusInfo &info);

    // The error and warning lines of a report: per channel a "CHANNEL: n" header and its
    // lines, then phases, thermistors and modules. "#E:" and "#W:" mark errors and warnings.
    static QStringList errorList(const StatusErrors &errors);

public slots:
    void setConnectionError(QAbstractSocket::SocketError error);

    // Takes up repainting again when some of the box is in view; the panel calls it when
    // scrolled, the box itself when moved, resized or shown.
    void followIfInView();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

signals:
    void clearErrorsInfo(QHostAddress addr);
    // The user pressed REMOVE.
    void removeConnection(QHostAddress addr);
    // Too many connection errors in a row: the box is to go, while the connection manager
    // goes on looking for the dimmer.
    void connectionLost(QHostAddress addr);
    // The user asked for this dimmer's history.
    void historyRequested(QHostAddress addr, QString name);

private slots:
    void changeShownInformation();
    void changeBoxBorder();
    void clearErrors();
    void removeThisWidget();

private:
    void setBackProperty(bool asBack);
    // Shows the report kept by setStatus, if it has not been shown yet.
    void showPending() const;
    void showStatus(const StatusInfo &info);
    void setAlarmBorder(bool alarm);
    void setTitleText(const QString &name);
    static void setLevel(QLabel *label, int level);

    Ui::DeviceWidget *ui;
    DeviceInfo m_device;
    QList<ChannelWidget *> m_channelWidgets;
    QTimer *m_blinkTimer;
    bool m_borderRed = false;
    bool m_infoByUser = false;
    int m_errorCount = 0;
    // True from an error after which the connection is being made again until a good status.
    bool m_reconnecting = false;
    QStringListModel *m_errorModel;
    // The last report, while it waits to be shown.
    StatusInfo m_pending;
    bool m_hasPending = false;
    // The link to the dimmer's history, at the left end of the title row.
    QToolButton *m_historyLink;
};
