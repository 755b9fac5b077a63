// SPDX-License-Identifier: GPL-3.0-or-later
// The Summary panel: one status box per connected dimmer in a scrollable column, with a dimmer filter.
#include "channelswidget.h"
#include "ui_channelswidget.h"

#include "connectionmanager.h"

#include <QComboBox>
#include <QScrollBar>

namespace {

// Peer addresses may come IPv4-mapped; boxes and selector entries use the plain IPv4 form.
QHostAddress normalised(const QHostAddress &addr)
{
    bool ok = false;
    const quint32 ipv4 = addr.toIPv4Address(&ok);
    return ok ? QHostAddress(ipv4) : addr;
}

QString dotted(const QHostAddress &addr)
{
    return normalised(addr).toString();
}

} // namespace

ChannelsWidget::ChannelsWidget(QComboBox *selector, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ChannelsWidget)
{
    ui->setupUi(this);
    setSelector(selector);

    // Boxes out of view do not repaint at each report; scrolling or a larger view brings some in.
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &ChannelsWidget::followBoxesInView);
    connect(ui->scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ChannelsWidget::followBoxesInView);
    ui->scrollArea->viewport()->installEventFilter(this);

    ConnectionManager *manager = ConnectionManager::instance();
    connect(manager, &ConnectionManager::deviceStatus, this, &ChannelsWidget::deviceInfo);
    connect(manager, &ConnectionManager::connectionError, this, &ChannelsWidget::informationTimeout);
    connect(manager, &ConnectionManager::removeConnection, this, &ChannelsWidget::removeDevice);
}

ChannelsWidget::~ChannelsWidget()
{
    // The scroll area goes after this body; its last signals and events must not reach the boxes.
    ui->scrollArea->viewport()->removeEventFilter(this);
    disconnect(ui->scrollArea->verticalScrollBar(), nullptr, this, nullptr);
    disconnect(ui->scrollArea->horizontalScrollBar(), nullptr, this, nullptr);
    m_order.clear();
    m_boxes.clear();
    // A borrowed selector outlives the panel: leave it with no entries that point at nothing.
    if (m_selector && !m_ownSelector) {
        disconnect(m_selector, nullptr, this, nullptr);
        m_selector->clear();
    }
    delete ui;
}

void ChannelsWidget::setSelector(QComboBox *selector)
{
    if (m_selector && selector == m_selector)
        return;
    if (m_selector) {
        disconnect(m_selector, nullptr, this, nullptr);
        if (m_ownSelector)
            delete m_selector;
        else
            m_selector->clear();
    }

    m_ownSelector = selector == nullptr;
    if (m_ownSelector) {
        selector = new QComboBox(this);
        selector->setObjectName(QStringLiteral("cBDevices"));
        selector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        selector->setMaximumWidth(SelectorMaxWidth);
        ui->gridLayout->addWidget(selector, 0, 0, Qt::AlignLeft);
    }
    m_selector = selector;
    fillSelector();
    connect(m_selector.data(), QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ChannelsWidget::showOnly);
    showOnly(m_selector->currentIndex());
}

void ChannelsWidget::fillSelector()
{
    if (!m_selector)
        return;
    const QSignalBlocker blocker(m_selector.data());
    m_selector->clear();
    m_selector->addItem(tr("All devices"));
    for (const DeviceWidget *box : qAsConst(m_order))
        m_selector->addItem(entryText(box->device().name, box->device().address), dotted(box->device().address));
    m_selector->setCurrentIndex(0);
}

QString ChannelsWidget::entryText(const QString &name, const QHostAddress &addr)
{
    return name + QStringLiteral(" (%1)").arg(dotted(addr));
}

void ChannelsWidget::createDeviceWidgets(QList<DeviceInfo> devs)
{
    for (DeviceInfo dev : qAsConst(devs)) {
        dev.address = normalised(dev.address);
        // The same dimmer connected again replaces its box, so no stale box stays behind.
        if (DeviceWidget *old = m_boxes.value(dev.address))
            dropBox(old);

        auto *box = new DeviceWidget(dev, ui->scrollAreaWidgetContents);
        connect(box, &DeviceWidget::removeConnection, ConnectionManager::instance(),
                &ConnectionManager::removeDeviceConnection);
        connect(box, &DeviceWidget::removeConnection, this, &ChannelsWidget::removeDevice);
        connect(box, &DeviceWidget::connectionLost, this, &ChannelsWidget::removeDevice);
        connect(box, &DeviceWidget::historyRequested, this, &ChannelsWidget::historyRequested);
        ui->column->addWidget(box);
        m_boxes.insert(dev.address, box);
        m_order.append(box);
        if (m_selector)
            m_selector->addItem(entryText(dev.name, dev.address), dotted(dev.address));
    }
    if (m_selector && m_selector->currentIndex() != 0)
        m_selector->setCurrentIndex(0);
    else
        showOnly(0);
}

void ChannelsWidget::deviceInfo(QHostAddress addr, StatusInfo info)
{
    addr = normalised(addr);
    DeviceWidget *box = m_boxes.value(addr);
    if (!box)
        return;
    const bool renamed = box->device().name != info.name();
    box->setStatus(info);

    // A dimmer renamed on its own display gets its new name here at the next report. Entries
    // and boxes carry the same name, so an unchanged name needs no search through the entries.
    if (!renamed || !m_selector)
        return;
    const int entry = m_selector->findData(dotted(addr));
    if (entry > 0)
        m_selector->setItemText(entry, entryText(info.name(), addr));
}

void ChannelsWidget::informationTimeout(QHostAddress addr, QAbstractSocket::SocketError error)
{
    if (DeviceWidget *box = m_boxes.value(normalised(addr)))
        box->setConnectionError(error);
}

void ChannelsWidget::removeDevice(QHostAddress addr)
{
    DeviceWidget *box = m_boxes.value(normalised(addr));
    if (!box)
        return;
    dropBox(box);
}

void ChannelsWidget::dropBox(DeviceWidget *box)
{
    const QHostAddress addr = box->device().address;
    m_boxes.remove(addr);
    m_order.removeOne(box);
    // The box may be the sender of the removal request; it goes once that has returned.
    box->hide();
    box->deleteLater();
    if (!m_selector)
        return;
    const int entry = m_selector->findData(dotted(addr));
    if (entry > 0) {
        // Filtering on a dimmer that is gone shows all the others rather than the next one.
        if (m_selector->currentIndex() == entry)
            m_selector->setCurrentIndex(0);
        m_selector->removeItem(entry);
    }
}

void ChannelsWidget::showOnly(int devindex)
{
    if (devindex <= 0 || !m_selector) {
        for (DeviceWidget *box : qAsConst(m_order))
            box->show();
        return;
    }
    const QString chosen = m_selector->itemData(devindex).toString();
    for (DeviceWidget *box : qAsConst(m_order))
        box->setVisible(dotted(box->device().address) == chosen);
}

bool ChannelsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->scrollArea->viewport() && event->type() == QEvent::Resize)
        followBoxesInView();
    return QWidget::eventFilter(watched, event);
}

void ChannelsWidget::followBoxesInView()
{
    for (DeviceWidget *box : qAsConst(m_order))
        box->followIfInView();
}

void ChannelsWidget::fullScreen()
{
    emit fullScreenReleased();
}

void ChannelsWidget::clearDevices()
{
    m_boxes.clear();
    const QList<DeviceWidget *> boxes = m_order;
    m_order.clear();
    fillSelector();
    qDeleteAll(boxes);
}

QList<DeviceInfo> ChannelsWidget::connectedDevices() const
{
    QList<DeviceInfo> devices;
    devices.reserve(m_order.size());
    for (const DeviceWidget *box : m_order)
        devices.append(box->device());
    return devices;
}

DeviceWidget *ChannelsWidget::deviceWidget(const QHostAddress &addr) const
{
    return m_boxes.value(normalised(addr));
}
