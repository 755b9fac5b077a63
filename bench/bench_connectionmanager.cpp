// SPDX-License-Identifier: GPL-3.0-or-later
// One status poll of a large simulated rig by the connection manager, against bare
// sockets doing the same exchanges one after the other; the same poll with three dimmers
// that never answer; and one configuration download against its pauses.
// Run through scripts/private-net.
#include "connectionmanager.h"
#include "privatenet.h"
#include "rawclient.h"
#include "simulatedrig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

#include <QSet>

#include <atomic>
#include <cstdio>

namespace {

constexpr int RigSize = 100;
constexpr int Rounds = 3;
const QSet<int> Silent{10, 50, 90};
constexpr int WaitLimitMs = 20000;

// Both status requests of every dimmer, on connections opened beforehand.
qint64 rawPollUs(const QList<int> &fds)
{
    QElapsedTimer clock;
    clock.start();
    for (int fd : fds) {
        if (!rawExchange(fd, Protocol::CodeChannelStatus, Protocol::ChannelStatusSize)
            || !rawExchange(fd, Protocol::CodeDeviceStatus, Protocol::DeviceStatusSize))
            return -1;
    }
    return clock.nsecsElapsed() / 1000;
}

template<typename F>
qint64 blockingUs(ConnectionManager *cm, F call)
{
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(cm, call, Qt::BlockingQueuedConnection);
    return clock.nsecsElapsed() / 1000;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The manager's diagnostic lines ("ok" per report) would swamp the figures.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QString problem = privateNetworkProblem();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "bench_connectionmanager: refusing to open sockets: %s\n", qPrintable(problem));
        return 1;
    }
    RigOptions options;
    options.dimmers = RigSize;
    options.discovery = false;
    SimulatedRig rig(options);
    QString error;
    if (!rig.start(&error)) {
        std::fprintf(stderr, "bench_connectionmanager: %s\n", qPrintable(error));
        return 1;
    }

    QThread thread;
    ConnectionManager *cm = ConnectionManager::instance();
    // Polls are started by hand below, one at a time.
    cm->setStatusPeriod(24 * 3600 * 1000);
    QElapsedTimer clock;
    clock.start();
    std::atomic<int> reports{0};
    std::atomic<int> othersReported{0};
    std::atomic<qint64> othersDoneNs{0};
    std::atomic<qint64> allDoneNs{0};
    std::atomic<int> timeouts{0};
    QSet<quint32> silentAddresses;
    for (int i : Silent)
        silentAddresses.insert(rig.address(i).toIPv4Address());
    const int others = RigSize - Silent.size();
    // In the manager's thread, as each report is emitted.
    QObject::connect(cm, &ConnectionManager::deviceStatus, cm, [&](QHostAddress addr) {
        const qint64 now = clock.nsecsElapsed();
        if (++reports == RigSize)
            allDoneNs = now;
        if (!silentAddresses.contains(addr.toIPv4Address()) && ++othersReported == others)
            othersDoneNs = now;
    }, Qt::DirectConnection);
    QObject::connect(cm, &ConnectionManager::connectionError, cm, [&] { ++timeouts; }, Qt::DirectConnection);
    cm->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, cm, &QObject::deleteLater);
    thread.start();

    QList<QPair<DeviceInfo, QString>> pairs;
    QList<int> fds;
    for (int i = 0; i < RigSize; ++i) {
        DeviceInfo device;
        device.name = QStringLiteral("Dimmer %1").arg(i + 1);
        device.address = rig.address(i);
        pairs.append(qMakePair(device, QString()));
        fds.append(rawConnect(rig.address(i)));
    }
    blockingUs(cm, [cm, pairs] { cm->connectTo(pairs, false); });
    const auto waitFor = [](const std::function<bool()> &done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < WaitLimitMs)
            QThread::msleep(1);
        return done();
    };
    // Past the first poll, which connectTo schedules.
    waitFor([&] { return reports == RigSize; });

    // One poll: microseconds from its start until every report has come (allUs) and until
    // the reports of the dimmers that answer have come (othersUs); -1 if they did not.
    struct Poll
    {
        qint64 allUs = -1;
        qint64 othersUs = -1;
    };
    const auto poll = [&](int expectedTimeouts) {
        reports = 0;
        othersReported = 0;
        allDoneNs = 0;
        othersDoneNs = 0;
        timeouts = 0;
        const qint64 start = clock.nsecsElapsed();
        QMetaObject::invokeMethod(cm, "getStatuses", Qt::QueuedConnection);
        Poll result;
        if (waitFor([&] { return othersReported == others; }))
            result.othersUs = (othersDoneNs - start) / 1000;
        if (expectedTimeouts == 0 && waitFor([&] { return reports == RigSize; }))
            result.allUs = (allDoneNs - start) / 1000;
        // The next poll starts once this one is over for every dimmer.
        waitFor([&] { return timeouts >= expectedTimeouts; });
        return result;
    };
    const auto best = [](qint64 a, qint64 b) { return a < 0 ? b : (b < 0 ? a : std::min(a, b)); };

    // Alternating rounds, best of each: other load on the machine hits both sides alike.
    qint64 managerUs = -1;
    qint64 answeringUs = -1;
    qint64 rawUs = -1;
    for (int round = 0; round < Rounds; ++round) {
        const Poll p = poll(0);
        managerUs = best(managerUs, p.allUs);
        answeringUs = best(answeringUs, p.othersUs);
        rawUs = best(rawUs, rawPollUs(fds));
    }
    std::printf("status poll of %d dimmers (%d exchanges), best of %d: connection manager %.1f ms, bare sockets one "
                "after the other %.1f ms\n",
                RigSize, 2 * RigSize, Rounds, managerUs / 1000.0, rawUs / 1000.0);
    if (managerUs > 0 && rawUs > 0)
        std::printf("ratio connection manager / bare sockets: %.2f (goal: at most 1.0)\n", double(managerUs) / rawUs);

    DimmerFaults silent;
    silent.silent = true;
    for (int i : Silent)
        rig.setFaults(i, silent);
    qint64 withSilentUs = -1;
    for (int round = 0; round < Rounds; ++round)
        withSilentUs = best(withSilentUs, poll(Silent.size()).othersUs);
    for (int i : Silent)
        rig.setFaults(i, DimmerFaults());
    std::printf("the same poll with %d dimmers that never answer, best of %d: the %d others report in %.1f ms, "
                "against %.1f ms with every dimmer answering\n",
                int(Silent.size()), Rounds, others, withSilentUs / 1000.0, answeringUs / 1000.0);
    if (withSilentUs > 0 && answeringUs > 0)
        std::printf("ratio with silent dimmers / without: %.2f (goal: at most 1.2)\n", double(withSilentUs) / answeringUs);
    poll(0);  // the silent ones answer again

    std::atomic<int> delivered{0};
    QObject::connect(cm, &ConnectionManager::appendConfig, cm, [&delivered] { ++delivered; }, Qt::DirectConnection);
    const QHostAddress first = rig.address(0);
    const qint64 downloadUs = blockingUs(cm, [cm, first] { cm->downloadConfig(first); });
    const double pausesMs = 4 * ConnectionManager::ScenePauseMs + 11 * ConnectionManager::TransferPauseMs;
    std::printf("configuration download: %.0f ms, of which %.0f ms are mandated pauses (%s)\n", downloadUs / 1000.0,
                pausesMs, delivered == 1 ? "delivered" : "FAILED");

    thread.quit();
    thread.wait();
    for (int fd : fds)
        ::close(fd);
    rig.stop();
    return managerUs > 0 && rawUs > 0 && withSilentUs > 0 && delivered == 1 ? 0 : 1;
}
