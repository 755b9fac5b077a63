// SPDX-License-Identifier: GPL-3.0-or-later
// The one object that talks to dimmers; lives in a worker thread of its own.
#pragma once

#include "discovery.h"
#include "dimmerconfig.h"
#include "statusinfo.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>

class QTcpSocket;
class QTimer;
class StatusPoller;

class ConnectionManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 500;
    static constexpr int ReconnectTimeoutMs = 2500;
    static constexpr int StatusPeriodMs = 3000;
    static constexpr int FirstStatusDelayMs = 500;
    static constexpr int ConfigsDelayMs = 1500;
    static constexpr int MovedReconnectDelayMs = 500;
    // A dimmer that refuses connections at once is retried no faster than this.
    static constexpr int ReconnectPacingMs = 1000;
    // Connection errors in a row that a dimmer may have; the next one takes it out of
    // service, and from then on it is looked for quietly every RemovedRetryMs.
    static constexpr int MaxConnectionErrors = 10;
    static constexpr int RemovedRetryMs = 5000;
    // How long one quiet attempt may take to connect.
    static constexpr int RemovedAttemptMs = 2500;
    // Pauses between the exchanges of a configuration transfer.
    static constexpr int ScenePauseMs = 200;
    static constexpr int TransferPauseMs = 100;

    // The single instance, created with parent on the first call.
    static ConnectionManager *instance(QObject *parent = nullptr);
    ~ConnectionManager() override;

    // Reads one dimmer's whole configuration; config starts as a default configuration.
    bool getConfig(QTcpSocket *socket, DimmerConfig &config);
    bool login(QTcpSocket *socket, const QString &password);
    // Sends the clear-errors command to the dimmer at addr; true only when it acknowledged it.
    bool clearErrorMemory(const QHostAddress &addr);
    // For tests only: the poll period of the next connectTo (the tool keeps StatusPeriodMs).
    void setStatusPeriod(int ms) { statusPeriodMs = ms; }

signals:
    void showWait(QString _text, int _mstimeout = 0);
    void hideWait();
    void devicesFound(QList<DeviceInfo> _devs, bool wrongPasswords = false);
    void errorOccured(QString error);
    void createInfoWidgets(QList<DeviceInfo> devs);
    void appendConfig(DimmerConfig config);
    void deviceStatus(QHostAddress addr, StatusInfo info);
    void reconnect(QTcpSocket *sock, QHostAddress addr);
    void connectionError(QHostAddress addr, QAbstractSocket::SocketError error);
    void removeConnection(QHostAddress addr);
    void reconnectToDevs(QList<QPair<DeviceInfo, QString>> devs);
    // What the rig history keeps and no other signal tells: an upload that succeeded, a
    // transfer that failed (sending: an upload), a clear-errors command.
    void configSent(QHostAddress addr, QString name);
    void transferFailed(QHostAddress addr, QString name, bool sending);
    void errorsCleared(QHostAddress addr, bool acknowledged);
    // The answer to fetchConfig: config when error is empty, otherwise why it was not read.
    void configFetched(int request, QHostAddress addr, DimmerConfig config, QString error);

public slots:
    void searchDevices();
    void connectTo(QList<QPair<DeviceInfo, QString>> _devices, bool configs);
    void changeDescription(QHostAddress driver, QString descr);
    void downloadConfig(QHostAddress addr);
    // Reads the configuration of the dimmer at addr only to look at it (what a send would
    // change, a backup): it comes back through configFetched with request, never through
    // appendConfig, and no wait is shown: the caller shows its own.
    void fetchConfig(QHostAddress addr, int request);
    void sendConfig(QHostAddress addr, DimmerConfig config);
    void clearErrors(QHostAddress addr);
    void removeDeviceConnection(QHostAddress addr);

private slots:
    void getStatuses();
    void socketError(QAbstractSocket::SocketError socketError);
    void tryReconnect(QTcpSocket *sock, QHostAddress addr);
    void getAllconfigs();
    void connectToConfiguredDevs(QList<QPair<DeviceInfo, QString>> devs);
    void retryRemovedDevices();

private:
    explicit ConnectionManager(QObject *parent = nullptr);

    // What a connection was opened with: the dimmer and the password that let it in.
    struct Connection
    {
        DeviceInfo device;
        QString password;
        int errors = 0;  // connection errors since the last good status
    };

    QTcpSocket *openSocket(const QHostAddress &address);
    // Puts a connected socket into service, polled from now on.
    void adopt(QTcpSocket *socket, const DeviceInfo &device, const QString &password);
    void dropSocket(QTcpSocket *socket);
    // The sockets of the dimmer at addr, ready for a blocking exchange: a poll under way on
    // them has ended.
    QList<QTcpSocket *> socketsFor(const QHostAddress &addr);
    // Ends the polls under way on the sockets and returns those still in service.
    QList<QTcpSocket *> readyForExchange(const QList<QTcpSocket *> &chosen);
    static QHostAddress addressOf(const QTcpSocket *socket);
    // One blocking status poll of one socket; false when the dimmer did not answer both requests.
    bool pollStatus(QTcpSocket *socket, StatusInfo *info);
    void statusPolled(QTcpSocket *socket, const StatusInfo &info);
    // Counts a connection error of a dimmer in service, reports it, and reconnects or sets
    // the dimmer aside as the error calls for.
    void reportSocketError(QTcpSocket *socket, QAbstractSocket::SocketError socketError);
    void getConfigsOf(const QList<QTcpSocket *> &chosen);
    // Takes a dimmer out of service after too many errors and starts looking for it.
    void setAside(QTcpSocket *socket);
    void quietAttemptConnected(QTcpSocket *attempt);
    void endAttempt(QTcpSocket *attempt);
    void forgetRemoved(const QHostAddress &addr);
    // A socket that connected again after an error logs in again where the dimmer needs it.
    void loginAgain(QTcpSocket *socket);

    QList<QTcpSocket *> sockets;
    QHash<QTcpSocket *, Connection> connections;
    QTimer *statusTimer = nullptr;
    StatusPoller *poller = nullptr;
    int statusPeriodMs = StatusPeriodMs;
    // When the last connection attempt of a reconnecting socket started.
    QHash<QTcpSocket *, QElapsedTimer> reconnectStarted;
    QHash<QTcpSocket *, bool> reconnectPending;
    // Dimmers out of service, looked for every RemovedRetryMs, and the attempts under way.
    QList<Connection> removed;
    QList<QTcpSocket *> attempts;
    QTimer *retryTimer = nullptr;

    static ConnectionManager *self;
};

