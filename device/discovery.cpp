// SPDX-License-Identifier: GPL-3.0-or-later
// Finding dimmers by UDP broadcast: the datagram codecs and the blocking search.
#include "discovery.h"

#include "protocol.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QThread>
#include <QUdpSocket>
#include <QtEndian>

#include <algorithm>

namespace Discovery {

namespace {

const char Magic[4] = {'T', 'R', 'V', '\0'};

QByteArray header(quint8 command, int size)
{
    QByteArray datagram(HeaderSize, '\0');
    std::copy(Magic, Magic + 4, datagram.begin());
    datagram[4] = char(command);
    qToLittleEndian<quint16>(quint16(size), datagram.data() + 6);
    return datagram;
}

void storeChecksum(QByteArray &datagram)
{
    qToLittleEndian<qint32>(checksum(datagram), datagram.data() + 8);
}

bool headerMatches(const QByteArray &datagram)
{
    return datagram.size() >= HeaderSize
        && qFromLittleEndian<quint16>(datagram.constData() + 6) == datagram.size()
        && qFromLittleEndian<qint32>(datagram.constData() + 8) == checksum(datagram);
}

} // namespace

void registerMetaTypes()
{
    qRegisterMetaType<DeviceInfo>("DeviceInfo");
    qRegisterMetaType<QList<DeviceInfo>>("QList<DeviceInfo>");
    qRegisterMetaType<QList<QPair<DeviceInfo, QString>>>("QList<QPair<DeviceInfo,QString> >");
}

qint32 checksum(const QByteArray &datagram)
{
    quint32 sum = 0;
    const int words = datagram.size() / 4;
    for (int i = 0; i < words; ++i) {
        if (i != 2)   // the checksum field itself
            sum += qFromLittleEndian<quint32>(datagram.constData() + 4 * i);
    }
    return qint32(0u - sum);
}

QByteArray encodeRequest()
{
    QByteArray datagram = header(CommandDevice, HeaderSize);
    storeChecksum(datagram);
    return datagram;
}

bool isValidRequest(const QByteArray &datagram)
{
    return datagram.size() == HeaderSize
        && std::equal(Magic, Magic + 4, datagram.constBegin())
        && quint8(datagram[4]) == CommandDevice
        && headerMatches(datagram);
}

bool decodeAnswer(const QByteArray &datagram, const QHostAddress &sender, DeviceInfo *out)
{
    if (!headerMatches(datagram) || quint8(datagram[4]) != CommandDevice)
        return false;

    // Bytes a short answer lacks read as zero.
    QByteArray record = datagram.mid(HeaderSize, RecordSize);
    record.append(RecordSize - record.size(), '\0');
    const char *p = record.constData();

    DeviceInfo info;
    QString name = QString::fromLatin1(p, Protocol::TextFieldSize).trimmed();
    const int nul = name.indexOf(QChar(0));
    if (nul >= 0)
        name.truncate(nul);
    info.name = name;
    info.address = sender;
    info.extra16 = qFromLittleEndian<quint16>(p + 32);
    info.channelCount = qFromLittleEndian<quint16>(p + 34);
    info.passwordProtected = p[36] != 0;
    info.extra32 = qFromLittleEndian<qint32>(p + 37);
    *out = info;
    return true;
}

QByteArray encodeAnswer(const DeviceInfo &info)
{
    QByteArray datagram = header(CommandDevice, AnswerSize);
    // The numbers after the 32-byte name, built apart: writing into a resized
    // QByteArray trips a false overflow warning of g++ 12 at -O2.
    char numbers[RecordSize - Protocol::TextFieldSize];
    qToLittleEndian<quint16>(info.extra16, numbers);
    qToLittleEndian<quint16>(quint16(info.channelCount), numbers + 2);
    numbers[4] = info.passwordProtected ? 1 : 0;
    qToLittleEndian<qint32>(info.extra32, numbers + 5);
    datagram += Protocol::encodeTextField(info.name);
    datagram.append(numbers, sizeof numbers);
    storeChecksum(datagram);
    return datagram;
}

QList<DeviceInfo> search()
{
    QList<DeviceInfo> found;
    const QByteArray request = encodeRequest();

    // Not bound: the first send picks a port, and the dimmers answer to it.
    QUdpSocket socket;
    const auto send = [&](const QHostAddress &to) {
        socket.writeDatagram(request, to, Protocol::DiscoveryPort);
        socket.waitForBytesWritten(SendTimeoutMs);
    };
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    if (interfaces.size() == 1) {
        send(QHostAddress(QHostAddress::Broadcast));
    } else {
        for (const QNetworkInterface &iface : interfaces) {
            const QList<QNetworkAddressEntry> entries = iface.addressEntries();
            for (const QNetworkAddressEntry &entry : entries) {
                if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.broadcast().isNull())
                    send(entry.broadcast());
            }
        }
    }

    if (!socket.waitForReadyRead(FirstAnswerTimeoutMs)) {
        qWarning("No data on socket");
        return found;
    }

    // Every pass takes all datagrams waiting, so no answer inside the window is lost
    // however many dimmers answer at once.
    QElapsedTimer clock;
    clock.start();
    forever {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram();
            if (!datagram.isValid())
                break;
            QHostAddress sender = datagram.senderAddress();
            bool isIPv4 = false;
            const quint32 ipv4 = sender.toIPv4Address(&isIPv4);
            if (isIPv4)
                sender = QHostAddress(ipv4);
            DeviceInfo info;
            if (decodeAnswer(datagram.data(), sender, &info))
                found.append(info);
        }
        if (clock.elapsed() > CollectMs)
            break;
        QThread::msleep(CollectPassMs);
    }
    return found;
}

} // namespace Discovery
