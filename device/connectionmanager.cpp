// SPDX-License-Identifier: GPL-3.0-or-later
// The one object that talks to dimmers; lives in a worker thread of its own.
#include "connectionmanager.h"

#include "protocol.h"
#include "statuspoller.h"
#include "transfercodec.h"

#include <QDebug>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <algorithm>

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
    poller = new StatusPoller(this);
    connect(poller, &StatusPoller::statusReady, this, &ConnectionManager::statusPolled);
    connect(poller, &StatusPoller::timedOut, this,
            [this](QTcpSocket *socket) { reportSocketError(socket, QAbstractSocket::SocketTimeoutError); });
    retryTimer = new QTimer(this);
    retryTimer->setInterval(RemovedRetryMs);
    connect(retryTimer, &QTimer::timeout, this, &ConnectionManager::retryRemovedDevices);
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
    for (QTcpSocket *attempt : qAsConst(attempts))
        disconnect(attempt, nullptr, this, nullptr);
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

void ConnectionManager::adopt(QTcpSocket *socket, const DeviceInfo &device, const QString &password)
{
    connect(socket, &QAbstractSocket::errorOccurred, this, &ConnectionManager::socketError);
    connect(socket, &QAbstractSocket::connected, this, [this, socket] { loginAgain(socket); });
    sockets.append(socket);
    connections.insert(socket, Connection{device, password, 0});
}

// Takes a socket out of service: no more error reports from it, then it goes.
void ConnectionManager::dropSocket(QTcpSocket *socket)
{
    poller->forget(socket);
    sockets.removeAll(socket);
    connections.remove(socket);
    reconnectStarted.remove(socket);
    reconnectPending.remove(socket);
    disconnect(socket, nullptr, this, nullptr);
    if (socket->state() == QAbstractSocket::ConnectedState)
        socket->disconnectFromHost();
    socket->deleteLater();
}

QList<QTcpSocket *> ConnectionManager::socketsFor(const QHostAddress &addr)
{
    QList<QTcpSocket *> matching;
    for (QTcpSocket *socket : qAsConst(sockets)) {
        if (sameIPv4(addressOf(socket), addr))
            matching.append(socket);
    }
    return readyForExchange(matching);
}

QList<QTcpSocket *> ConnectionManager::readyForExchange(const QList<QTcpSocket *> &chosen)
{
    // Its reply must never be taken for the reply to the blocking exchange that comes next.
    for (QTcpSocket *socket : chosen) {
        if (sockets.contains(socket))
            poller->finish(socket);
    }
    // A time-out on the way may have been the error that took a dimmer out of service.
    QList<QTcpSocket *> ready;
    for (QTcpSocket *socket : chosen) {
        if (sockets.contains(socket))
            ready.append(socket);
    }
    return ready;
}

bool ConnectionManager::login(QTcpSocket *socket, const QString &password)
{
    return Protocol::login(socket, password);
}

void ConnectionManager::searchDevices()
{
    emit showWait(tr("Searching devices. Please wait."), 0);
    // Every connection ends, and so does the search for dimmers that went away.
    const QList<QTcpSocket *> open = sockets;
    for (QTcpSocket *socket : open) {
        const QHostAddress address = addressOf(socket);
        dropSocket(socket);
        emit removeConnection(address);
    }
    const QList<QTcpSocket *> tries = attempts;
    for (QTcpSocket *attempt : tries)
        endAttempt(attempt);
    removed.clear();
    retryTimer->stop();
    const QList<DeviceInfo> devices = Discovery::search();
    emit devicesFound(devices, false);
    emit hideWait();
}

void ConnectionManager::connectTo(QList<QPair<DeviceInfo, QString>> _devices, bool configs)
{
    emit showWait(tr("Connecting. Please wait."), 0);
    QList<DeviceInfo> connected;
    QList<DeviceInfo> refused;
    QList<QPointer<QTcpSocket>> fresh;
    for (const auto &pair : qAsConst(_devices)) {
        const DeviceInfo &device = pair.first;
        QTcpSocket *socket = openSocket(device.address);
        if (!socket->waitForConnected(ConnectTimeoutMs)) {
            socket->deleteLater();
            emit errorOccured(tr("Can not connect to %1 (%2). Device occupied.")
                                  .arg(device.name, dotted(device.address)));
            continue;
        }
        if (device.passwordProtected && !login(socket, pair.second)) {
            dropSocket(socket);
            refused.append(device);
            continue;
        }
        connected.append(device);
        adopt(socket, device, pair.second);
        fresh.append(socket);
    }
    if (!refused.isEmpty())
        emit devicesFound(refused, true);
    if (!connected.isEmpty()) {
        emit createInfoWidgets(connected);
        QTimer::singleShot(FirstStatusDelayMs, this, &ConnectionManager::getStatuses);
        statusTimer->start(statusPeriodMs);
    }
    emit hideWait();
    // Only the dimmers connected now are read: those connected before were read already
    // (or were not to be), and each new copy of theirs would ask to overwrite its entry.
    if (configs && !fresh.isEmpty()) {
        QTimer::singleShot(ConfigsDelayMs, this, [this, fresh] {
            QList<QTcpSocket *> still;
            for (const QPointer<QTcpSocket> &socket : fresh) {
                if (socket && sockets.contains(socket.data()))
                    still.append(socket.data());
            }
            getConfigsOf(still);
        });
    }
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
        if (device.passwordProtected && !login(socket, pair.second)) {
            emit removeConnection(device.address);
            dropSocket(socket);
            continue;
        }
        adopt(socket, device, pair.second);
    }
}

void ConnectionManager::socketError(QAbstractSocket::SocketError socketError)
{
    if (auto *socket = qobject_cast<QTcpSocket *>(sender()))
        reportSocketError(socket, socketError);
}

void ConnectionManager::reportSocketError(QTcpSocket *socket, QAbstractSocket::SocketError socketError)
{
    const QHostAddress address = addressOf(socket);
    qDebug() << "Socket" << address;
    qDebug() << socketError;
    emit connectionError(address, socketError);
    const auto connection = connections.find(socket);
    if (connection != connections.end() && ++connection->errors > MaxConnectionErrors) {
        setAside(socket);
        return;
    }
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

void ConnectionManager::loginAgain(QTcpSocket *socket)
{
    const auto connection = connections.constFind(socket);
    if (connection == connections.constEnd() || !connection->device.passwordProtected)
        return;
    // A dimmer that restarted has forgotten the login of the connection before.
    if (!login(socket, connection->password))
        qDebug() << "Login refused after reconnection" << addressOf(socket);
}

void ConnectionManager::removeDeviceConnection(QHostAddress addr)
{
    // The user's removal also ends the search for a dimmer that went away meanwhile.
    forgetRemoved(addr);
    for (QTcpSocket *socket : qAsConst(sockets)) {
        if (addressOf(socket) == addr) {
            dropSocket(socket);
            // The plan and the channel list hear of it as of any connection that ends.
            emit removeConnection(addr);
            return;
        }
    }
}

void ConnectionManager::setAside(QTcpSocket *socket)
{
    Connection connection = connections.value(socket);
    const QHostAddress address = addressOf(socket);
    connection.device.address = address;
    connection.errors = 0;
    dropSocket(socket);
    emit removeConnection(address);
    forgetRemoved(address);
    removed.append(connection);
    if (!retryTimer->isActive())
        retryTimer->start();
}

void ConnectionManager::forgetRemoved(const QHostAddress &addr)
{
    for (int i = removed.size() - 1; i >= 0; --i) {
        if (sameIPv4(removed.at(i).device.address, addr))
            removed.removeAt(i);
    }
    const QList<QTcpSocket *> tries = attempts;
    for (QTcpSocket *attempt : tries) {
        if (sameIPv4(addressOf(attempt), addr))
            endAttempt(attempt);
    }
    if (removed.isEmpty())
        retryTimer->stop();
}

void ConnectionManager::retryRemovedDevices()
{
    for (const Connection &connection : qAsConst(removed)) {
        const QHostAddress address = connection.device.address;
        const bool underWay = std::any_of(attempts.cbegin(), attempts.cend(), [&](const QTcpSocket *attempt) {
            return sameIPv4(addressOf(attempt), address);
        });
        if (underWay)
            continue;
        // Quiet: the attempt's errors go nowhere, and it gives up before the next one starts.
        QTcpSocket *attempt = openSocket(address);
        attempts.append(attempt);
        connect(attempt, &QAbstractSocket::connected, this, [this, attempt] { quietAttemptConnected(attempt); });
        connect(attempt, &QAbstractSocket::errorOccurred, this, [this, attempt] { endAttempt(attempt); });
        QTimer::singleShot(RemovedAttemptMs, attempt, [this, attempt] {
            if (attempt->state() != QAbstractSocket::ConnectedState)
                endAttempt(attempt);
        });
    }
}

void ConnectionManager::quietAttemptConnected(QTcpSocket *attempt)
{
    if (!attempts.contains(attempt))
        return;
    // From here on a failed exchange ends the attempt below, not in the middle of a wait.
    disconnect(attempt, &QAbstractSocket::errorOccurred, this, nullptr);
    const QHostAddress address = addressOf(attempt);
    const auto found = std::find_if(removed.cbegin(), removed.cend(), [&](const Connection &c) {
        return sameIPv4(c.device.address, address);
    });
    if (found == removed.cend()) {
        endAttempt(attempt);
        return;
    }
    Connection connection = *found;
    const int place = int(found - removed.cbegin());
    StatusInfo info;
    // It is back only once it answers, logged in with the password it took before.
    if ((connection.device.passwordProtected && !login(attempt, connection.password))
        || !pollStatus(attempt, &info)) {
        endAttempt(attempt);
        return;
    }
    attempts.removeAll(attempt);
    disconnect(attempt, nullptr, this, nullptr);
    removed.removeAt(place);
    if (removed.isEmpty())
        retryTimer->stop();
    if (!info.name().isEmpty())
        connection.device.name = info.name();
    adopt(attempt, connection.device, connection.password);
    emit createInfoWidgets({connection.device});
    emit deviceStatus(address, info);
}

void ConnectionManager::endAttempt(QTcpSocket *attempt)
{
    if (!attempts.removeAll(attempt))
        return;
    disconnect(attempt, nullptr, this, nullptr);
    attempt->abort();
    attempt->deleteLater();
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
    const QList<QTcpSocket *> matching = socketsFor(addr);
    // A dimmer whose connection went away while it was being chosen is a failure too.
    bool failed = matching.isEmpty();
    if (failed)
        emit transferFailed(addr, QString(), false);
    for (QTcpSocket *socket : matching) {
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

void ConnectionManager::fetchConfig(QHostAddress addr, int request)
{
    const QList<QTcpSocket *> matching = socketsFor(addr);
    DimmerConfig config;
    QString error;
    if (matching.isEmpty())
        error = tr("not connected");
    else if (!getConfig(matching.first(), config))
        error = matching.first()->state() == QAbstractSocket::ConnectedState
                    ? tr("the dimmer did not send its whole configuration")
                    : tr("the connection was lost");
    emit configFetched(request, addr, error.isEmpty() ? config : DimmerConfig(), error);
}

void ConnectionManager::getAllconfigs()
{
    getConfigsOf(sockets);
}

void ConnectionManager::getConfigsOf(const QList<QTcpSocket *> &chosen)
{
    emit showWait(tr("Downloading configurations. Please wait"), 0);
    for (QTcpSocket *socket : readyForExchange(chosen)) {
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
    const QList<QTcpSocket *> matching = socketsFor(addr);
    // A dimmer whose connection went away while it was being chosen is a failure too.
    bool failed = matching.isEmpty();
    if (failed)
        emit transferFailed(addr, config.name, true);
    bool loginFailed = false;
    QList<QTcpSocket *> moved;
    QList<QHostAddress> sentTo;
    QList<QPair<DeviceInfo, QString>> reconnections;

    const QList<QByteArray> sceneBlocks = encodeSceneBlocks(config);
    for (QTcpSocket *socket : matching) {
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
        sentTo.append(addressOf(socket));
        if (sameIPv4(addressOf(socket), config.ip)) {
            // Passwords just switched on or changed: the connection goes on with the new
            // administrator password, as one to a moved dimmer does.
            const auto connection = connections.find(socket);
            if (connection != connections.end())
                connection->device.passwordProtected = config.passwords;
            if (config.passwords && connection != connections.end()) {
                connection->password = config.admin;
                if (!login(socket, config.admin))
                    loginFailed = true;
            }
        } else {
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
    for (const QHostAddress &sent : qAsConst(sentTo))
        emit configSent(sent, config.name);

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
    if (loginFailed)
        emit errorOccured(tr("The configuration was sent, but %1 (%2) refused its administrator password.")
                              .arg(config.name, dotted(addr)));
}

// --- status and device commands ---

bool ConnectionManager::pollStatus(QTcpSocket *socket, StatusInfo *info)
{
    QByteArray channels;
    if (!Protocol::request(socket, readPacket(Protocol::CodeChannelStatus), channels))
        return false;
    QByteArray device;
    if (!Protocol::request(socket, readPacket(Protocol::CodeDeviceStatus), device))
        return false;
    *info = decodeStatus(channels, device);
    return true;
}

// The dimmers are polled all at once, each as its replies arrive, so that one that does not
// answer delays no other. The blocking operations (search, connecting, transfers, label,
// clearing errors) still run to their end when their slot is called, between the steps of the
// poll: a socket they use first completes its poll by blocking waits within the poll's own
// deadlines (socketsFor, readyForExchange), so that no reply is read by the wrong exchange.
// Putting a whole operation off until the poll has ended would be the other way, but then
// a slot would no longer have run to its end when the next queued call runs, which the
// command line's session relies on. A dimmer still busy with the last poll is left out of
// the next one.
void ConnectionManager::getStatuses()
{
    const QList<QTcpSocket *> all = sockets;
    for (QTcpSocket *socket : all) {
        // A failed start may have been the error that took a socket out of service.
        if (sockets.contains(socket))
            poller->poll(socket);
    }
}

void ConnectionManager::statusPolled(QTcpSocket *socket, const StatusInfo &info)
{
    if (!sockets.contains(socket))
        return;
    connections[socket].errors = 0;
    emit deviceStatus(addressOf(socket), info);
    qDebug() << "ok";
}

void ConnectionManager::clearErrors(QHostAddress addr)
{
    if (socketsFor(addr).isEmpty())
        return;
    const bool acknowledged = clearErrorMemory(addr);
    qDebug() << (acknowledged ? "send" : "not send");
    emit errorsCleared(addr, acknowledged);
}

bool ConnectionManager::clearErrorMemory(const QHostAddress &addr)
{
    const QList<QTcpSocket *> matching = socketsFor(addr);
    return !matching.isEmpty() && Protocol::sendCommand(matching.first(), writePacket(Protocol::CodeClearErrors));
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
