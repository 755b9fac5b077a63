// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder behind a real connection manager polling a simulated rig with injected faults:
// a minute of polls, sped up, gives exactly the expected events and minutes.
#include "connectionmanager.h"
#include "historyquery.h"
#include "historyrecorder.h"
#include "privatenet.h"
#include "simulatedrig.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

constexpr int PollMs = 100;                      // instead of 3000 ...
// Speed is 30: each real millisecond counts as 30 on the recorder's clock, so a 100 ms poll looks
// like the 3000 ms the recorder expects.
constexpr qint64 Speed = 3000 / PollMs;          // ... so the recorder's clock runs this much faster
constexpr qint64 T0 = 1'764'999'960'000;
// Upper bound in real milliseconds for each wait in the test.
constexpr int WaitMs = 30000;

} // namespace

class TestHistoryRecorder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void minuteOfPollsWithFaults();

private:
    // Reports and errors received so far, by dotted address.
    int reportsFrom(int dimmer) const { return m_reports.value(address(dimmer)).size(); }
    StatusInfo lastReport(int dimmer) const { return m_reports.value(address(dimmer)).last(); }
    // Dotted address text, the same form that the handlers in initTestCase use as keys.
    QString address(int dimmer) const { return m_rig->address(dimmer).toString(); }
    template<typename F>
    void inManager(F f) { QMetaObject::invokeMethod(m_manager, f, Qt::QueuedConnection); }
    // Waits for `count` more reports of a dimmer.
    bool waitForReports(int dimmer, int count);

    QScopedPointer<SimulatedRig> m_rig;
    QScopedPointer<QTemporaryDir> m_dir;
    // Both objects are deleted by deleteLater when their thread finishes.
    ConnectionManager *m_manager = nullptr;
    HistoryRecorder *m_recorder = nullptr;
    QThread m_managerThread;
    QThread m_recorderThread;
    QElapsedTimer m_clock;
    // Filled by the handlers in initTestCase, which run in the test thread and so only while it
    // processes events, e.g. inside QTest::qWait.
    QHash<QString, QList<StatusInfo>> m_reports;
    QHash<QString, int> m_errors;
    QStringList m_sent;
    QStringList m_removed;
};

void TestHistoryRecorder::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    RigOptions options;
    // Discovery is off, so the only connections are those made by connectTo.
    options.dimmers = 3;
    options.discovery = false;
    m_rig.reset(new SimulatedRig(options));
    QString error;
    QVERIFY2(m_rig->start(&error), qPrintable(error));
    m_dir.reset(new QTemporaryDir);

    m_manager = ConnectionManager::instance();
    m_manager->setStatusPeriod(PollMs);
    connect(m_manager, &ConnectionManager::deviceStatus, this, [this](QHostAddress addr, StatusInfo info) {
        // Passing through toIPv4Address turns IPv4-mapped addresses into the plain dotted form
        // used by address().
        m_reports[QHostAddress(addr.toIPv4Address()).toString()].append(info);
    });
    connect(m_manager, &ConnectionManager::connectionError, this, [this](QHostAddress addr) {
        ++m_errors[QHostAddress(addr.toIPv4Address()).toString()];
    });
    connect(m_manager, &ConnectionManager::configSent, this, [this](QHostAddress, QString name) { m_sent << name; });
    connect(m_manager, &ConnectionManager::removeConnection, this,
            [this](QHostAddress addr) { m_removed << QHostAddress(addr.toIPv4Address()).toString(); });

    m_clock.start();
    const QElapsedTimer *clock = &m_clock;
    m_recorder = new HistoryRecorder(m_dir->filePath(QStringLiteral("history.sqlite")), 90,
                                     [clock] { return T0 + clock->elapsed() * Speed; });
    m_recorder->listenTo(m_manager);
    m_recorder->moveToThread(&m_recorderThread);
    // open runs in the recorder's thread once that thread starts, so the file is opened there.
    connect(&m_recorderThread, &QThread::started, m_recorder, &HistoryRecorder::open);
    connect(&m_recorderThread, &QThread::finished, m_recorder, &QObject::deleteLater);
    m_recorderThread.start();

    m_manager->moveToThread(&m_managerThread);
    connect(&m_managerThread, &QThread::finished, m_manager, &QObject::deleteLater);
    m_managerThread.start();
}

void TestHistoryRecorder::cleanupTestCase()
{
    // The manager stops first, so nothing more reaches the recorder while its thread shuts down.
    m_managerThread.quit();
    m_managerThread.wait();
    if (m_recorderThread.isRunning()) {
        m_recorderThread.quit();
        m_recorderThread.wait();
    }
    if (m_rig)
        m_rig->stop();
    if (m_dir)
        m_dir->setAutoRemove(!QTest::currentTestFailed());
}

bool TestHistoryRecorder::waitForReports(int dimmer, int count)
{
    // The target is counted from the current total, so count means reports still to come. The
    // result is false if they have not arrived within WaitMs.
    const int target = reportsFrom(dimmer) + count;
    QElapsedTimer waited;
    waited.start();
    while (reportsFrom(dimmer) < target && waited.elapsed() < WaitMs)
        QTest::qWait(20);
    return reportsFrom(dimmer) >= target;
}

void TestHistoryRecorder::minuteOfPollsWithFaults()
{
    QList<QPair<DeviceInfo, QString>> devices;
    for (int i = 0; i < 3; ++i) {
        DeviceInfo dev;
        dev.name = m_rig->config(i).name;
        dev.address = m_rig->address(i);
        devices.append({dev, QString()});
    }
    inManager([this, devices] { m_manager->connectTo(devices, false); });
    for (int i = 0; i < 3; ++i)
        QVERIFY(waitForReports(i, 2));

    // Dimmer 1: a shorted output, then a lost phase; the user clears them.
    m_rig->setStatusFault(0, StatusFault::OutputShorted, 4);
    m_rig->setStatusFault(0, StatusFault::PhaseLoss, 0);
    QTRY_VERIFY_WITH_TIMEOUT(reportsFrom(0) > 0 && lastReport(0).errors().phaseLoss().at(0), WaitMs);
    // Two further reports follow the one that first showed the phase loss.
    QVERIFY(waitForReports(0, 2));
    const QHostAddress first = m_rig->address(0);
    inManager([this, first] { m_manager->clearErrors(first); });
    // Waits until a report shows the error flag at 0 and the phase loss gone, which yields
    // errors-cleared and then both error-off events.
    QTRY_VERIFY_WITH_TIMEOUT(lastReport(0).errors().errorFlag() == 0 && !lastReport(0).errors().phaseLoss().at(0), WaitMs);

    // Dimmer 2 stops answering for a while.
    DimmerFaults silent;
    silent.silent = true;
    m_rig->setFaults(1, silent);
    // Silence lasts until the manager raises an error. Reports then resume, which gives
    // "connection-lost timeout" and then connection-back.
    QTRY_VERIFY_WITH_TIMEOUT(m_errors.value(address(1)) > 0, WaitMs);
    m_rig->setFaults(1, DimmerFaults());
    QVERIFY(waitForReports(1, 2));

    // Dimmer 3 runs hot for a moment, gets a configuration, and is removed.
    m_rig->setStatusFault(2, StatusFault::TemperatureWarning, 1);
    QTRY_VERIFY_WITH_TIMEOUT(reportsFrom(2) > 0 && lastReport(2).errors().temperatureWarning().at(1), WaitMs);
    m_rig->setStatusFault(2, StatusFault::TemperatureWarning, 1, false);
    QTRY_VERIFY_WITH_TIMEOUT(!lastReport(2).errors().temperatureWarning().at(1), WaitMs);
    DimmerConfig config = m_rig->config(2);
    config.name = QStringLiteral("Rack 3, side");
    const QHostAddress third = m_rig->address(2);
    inManager([this, third, config] { m_manager->sendConfig(third, config); });
    QTRY_COMPARE_WITH_TIMEOUT(m_sent, QStringList{config.name}, WaitMs);
    // Waits for a report that carries the new name, so the later events of dimmer 3 are stored
    // under it.
    QTRY_COMPARE_WITH_TIMEOUT(lastReport(2).name(), config.name, WaitMs);

    // At least a minute of polls by the recorder's clock.
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.elapsed() * Speed > 70'000 && reportsFrom(0) >= 20, WaitMs);
    inManager([this, third] { m_manager->removeDeviceConnection(third); });
    QTRY_COMPARE_WITH_TIMEOUT(m_removed, QStringList{address(2)}, WaitMs);
    // Let what the manager emitted reach the recorder, then stop it.
    QTest::qWait(200);
    m_managerThread.quit();
    QVERIFY(m_managerThread.wait(WaitMs));
    QTest::qWait(100);
    // A blocking queued call runs finish in the recorder's thread and returns only after it has
    // completed, so the file is written before it is read below.
    QMetaObject::invokeMethod(m_recorder, &HistoryRecorder::finish, Qt::BlockingQueuedConnection);
    QVERIFY(!m_recorder->hasFailed());

    HistoryQuery query(m_dir->filePath(QStringLiteral("history.sqlite")));
    const QHash<int, QStringList> expected = {
        {0, {"connection-opened", "error-on output-shorted 5", "error-on phase-loss 1", "errors-cleared",
             "error-off output-shorted 5", "error-off phase-loss 1"}},
        {1, {"connection-opened", "connection-lost timeout", "connection-back"}},
        {2, {"connection-opened", "warning-on temperature-warning 2", "warning-off temperature-warning 2",
             "config-sent Rack 3, side", "connection-removed"}},
    };
    for (int i = 0; i < 3; ++i) {
        EventFilter filter;
        filter.addresses = QStringList{address(i)};
        QVector<HistoryEvent> events;
        QVERIFY2(query.events(filter, HistoryQuery::Order::OldestFirst, 0, nullptr, &events), qPrintable(query.errorText()));
        QStringList seen;
        for (const HistoryEvent &e : events) {
            QStringList parts{HistoryEvent::kindName(e.kind)};
            if (!e.subject.isEmpty())
                parts << e.subject;
            if (e.number)
                parts << QString::number(e.number);
            if (!e.detail.isEmpty())
                parts << e.detail;
            seen << parts.join(' ');
        }
        QCOMPARE(seen, expected.value(i));
        // Names as the dimmer reported them at the time: dimmer 3 was renamed by the upload.
        QCOMPARE(events.first().name, devices.at(i).first.name);
        // The first event carries the starting name. For dimmer 3 the last event,
        // connection-removed, carries the name uploaded with the configuration.
        QCOMPARE(events.last().name, i == 2 ? config.name : devices.at(i).first.name);

        // Every poll went into a minute; the simulated rig's mains are about 230 V and 50 Hz.
        QVector<MinuteSample> minutes;
        QVERIFY(query.samples(address(i), T0, T0 + 3'600'000, &minutes));
        QVERIFY(minutes.size() >= 2);
        int count = 0;
        for (const MinuteSample &m : minutes) {
            count += m.count;
            for (int q = 0; q < MinuteSample::QuantityCount; ++q) {
                // The small margin allows for rounding in the stored mean.
                QVERIFY(m.min[q] <= m.mean[q] + 1e-9);
                QVERIFY(m.mean[q] <= m.max[q] + 1e-9);
            }
            QVERIFY(m.min[MinuteSample::Voltage3] > 200 && m.max[MinuteSample::Voltage3] < 260);
            QVERIFY(m.min[MinuteSample::Frequency] > 480 && m.max[MinuteSample::Frequency] < 520);
        }
        // The total over all minutes equals the reports the test received, so each poll went into
        // exactly one minute.
        QCOMPARE(count, reportsFrom(i));
        // The lost phase and the hot sensor are in the minutes too.
        auto lowest = [&minutes](int q) {
            // The starting values are sentinels: 1e9 is above any reading, and -1 is below any
            // reading.
            double v = 1e9;
            for (const MinuteSample &m : minutes)
                v = qMin(v, m.min[q]);
            return v;
        };
        auto highest = [&minutes](int q) {
            double v = -1;
            for (const MinuteSample &m : minutes)
                v = qMax(v, m.max[q]);
            return v;
        };
        // Each comparison of two bools holds only when the extreme shows up for the faulted dimmer
        // alone: phase 1 at 0 for dimmer 1, and sensor 2 at 780 or more for dimmer 3.
        QCOMPARE(lowest(MinuteSample::Voltage1) == 0.0, i == 0);
        QCOMPARE(highest(MinuteSample::Temperature2) >= 780.0, i == 2);
    }
}

QTEST_GUILESS_MAIN(TestHistoryRecorder)
#include "tst_historyrecorder.moc"
