// SPDX-License-Identifier: GPL-3.0-or-later
// Status polls of many dimmers at once, inside the thread that owns their sockets.
#pragma once

#include "statusinfo.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QObject>

#include <memory>
#include <vector>

class QTcpSocket;

// Each dimmer's pair of requests, channel status then device status, goes on as its bytes
// arrive, with the checks and deadlines of the blocking exchanges (Protocol::WriteTimeoutMs
// for a frame to leave, then Protocol::ReplyTimeoutMs for its reply), so that a dimmer that
// does not answer costs only its own deadlines. At most one pair is under way per socket.
// A blocking exchange must not start on a socket with a pair under way: finish() first.
class StatusPoller : public QObject
{
    Q_OBJECT
public:
    explicit StatusPoller(QObject *parent = nullptr);
    ~StatusPoller() override;

    // Starts a pair on socket; false, and nothing done, while one is under way there.
    bool poll(QTcpSocket *socket);
    bool isPolling(QTcpSocket *socket) const;
    // Completes the pair under way on socket, if any, by blocking waits within its deadlines.
    // Its report or time-out is signalled as it would have been.
    void finish(QTcpSocket *socket);
    // Abandons the pair under way on socket and lets go of the socket: nothing more is
    // signalled about it.
    void forget(QTcpSocket *socket);

signals:
    // Both replies came and passed their checks.
    void statusReady(QTcpSocket *socket, StatusInfo info);
    // A frame did not leave, or its reply was not complete, before its deadline: what a
    // blocking wait raises as the socket's time-out error. Other failures end the pair
    // silently; errors of the socket itself are the socket's to report.
    void timedOut(QTcpSocket *socket);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Pair;

    Pair *pairOf(QTcpSocket *socket) const;
    void send(Pair *pair, int code);
    void awaitReply(Pair *pair);
    void readReply(Pair *pair);
    // The deadline has passed: what has arrived by now decides.
    void expire(Pair *pair);
    void judge(Pair *pair, bool atDeadline);
    void arm(Pair *pair, int ms);
    void end(Pair *pair);
    void dropRetired();

    QHash<QTcpSocket *, Pair *> m_pairs;
    QHash<int, Pair *> m_timers;
    // Pairs let go of while one of their handlers may still be running; deleted later.
    std::vector<std::unique_ptr<Pair>> m_owned;
    std::vector<std::unique_ptr<Pair>> m_retired;
};
