// SPDX-License-Identifier: GPL-3.0-or-later
// The connection manager in its worker thread against a simulated rig.
#include "configcompare.h"
#include "connectionmanager.h"
#include "privatenet.h"
#include "protocol.h"
#include "randomconfig.h"
#include "simulatedrig.h"

#include <QThread>
#include <QtTest>

namespace {

using DevicePairs = QList<QPair<DeviceInfo, QString>>;

// Runs the connection manager in a worker thread as the main window does, and records
// every signal it emits, received queued in this (the test's) thread.
class Harness : public QObject
{
public:
    // One recorded emission: the signal's name and its arguments wrapped in QVariants, appended in
    // the order the test thread receives them.
    struct Event
    {
        QString name;
        QVariantList args;
    };

    Harness()
    {
        // Every recorder is connected before the manager moves and the thread starts, so no
        // emission from the worker thread can be missed.
        cm = ConnectionManager::instance();
        record(&ConnectionManager::showWait, "showWait");
        record(&ConnectionManager::hideWait, "hideWait");
        record(&ConnectionManager::devicesFound, "devicesFound");
        record(&ConnectionManager::errorOccured, "errorOccured");
        record(&ConnectionManager::createInfoWidgets, "createInfoWidgets");
        record(&ConnectionManager::appendConfig, "appendConfig");
        record(&ConnectionManager::deviceStatus, "deviceStatus");
        record(&ConnectionManager::connectionError, "connectionError");
        record(&ConnectionManager::removeConnection, "removeConnection");
        record(&ConnectionManager::configSent, "configSent");
        record(&ConnectionManager::configFetched, "configFetched");
        // After the move, emissions from the worker reach the recording lambdas queued in the test
        // thread, so events is only ever touched there, while QTRY macros spin the event loop.
        cm->moveToThread(&thread);
        // The manager is deleted in its own thread as the worker ends, which quit in the
        // destructor brings about.
        connect(&thread, &QThread::finished, cm, &QObject::deleteLater);
        thread.start();
    }

    // quit then wait blocks until the worker has finished and the manager is gone;
    // destroyingWithOpenConnections relies on this before it checks the rig's sockets.
    ~Harness() override
    {
        thread.quit();
        thread.wait();
    }

    // Calls into the manager in its own thread, as a queued signal would.
    template<typename F>
    void run(F f)
    {
        // Runs f in the manager's thread. Calls queued one after another run there in that order,
        // which fetchIsOnlyALook and readDuringAPollWaitsForItsReply depend on.
        QMetaObject::invokeMethod(cm, f, Qt::QueuedConnection);
    }

    // Skips deviceStatus by default because polls emit it at times a test does not control.
    // names(QString()) keeps every event, since no recorded name is empty.
    QStringList names(const QString &skip = QStringLiteral("deviceStatus")) const
    {
        QStringList out;
        for (const Event &e : events) {
            if (e.name != skip)
                out << e.name;
        }
        return out;
    }
    // Counts over all events, deviceStatus included.
    int count(const QString &name) const { return names(QString()).count(name); }
    // Events of one kind about one address (their first argument) since event index from.
    int countFor(const QString &name, const QHostAddress &addr, int from = 0) const
    {
        int n = 0;
        for (int i = from; i < events.size(); ++i) {
            const Event &e = events.at(i);
            // An event without arguments cannot name an address.
            if (e.name != name || e.args.isEmpty())
                continue;
            const QVariant first = e.args.at(0);
            // The first argument is either a single address or a list of DeviceInfo; in a list,
            // each entry at addr counts once.
            if (first.canConvert<QHostAddress>() && first.value<QHostAddress>() == addr)
                ++n;
            else if (first.canConvert<QList<DeviceInfo>>()) {
                for (const DeviceInfo &d : first.value<QList<DeviceInfo>>())
                    n += d.address == addr ? 1 : 0;
            }
        }
        return n;
    }
    QList<Event> all(const QString &name) const
    {
        QList<Event> out;
        for (const Event &e : events) {
            if (e.name == name)
                out << e;
        }
        return out;
    }
    // Status reports from one address since event index `from`.
    QList<StatusInfo> statuses(const QHostAddress &addr, int from = 0) const
    {
        QList<StatusInfo> out;
        for (int i = from; i < events.size(); ++i) {
            const Event &e = events.at(i);
            // Expects every deviceStatus to carry the address first and the StatusInfo second.
            if (e.name == QLatin1String("deviceStatus") && e.args.at(0).value<QHostAddress>() == addr)
                out << e.args.at(1).value<StatusInfo>();
        }
        return out;
    }

    QThread thread;
    ConnectionManager *cm = nullptr;
    QList<Event> events;

private:
    template<typename... Args>
    void record(void (ConnectionManager::*signal)(Args...), const char *name)
    {
        // The lambda's context object is this, so it runs in the harness's thread; each argument
        // is wrapped in a QVariant in parameter order. name points to a string literal, which
        // outlives the harness.
        connect(cm, signal, this, [this, name](Args... args) {
            QVariantList list;
            (list.append(QVariant::fromValue(args)), ...);
            events.append(Event{QString::fromLatin1(name), list});
        });
    }
};

DeviceInfo device(const SimulatedRig &rig, int i, bool passwords = false)
{
    DeviceInfo d;
    d.name = QStringLiteral("Dimmer %1").arg(i + 1);
    d.address = rig.address(i);
    d.passwordProtected = passwords;
    return d;
}

// Connects to every dimmer of the rig (without passwords) and waits for the end.
void connectAll(Harness &h, const SimulatedRig &rig, bool configs = false)
{
    DevicePairs pairs;
    for (int i = 0; i < rig.count(); ++i)
        pairs << qMakePair(device(rig, i), QString());
    // Counting from the current number of hideWait lets this helper follow earlier operations; the
    // next hideWait marks the end of the connect.
    const int before = h.count(QStringLiteral("hideWait"));
    h.run([cm = h.cm, pairs, configs] { cm->connectTo(pairs, configs); });
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("hideWait")), before + 1, 5000);
}

// How long a test waits for a poll's report or error.
constexpr int StatusWaitMs = 8000;

} // namespace

class TestConnectionManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connectReportsOccupiedRefusedAndConnected();
    void connectWithEmptyListOnlyWaits();
    void dimmerWithoutPasswordsGetsNoLogin();
    void uploadThenDownloadKeepsEveryField_data();
    void uploadThenDownloadKeepsEveryField();
    void uploadWithNewIpMovesTheConnection();
    void downloadFailingMidwayDeliversNothing();
    void downloadOfAllAbortsAfterSecondAttempt();
    void uploadRefusedMidwayReportsError();
    void fetchIsOnlyALook();
    void closedConnectionReconnectsAndPollingResumes_data();
    void closedConnectionReconnectsAndPollingResumes();
    void refusedReconnectionIsPaced();
    void restartedDimmerComesBackByItself();
    void sendingPasswordsLogsInWithThem();
    void transferToAVanishedDimmerFails();
    void clearErrorsClearsTheDimmersFlags();
    void silentDimmerStallsNoOther();
    void readDuringAPollWaitsForItsReply_data();
    void readDuringAPollWaitsForItsReply();
    void labelIsCutAndLatin1_data();
    void labelIsCutAndLatin1();
    void destroyingWithOpenConnections();
};

void TestConnectionManager::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
}

void TestConnectionManager::connectReportsOccupiedRefusedAndConnected()
{
    RigOptions options;
    options.dimmers = 3;
    // Dimmer 1 asks for a password and is offered "9999"; dimmer 0 refuses connections and is
    // reported as occupied.
    options.passwordProtected = {1};
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));
    DimmerFaults refuse;
    refuse.refuseConnections = true;
    rig.setFaults(0, refuse);

    Harness h;
    const DevicePairs pairs{qMakePair(device(rig, 0), QString()),
                            qMakePair(device(rig, 1, true), QStringLiteral("9999")),
                            qMakePair(device(rig, 2), QString())};
    h.run([cm = h.cm, pairs] { cm->connectTo(pairs, false); });
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("hideWait")), 1, 5000);

    // Without deviceStatus, only dimmer 0's error, dimmer 1 in devicesFound with its flag true,
    // and dimmer 2 in createInfoWidgets come between showing and hiding the wait.
    QCOMPARE(h.names(), (QStringList{"showWait", "errorOccured", "devicesFound", "createInfoWidgets", "hideWait"}));
    QCOMPARE(h.events.at(0).args.at(0).toString(), QStringLiteral("Connecting. Please wait."));
    QCOMPARE(h.events.at(1).args.at(0).toString(),
             QStringLiteral("Can not connect to Dimmer 1 (127.0.0.2). Device occupied."));
    QCOMPARE(h.events.at(2).args.at(0).value<QList<DeviceInfo>>(), QList<DeviceInfo>{pairs.at(1).first});
    QCOMPARE(h.events.at(2).args.at(1).toBool(), true);
    QCOMPARE(h.events.at(3).args.at(0).value<QList<DeviceInfo>>(), QList<DeviceInfo>{pairs.at(2).first});

    // The connected dimmer is polled; the others are not.
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(rig.address(2)).isEmpty(), StatusWaitMs);
    QVERIFY(h.statuses(rig.address(0)).isEmpty());
    QVERIFY(h.statuses(rig.address(1)).isEmpty());
}

void TestConnectionManager::connectWithEmptyListOnlyWaits()
{
    Harness h;
    h.run([cm = h.cm] { cm->connectTo(DevicePairs(), false); });
    QTRY_COMPARE(h.count(QStringLiteral("hideWait")), 1);
    QTest::qWait(700);  // past the first poll of a successful connect
    // names(QString()) keeps deviceStatus too, so this also proves no poll started for an empty
    // list.
    QCOMPARE(h.names(QString()), (QStringList{"showWait", "hideWait"}));
}

void TestConnectionManager::dimmerWithoutPasswordsGetsNoLogin()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    Harness h;
    const DevicePairs pairs{qMakePair(device(rig, 0), QStringLiteral("1234"))};
    h.run([cm = h.cm, pairs] { cm->connectTo(pairs, false); });
    QTRY_COMPARE(h.count(QStringLiteral("hideWait")), 1);
    // No frame reached the dimmer while connecting, so the offered "1234" was not used to log in
    // to a dimmer without passwords.
    QCOMPARE(rig.framesReceived(0), 0);
    // The first poll then asks for the channel and device status, nothing else.
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(rig.address(0)).isEmpty(), StatusWaitMs);
    QCOMPARE(rig.framesReceived(0), 2);
}

void TestConnectionManager::uploadThenDownloadKeepsEveryField_data()
{
    QTest::addColumn<quint32>("seed");
    // 0 keeps randomConfig's 1 to 64 program steps; 1 and 64 pin the two ends of that range.
    QTest::addColumn<int>("steps");  // 0: as random
    QTest::newRow("random 1") << 1u << 0;
    QTest::newRow("random 2") << 2u << 0;
    QTest::newRow("one step") << 3u << 1;
    QTest::newRow("64 steps") << 4u << 64;
}

void TestConnectionManager::uploadThenDownloadKeepsEveryField()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    RigOptions options;
    options.dimmers = 1;
    options.passwordProtected = {0};
    SimulatedRig rig(options);
    QVERIFY(rig.start());

    QRandomGenerator rng(seed);
    DimmerConfig original = randomConfig(rng);
    if (steps) {
        original.programscenes.clear();
        for (int i = 0; i < steps; ++i)
            original.programscenes.append(quint8(rng.bounded(128)));
    }
    // A different ip would move the connection, as uploadWithNewIpMovesTheConnection shows, and
    // the download would not reach it.
    original.ip = rig.address(0);  // the dimmer stays where it is
    original.address = original.ip;

    Harness h;
    const DevicePairs pairs{qMakePair(device(rig, 0, true), options.password)};
    h.run([cm = h.cm, pairs] { cm->connectTo(pairs, false); });
    QTRY_COMPARE(h.count(QStringLiteral("hideWait")), 1);
    QCOMPARE(h.count(QStringLiteral("createInfoWidgets")), 1);

    const QHostAddress addr = rig.address(0);
    h.run([cm = h.cm, addr, original] { cm->sendConfig(addr, original); });
    // hideWait counts the steps: 1 after connecting, 2 after the upload, 3 after the download.
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("hideWait")), 2, 10000);
    h.run([cm = h.cm, addr] { cm->downloadConfig(addr); });
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("hideWait")), 3, 10000);

    QCOMPARE(h.count(QStringLiteral("errorOccured")), 0);
    QCOMPARE(h.count(QStringLiteral("removeConnection")), 0);
    const QList<Harness::Event> configs = h.all(QStringLiteral("appendConfig"));
    QCOMPARE(configs.size(), 1);
    const DimmerConfig downloaded = configs.first().args.at(0).value<DimmerConfig>();
    const QStringList differences = configDifferences(original, downloaded, true);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 10).join(QLatin1Char('\n'))));
    // After a download, address matches the ip the dimmer reports.
    QCOMPARE(downloaded.address, downloaded.ip);
}

void TestConnectionManager::uploadWithNewIpMovesTheConnection()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    const QHostAddress oldAddress = rig.address(0);
    const QHostAddress newAddress(QStringLiteral("127.0.0.50"));

    Harness h;
    connectAll(h, rig);
    DimmerConfig config = rig.config(0);
    config.name = QStringLiteral("Moved");
    config.ip = newAddress;
    h.run([cm = h.cm, oldAddress, config] { cm->sendConfig(oldAddress, config); });
    // The first createInfoWidgets came from connecting; the second announces the dimmer at its new
    // address.
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("createInfoWidgets")), 2, 10000);

    const QList<Harness::Event> removed = h.all(QStringLiteral("removeConnection"));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().args.at(0).value<QHostAddress>(), oldAddress);
    const QList<DeviceInfo> shown = h.all(QStringLiteral("createInfoWidgets")).last().args.at(0).value<QList<DeviceInfo>>();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().address, newAddress);
    QCOMPARE(shown.first().name, QStringLiteral("Moved"));
    QCOMPARE(shown.first().channelCount, 24);
    // The simulated dimmer took the uploaded ip itself.
    QCOMPARE(rig.address(0), newAddress);

    // The manager connects to the new address by itself and polls it there.
    const int from = h.events.size();
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(newAddress, from).isEmpty(), StatusWaitMs);
    QVERIFY(h.statuses(oldAddress, from).isEmpty());
    QCOMPARE(h.count(QStringLiteral("errorOccured")), 0);
}

void TestConnectionManager::downloadFailingMidwayDeliversNothing()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    Harness h;
    connectAll(h, rig);

    DimmerFaults faults;
    // The dimmer stops answering at the curve request, partway through the download; appendConfig
    // then stays at 0, so no partial configuration is delivered.
    faults.faultCode = Protocol::CodeCurve;
    faults.silent = true;
    rig.setFaults(0, faults);
    const QHostAddress addr = rig.address(0);
    h.run([cm = h.cm, addr] { cm->downloadConfig(addr); });
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("errorOccured")), 1, 10000);

    QCOMPARE(h.count(QStringLiteral("appendConfig")), 0);
    QCOMPARE(h.all(QStringLiteral("errorOccured")).first().args.at(0).toString(),
             QStringLiteral("Error while downloading configuration"));
    const QStringList names = h.names();
    // The wait is hidden before the error is shown.
    QCOMPARE(names.mid(names.size() - 2), (QStringList{"hideWait", "errorOccured"}));
}

void TestConnectionManager::downloadOfAllAbortsAfterSecondAttempt()
{
    RigOptions options;
    options.dimmers = 3;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    DimmerFaults faults;
    faults.faultCode = Protocol::CodeScenes;
    faults.reply = DimmerFaults::Reply::Refusal;
    rig.setFaults(1, faults);

    Harness h;
    // With configs true, connecting is followed by a download of every dimmer, so the second
    // hideWait ends that download.
    connectAll(h, rig, true);
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("hideWait")), 2, 15000);

    // The first dimmer is delivered; the second fails twice and the third is skipped.
    const QList<Harness::Event> configs = h.all(QStringLiteral("appendConfig"));
    QCOMPARE(configs.size(), 1);
    QCOMPARE(configs.first().args.at(0).value<DimmerConfig>().ip, rig.address(0));
    // Unlike a single download, the download of all reports its error before it hides the wait.
    QCOMPARE(h.names().mid(h.names().size() - 4),
             (QStringList{"showWait", "appendConfig", "errorOccured", "hideWait"}));
    QCOMPARE(h.all(QStringLiteral("errorOccured")).first().args.at(0).toString(),
             QStringLiteral("Error while downloading configuration from device. Abort"));
}

// A fetch answers its own request and nothing else: no entry for the list, no wait, no
// error box; a failure comes back with its reason.
void TestConnectionManager::fetchIsOnlyALook()
{
    RigOptions options;
    options.dimmers = 2;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    Harness h;
    connectAll(h, rig);
    DimmerFaults faults;
    faults.faultCode = Protocol::CodeProgram;
    faults.reply = DimmerFaults::Reply::Refusal;
    rig.setFaults(1, faults);
    // Only events after this index must stay free of the quiet kinds.
    const int before = h.events.size();

    const QHostAddress first = rig.address(0), second = rig.address(1);
    const QHostAddress nowhere(QStringLiteral("127.0.0.50"));
    // Queued as one call, the three fetches run in order. Each answer carries the request number,
    // the address, the configuration and a reason that is empty on success.
    h.run([cm = h.cm, first, second, nowhere] {
        cm->fetchConfig(first, 7);
        cm->fetchConfig(second, 8);
        cm->fetchConfig(nowhere, 9);
    });
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("configFetched")), 3, 15000);

    const QList<Harness::Event> answers = h.all(QStringLiteral("configFetched"));
    QCOMPARE(answers.at(0).args.at(0).toInt(), 7);
    QCOMPARE(answers.at(0).args.at(1).value<QHostAddress>(), first);
    QCOMPARE(answers.at(0).args.at(3).toString(), QString());
    QCOMPARE(configDifferences(answers.at(0).args.at(2).value<DimmerConfig>(), rig.config(0), true), QStringList());
    QCOMPARE(answers.at(1).args.at(0).toInt(), 8);
    QCOMPARE(answers.at(1).args.at(3).toString(), QStringLiteral("the dimmer did not send its whole configuration"));
    QCOMPARE(answers.at(2).args.at(0).toInt(), 9);
    QCOMPARE(answers.at(2).args.at(3).toString(), QStringLiteral("not connected"));
    const QStringList quiet{"appendConfig", "showWait", "hideWait", "errorOccured"};
    for (int i = before; i < h.events.size(); ++i)
        QVERIFY2(!quiet.contains(h.events.at(i).name), qPrintable(h.events.at(i).name));
}

void TestConnectionManager::uploadRefusedMidwayReportsError()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    Harness h;
    connectAll(h, rig);

    DimmerFaults faults;
    faults.faultCode = Protocol::CodeCurve;
    faults.reply = DimmerFaults::Reply::Refusal;
    rig.setFaults(0, faults);
    DimmerConfig config = rig.config(0);
    config.ip = QHostAddress(QStringLiteral("127.0.0.60"));  // would move it, had it succeeded
    const QHostAddress addr = rig.address(0);
    h.run([cm = h.cm, addr, config] { cm->sendConfig(addr, config); });
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("errorOccured")), 1, 10000);

    QCOMPARE(h.all(QStringLiteral("errorOccured")).first().args.at(0).toString(),
             QStringLiteral("Error while sending configuration."));
    // The refusal stopped the upload before any move, so the connection stays where it was.
    QCOMPARE(h.count(QStringLiteral("removeConnection")), 0);
    QCOMPARE(rig.address(0), addr);
}

void TestConnectionManager::closedConnectionReconnectsAndPollingResumes_data()
{
    QTest::addColumn<bool>("passwords");
    QTest::newRow("open") << false;
    // A dimmer that restarts refuses every request until the new connection logs in again.
    QTest::newRow("password") << true;
}

void TestConnectionManager::closedConnectionReconnectsAndPollingResumes()
{
    QFETCH(bool, passwords);
    RigOptions options;
    options.dimmers = 1;
    if (passwords)
        options.passwordProtected = {0};
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    Harness h;
    const DevicePairs pairs{qMakePair(device(rig, 0, passwords), passwords ? options.password : QString())};
    h.run([cm = h.cm, pairs] { cm->connectTo(pairs, false); });
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("hideWait")), 1, 5000);
    const QHostAddress addr = rig.address(0);
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(addr).isEmpty(), StatusWaitMs);

    DimmerFaults faults;
    // The dimmer closes its connection after the next frame it gets, which the manager reports as
    // RemoteHostClosedError.
    faults.closeAfterFrames = 1;
    rig.setFaults(0, faults);
    QTRY_VERIFY_WITH_TIMEOUT(h.count(QStringLiteral("connectionError")) > 0, StatusWaitMs);
    QCOMPARE(h.all(QStringLiteral("connectionError")).first().args.at(1).value<QAbstractSocket::SocketError>(),
             QAbstractSocket::RemoteHostClosedError);
    // Faults are lifted at once, so the reconnection can succeed. Reports after from prove that
    // polling resumed on the same entry, with no removeConnection.
    rig.setFaults(0, DimmerFaults());

    const int from = h.events.size();
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(addr, from).isEmpty(), StatusWaitMs);
    QCOMPARE(h.count(QStringLiteral("removeConnection")), 0);
}

void TestConnectionManager::refusedReconnectionIsPaced()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    Harness h;
    connectAll(h, rig);
    const QHostAddress addr = rig.address(0);
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(addr).isEmpty(), StatusWaitMs);

    // The dimmer goes away (as while it reboots): every new attempt is refused at once.
    DimmerFaults faults;
    faults.closeAfterFrames = 1;
    faults.refuseConnections = true;
    rig.setFaults(0, faults);
    QTRY_VERIFY_WITH_TIMEOUT(h.count(QStringLiteral("connectionError")) > 0, StatusWaitMs);
    // Refusals go on for three seconds. Counting the first error, 2 to 6 reports fit about one a
    // second.
    QTest::qWait(3000);
    // About one refused attempt a second, not a flood (unpaced, thousands arrive).
    const int errors = h.count(QStringLiteral("connectionError"));
    QVERIFY2(errors >= 2 && errors <= 6, qPrintable(QString::number(errors)));

    rig.setFaults(0, DimmerFaults());
    const int from = h.events.size();
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(addr, from).isEmpty(), StatusWaitMs);
}

// A dimmer that goes away is taken out of service at its eleventh connection error, then
// looked for quietly; once it answers again it is back as if newly connected, logged in
// with its password. The user's removal ends the search for another one.
void TestConnectionManager::restartedDimmerComesBackByItself()
{
    RigOptions options;
    options.dimmers = 3;
    options.passwordProtected = {1};
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    Harness h;
    const DevicePairs pairs{qMakePair(device(rig, 0), QString()),
                            qMakePair(device(rig, 1, true), options.password),
                            qMakePair(device(rig, 2), QString())};
    h.run([cm = h.cm, pairs] { cm->connectTo(pairs, false); });
    const QHostAddress steady = rig.address(0);
    const QHostAddress back = rig.address(1);
    const QHostAddress removed = rig.address(2);
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(back).isEmpty() && !h.statuses(removed).isEmpty(), StatusWaitMs);

    rig.stopDimmer(1);
    rig.stopDimmer(2);
    // Each dimmer needs MaxConnectionErrors + 1 errors before it is taken out of service, hence 20
    // s.
    QTRY_VERIFY_WITH_TIMEOUT(h.countFor(QStringLiteral("removeConnection"), back) == 1
                                 && h.countFor(QStringLiteral("removeConnection"), removed) == 1,
                             20000);
    QCOMPARE(h.countFor(QStringLiteral("connectionError"), back), ConnectionManager::MaxConnectionErrors + 1);
    // Removed by the user as well, so it must not be looked for again.
    h.run([cm = h.cm, removed] { cm->removeDeviceConnection(removed); });

    // While it is away, nothing more is said about it.
    const int away = h.events.size();
    // Waits one retry interval plus a second: nothing is reported about the missing dimmer, and
    // the steady one keeps being polled.
    QTest::qWait(ConnectionManager::RemovedRetryMs + 1000);
    QCOMPARE(h.countFor(QStringLiteral("connectionError"), back, away), 0);
    QCOMPARE(h.count(QStringLiteral("errorOccured")), 0);
    QVERIFY(!h.statuses(steady, away).isEmpty());

    QVERIFY(rig.startDimmer(1));
    QVERIFY(rig.startDimmer(2));
    // After its restart, the dimmer must be back as a new status box within one retry interval
    // plus three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(h.countFor(QStringLiteral("createInfoWidgets"), back, away), 1,
                              ConnectionManager::RemovedRetryMs + 3000);
    const QList<DeviceInfo> shown =
        h.all(QStringLiteral("createInfoWidgets")).last().args.at(0).value<QList<DeviceInfo>>();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().name, rig.config(1).name);
    QVERIFY(shown.first().passwordProtected);
    // Polled again: the dimmer refuses every request of a connection not logged in.
    const int returned = h.events.size();
    // Two reports from the returned dimmer show it was logged in again, since it refuses a
    // connection that is not logged in.
    QTRY_COMPARE_WITH_TIMEOUT(h.statuses(back, returned).size(), 2, StatusWaitMs);
    QCOMPARE(h.countFor(QStringLiteral("connectionError"), back, away), 0);

    // The one the user removed stays away.
    QTest::qWait(ConnectionManager::RemovedRetryMs);
    QCOMPARE(h.countFor(QStringLiteral("createInfoWidgets"), removed, away), 0);
    // No attempt toward the removed dimmer left a connection open on it.
    QCOMPARE(rig.openConnections(2), 0);
}

// Passwords switched on by an upload: the same connection logs in with the new
// administrator password, so reading and polling go on.
void TestConnectionManager::sendingPasswordsLogsInWithThem()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    Harness h;
    connectAll(h, rig);
    const QHostAddress addr = rig.address(0);
    DimmerConfig config = rig.config(0);
    // Switches passwords on with a new admin password. The later download returns "4321", showing
    // the same connection logged in with it.
    config.passwords = true;
    config.admin = QStringLiteral("4321");
    config.user = QStringLiteral("5555");
    h.run([cm = h.cm, addr, config] { cm->sendConfig(addr, config); });
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("configSent")), 1, 10000);
    const Harness::Event sent = h.all(QStringLiteral("configSent")).first();
    QCOMPARE(sent.args.at(0).value<QHostAddress>(), addr);
    QCOMPARE(sent.args.at(1).toString(), config.name);

    const int from = h.events.size();
    h.run([cm = h.cm, addr] { cm->downloadConfig(addr); });
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("appendConfig")), 1, 10000);
    QCOMPARE(h.all(QStringLiteral("appendConfig")).first().args.at(0).value<DimmerConfig>().admin,
             QStringLiteral("4321"));
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(addr, from).isEmpty(), StatusWaitMs);
    QCOMPARE(h.count(QStringLiteral("errorOccured")), 0);
}

// A dimmer whose connection went away while it was being chosen: the transfer says it failed.
void TestConnectionManager::transferToAVanishedDimmerFails()
{
    Harness h;
    const QHostAddress nowhere(QStringLiteral("127.0.0.77"));
    // Nothing was connected, yet each transfer still shows and hides the wait before its error
    // box.
    h.run([cm = h.cm, nowhere] { cm->sendConfig(nowhere, DimmerConfig()); });
    h.run([cm = h.cm, nowhere] { cm->downloadConfig(nowhere); });
    QTRY_COMPARE(h.count(QStringLiteral("errorOccured")), 2);
    QCOMPARE(h.names(), (QStringList{"showWait", "hideWait", "errorOccured", "showWait", "hideWait", "errorOccured"}));
    QCOMPARE(h.all(QStringLiteral("errorOccured")).at(0).args.at(0).toString(),
             QStringLiteral("Error while sending configuration."));
    QCOMPARE(h.all(QStringLiteral("errorOccured")).at(1).args.at(0).toString(),
             QStringLiteral("Error while downloading configuration"));
}

void TestConnectionManager::clearErrorsClearsTheDimmersFlags()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    // The fault on channel 3 shows up in the first report; the report after clearErrors must show
    // level 0 and no error flag.
    rig.setStatusFault(0, StatusFault::TriacShorted, 3);
    Harness h;
    connectAll(h, rig);
    const QHostAddress addr = rig.address(0);
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(addr).isEmpty(), StatusWaitMs);
    const StatusInfo before = h.statuses(addr).last();
    QCOMPARE(before.errors().channelErrorLevel(3), 2);
    QVERIFY(before.errors().errorFlag() != 0);

    h.run([cm = h.cm, addr] { cm->clearErrors(addr); });
    const int from = h.events.size();
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(addr, from).isEmpty(), StatusWaitMs);
    const StatusInfo after = h.statuses(addr, from).last();
    QCOMPARE(after.errors().channelErrorLevel(3), 0);
    QCOMPARE(int(after.errors().errorFlag()), 0);
}

// A dimmer that accepts the connection but never answers costs only its own deadlines: in
// every poll the others' reports come before its time-out, which counts as one connection
// error per poll as always, and the eleventh takes it out of service.
void TestConnectionManager::silentDimmerStallsNoOther()
{
    RigOptions options;
    options.dimmers = 3;
    options.discovery = false;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    DimmerFaults silent;
    silent.silent = true;
    rig.setFaults(0, silent);
    const QHostAddress mute = rig.address(0);

    Harness h;
    // A day-long period leaves only the automatic first poll; each later poll is started by hand,
    // one per loop pass.
    h.cm->setStatusPeriod(24 * 3600 * 1000);  // polls are started by hand below
    connectAll(h, rig);
    // The first poll comes by itself, shortly after connecting.
    QTRY_COMPARE_WITH_TIMEOUT(h.countFor(QStringLiteral("connectionError"), mute), 1, StatusWaitMs);

    // Polls 2 to MaxConnectionErrors + 1 each add one time-out for the silent dimmer. Dimmers 1
    // and 2 must report before it in every poll.
    for (int poll = 2; poll <= ConnectionManager::MaxConnectionErrors + 1; ++poll) {
        const int from = h.events.size();
        QMetaObject::invokeMethod(h.cm, "getStatuses", Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(h.countFor(QStringLiteral("connectionError"), mute), poll, StatusWaitMs);
        QStringList order;
        for (int i = from; i < h.events.size(); ++i) {
            const Harness::Event &e = h.events.at(i);
            // value(0) gives an empty variant for events without arguments; the index is only used
            // for the two kinds kept.
            const int dimmer = rig.indexOf(e.args.value(0).value<QHostAddress>());
            if (e.name == QLatin1String("deviceStatus") || e.name == QLatin1String("connectionError"))
                order << QStringLiteral("%1 %2").arg(e.name).arg(dimmer);
        }
        QCOMPARE(order, (QStringList{"deviceStatus 1", "deviceStatus 2", "connectionError 0"}));
        QCOMPARE(h.all(QStringLiteral("connectionError")).last().args.at(1).value<QAbstractSocket::SocketError>(),
                 QAbstractSocket::SocketTimeoutError);
        // Only the poll past MaxConnectionErrors takes the dimmer out. QTRY waits, since
        // removeConnection may follow the error.
        if (poll > ConnectionManager::MaxConnectionErrors)
            QTRY_COMPARE(h.countFor(QStringLiteral("removeConnection"), mute), 1);
        else
            QCOMPARE(h.countFor(QStringLiteral("removeConnection"), mute), 0);
    }
    // The silent dimmer never sent a status; the two others were never removed.
    QVERIFY(h.statuses(mute).isEmpty());
    QCOMPARE(h.countFor(QStringLiteral("removeConnection"), rig.address(1))
                 + h.countFor(QStringLiteral("removeConnection"), rig.address(2)),
             0);
}

// A blocking operation that comes while a poll waits for a slow reply on the same connection
// lets that poll finish first: neither takes the other's reply.
void TestConnectionManager::readDuringAPollWaitsForItsReply_data()
{
    QTest::addColumn<int>("slowCode");
    QTest::newRow("channel status slow") << int(Protocol::CodeChannelStatus);
    QTest::newRow("device status slow") << int(Protocol::CodeDeviceStatus);
}

void TestConnectionManager::readDuringAPollWaitsForItsReply()
{
    QFETCH(int, slowCode);
    RigOptions options;
    options.dimmers = 2;
    options.discovery = false;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    Harness h;
    h.cm->setStatusPeriod(24 * 3600 * 1000);
    connectAll(h, rig);
    const QHostAddress slow = rig.address(0);
    QTRY_VERIFY_WITH_TIMEOUT(!h.statuses(slow).isEmpty() && !h.statuses(rig.address(1)).isEmpty(), StatusWaitMs);

    DimmerFaults faults;
    faults.faultCode = slowCode;
    faults.replyDelayMs = 600;  // inside the deadline
    rig.setFaults(0, faults);
    const int from = h.events.size();
    // Queued one after the other: the read comes while the poll waits for the slow reply.
    QMetaObject::invokeMethod(h.cm, "getStatuses", Qt::QueuedConnection);
    // Queued right after the poll, so the read arrives while the poll waits for the delayed reply.
    // The expected order shows the poll's report coming first.
    h.run([cm = h.cm, slow] { cm->downloadConfig(slow); });
    // The second hideWait ends the download; the first ended the connect.
    QTRY_COMPARE_WITH_TIMEOUT(h.count(QStringLiteral("hideWait")), 2, 10000);
    // A further poll shows the connection still works after the read.
    QMetaObject::invokeMethod(h.cm, "getStatuses", Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(h.statuses(slow, from).size(), 2, StatusWaitMs);

    QStringList order;
    for (int i = from; i < h.events.size(); ++i) {
        const Harness::Event &e = h.events.at(i);
        // appendConfig is kept by name because its first argument is a configuration, not an
        // address.
        if (e.args.value(0).value<QHostAddress>() == slow || e.name.endsWith(QLatin1String("Wait"))
            || e.name == QLatin1String("appendConfig"))
            order << e.name;
    }
    QCOMPARE(order, (QStringList{"showWait", "deviceStatus", "appendConfig", "hideWait", "deviceStatus"}));
    QCOMPARE(h.all(QStringLiteral("appendConfig")).first().args.at(0).value<DimmerConfig>().name,
             rig.config(0).name);
    QCOMPARE(h.count(QStringLiteral("errorOccured")), 0);
    QCOMPARE(h.count(QStringLiteral("connectionError")), 0);
    // The other dimmer answered both polls undisturbed.
    QCOMPARE(h.statuses(rig.address(1), from).size(), 2);
}

void TestConnectionManager::labelIsCutAndLatin1_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "Front truss" << "Front truss";
    // Labels longer than 32 characters are cut to 32.
    QTest::newRow("40 characters") << QString(40, QLatin1Char('x')) << QString(32, QLatin1Char('x'));
    QTest::newRow("latin-1") << QStringLiteral("Bühne") << QStringLiteral("Bühne");
    // "ł" is outside Latin-1 and is stored as "?".
    QTest::newRow("outside latin-1") << QStringLiteral("Scena łuk") << QStringLiteral("Scena ?uk");
}

void TestConnectionManager::labelIsCutAndLatin1()
{
    QFETCH(QString, label);
    QFETCH(QString, stored);
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    Harness h;
    connectAll(h, rig);
    const QHostAddress addr = rig.address(0);
    h.run([cm = h.cm, addr, label] { cm->changeDescription(addr, label); });
    // The second hideWait ends the label change; the first ended the connect.
    QTRY_COMPARE(h.count(QStringLiteral("hideWait")), 2);
    QCOMPARE(h.count(QStringLiteral("errorOccured")), 0);
    QCOMPARE(rig.label(0), stored);
}

void TestConnectionManager::destroyingWithOpenConnections()
{
    RigOptions options;
    options.dimmers = 3;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    {
        Harness h;
        // With configs true, a download is queued too; leaving the scope quits the thread and
        // waits for the manager to be deleted.
        connectAll(h, rig, true);
        // Leave while the first poll and the download are still to come.
    }
    // After that, every dimmer's sockets must close.
    QTRY_COMPARE(rig.openConnections(0) + rig.openConnections(1) + rig.openConnections(2), 0);
    // A new manager can be made after the old one is gone.
    Harness again;
    // A new instance can be made once the old one is deleted.
    QVERIFY(again.cm != nullptr);
}

// QTEST_MAIN provides the application and event loop that the queued calls and QTRY macros need.
QTEST_MAIN(TestConnectionManager)
#include "tst_connectionmanager.moc"
