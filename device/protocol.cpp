// SPDX-License-Identifier: GPL-3.0-or-later
// The VL940 TCP request/reply protocol: frame codecs and the two blocking exchanges.
#include "protocol.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QVector>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#endif

namespace Protocol {

QByteArray encodeFrame(const Packet &packet)
{
    QByteArray frame(HeaderSize, '\0');
    frame[0] = char(quint8(packet.code));
    frame[1] = char(quint8(packet.operation));
    frame += packet.data;
    qToLittleEndian<quint16>(quint16(frame.size()), frame.data() + 2);
    return frame;
}

int frameLength(const QByteArray &buffer)
{
    if (buffer.size() < HeaderSize)
        return 0;
    return qFromLittleEndian<quint16>(buffer.constData() + 2);
}

int replyBytesNeeded(const QByteArray &reply, int code)
{
    if (reply.size() < HeaderSize)
        return HeaderSize;
    // A refusal or a reply to something else fails whatever follows; don't wait for it.
    if (quint8(reply[0]) != quint8(code) || quint8(reply[1]) == StatusRefused)
        return HeaderSize;
    return qMax(frameLength(reply), HeaderSize);
}

bool isAcceptedAck(const QByteArray &reply)
{
    return reply.size() == AckSize
        && quint8(reply[0]) == CodeAck
        && quint8(reply[1]) != StatusRefused
        && frameLength(reply) == AckSize;
}

bool checkDataReply(const QByteArray &reply, int code, QByteArray *payload)
{
    if (payload)
        payload->clear();
    if (reply.size() < HeaderSize
        || quint8(reply[0]) != quint8(code)
        || quint8(reply[1]) == StatusRefused
        || frameLength(reply) != reply.size())
        return false;
    if (payload)
        *payload = reply.mid(HeaderSize);
    return true;
}

QByteArray encodeTextField(const QString &text)
{
    QByteArray field;
    field.reserve(TextFieldSize);
    // By code point, so that a character outside the BMP becomes a single '?'.
    const QVector<uint> codePoints = text.toUcs4();
    for (uint c : codePoints) {
        if (field.size() == TextFieldSize)
            break;
        field += c <= 0xff ? char(c) : '?';
    }
    field.append(TextFieldSize - field.size(), '\0');
    return field;
}

QString decodeTextField(const QByteArray &field)
{
    const QByteArray bytes = field.left(TextFieldSize);
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

bool encodeLogin(const QString &password, Packet *packet)
{
    if (password.isEmpty())
        return false;
    // Digit by digit modulo 2^16: any length of number keeps exactly its low 16 bits.
    quint16 value = 0;
    for (QChar c : password) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = quint16(value * 10 + (c.unicode() - '0'));
    }
    QByteArray data(2, '\0');
    qToLittleEndian<quint16>(value, data.data());
    packet->code = CodeLogin;
    packet->operation = OpWrite;
    packet->length = quint16(HeaderSize + data.size());
    packet->data = data;
    return true;
}

namespace {

// Bytes that have reached the connection but not yet the socket's own buffer.
qint64 unfetchedBytes(QTcpSocket *socket)
{
#ifdef Q_OS_UNIX
    int count = 0;
    if (::ioctl(int(socket->socketDescriptor()), FIONREAD, &count) == 0)
        return count;
#else
    Q_UNUSED(socket)
#endif
    return 0;
}

// Moves what has already arrived into the socket's buffer without waiting. Only
// called when bytes are known to be there: a wait that expires raises the socket's
// time-out error, which the connection owner counts as a fault of the dimmer.
void fetchArrived(QTcpSocket *socket)
{
    for (int i = 0; i < 64 && socket->state() == QAbstractSocket::ConnectedState
                    && unfetchedBytes(socket) > 0; ++i) {
        if (!socket->waitForReadyRead(0))
            break;
    }
}

// Writes one frame and waits until it has left.
bool writeFrame(QTcpSocket *socket, const Packet &packet)
{
    if (!startFrame(socket, packet))
        return false;
    const QDeadlineTimer deadline(WriteTimeoutMs);
    while (socket->bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket->waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    return true;
}

// Appends to `reply` until it holds `wanted` bytes or the deadline has passed:
// TCP may hand over one frame in several pieces.
void readUpTo(QTcpSocket *socket, QByteArray &reply, int wanted, const QDeadlineTimer &deadline)
{
    while (reply.size() < wanted) {
        if (socket->bytesAvailable() > 0) {
            reply += socket->read(wanted - reply.size());
            continue;
        }
        if (deadline.hasExpired() || !socket->waitForReadyRead(int(deadline.remainingTime())))
            return;
    }
}

} // namespace

QByteArray takeArrived(QTcpSocket *socket)
{
    fetchArrived(socket);
    return socket->readAll();
}

bool startFrame(QTcpSocket *socket, const Packet &packet)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return false;
    // A reply that came too late is dropped, so it can never be taken for the reply to this frame.
    takeArrived(socket);
    const QByteArray frame = encodeFrame(packet);
    return socket->write(frame) == frame.size();
}

bool sendCommand(QTcpSocket *socket, const Packet &packet)
{
    if (!writeFrame(socket, packet))
        return false;
    const QDeadlineTimer deadline(ReplyTimeoutMs);
    QByteArray reply;
    readUpTo(socket, reply, AckSize, deadline);
    if (reply.size() < AckSize)
        return false;
    // Bytes already there beyond the four make the acknowledgement too long.
    reply += takeArrived(socket);
    return isAcceptedAck(reply);
}

bool request(QTcpSocket *socket, const Packet &packet, QByteArray &out)
{
    out.clear();
    if (!writeFrame(socket, packet))
        return false;
    const QDeadlineTimer deadline(ReplyTimeoutMs);
    QByteArray reply;
    readUpTo(socket, reply, HeaderSize, deadline);
    if (reply.size() < HeaderSize)
        return false;
    readUpTo(socket, reply, replyBytesNeeded(reply, packet.code), deadline);
    reply += takeArrived(socket);
    return checkDataReply(reply, packet.code, &out);
}

bool login(QTcpSocket *socket, const QString &password)
{
    Packet packet;
    if (!encodeLogin(password, &packet))
        return false;
    return sendCommand(socket, packet);
}

} // namespace Protocol
