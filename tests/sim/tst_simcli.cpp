// SPDX-License-Identifier: GPL-3.0-or-later
// The vl940-sim program: argument errors, what it prints, serving, and a clean stop on SIGTERM.
#include "privatenet.h"
#include "protocol.h"
#include "statusinfo.h"

#include <QProcess>
#include <QTcpSocket>
#include <QtTest>

#include <csignal>

// Each test starts the simulator as a separate process and judges it only by exit status, exit
// code, output and network replies.
class TestSimCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { requirePrivateNetwork(); }

    void refusesBadArguments_data();
    void refusesBadArguments();
    void servesUntilTerminated();
};

void TestSimCli::refusesBadArguments_data()
{
    // Each row pairs a bad command line with a piece of text the error output must contain.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("address outside loopback")
        << QStringList{"--first-address", "10.0.0.2"} << "127.0.0.0/8";
    QTest::newRow("not an address") << QStringList{"--first-address", "stage"} << "127.0.0.0/8";
    QTest::newRow("rig running past loopback")
        << QStringList{"--dimmers", "3", "--first-address", "127.255.255.253"} << "127.0.0.0/8";
    QTest::newRow("no dimmers") << QStringList{"--dimmers", "0"} << "--dimmers";
    QTest::newRow("dimmer number too high")
        << QStringList{"--dimmers", "2", "--password-protected", "1,3"} << "\"3\" is not a dimmer number";
    QTest::newRow("password not a number") << QStringList{"--password", "12a4"} << "--password";
    // 65536 is one past the largest 16-bit value, so it is refused as a password.
    QTest::newRow("password beyond 16 bits") << QStringList{"--password", "65536"} << "--password";
    QTest::newRow("unknown status fault")
        << QStringList{"--fault-channel", "1:3:melted"} << "unknown fault kind \"melted\"";
    // Channels are accepted from 1 to 24 and phases from 1 to 3. A value one past either limit is
    // refused.
    QTest::newRow("channel 25") << QStringList{"--fault-channel", "1:25:overload"} << "from 1 to 24";
    QTest::newRow("phase 4") << QStringList{"--fault-channel", "1:4:phase-loss"} << "from 1 to 3";
    // The fourth field is a period that must lie from 1 to 86400. Zero is refused.
    QTest::newRow("no period") << QStringList{"--fault-channel", "1:3:overload:0"} << "from 1 to 86400";
    QTest::newRow("unknown reply fault") << QStringList{"--reply-fault", "1:slow"} << "unknown reply fault";
    QTest::newRow("reply fault code 0") << QStringList{"--reply-fault", "1:late:0"} << "command code";
    QTest::newRow("close after nothing") << QStringList{"--close-after", "1"} << "--close-after";
    QTest::newRow("unknown discovery fault")
        << QStringList{"--discovery-fault", "1:loud"} << "unknown discovery fault";
    // A misspelt option must be named in the error so the user can see which word was wrong.
    QTest::newRow("unknown option") << QStringList{"--dimers", "2"} << "dimers";
    QTest::newRow("stray argument") << QStringList{"4"} << "unexpected argument";
}

void TestSimCli::refusesBadArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QProcess sim;
    sim.start(QStringLiteral(VL940_SIM_PATH), args);
    // Argument errors end the program on its own with exit code 2, well inside the 10 s limit.
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(sim.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    // Nothing may reach standard output when the arguments are bad. All text goes to standard
    // error.
    QVERIFY(sim.readAllStandardOutput().isEmpty());
}

void TestSimCli::servesUntilTerminated()
{
    QProcess sim;
    // Three dimmers are configured: dimmer 2 is protected with password 4321, dimmer 3 has channel
    // 7 triac-shorted, and dimmer 1 refuses command code 9.
    sim.start(QStringLiteral(VL940_SIM_PATH),
              {"--dimmers", "3", "--password-protected", "2", "--password", "4321", "--fault-channel",
               "3:7:triac-shorted", "--reply-fault", "1:refuse:9"});
    QVERIFY(sim.waitForStarted(5000));
    QByteArray out;
    // Output is read until "Ready" appears, or until no new output arrives for 10 s.
    while (!out.contains("Ready") && sim.waitForReadyRead(10000))
        out += sim.readAllStandardOutput();
    const QString text = QString::fromLocal8Bit(out);
    QVERIFY2(text.contains("Ready"), qPrintable(text + sim.readAllStandardError()));
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.filter("127.0.0.").size(), 3);
    QVERIFY2(lines.filter("127.0.0.3").value(0).contains("password 4321"), qPrintable(text));
    QVERIFY2(lines.filter("127.0.0.4").value(0).contains("errors"), qPrintable(text));
    QVERIFY(!lines.filter("127.0.0.2").value(0).contains("password"));

    QTcpSocket protectedDimmer;
    protectedDimmer.connectToHost(QHostAddress("127.0.0.3"), Protocol::DevicePort);
    QVERIFY(protectedDimmer.waitForConnected(2000));
    // A wrong password is refused without closing the connection, and the right one is then
    // accepted on the same socket.
    QVERIFY(!Protocol::login(&protectedDimmer, "1234"));
    QVERIFY(Protocol::login(&protectedDimmer, "4321"));

    QTcpSocket faulty;
    faulty.connectToHost(QHostAddress("127.0.0.4"), Protocol::DevicePort);
    QVERIFY(faulty.waitForConnected(2000));
    QByteArray payload;
    QVERIFY(Protocol::request(&faulty, Packet{Protocol::CodeDeviceStatus, Protocol::OpRead, 4, {}}, payload));
    StatusInfo info;
    decodeDeviceStatus(payload, info);
    // Channel 7 on the command line appears at index 6 of the decoded vector, because the command
    // line counts channels from 1.
    QCOMPARE(info.errors().triacShorted().value(6), quint8(1));
    QCOMPARE(info.errors().errorFlag(), quint8(1));

    QTcpSocket refusing;
    refusing.connectToHost(QHostAddress("127.0.0.2"), Protocol::DevicePort);
    QVERIFY(refusing.waitForConnected(2000));
    // Only the command named in --reply-fault is refused. The device status request fails while
    // the channel status request on the same connection still succeeds.
    QVERIFY(!Protocol::request(&refusing, Packet{Protocol::CodeDeviceStatus, Protocol::OpRead, 4, {}}, payload));
    QVERIFY(Protocol::request(&refusing, Packet{Protocol::CodeChannelStatus, Protocol::OpRead, 4, {}}, payload));

    ::kill(pid_t(sim.processId()), SIGTERM);
    // SIGTERM must lead to a normal exit with code 0 and "stopped" printed on standard output.
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
    QVERIFY(sim.readAllStandardOutput().contains("stopped"));
}

// No widgets are involved, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestSimCli)
#include "tst_simcli.moc"
