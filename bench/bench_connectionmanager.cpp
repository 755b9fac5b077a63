// SPDX-License-Identifier: GPL-3.0-or-later
// One status poll of a large simulated rig by the connection manager, against bare
// sockets doing the same exchanges; and one configuration download against its pauses.
// Run through scripts/private-net.
#include "connectionmanager.h"
#include "privatenet.h"
#include "rawclient.h"
#include "simulatedrig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace {

constexpr int RigSize = 100;
constexpr int Rounds = 3;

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
    std::atomic<int> reports{0};
    QObject::connect(cm, &ConnectionManager::deviceStatus, cm, [&reports] { ++reports; }, Qt::DirectConnection);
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
    QThread::msleep(ConnectionManager::FirstStatusDelayMs + 500);  // past the first poll it schedules

    // Alternating rounds, best of each: other load on the machine hits both sides alike.
    qint64 managerUs = -1;
    qint64 rawUs = -1;
    for (int round = 0; round < Rounds; ++round) {
        reports = 0;
        const qint64 m = blockingUs(cm, [cm] { QMetaObject::invokeMethod(cm, "getStatuses", Qt::DirectConnection); });
        const qint64 r = rawPollUs(fds);
        if (reports == RigSize && (managerUs < 0 || m < managerUs))
            managerUs = m;
        if (r >= 0 && (rawUs < 0 || r < rawUs))
            rawUs = r;
    }
    std::printf("status poll of %d dimmers (%d exchanges), best of %d: connection manager %.1f ms, bare sockets %.1f ms\n",
                RigSize, 2 * RigSize, Rounds, managerUs / 1000.0, rawUs / 1000.0);
    if (managerUs > 0 && rawUs > 0)
        std::printf("ratio connection manager / bare sockets: %.2f (goal: under 1.5)\n", double(managerUs) / rawUs);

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
    return managerUs > 0 && rawUs > 0 && delivered == 1 ? 0 : 1;
}
