// SPDX-License-Identifier: GPL-3.0-or-later
// Status polls of many dimmers at once, inside the thread that owns their sockets.
#include "statuspoller.h"

#include "protocol.h"

#include <QTcpSocket>
#include <QTimerEvent>

#include <algorithm>

// The state of one socket's poll. Its handlers may set off other code (a reported error
// can make the socket's owner let go of it), so after anything that may do so they check
// that the pair is still where they left it.
struct StatusPoller::Pair
{
    enum Phase { Idle, Writing, Awaiting, Judging };

    QTcpSocket *socket = nullptr;
    Phase phase = Idle;
    bool retired = false;
    int code = 0;              // of the request under way
    QByteArray reply;
    QByteArray channelPayload; // the first reply's, kept for the report
    QDeadlineTimer deadline;
    int timerId = 0;
};

StatusPoller::StatusPoller(QObject *parent)
    : QObject(parent)
{
}

StatusPoller::~StatusPoller()
{
    for (const auto &pair : m_owned) {
        if (pair->socket)
            disconnect(pair->socket, nullptr, this, nullptr);
    }
}

StatusPoller::Pair *StatusPoller::pairOf(QTcpSocket *socket) const
{
    return m_pairs.value(socket, nullptr);
}

bool StatusPoller::isPolling(QTcpSocket *socket) const
{
    const Pair *pair = pairOf(socket);
    return pair && pair->phase != Pair::Idle;
}

bool StatusPoller::poll(QTcpSocket *socket)
{
    Pair *pair = pairOf(socket);
    if (!pair) {
        m_owned.push_back(std::make_unique<Pair>());
        pair = m_owned.back().get();
        pair->socket = socket;
        m_pairs.insert(socket, pair);
        connect(socket, &QIODevice::readyRead, this, [this, pair] {
            if (pair->phase == Pair::Awaiting)
                readReply(pair);
        });
        connect(socket, &QIODevice::bytesWritten, this, [this, pair] {
            if (pair->phase == Pair::Writing && pair->socket->bytesToWrite() == 0)
                awaitReply(pair);
        });
        // The error itself is the socket's to report; the pair just ends.
        connect(socket, &QAbstractSocket::errorOccurred, this, [this, pair] {
            if (pair->phase != Pair::Idle)
                end(pair);
        });
        connect(socket, &QObject::destroyed, this, [this, socket] { forget(socket); });
    }
    if (pair->phase != Pair::Idle)
        return false;
    send(pair, Protocol::CodeChannelStatus);
    return true;
}

void StatusPoller::send(Pair *pair, int code)
{
    Packet packet;
    packet.code = code;
    packet.operation = Protocol::OpRead;
    packet.length = Protocol::HeaderSize;
    pair->code = code;
    pair->reply.clear();
    // Not connected (a dimmer being reconnected): the pair fails as a blocking request
    // would, at once and without an error.
    pair->phase = Pair::Writing;
    if (!Protocol::startFrame(pair->socket, packet)) {
        if (!pair->retired)
            end(pair);
        return;
    }
    if (pair->retired || pair->phase != Pair::Writing)
        return;
    arm(pair, Protocol::WriteTimeoutMs);
    pair->socket->flush();
    if (!pair->retired && pair->phase == Pair::Writing && pair->socket->bytesToWrite() == 0)
        awaitReply(pair);
}

void StatusPoller::awaitReply(Pair *pair)
{
    pair->phase = Pair::Awaiting;
    arm(pair, Protocol::ReplyTimeoutMs);
    if (pair->socket->bytesAvailable() > 0)
        readReply(pair);
}

void StatusPoller::readReply(Pair *pair)
{
    pair->reply += pair->socket->readAll();
    judge(pair, false);
}

void StatusPoller::expire(Pair *pair)
{
    if (pair->phase == Pair::Writing) {
        pair->socket->flush();
        if (pair->retired || pair->phase != Pair::Writing)
            return;
        if (pair->socket->bytesToWrite() == 0) {
            awaitReply(pair);
            return;
        }
        QTcpSocket *socket = pair->socket;
        end(pair);
        emit timedOut(socket);
    } else if (pair->phase == Pair::Awaiting) {
        judge(pair, true);
    }
}

void StatusPoller::judge(Pair *pair, bool atDeadline)
{
    if (pair->reply.size() < Protocol::replyBytesNeeded(pair->reply, pair->code) && !atDeadline)
        return;
    // Whatever has arrived by now counts, also when this thread was kept from reading it in
    // time; bytes beyond the reply make it fail, as in a blocking request.
    pair->phase = Pair::Judging;
    pair->reply += Protocol::takeArrived(pair->socket);
    if (pair->retired || pair->phase != Pair::Judging)
        return;
    QTcpSocket *socket = pair->socket;
    if (pair->reply.size() < Protocol::replyBytesNeeded(pair->reply, pair->code)) {
        end(pair);
        emit timedOut(socket);
        return;
    }
    QByteArray payload;
    if (!Protocol::checkDataReply(pair->reply, pair->code, &payload)) {
        end(pair);
        return;
    }
    if (pair->code == Protocol::CodeChannelStatus) {
        pair->channelPayload = payload;
        send(pair, Protocol::CodeDeviceStatus);
        return;
    }
    const StatusInfo info = decodeStatus(pair->channelPayload, payload);
    end(pair);
    emit statusReady(socket, info);
}

void StatusPoller::arm(Pair *pair, int ms)
{
    if (pair->timerId) {
        m_timers.remove(pair->timerId);
        killTimer(pair->timerId);
    }
    pair->deadline = QDeadlineTimer(ms, Qt::PreciseTimer);
    pair->timerId = startTimer(ms, Qt::PreciseTimer);
    m_timers.insert(pair->timerId, pair);
}

void StatusPoller::end(Pair *pair)
{
    pair->phase = Pair::Idle;
    if (pair->timerId) {
        m_timers.remove(pair->timerId);
        killTimer(pair->timerId);
        pair->timerId = 0;
    }
    pair->reply.clear();
    pair->channelPayload.clear();
}

void StatusPoller::timerEvent(QTimerEvent *event)
{
    Pair *pair = m_timers.value(event->timerId(), nullptr);
    if (!pair) {
        killTimer(event->timerId());
        return;
    }
    m_timers.remove(pair->timerId);
    killTimer(pair->timerId);
    pair->timerId = 0;
    expire(pair);
}

void StatusPoller::finish(QTcpSocket *socket)
{
    for (;;) {
        Pair *pair = pairOf(socket);
        if (!pair || pair->phase == Pair::Idle)
            return;
        const Pair::Phase phase = pair->phase;
        const int code = pair->code;
        const int left = int(std::max<qint64>(0, pair->deadline.remainingTime()));
        // The socket's signals move the pair on while these wait. A wait that expires raises
        // the socket's time-out error itself, which ends the pair.
        bool progressed = false;
        if (left > 0 && socket->state() == QAbstractSocket::ConnectedState) {
            progressed = phase == Pair::Writing ? socket->waitForBytesWritten(left)
                                                : socket->waitForReadyRead(left);
        }
        if (progressed || pairOf(socket) != pair || pair->phase != phase || pair->code != code)
            continue;
        if (socket->state() != QAbstractSocket::ConnectedState)
            end(pair);
        else
            expire(pair);
    }
}

void StatusPoller::forget(QTcpSocket *socket)
{
    Pair *pair = m_pairs.take(socket);
    if (!pair)
        return;
    end(pair);
    pair->retired = true;
    disconnect(socket, nullptr, this, nullptr);
    const auto owned = std::find_if(m_owned.begin(), m_owned.end(),
                                    [pair](const std::unique_ptr<Pair> &p) { return p.get() == pair; });
    if (owned == m_owned.end())
        return;
    if (m_retired.empty())
        QMetaObject::invokeMethod(this, &StatusPoller::dropRetired, Qt::QueuedConnection);
    m_retired.push_back(std::move(*owned));
    m_owned.erase(owned);
}

void StatusPoller::dropRetired()
{
    m_retired.clear();
}
