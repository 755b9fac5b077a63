// SPDX-License-Identifier: GPL-3.0-or-later
// The Summary panel: one status box per connected dimmer in a scrollable column, with a dimmer filter.
#pragma once

#include "devicewidget.h"
#include "discovery.h"
#include "statusinfo.h"

#include <QAbstractSocket>
#include <QComboBox>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace Ui {
class ChannelsWidget;
}

class ChannelsWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SelectorMaxWidth = 350;

    // selector: the dimmer choice of the creator's tool bar, not owned. Without one the panel
    // shows a choice of its own above the column.
    explicit ChannelsWidget(QComboBox *selector = nullptr, QWidget *parent = nullptr);
    ~ChannelsWidget() override;

    QComboBox *selector() const { return m_selector; }
    // Hands the panel another dimmer choice (nullptr: its own again); it is filled at once.
    void setSelector(QComboBox *selector);

    // Removes every box and every dimmer entry of the selector.
    void clearDevices();
    void clear() { clearDevices(); }

    // The dimmers shown, in the order their boxes were made.
    QList<DeviceInfo> connectedDevices() const;
    bool hasDevices() const { return !m_order.isEmpty(); }
    // The box of the dimmer at addr, or nullptr.
    DeviceWidget *deviceWidget(const QHostAddress &addr) const;

    // The selector text of a dimmer: its name and its dotted address.
    static QString entryText(const QString &name, const QHostAddress &addr);

public slots:
    void createDeviceWidgets(QList<DeviceInfo> devs);
    void deviceInfo(QHostAddress addr, StatusInfo info);
    void informationTimeout(QHostAddress addr, QAbstractSocket::SocketError error);
    void removeDevice(QHostAddress addr);

signals:
    void fullScreenReleased();
    // A status box's link to its dimmer's history was used.
    void historyRequested(QHostAddress addr, QString name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void showOnly(int devindex);
    void fullScreen();
    void followBoxesInView();

private:
    void fillSelector();
    void dropBox(DeviceWidget *box);

    Ui::ChannelsWidget *ui;
    QHash<QHostAddress, DeviceWidget *> m_boxes;
    QList<DeviceWidget *> m_order;
    QPointer<QComboBox> m_selector;
    bool m_ownSelector = false;
};
