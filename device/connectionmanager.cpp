// SPDX-License-Identifier: GPL-3.0-or-later
// The one object that talks to dimmers; lives in a worker thread of its own.
#include "connectionmanager.h"

#include "protocol.h"
#include "transfercodec.h"

#include <QDebug>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <QTime>
#include <QTimer>

ConnectionManager *ConnectionManager::self = nullptr;

namespace {

// The address a socket was opened to. Unlike the peer address it survives a
// disconnection, so a reconnecting dimmer can still be found and removed.
const char AddressProperty[] = "vl940Address";

QString dotted(const QHostAddress &address)
{
    return QHostAddress(address.toIPv4Address()).toString();
}

bool sameIPv4(const QHostAddress &a, const QHostAddress &b)
{
    return a.toIPv4Address() == b.toIPv4Address();
}

Packet readPacket(int code, const QByteArray &data = QByteArray())
{
    Packet p;
    p.code = code;
    p.operation = Protocol::OpRead;
    p.length = quint16(data.size() + Protocol::HeaderSize);
    p.data = data;
    return p;
}

Packet writePacket(int code, const QByteArray &data = QByteArray())
{
    Packet p = readPacket(code, data);
    p.operation = Protocol::OpWrite;
    return p;
}

} // namespace

ConnectionManager *ConnectionManager::instance(QObject *parent)
{
    if (!self)
        self = new ConnectionManager(parent);
    return self;
}

ConnectionManager::ConnectionManager(QObject *parent)
    : QObject(parent)
{
    Discovery::registerMetaTypes();
    qRegisterMetaType<StatusInfo>("StatusInfo");
    qRegisterMetaType<QHostAddress>("QHostAddress");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<QTcpSocket *>("QTcpSocket*");
    qRegisterMetaType<DimmerConfig>("DimmerConfig");

    statusTimer = new QTimer(this);
    connect(this, &ConnectionManager::reconnect, this, &ConnectionManager::tryReconnect, Qt::QueuedConnection);
    connect(this, &ConnectionManager::reconnectToDevs, this, &ConnectionManager::connectToConfiguredDevs,
            Qt::QueuedConnection);
    connect(statusTimer, &QTimer::timeout, this, &ConnectionManager::getStatuses);
}

ConnectionManager::~ConnectionManager()
{
    qDebug() << "Delete connections";
    for (QTcpSocket *socket : qAsConst(sockets)) {
        disconnect(socket, nullptr, this, nullptr);
        socket->disconnectFromHost();
        socket->deleteLater();
    }
    sockets.clear();
    if (self == this)
        self = nullptr;
}

QHostAddress ConnectionManager::addressOf(const QTcpSocket *socket)
{
    return socket->property(AddressProperty).value<QHostAddress>();
}

QTcpSocket *ConnectionManager::openSocket(const QHostAddress &address)
{
    auto *socket = new QTcpSocket(this);
    socket->setProperty(AddressProperty, QVariant::fromValue(address));
    socket->connectToHost(address, Protocol::DevicePort, QIODevice::ReadWrite);
    return socket;
}

// Takes a socket out of service: no more error reports from it, then it goes.
void ConnectionManager::dropSocket(QTcpSocket *socket)
{
    sockets.removeAll(socket);
    reconnectStarted.remove(socket);
    reconnectPending.remove(socket);
    disconnect(socket, nullptr, this, nullptr);
    if (socket->state() == QAbstractSocket::ConnectedState)
        socket->disconnectFromHost();
    socket->deleteLater();
}

QList<QTcpSocket *> ConnectionManager::socketsFor(const QHostAddress &addr) const
{
    QList<QTcpSocket *> result;
    for (QTcpSocket *socket : sockets) {
        if (sameIPv4(addressOf(socket), addr))
            result.append(socket);
    }
    return result;
}

bool ConnectionManager::login(QTcpSocket *socket, const QString &password)
{
    return Protocol::login(socket, password);
}

void ConnectionManager::searchDevices()
{
    emit showWait(tr("Searching devices. Please wait."), 0);
    const QList<QTcpSocket *> open = sockets;
    for (QTcpSocket *socket : open)
        dropSocket(socket);
    const QList<DeviceInfo> devices = Discovery::search();
    emit devicesFound(devices, false);
    emit hideWait();
}

void ConnectionManager::connectTo(QList<QPair<DeviceInfo, QString>> _devices, bool configs)
{
    emit showWait(tr("Connecting. Please wait."), 0);
    QList<DeviceInfo> connected;
    QList<DeviceInfo> refused;
    for (const auto &pair : qAsConst(_devices)) {
        const DeviceInfo &device = pair.first;
        QTcpSocket *socket = openSocket(device.address);
        if (!socket->waitForConnected(ConnectTimeoutMs)) {
            socket->deleteLater();
            emit errorOccured(tr("Can not connect to %1 (%2). Device occupied.")
                                  .arg(device.name, dotted(device.address)));
            continue;
        }
        connect(socket, &QAbstractSocket::errorOccurred, this, &ConnectionManager::socketError);
        if (device.passwordProtected && !login(socket, pair.second)) {
            dropSocket(socket);
            refused.append(device);
            continue;
        }
        connected.append(device);
        sockets.append(socket);
    }
    if (!refused.isEmpty())
        emit devicesFound(refused, true);
    if (!connected.isEmpty()) {
        emit createInfoWidgets(connected);
        QTimer::singleShot(FirstStatusDelayMs, this, &ConnectionManager::getStatuses);
        statusTimer->start(statusPeriodMs);
    }
    emit hideWait();
    if (configs)
        QTimer::singleShot(ConfigsDelayMs, this, &ConnectionManager::getAllconfigs);
}

void ConnectionManager::connectToConfiguredDevs(QList<QPair<DeviceInfo, QString>> devs)
{
    for (const auto &pair : qAsConst(devs)) {
        const DeviceInfo &device = pair.first;
        QTcpSocket *socket = openSocket(device.address);
        if (!socket->waitForConnected(ReconnectTimeoutMs)) {
            emit removeConnection(device.address);
            socket->deleteLater();
            continue;
        }
        connect(socket, &QAbstractSocket::errorOccurred, this, &ConnectionManager::socketError);
        if (device.passwordProtected && !login(socket, pair.second)) {
            emit removeConnection(device.address);
            dropSocket(socket);
            continue;
        }
        sockets.append(socket);
    }
}

void ConnectionManager::socketError(QAbstractSocket::SocketError socketError)
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    const QHostAddress address = addressOf(socket);
    qDebug() << "Socket" << address;
    qDebug() << socketError;
    emit connectionError(address, socketError);
    switch (socketError) {
    case QAbstractSocket::RemoteHostClosedError:
        qDebug() << "Reconnect" << QTime::currentTime();
        Q_FALLTHROUGH();
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::NetworkError:
        emit reconnect(socket, address);
        break;
    default:
        break;
    }
}

void ConnectionManager::tryReconnect(QTcpSocket *sock, QHostAddress addr)
{
    // The pointer came through a queued signal: use it only while it is still ours.
    if (!sockets.contains(sock) || sock->state() != QAbstractSocket::UnconnectedState)
        return;
    auto started = reconnectStarted.find(sock);
    if (started != reconnectStarted.end() && started->isValid() && started->elapsed() < ReconnectPacingMs) {
        if (!reconnectPending.value(sock)) {
            reconnectPending.insert(sock, true);
            QPointer<QTcpSocket> guard(sock);
            QTimer::singleShot(ReconnectPacingMs - started->elapsed(), this, [this, guard, addr] {
                if (!guard)
                    return;
                reconnectPending.remove(guard.data());
                tryReconnect(guard.data(), addr);
            });
        }
        return;
    }
    reconnectStarted[sock].start();
    qDebug() << "Try reconnect" << addr;
    sock->connectToHost(addr, Protocol::DevicePort, QIODevice::ReadWrite);
}

void ConnectionManager::removeDeviceConnection(QHostAddress addr)
{
    for (QTcpSocket *socket : qAsConst(sockets)) {
        if (addressOf(socket) == addr) {
            dropSocket(socket);
            emit deviceRemoved(addr);
            return;
        }
    }
}

// --- configuration transfer ---

bool ConnectionManager::getConfig(QTcpSocket *socket, DimmerConfig &config)
{
    qDebug() << "get config";
    QByteArray reply;
    if (!Protocol::request(socket, readPacket(Protocol::CodeConfig), reply)) {
        qDebug() << "no get config";
        return false;
    }
    if (!decodeConfigBlock(reply, config))
        return false;

    QByteArray scenes;
    for (int first = 0; first < DimmerConfig::SceneCount; first += Protocol::ScenesPerBlock) {
        QThread::msleep(ScenePauseMs);
        if (!Protocol::request(socket, readPacket(Protocol::CodeScenes, QByteArray(1, char(first))), reply)) {
            qDebug() << "no get scene";
            return false;
        }
        scenes.append(reply);
    }
    decodeSceneRecords(scenes, config);

    QThread::msleep(TransferPauseMs);
    if (!Protocol::request(socket, readPacket(Protocol::CodeProgram), reply)) {
        qDebug() << "no get program scenes";
        return false;
    }
    config.programscenes = decodeProgram(reply);

    for (int i = 0; i < DimmerConfig::CurveCount; ++i) {
        QThread::msleep(TransferPauseMs);
        if (!Protocol::request(socket, readPacket(Protocol::CodeCurve, QByteArray(1, char(i))), reply)) {
            qDebug() << "no get curves";
            return false;
        }
        config.curves[i] = decodeCurve(i, reply);
    }
    return true;
}

void ConnectionManager::downloadConfig(QHostAddress addr)
{
    emit showWait(tr("Downloading configuration. Please wait"), 0);
    if (sockets.isEmpty()) {
        emit hideWait();
        return;
    }
    bool failed = false;
    for (QTcpSocket *socket : socketsFor(addr)) {
        DimmerConfig config;
        if (getConfig(socket, config)) {
            emit appendConfig(config);
        } else {
            failed = true;
            emit transferFailed(addressOf(socket), QString(), false);
        }
    }
    emit hideWait();
    if (failed)
        emit errorOccured(tr("Error while downloading configuration"));
}

void ConnectionManager::getAllconfigs()
{
    emit showWait(tr("Downloading configurations. Please wait"), 0);
    const QList<QTcpSocket *> all = sockets;
    for (QTcpSocket *socket : all) {
        DimmerConfig config;
        if (getConfig(socket, config) || getConfig(socket, config)) {
            emit appendConfig(config);
            continue;
        }
        emit transferFailed(addressOf(socket), QString(), false);
        emit errorOccured(tr("Error while downloading configuration from device. Abort"));
        break;
    }
    emit hideWait();
}

void ConnectionManager::sendConfig(QHostAddress addr, DimmerConfig config)
{
    emit showWait(tr("Sending configuration to %1 [%2]. Please wait").arg(config.name, dotted(addr)), 0);
    bool failed = false;
    int sent = 0;
    QList<QTcpSocket *> moved;
    QList<QPair<DeviceInfo, QString>> reconnections;

    const QList<QByteArray> sceneBlocks = encodeSceneBlocks(config);
    for (QTcpSocket *socket : socketsFor(addr)) {
        bool ok = true;
        for (const QByteArray &block : sceneBlocks) {
            ok = Protocol::sendCommand(socket, writePacket(Protocol::CodeScenes, block));
            if (!ok)
                break;
            QThread::msleep(TransferPauseMs);
        }
        if (ok) {
            ok = Protocol::sendCommand(socket, writePacket(Protocol::CodeProgram, encodeProgram(config.programscenes)));
            if (ok)
                QThread::msleep(TransferPauseMs);
        }
        for (int i = 0; ok && i < DimmerConfig::CurveCount; ++i) {
            ok = Protocol::sendCommand(socket, writePacket(Protocol::CodeCurve, encodeCurve(i, config.curves.at(i))));
            if (ok)
                QThread::msleep(TransferPauseMs);
        }
        if (ok)
            ok = Protocol::sendCommand(socket, writePacket(Protocol::CodeConfig, encodeConfigBlock(config)));
        if (!ok) {
            failed = true;
            emit transferFailed(addressOf(socket), config.name, true);
            continue;
        }
        ++sent;
        if (!sameIPv4(addressOf(socket), config.ip)) {
            moved.append(socket);
            DeviceInfo device;
            device.name = config.name;
            device.address = config.ip;
            device.channelCount = config.channels.size();
            device.passwordProtected = config.passwords;
            reconnections.append(qMakePair(device, config.admin));
        }
    }
    emit hideWait();
    if (sent > 0 && !failed)
        emit configSent(addr, config.name);

    for (QTcpSocket *socket : qAsConst(moved)) {
        emit removeConnection(addressOf(socket));
        dropSocket(socket);
    }
    if (!reconnections.isEmpty()) {
        QList<DeviceInfo> devices;
        for (const auto &pair : qAsConst(reconnections))
            devices.append(pair.first);
        emit createInfoWidgets(devices);
        QThread::msleep(MovedReconnectDelayMs);
        emit reconnectToDevs(reconnections);
    }
    if (failed)
        emit errorOccured(tr("Error while sending configuration."));
}

// --- status and device commands ---

void ConnectionManager::getStatuses()
{
    const QList<QTcpSocket *> all = sockets;
    for (QTcpSocket *socket : all) {
        QByteArray channels;
        if (!Protocol::request(socket, readPacket(Protocol::CodeChannelStatus), channels))
            continue;
        QByteArray device;
        if (!Protocol::request(socket, readPacket(Protocol::CodeDeviceStatus), device))
            continue;
        StatusInfo info;
        info.setChannels(decodeChannelStatus(channels));
        decodeDeviceStatus(device, info);
        emit deviceStatus(addressOf(socket), info);
        qDebug() << "ok";
    }
}

void ConnectionManager::clearErrors(QHostAddress addr)
{
    const QList<QTcpSocket *> matching = socketsFor(addr);
    if (matching.isEmpty())
        return;
    const bool acknowledged = Protocol::sendCommand(matching.first(), writePacket(Protocol::CodeClearErrors));
    qDebug() << (acknowledged ? "send" : "not send");
    emit errorsCleared(addr, acknowledged);
}

void ConnectionManager::changeDescription(QHostAddress driver, QString descr)
{
    for (QTcpSocket *socket : socketsFor(driver)) {
        emit showWait(tr("Changing device label to %1").arg(descr), 0);
        const bool ok = Protocol::sendCommand(socket, writePacket(Protocol::CodeDescription,
                                                                  Protocol::encodeTextField(descr)));
        emit hideWait();
        if (!ok)
            emit errorOccured(tr("Error. Description didn't changed!"));
    }
}
