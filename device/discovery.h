// SPDX-License-Identifier: GPL-3.0-or-later
// Finding dimmers by UDP broadcast: the datagram codecs and the blocking search.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QtGlobal>

class QAbstractSocket;

// One dimmer found by discovery; with a password text it makes one connection request.
struct DeviceInfo
{
    QString name;
    QHostAddress address;   // where the answer came from
    quint16 extra16 = 0;    // carried as received, never interpreted
    qint32 extra32 = 0;     // carried as received, never interpreted
    int channelCount = 24;
    bool passwordProtected = false;

    bool operator==(const DeviceInfo &o) const
    {
        return name == o.name && address == o.address && extra16 == o.extra16
            && extra32 == o.extra32 && channelCount == o.channelCount
            && passwordProtected == o.passwordProtected;
    }
    bool operator!=(const DeviceInfo &o) const { return !(*this == o); }
};

Q_DECLARE_METATYPE(QHostAddress)
Q_DECLARE_METATYPE(DeviceInfo)
Q_DECLARE_METATYPE(QList<DeviceInfo>)
// QList<QPair<DeviceInfo,QString>> is declared by Qt's container templates once
// DeviceInfo is; the macro cannot take a type with a comma.

namespace Discovery {

constexpr int HeaderSize = 12;
constexpr int RecordSize = 41;
constexpr int AnswerSize = HeaderSize + RecordSize;   // 53
constexpr quint8 CommandDevice = 0;

constexpr int SendTimeoutMs = 500;
constexpr int FirstAnswerTimeoutMs = 1000;
constexpr int CollectMs = 2000;
// Receive buffer asked for: a thousand dimmers answer within a few milliseconds, and every
// answer takes about a kilobyte of kernel buffer. The kernel may grant less.
constexpr int ReceiveBufferBytes = 8 * 1024 * 1024;

// Registers DeviceInfo, QList<DeviceInfo> and QList<QPair<DeviceInfo,QString> >
// under those names for queued signals between threads.
void registerMetaTypes();

// Negated 32-bit sum of the datagram's complete little-endian words, the checksum
// field (bytes 8 to 11) counted as zero.
qint32 checksum(const QByteArray &datagram);

// The 12-byte search request.
QByteArray encodeRequest();

// True when the datagram is a well-formed search request.
bool isValidRequest(const QByteArray &datagram);

// Decodes a device answer received from `sender`; false for anything that is not one
// (short, length field not the size, checksum wrong, command not a device answer).
bool decodeAnswer(const QByteArray &datagram, const QHostAddress &sender, DeviceInfo *out);

// The 53-byte answer a dimmer sends; `address` is not part of it.
QByteArray encodeAnswer(const DeviceInfo &info);

// Broadcasts the request on every IPv4 network of this computer and collects the
// answers for about two seconds. Blocks the calling thread for about three seconds.
QList<DeviceInfo> search();

// Asks the kernel for a receive buffer of `bytes` on a bound socket, beyond the usual cap
// where this process may; returns the size granted.
int enlargeReceiveBuffer(QAbstractSocket *socket, int bytes);

} // namespace Discovery
