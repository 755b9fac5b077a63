// SPDX-License-Identifier: GPL-3.0-or-later
// Finding dimmers by UDP broadcast: the datagram codecs and the blocking search.
#include "discovery.h"

#include "protocol.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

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

int enlargeReceiveBuffer(QAbstractSocket *socket, int bytes)
{
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, bytes);
    int granted = socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt();
#ifdef SO_RCVBUFFORCE
    // The usual request is capped at net.core.rmem_max; a process with the network
    // administration capability may go beyond it. Without it the call fails and changes nothing.
    if (granted < bytes && socket->socketDescriptor() >= 0) {
        const int wanted = bytes;
        if (::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_RCVBUFFORCE, &wanted, sizeof wanted) == 0)
            granted = socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt();
    }
#endif
    return granted;
}

QList<DeviceInfo> search()
{
    QList<DeviceInfo> found;
    const QByteArray request = encodeRequest();

    // Bound before the first send, to a port of the system's choice as a first send would
    // pick, so that the receive buffer can be enlarged before the answers come: a large rig
    // answers in one burst, and whatever does not fit in the buffer is lost.
    QUdpSocket socket;
    if (socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0))
        enlargeReceiveBuffer(&socket, ReceiveBufferBytes);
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

    // Read as the answers come, to the end of the window: the buffer need only hold what
    // arrives while this thread waits for its turn.
    const QDeadlineTimer window(CollectMs);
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
        if (window.hasExpired())
            break;
        socket.waitForReadyRead(int(window.remainingTime()));
    }
    return found;
}

} // namespace Discovery
