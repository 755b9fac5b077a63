// SPDX-License-Identifier: GPL-3.0-or-later
// One simulated VL940 dimmer: its TCP server, its discovery socket and its stored state.
#pragma once

#include "dimmerconfig.h"
#include "discovery.h"
#include "simulatedrig.h"
#include "statusinfo.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QVector>

#include <functional>

class QTcpServer;
class QUdpSocket;
class DimmerConnection;

class SimulatedDimmer : public QObject
{
public:
    // clock is the rig's shared time base; the dimmer starts its program offsetMs into it.
    SimulatedDimmer(const QHostAddress &address, const DimmerConfig &config, const QElapsedTimer *clock,
                    qint64 offsetMs, quint32 seed, QObject *parent = nullptr);
    ~SimulatedDimmer() override;

    // Listens on address:6666 and binds address:6667. On failure closes what it opened.
    bool bind(QString *error);
    void unbind();

    // A power cycle: powerOff drops every connection at once and leaves the dimmer deaf to
    // connections and discovery; powerOn makes it listen again with what it had stored.
    void powerOff();
    bool powerOn(QString *error = nullptr);
    bool isPoweredOn() const { return !m_poweredOff; }

    QHostAddress address() const { return m_address; }
    DimmerConfig config() const { return m_config; }
    void setConfig(const DimmerConfig &config) { m_config = config; }
    QString label() const { return m_label; }
    DimmerFaults faults() const { return m_faults; }
    void setFaults(const DimmerFaults &faults);
    void setStatusFault(StatusFault kind, int index, bool on);
    void clearStatusFaults();
    int framesReceived() const { return m_framesReceived; }
    int configWritesReceived() const { return m_configWrites; }
    int openConnections() const { return m_connections.size(); }
    int discoveryAnswersSent() const { return m_answersSent; }

    StatusInfo status();

    // Sends this dimmer's discovery answer to a requester; false when it stays silent.
    bool answerDiscovery(const QHostAddress &to, quint16 port);
    // The discovery record, before any fault is applied.
    DeviceInfo deviceInfo() const;

    // Default configuration of a simulated dimmer: a few scenes played as a program.
    static DimmerConfig defaultConfig(const QString &name, const QHostAddress &address);
    static bool isLoopback(const QHostAddress &address);
    // Whether a discovery request comes from this machine (only those are answered).
    static bool isLocalRequester(const QHostAddress &address);

private:
    void acceptConnections();
    void readInput(DimmerConnection *connection);
    // The reply to one frame (empty: none); after runs once the reply has been written.
    QByteArray handleFrame(DimmerConnection *connection, const QByteArray &frame, std::function<void()> *after);
    void deliver(DimmerConnection *connection, int code, QByteArray reply, const std::function<void()> &after);
    void finishReply(DimmerConnection *connection, const std::function<void()> &after);
    void moveTo(const QHostAddress &address);
    void readUnicastDiscovery();
    bool passwordAccepted(quint16 value) const;
    QVector<quint8> levelsAt(qint64 ms);

    QHostAddress m_address;
    DimmerConfig m_config;
    QString m_label;
    DimmerFaults m_faults;
    QVector<QVector<quint8>> m_statusFaults;  // indexed by StatusFault
    QVector<quint8> m_heldLevels;
    const QElapsedTimer *m_clock;
    qint64 m_offsetMs;
    quint32 m_seed;
    quint32 m_noise;
    bool m_poweredOff = false;
    QRandomGenerator m_rng;  // bytes of the random and oversized reply faults
    int m_framesReceived = 0;
    int m_configWrites = 0;  // write frames of a configuration part, accepted or not
    int m_answersSent = 0;
    QTcpServer *m_server = nullptr;
    QUdpSocket *m_udp = nullptr;
    QList<DimmerConnection *> m_connections;
};
