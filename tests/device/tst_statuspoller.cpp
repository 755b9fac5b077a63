// SPDX-License-Identifier: GPL-3.0-or-later
// Status polls on the event loop against simulated dimmers that answer in every wrong way:
// each outcome is the one the blocking exchanges give.
#include "privatenet.h"
#include "protocol.h"
#include "simulatedrig.h"
#include "statuspoller.h"

#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// One row of the outcome table: the faults given to one simulated dimmer and the signals and
// request count expected from polling it.
struct Case
{
    const char *name;
    DimmerFaults faults;
    bool reported;   // a status report comes
    int timeouts;    // time-out errors counted
    int frames;      // requests the dimmer received
};

// Sets only faultCode and reply; every other field keeps the default of DimmerFaults.
DimmerFaults fault(int code, DimmerFaults::Reply reply)
{
    DimmerFaults f;
    f.faultCode = code;
    f.reply = reply;
    return f;
}

// Sets faultCode together with the reply delay, the number of pieces and the pause between them.
DimmerFaults delayed(int code, int delayMs, int pieces = 1, int pauseMs = 0)
{
    DimmerFaults f;
    f.faultCode = code;
    f.replyDelayMs = delayMs;
    f.replyPieces = pieces;
    f.piecePauseMs = pauseMs;
    return f;
}

// Sets faultCode and marks the dimmer silent.
DimmerFaults silentOn(int code)
{
    DimmerFaults f;
    f.faultCode = code;
    f.silent = true;
    return f;
}

// What the blocking Protocol::request pair does with each of these replies (tst_protocol).
QVector<Case> cases()
{
    using R = DimmerFaults::Reply;
    const int channel = Protocol::CodeChannelStatus;
    const int device = Protocol::CodeDeviceStatus;
    // The reply is sent in as many pieces as the header and channel status have bytes, 400 ms
    // apart, and the table expects this to end in a time-out.
    DimmerFaults drip;
    drip.replyPieces = Protocol::HeaderSize + Protocol::ChannelStatusSize;
    drip.piecePauseMs = 400;
    // A failed channel status ends the poll after one request, while a failed device status still
    // counts two, so channel status is asked first. Refused, wrong-code and oversized replies end
    // without a time-out, but replies shorter than their length leave the poll waiting and time
    // out.
    return {
        {"answers", DimmerFaults(), true, 0, 2},
        {"slow, inside the deadline", delayed(0, 600), true, 0, 2},
        {"in pieces inside the deadline", delayed(0, 0, 4, 150), true, 0, 2},
        {"channel status refused", fault(channel, R::Refusal), false, 0, 1},
        {"channel status with a wrong code", fault(channel, R::WrongCode), false, 0, 1},
        {"channel status longer than it says", fault(channel, R::Oversized), false, 0, 1},
        {"channel status shorter than it says", fault(channel, R::WrongLength), false, 1, 1},
        {"channel status truncated", fault(channel, R::Truncated), false, 1, 1},
        {"channel status late", delayed(channel, 1300), false, 1, 1},
        {"channel status dripped", drip, false, 1, 1},
        {"channel status never", silentOn(channel), false, 1, 1},
        {"device status refused", fault(device, R::Refusal), false, 0, 2},
        {"device status never", silentOn(device), false, 1, 2},
        {"device status late", delayed(device, 1300), false, 1, 2},
    };
}

} // namespace

class TestStatusPoller : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outcomesMatchTheBlockingExchanges_data();
    void outcomesMatchTheBlockingExchanges();
    void aPollUnderWayIsNotStartedTwice();
    void repliesThatCameWhileTheThreadWasBusyCount();

private:
    // One rig serves every test function: dimmer i answers case i, and the later tests reuse
    // dimmer 0.
    std::unique_ptr<SimulatedRig> m_rig;
};

void TestStatusPoller::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    RigOptions options;
    // There is one simulated dimmer per table row.
    options.dimmers = cases().size();
    options.discovery = false;
    m_rig = std::make_unique<SimulatedRig>(options);
    QString error;
    QVERIFY2(m_rig->start(&error), qPrintable(error));
}

void TestStatusPoller::outcomesMatchTheBlockingExchanges_data()
{
    QTest::addColumn<bool>("finishing");
    // Every case polled at once on the event loop.
    QTest::newRow("as replies arrive") << false;
    // Each in turn, completed by blocking waits as soon as it has started.
    QTest::newRow("completed by blocking waits") << true;
}

void TestStatusPoller::outcomesMatchTheBlockingExchanges()
{
    QFETCH(bool, finishing);
    const QVector<Case> table = cases();
    StatusPoller poller;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    // Signal counts are kept per socket, so each row is judged on its own socket.
    QHash<QTcpSocket *, int> reports, timeouts, socketErrors;
    connect(&poller, &StatusPoller::statusReady, this, [&](QTcpSocket *s) { ++reports[s]; });
    connect(&poller, &StatusPoller::timedOut, this, [&](QTcpSocket *s) { ++timeouts[s]; });
    QVector<int> framesBefore;
    for (int i = 0; i < table.size(); ++i) {
        m_rig->setFaults(i, table.at(i).faults);
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *s = socket.get();
        // A blocking wait that expires raises this error; the poller signals it instead.
        connect(s, &QAbstractSocket::errorOccurred, this, [&, s](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::SocketTimeoutError)
                ++socketErrors[s];
        });
        s->connectToHost(m_rig->address(i), Protocol::DevicePort);
        QVERIFY(s->waitForConnected(2000));
        // The frame count is taken after connecting, so only the requests sent by the poll are
        // counted against the shared rig.
        framesBefore << m_rig->framesReceived(i);
        sockets.push_back(std::move(socket));
    }

    for (const auto &socket : sockets) {
        QVERIFY(poller.poll(socket.get()));
        if (finishing) {
            // finish completes the poll started on this socket by blocking, and it is no longer
            // polling afterwards.
            poller.finish(socket.get());
            QVERIFY(!poller.isPolling(socket.get()));
        }
    }
    // The wait lasts until no socket is still polling, for at most 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(std::none_of(sockets.begin(), sockets.end(),
                                          [&](const auto &s) { return poller.isPolling(s.get()); }),
                             5000);
    QTest::qWait(50);  // nothing more comes

    for (int i = 0; i < table.size(); ++i) {
        const Case &c = table.at(i);
        QTcpSocket *s = sockets.at(size_t(i)).get();
        const QString what = QString::fromLatin1(c.name);
        QVERIFY2(reports.value(s) == (c.reported ? 1 : 0), qPrintable(what));
        // A time-out may come as timedOut or as a socket time-out error, and the sum must equal
        // the expected count, so the same time-out counted on both paths fails.
        QVERIFY2(timeouts.value(s) + socketErrors.value(s) == c.timeouts, qPrintable(what));
        QVERIFY2(m_rig->framesReceived(i) - framesBefore.at(i) == c.frames, qPrintable(what));
    }
    // Faults are reset so that the next row and the later tests meet dimmers that answer.
    for (int i = 0; i < table.size(); ++i)
        m_rig->setFaults(i, DimmerFaults());
}

void TestStatusPoller::aPollUnderWayIsNotStartedTwice()
{
    // A 300 ms delay keeps the first poll under way when poll is called the second time.
    m_rig->setFaults(0, delayed(0, 300));
    QTcpSocket socket;
    socket.connectToHost(m_rig->address(0), Protocol::DevicePort);
    QVERIFY(socket.waitForConnected(2000));
    StatusPoller poller;
    QList<StatusInfo> reports;
    connect(&poller, &StatusPoller::statusReady, this, [&](QTcpSocket *, StatusInfo info) { reports << info; });
    const int before = m_rig->framesReceived(0);

    QVERIFY(poller.poll(&socket));
    QVERIFY(!poller.poll(&socket));
    QTRY_COMPARE(reports.size(), 1);
    // Two frames means the refused second poll sent no request of its own.
    QCOMPARE(m_rig->framesReceived(0) - before, 2);
    QCOMPARE(reports.first().name(), m_rig->status(0).name());
    QCOMPARE(reports.first().channels().size(), 24);

    // Let go of while under way: nothing more is said about it.
    QVERIFY(poller.poll(&socket));
    poller.forget(&socket);
    QVERIFY(!poller.isPolling(&socket));
    // 700 ms is well past the 300 ms delay, so a reply that was still acted on would have shown up
    // by now.
    QTest::qWait(700);
    QCOMPARE(reports.size(), 1);
    m_rig->setFaults(0, DimmerFaults());
}

// A reply that came in time but could not be read, because a blocking operation kept the
// thread busy past the deadline, is no time-out: the dimmer is not to blame.
void TestStatusPoller::repliesThatCameWhileTheThreadWasBusyCount()
{
    QTcpSocket socket;
    socket.connectToHost(m_rig->address(0), Protocol::DevicePort);
    QVERIFY(socket.waitForConnected(2000));
    StatusPoller poller;
    int reports = 0;
    int timeouts = 0;
    connect(&poller, &StatusPoller::statusReady, this, [&] { ++reports; });
    connect(&poller, &StatusPoller::timedOut, this, [&] { ++timeouts; });

    QVERIFY(poller.poll(&socket));
    // The sleep blocks the thread past the write and reply deadlines without running the event
    // loop, so the reply waits unread. QTRY_VERIFY then lets the event loop run, and the poller
    // must report it.
    QThread::msleep(Protocol::WriteTimeoutMs + Protocol::ReplyTimeoutMs + 200);
    QTRY_VERIFY(!poller.isPolling(&socket));
    QCOMPARE(reports, 1);
    QCOMPARE(timeouts, 0);
}

QTEST_GUILESS_MAIN(TestStatusPoller)
#include "tst_statuspoller.moc"
