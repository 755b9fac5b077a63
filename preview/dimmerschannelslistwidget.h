// SPDX-License-Identifier: GPL-3.0-or-later
// The tree of connected dimmers and their channels beside the plan: placed or not, drag source, shared selection.
#pragma once

#include "channelkey.h"
#include "discovery.h"
#include "statusinfo.h"

#include <QAbstractSocket>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QTreeWidget>

class GraphicPreviewView;
class QMimeData;

class DimmersChannelsListWidget : public QTreeWidget
{
    Q_OBJECT
public:
    // A dimmer is dropped from the list at this many connection errors without a status report.
    static constexpr int MaxConnectionErrors = 10;

    explicit DimmersChannelsListWidget(QWidget *parent = nullptr);

    // The plan whose items the list marks; its additions and removals recolour the entries.
    void setPreviewView(GraphicPreviewView *view);

    QTreeWidgetItem *dimmerEntry(const QHostAddress &address) const;
    QTreeWidgetItem *channelEntry(const QHostAddress &address, int channel) const;
    // Connection errors counted for a dimmer since its last status report; -1 when none counted.
    int errorCount(const QHostAddress &address) const;
    // The drag data of the selection: one channel entry, else nullptr. The caller owns it.
    QMimeData *dragData() const;

public slots:
    void slotSelectionChanged(QList<QPair<QHostAddress, int>> selectedChennels);

signals:
    void selectionChanged(QList<QPair<QHostAddress, int>> selected);

protected slots:
    void devicesFound(QList<DeviceInfo> _devs);
    void slotItemSelectionChanged();
    void slotChannelAdded(QPair<QHostAddress, int> key);
    void slotChannelRemoved(QPair<QHostAddress, int> key);
    void slotRemoveConnection(QHostAddress addr);
    void slotConnectionError(QHostAddress addr, QAbstractSocket::SocketError error);
    void deviceInfo(QHostAddress addr, StatusInfo info);

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    // The key a channel entry carries in its data; false for a dimmer entry.
    static bool entryKey(const QTreeWidgetItem *entry, ChannelKey *key);
    void colourEntry(QTreeWidgetItem *entry, bool placed);

    QHash<ChannelKey, QTreeWidgetItem *> m_channels;
    QHash<QHostAddress, QTreeWidgetItem *> m_dimmers;
    QHash<QHostAddress, int> m_errorCounts;
    QPointer<GraphicPreviewView> m_view;
};
