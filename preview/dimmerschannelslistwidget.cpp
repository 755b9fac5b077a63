// SPDX-License-Identifier: GPL-3.0-or-later
// The tree of connected dimmers and their channels beside the plan: placed or not, drag source, shared selection.
#include "dimmerschannelslistwidget.h"

#include "connectionmanager.h"
#include "graphicpreviewview.h"

#include <QDrag>
#include <QItemSelection>
#include <QMimeData>
#include <QSet>
#include <QSignalBlocker>

namespace {
// Channel entries carry their ChannelKey under this role and dimmer entries carry nothing, which
// is how entryKey tells the two apart.
constexpr int KeyRole = Qt::UserRole;
}

DimmersChannelsListWidget::DimmersChannelsListWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    // Keys travel in signals between the list and the plan, so their meta types must be known
    // before any connection queues one.
    Preview::registerMetaTypes();
    setDragEnabled(true);
    // Several entries can be selected and mirrored on the plan, but dragData gives a drag only
    // when exactly one channel entry is selected.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &DimmersChannelsListWidget::slotItemSelectionChanged);

    ConnectionManager *manager = ConnectionManager::instance();
    connect(manager, &ConnectionManager::createInfoWidgets, this, &DimmersChannelsListWidget::devicesFound);
    connect(manager, &ConnectionManager::removeConnection, this, &DimmersChannelsListWidget::slotRemoveConnection);
    connect(manager, &ConnectionManager::connectionError, this, &DimmersChannelsListWidget::slotConnectionError);
    connect(manager, &ConnectionManager::deviceStatus, this, &DimmersChannelsListWidget::deviceInfo);
}

void DimmersChannelsListWidget::setPreviewView(GraphicPreviewView *view)
{
    // Only the earlier view's connections to this list are dropped, so recolouring follows the new
    // plan alone; a null view leaves the list unconnected.
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (!view)
        return;
    connect(view, &GraphicPreviewView::channelAdded, this, &DimmersChannelsListWidget::slotChannelAdded);
    connect(view, &GraphicPreviewView::channelRemoved, this, &DimmersChannelsListWidget::slotChannelRemoved);
}

QTreeWidgetItem *DimmersChannelsListWidget::dimmerEntry(const QHostAddress &address) const
{
    // Both lookups normalise first, so callers may pass the plain or the mapped form of an
    // address.
    return m_dimmers.value(Preview::normalizedAddress(address), nullptr);
}

QTreeWidgetItem *DimmersChannelsListWidget::channelEntry(const QHostAddress &address, int channel) const
{
    return m_channels.value(Preview::channelKey(address, channel), nullptr);
}

int DimmersChannelsListWidget::errorCount(const QHostAddress &address) const
{
    // -1 separates "no error since the last report" from a count, which starts at 1.
    return m_errorCounts.value(Preview::normalizedAddress(address), -1);
}

bool DimmersChannelsListWidget::entryKey(const QTreeWidgetItem *entry, ChannelKey *key)
{
    const QVariant data = entry->data(0, KeyRole);
    if (!data.isValid())
        return false;
    *key = data.value<ChannelKey>();
    return true;
}

void DimmersChannelsListWidget::colourEntry(QTreeWidgetItem *entry, bool placed)
{
    // These are the plan's colours, so an entry shows the same green or red as the plan's notion
    // of placed and unplaced.
    entry->setForeground(0, QBrush(QColor(placed ? Preview::PlacedColour : Preview::UnplacedColour)));
}

void DimmersChannelsListWidget::devicesFound(QList<DeviceInfo> _devs)
{
    // A list of dimmers just connected: each replaces its own entry, if it has one, and the
    // other connected dimmers stay (a new search removes them one by one beforehand).
    for (const DeviceInfo &dev : qAsConst(_devs)) {
        const QHostAddress address = Preview::normalizedAddress(dev.address);
        // A new dimmer is appended; a known one is rebuilt in the row it already had.
        int place = topLevelItemCount();
        if (m_dimmers.contains(address)) {
            // The row is read before removal; after removal the later rows shift up, so inserting
            // at this index puts the new entry back in the same place.
            place = indexOfTopLevelItem(m_dimmers.value(address));
            // Removing entries deselects them; the plan hears only of the selection that follows.
            const QSignalBlocker blocker(this);
            slotRemoveConnection(address);
        }
        auto *dimmer = new QTreeWidgetItem;
        dimmer->setText(0, tr("%1 [%2]").arg(dev.name, Preview::dottedAddress(dev.address)));
        dimmer->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        for (int i = 0; i < dev.channelCount; ++i) {
            auto *channel = new QTreeWidgetItem(dimmer);
            // The key uses the normalised address, so it equals the key the plan emits for the
            // same channel.
            const ChannelKey key(address, i);
            channel->setText(0, tr("Channel %1").arg(i + 1));
            channel->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
            channel->setData(0, KeyRole, QVariant::fromValue(key));
            // Each entry is coloured at creation from the plan's current items; with no view set
            // every channel shows as unplaced.
            colourEntry(channel, m_view && m_view->hasChannelItem(address, i));
            m_channels.insert(key, channel);
        }
        m_dimmers.insert(address, dimmer);
        insertTopLevelItem(place, dimmer);
    }
}

void DimmersChannelsListWidget::slotChannelAdded(QPair<QHostAddress, int> key)
{
    // The incoming key is normalised again, so a key in either address form finds the entry.
    if (QTreeWidgetItem *entry = m_channels.value(Preview::channelKey(key.first, key.second), nullptr))
        colourEntry(entry, true);
}

void DimmersChannelsListWidget::slotChannelRemoved(QPair<QHostAddress, int> key)
{
    if (QTreeWidgetItem *entry = m_channels.value(Preview::channelKey(key.first, key.second), nullptr))
        colourEntry(entry, false);
}

void DimmersChannelsListWidget::slotRemoveConnection(QHostAddress addr)
{
    const QHostAddress address = Preview::normalizedAddress(addr);
    // take both looks up and removes the dimmer, so a second removal of the same address finds
    // nothing and returns.
    QTreeWidgetItem *dimmer = m_dimmers.take(address);
    if (!dimmer)
        return;
    // Channel pointers leave m_channels before the tree entry is deleted, so the map never holds
    // entries that are gone.
    for (int i = 0; i < dimmer->childCount(); ++i) {
        ChannelKey key;
        if (entryKey(dimmer->child(i), &key))
            m_channels.remove(key);
    }
    // Deleting the dimmer entry also deletes its channel children.
    delete takeTopLevelItem(indexOfTopLevelItem(dimmer));
}

void DimmersChannelsListWidget::slotConnectionError(QHostAddress addr, QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
    const QHostAddress address = Preview::normalizedAddress(addr);
    const auto it = m_errorCounts.constFind(address);
    // The first error stores 1 and each later one adds 1; once ten are stored, the next error
    // removes the dimmer instead of counting. The count stays stored, so further errors only
    // repeat a removal that does nothing.
    if (it != m_errorCounts.constEnd() && it.value() >= MaxConnectionErrors) {
        slotRemoveConnection(address);
        return;
    }
    m_errorCounts.insert(address, it == m_errorCounts.constEnd() ? 1 : it.value() + 1);
}

void DimmersChannelsListWidget::deviceInfo(QHostAddress addr, StatusInfo info)
{
    Q_UNUSED(info)
    m_errorCounts.remove(Preview::normalizedAddress(addr));
}

void DimmersChannelsListWidget::slotItemSelectionChanged()
{
    QList<ChannelKey> keys;
    // seen keeps a channel from being listed twice when both it and its dimmer are selected.
    QSet<ChannelKey> seen;
    const auto add = [&](const QTreeWidgetItem *entry) {
        ChannelKey key;
        if (entryKey(entry, &key) && !seen.contains(key)) {
            seen.insert(key);
            keys << key;
        }
    };
    // A selected dimmer entry stands for all its channels, listed in tree order first.
    for (int d = 0; d < topLevelItemCount(); ++d) {
        const QTreeWidgetItem *dimmer = topLevelItem(d);
        if (!dimmer->isSelected())
            continue;
        for (int i = 0; i < dimmer->childCount(); ++i)
            add(dimmer->child(i));
    }
    // The selected channel entries come after that, in the order selectedItems returns them.
    const QList<QTreeWidgetItem *> selected = selectedItems();
    for (const QTreeWidgetItem *entry : selected)
        add(entry);
    emit selectionChanged(keys);
}

void DimmersChannelsListWidget::slotSelectionChanged(QList<QPair<QHostAddress, int>> selectedChennels)
{
    QItemSelection selection;
    for (const ChannelKey &key : qAsConst(selectedChennels)) {
        // Keys without an entry, such as channels of a dimmer no longer listed, are skipped.
        if (QTreeWidgetItem *entry = m_channels.value(Preview::channelKey(key.first, key.second), nullptr)) {
            const QModelIndex index = indexFromItem(entry);
            selection.select(index, index);
        }
    }
    // One change of the whole selection, and none of it goes back to the plan.
    const QSignalBlocker blocker(this);
    // ClearAndSelect replaces the whole selection in one step, which also deselects any dimmer
    // entry.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

QMimeData *DimmersChannelsListWidget::dragData() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    ChannelKey key;
    // Nothing is dragged for several selected entries or for a dimmer entry.
    if (selected.size() != 1 || !entryKey(selected.first(), &key))
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QLatin1String(Preview::DragFormat), Preview::dragText(key));
    return data;
}

void DimmersChannelsListWidget::startDrag(Qt::DropActions supportedActions)
{
    QMimeData *data = dragData();
    // Without drag data no drag starts at all.
    if (!data)
        return;
    // exec runs the drag until it is dropped or cancelled; the QDrag is parented to the list.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(supportedActions);
}
