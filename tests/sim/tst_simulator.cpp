// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's own rules: login gate, address moves, error memory, refusals and faults.
#include "discovery.h"
#include "privatenet.h"
#include "protocol.h"
#include "simulatedrig.h"
#include "statusinfo.h"
#include "transfercodec.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtEndian>
#include <QtTest>

#include <memory>

// Declaring the metatype lets DimmerFaults be used as a QTest data column in replyFaults_data.
Q_DECLARE_METATYPE(DimmerFaults)

namespace {

// Only code, operation and data are set before encoding. This lets tests build frames with any
// code, operation or payload length.
QByteArray frame(int code, int op, const QByteArray &payload = QByteArray())
{
    Packet packet;
    packet.code = code;
    packet.operation = op;
    packet.data = payload;
    return Protocol::encodeFrame(packet);
}

QByteArray readFrame(int code) { return frame(code, Protocol::OpRead); }

// A failed connection is not reported here. Callers check the socket state, or see the failure
// through the replies that follow.
std::unique_ptr<QTcpSocket> connectTo(const QHostAddress &address)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(address, Protocol::DevicePort);
    socket->waitForConnected(2000);
    return socket;
}

// Everything the peer sends within waitMs, or until a whole frame (by its length field) is in.
QByteArray exchange(QTcpSocket &socket, const QByteArray &bytes, int waitMs = 2000)
{
    socket.write(bytes);
    socket.waitForBytesWritten(1000);
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < waitMs) {
        // frameLength is only consulted once a whole header is in. Reading stops as soon as the
        // bytes received reach the length the header announces.
        if (reply.size() >= Protocol::HeaderSize && reply.size() >= Protocol::frameLength(reply))
            break;
        // Each wait is limited to the time left, so the whole call never runs much past waitMs.
        if (socket.waitForReadyRead(int(waitMs - clock.elapsed())))
            reply += socket.readAll();
        else if (socket.state() != QAbstractSocket::ConnectedState)
            break;
    }
    return reply;
}

bool refused(const QByteArray &reply)
{
    // A refusal is a bare header with no payload, whose byte at offset 1 equals StatusRefused.
    return reply.size() == Protocol::HeaderSize && quint8(reply.at(1)) == Protocol::StatusRefused;
}

} // namespace

class TestSimulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { requirePrivateNetwork(); }

    void loginGatesEveryOtherFrame();
    void malformedFramesAreRefused_data();
    void malformedFramesAreRefused();
    void uploadMovesOnlyInsideLoopback_data();
    void uploadMovesOnlyInsideLoopback();
    void deviceStatusFollowsCommands();
    void outputsMoveWithTheProgram();
    void replyFaults_data();
    void replyFaults();
    void connectionFaults();
    void discoveryFaults_data();
    void discoveryFaults();
};

void TestSimulator::loginGatesEveryOtherFrame()
{
    RigOptions options;
    options.dimmers = 1;
    // Dimmer 0 is password-protected, so every connection to it starts locked.
    options.passwordProtected = {0};
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));
    DimmerConfig config = rig.config(0);
    config.admin = QStringLiteral("1111");
    config.user = QStringLiteral("2222");
    config.expert = QStringLiteral("70000");  // kept as its low 16 bits, 4464
    rig.setConfig(0, config);

    auto socket = connectTo(rig.address(0));
    // Before login, reads, writes and a failed login attempt are all refused, and the socket stays
    // connected for the next try.
    QVERIFY(refused(exchange(*socket, readFrame(Protocol::CodeChannelStatus))));
    QVERIFY(refused(exchange(*socket, frame(Protocol::CodeClearErrors, Protocol::OpWrite))));
    QVERIFY(!Protocol::login(socket.get(), QStringLiteral("3333")));
    QVERIFY(refused(exchange(*socket, readFrame(Protocol::CodeConfig))));

    // Any of the three passwords opens its own connection only.
    for (const QString &password : {QStringLiteral("1111"), QStringLiteral("2222"), QStringLiteral("4464")}) {
        auto s = connectTo(rig.address(0));
        QVERIFY2(Protocol::login(s.get(), password), qPrintable(password));
        QByteArray payload;
        QVERIFY(Protocol::request(s.get(), Packet{Protocol::CodeChannelStatus, Protocol::OpRead, 4, {}}, payload));
        // After login the full channel status payload comes back, not a refusal.
        QCOMPARE(payload.size(), Protocol::ChannelStatusSize);
    }
    // Logins on the other connections left the first socket locked, since each connection keeps
    // its own login state.
    QVERIFY(refused(exchange(*socket, readFrame(Protocol::CodeDeviceStatus))));
}

void TestSimulator::malformedFramesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    using namespace Protocol;
    // A valid encoded config block is 524 bytes long, as the rows one byte shorter and one byte
    // longer show. Both are refused.
    const QByteArray block = encodeConfigBlock(DimmerConfig());
    QTest::newRow("login of 3 bytes") << frame(CodeLogin, OpWrite, QByteArray(3, '1'));
    QTest::newRow("login as a request") << frame(CodeLogin, OpRead, QByteArray(2, '1'));
    QTest::newRow("config block of 523") << frame(CodeConfig, OpWrite, block.left(523));
    QTest::newRow("config block of 525") << frame(CodeConfig, OpWrite, block + '\0');
    QTest::newRow("scene block index 33") << frame(CodeScenes, OpRead, QByteArray(1, char(33)));
    QTest::newRow("scene block index 128") << frame(CodeScenes, OpRead, QByteArray(1, char(128)));
    QTest::newRow("scene upload of 896") << frame(CodeScenes, OpWrite, QByteArray(896, '\0'));
    // The first program byte is taken as the step count here, so 65 steps with 64 entries is
    // refused, and so is a bare 64-byte program.
    QTest::newRow("program of 65 steps") << frame(CodeProgram, OpWrite, char(65) + QByteArray(64, '\1'));
    QTest::newRow("program of 64 bytes") << frame(CodeProgram, OpWrite, QByteArray(64, '\1'));
    QTest::newRow("curve index 10") << frame(CodeCurve, OpRead, QByteArray(1, char(10)));
    QTest::newRow("curve upload of 564") << frame(CodeCurve, OpWrite, QByteArray(564, '\0'));
    QTest::newRow("label of 31 bytes") << frame(CodeDescription, OpWrite, QByteArray(31, 'a'));
    QTest::newRow("clear errors with payload") << frame(CodeClearErrors, OpWrite, QByteArray(1, '\0'));
    QTest::newRow("status with payload") << frame(CodeDeviceStatus, OpRead, QByteArray(1, '\0'));
    // A code with no command, an Ack sent toward the dimmer, and operation 0 must each be refused
    // like a bad payload.
    QTest::newRow("unknown code 11") << frame(11, OpRead);
    QTest::newRow("ack sent to the dimmer") << frame(CodeAck, OpWrite);
    QTest::newRow("operation 0") << frame(CodeConfig, 0);
}

void TestSimulator::malformedFramesAreRefused()
{
    QFETCH(QByteArray, bytes);
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    // This snapshot is what proves the refused frame stored nothing.
    const DimmerConfig before = rig.config(0);

    auto socket = connectTo(rig.address(0));
    const QByteArray reply = exchange(*socket, bytes);
    // On failure, the reply is printed in hex to show what came back instead of a refusal.
    QVERIFY2(refused(reply), reply.toHex().constData());
    // The connection stays usable and nothing was stored.
    QByteArray payload;
    // A refusal does not close the connection. A normal request on the same socket still succeeds.
    QVERIFY(Protocol::request(socket.get(), Packet{Protocol::CodeConfig, Protocol::OpRead, 4, {}}, payload));
    QCOMPARE(payload, encodeConfigBlock(before));
    // Program scenes and the label are checked separately because the config block compare does
    // not include the label.
    QCOMPARE(rig.config(0).programscenes, before.programscenes);
    QCOMPARE(rig.label(0), QString());
}

void TestSimulator::uploadMovesOnlyInsideLoopback_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("moves");
    // Any 127.x.y.z address makes the dimmer move. Addresses outside loopback are stored but not
    // taken.
    QTest::newRow("127.0.0.77 moves") << QStringLiteral("127.0.0.77") << true;
    QTest::newRow("127.1.2.3 moves") << QStringLiteral("127.1.2.3") << true;
    QTest::newRow("10.0.0.7 stays") << QStringLiteral("10.0.0.7") << false;
    QTest::newRow("192.168.1.20 stays") << QStringLiteral("192.168.1.20") << false;
}

void TestSimulator::uploadMovesOnlyInsideLoopback()
{
    QFETCH(QString, ip);
    QFETCH(bool, moves);
    RigOptions options;
    options.dimmers = 2;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    const QHostAddress old = rig.address(0);

    DimmerConfig config = rig.config(0);
    config.ip = QHostAddress(ip);
    config.name = QStringLiteral("Moved");
    auto socket = connectTo(old);
    // The upload stores the new IP and name whether or not the dimmer then moves.
    QVERIFY(Protocol::sendCommand(socket.get(), Packet{Protocol::CodeConfig, Protocol::OpWrite, 0, encodeConfigBlock(config)}));
    QCOMPARE(rig.config(0).ip, QHostAddress(ip));
    QCOMPARE(rig.config(0).name, QStringLiteral("Moved"));

    // When the dimmer stays, the uploading connection remains open and still answers requests.
    if (!moves) {
        QCOMPARE(rig.address(0), old);
        QByteArray payload;
        QVERIFY(Protocol::request(socket.get(), Packet{Protocol::CodeChannelStatus, Protocol::OpRead, 4, {}}, payload));
        return;
    }
    // The move may complete after the write has been answered, so the address is polled until it
    // changes.
    QTRY_COMPARE(rig.address(0), QHostAddress(ip));
    // Moving closes the connections made to the old address.
    QVERIFY(socket->state() == QAbstractSocket::UnconnectedState || socket->waitForDisconnected(2000));
    auto moved = connectTo(QHostAddress(ip));
    QCOMPARE(moved->state(), QAbstractSocket::ConnectedState);
    QByteArray payload;
    QVERIFY(Protocol::request(moved.get(), Packet{Protocol::CodeConfig, Protocol::OpRead, 4, {}}, payload));
    DimmerConfig read;
    QVERIFY(decodeConfigBlock(payload, read));
    QCOMPARE(read.ip, QHostAddress(ip));
    // Nothing listens on the old address any more, so a fresh connection to it fails.
    auto stale = connectTo(old);
    QVERIFY(stale->state() != QAbstractSocket::ConnectedState);
    QCOMPARE(rig.address(1), QHostAddress(QStringLiteral("127.0.0.3")));  // the other dimmer stays
}

void TestSimulator::deviceStatusFollowsCommands()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    // Faults are set by index: fuse on channel index 4, phase index 2, thermistor index 1.
    // Overload 24 is one past the last channel.
    rig.setStatusFault(0, StatusFault::FuseMissing, 4);
    rig.setStatusFault(0, StatusFault::PhaseLoss, 2);
    rig.setStatusFault(0, StatusFault::ThermistorShorted, 1);
    rig.setStatusFault(0, StatusFault::Overload, 24);  // out of range: ignored

    auto socket = connectTo(rig.address(0));
    // Each read resets info, then merges the channel status and the device status, so no value
    // carries over from an earlier read.
    auto readStatus = [&](StatusInfo &info) {
        QByteArray channels, device;
        QVERIFY(Protocol::request(socket.get(), Packet{Protocol::CodeChannelStatus, Protocol::OpRead, 4, {}}, channels));
        QVERIFY(Protocol::request(socket.get(), Packet{Protocol::CodeDeviceStatus, Protocol::OpRead, 4, {}}, device));
        QCOMPARE(device.size(), Protocol::DeviceStatusSize);
        info = StatusInfo();
        info.setChannels(decodeChannelStatus(channels));
        decodeDeviceStatus(device, info);
    };

    StatusInfo info;
    readStatus(info);
    QCOMPARE(info.name(), QStringLiteral("VL940 Stage 1"));
    // Any active fault raises the error flag.
    QCOMPARE(info.errors().errorFlag(), quint8(1));
    QCOMPARE(info.errors().fuseMissing().at(4), quint8(1));
    QCOMPARE(info.errors().phaseLoss(), QVector<quint8>({0, 0, 1}));
    // There are two thermistor entries and three phase entries. Only the faulted index is set in
    // each.
    QCOMPARE(info.errors().thermistorShorted(), QVector<quint8>({0, 1}));
    // All 24 overload entries stay zero, confirming that the out-of-range fault left nothing
    // behind.
    QCOMPARE(info.errors().overload(), QVector<quint8>(24, 0));
    QVERIFY(!info.channels().at(4).fuseOk());
    // A lost phase reports zero voltage.
    QCOMPARE(info.phaseVoltages().at(2), quint16(0));
    for (int ch = 16; ch < 24; ++ch)  // the channels of the lost phase are dark
        QCOMPARE(info.channels().at(ch).output(), quint16(0));

    // Clearing errors removes every injected fault together with the flag, and restores the phase
    // voltage and the fuse state.
    QVERIFY(Protocol::sendCommand(socket.get(), Packet{Protocol::CodeClearErrors, Protocol::OpWrite, 4, {}}));
    // Writing a description changes both the name reported in device status and the rig's label.
    QVERIFY(Protocol::sendCommand(socket.get(), Packet{Protocol::CodeDescription, Protocol::OpWrite, 0,
                                             Protocol::encodeTextField(QStringLiteral("Front truss"))}));
    readStatus(info);
    QCOMPARE(info.name(), QStringLiteral("Front truss"));
    QCOMPARE(rig.label(0), QStringLiteral("Front truss"));
    QCOMPARE(info.errors().errorFlag(), quint8(0));
    QCOMPARE(info.errors().fuseMissing(), QVector<quint8>(24, 0));
    QCOMPARE(info.errors().phaseLoss(), QVector<quint8>(3, 0));
    QVERIFY(info.channels().at(4).fuseOk());
    // After clearing, readings return to plausible live values. The checks are ranges, not exact
    // numbers.
    QVERIFY(info.phaseVoltages().at(2) > 200);
    QCOMPARE(info.frequency() / 10, 50);
    QCOMPARE(info.fans(), QVector<quint8>({1, 1}));
    for (quint16 t : info.temperatures())
        QVERIFY2(t >= 300 && t <= 500, qPrintable(QString::number(t)));
}

void TestSimulator::outputsMoveWithTheProgram()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    DimmerConfig config = rig.config(0);
    SceneConfig bright, dark;
    // The bright scene sets every channel to 255 and the dark scene keeps the defaults. Both take
    // one second to fade in.
    bright.channels.fill(255);
    bright.inSec = 1;
    dark.inSec = 1;
    config.setScene(0, bright);
    config.setScene(1, dark);
    config.programscenes = {0, 1};
    // With action 5 the outputs follow the program, as the sampling below shows. Action 1 stops
    // it.
    config.nosignalaction = 5;
    rig.setConfig(0, config);

    QSet<quint16> outputs;
    // Channel 0 is sampled 25 times at 100 ms intervals, about 2.5 s. At least three distinct
    // values means levels between the two scene levels were seen, not just the end points.
    for (int i = 0; i < 25; ++i) {
        const quint16 output = rig.status(0).channels().at(0).output();
        QVERIFY(output <= 1000);
        outputs.insert(output);
        QTest::qWait(100);
    }
    QVERIFY2(outputs.size() >= 3, qPrintable(QString::number(outputs.size())));

    config.nosignalaction = 1;  // OFF
    rig.setConfig(0, config);
    // A new config takes effect at once: the output is already zero without waiting.
    QCOMPARE(rig.status(0).channels().at(0).output(), quint16(0));
}

// Each value is what the client should observe for one fault row in replyFaults.
enum class Outcome { Valid, Silent, Pieces, Late, WrongCode, WrongLength, Refused };
Q_DECLARE_METATYPE(Outcome)

void TestSimulator::replyFaults_data()
{
    QTest::addColumn<DimmerFaults>("faults");
    QTest::addColumn<Outcome>("outcome");
    DimmerFaults f;
    QTest::newRow("none") << f << Outcome::Valid;
    // A fault tied to another command code leaves device status replies valid. Only the matching
    // code, set next, silences them.
    f.faultCode = Protocol::CodeChannelStatus;
    f.silent = true;
    QTest::newRow("silent on another code") << f << Outcome::Valid;
    f.faultCode = Protocol::CodeDeviceStatus;
    QTest::newRow("silent") << f << Outcome::Silent;
    // f is reused across rows, so it is reset before fields from an earlier row can leak in.
    f = DimmerFaults();
    f.replyPieces = 3;
    QTest::newRow("three pieces") << f << Outcome::Pieces;
    f = DimmerFaults();
    // The 1300 ms delay must exceed ReplyTimeoutMs for the Late outcome: the reply still arrives
    // whole, just after the timeout.
    f.replyDelayMs = 1300;
    QTest::newRow("late") << f << Outcome::Late;
    f = DimmerFaults();
    // The reply faults reuse f with only the reply kind changed, so every other fault stays at its
    // default.
    f.reply = DimmerFaults::Reply::WrongCode;
    QTest::newRow("wrong code") << f << Outcome::WrongCode;
    f.reply = DimmerFaults::Reply::WrongLength;
    QTest::newRow("wrong length") << f << Outcome::WrongLength;
    f.reply = DimmerFaults::Reply::Refusal;
    QTest::newRow("refusal") << f << Outcome::Refused;
}

void TestSimulator::replyFaults()
{
    QFETCH(DimmerFaults, faults);
    QFETCH(Outcome, outcome);
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    rig.setFaults(0, faults);

    auto socket = connectTo(rig.address(0));
    socket->write(readFrame(Protocol::CodeDeviceStatus));
    // inTime records whether any bytes came within the protocol's own reply timeout.
    const bool inTime = socket->waitForReadyRead(Protocol::ReplyTimeoutMs);
    QByteArray reply = socket->readAll();
    // The size of the first chunk is what separates a reply sent in pieces from one sent whole.
    const int firstRead = reply.size();
    // A silent dimmer is given no further wait, which keeps the test short.
    if (outcome != Outcome::Silent) {
        while (reply.size() < Protocol::HeaderSize + Protocol::DeviceStatusSize && socket->waitForReadyRead(2000))
            reply += socket->readAll();
    }
    const int wantSize = Protocol::HeaderSize + Protocol::DeviceStatusSize;
    switch (outcome) {
    case Outcome::Valid:
    case Outcome::Pieces:
        QVERIFY(inTime);
        QCOMPARE(reply.size(), wantSize);
        QVERIFY(Protocol::checkDataReply(reply, Protocol::CodeDeviceStatus, nullptr));
        // Pieces must arrive short on the first read. A valid reply must arrive complete in one
        // read.
        QCOMPARE(firstRead < wantSize, outcome == Outcome::Pieces);
        break;
    case Outcome::Silent:
        QVERIFY(!inTime);
        QVERIFY(!socket->waitForReadyRead(500));
        break;
    case Outcome::Late:
        QVERIFY(!inTime);
        QCOMPARE(reply.size(), wantSize);
        QVERIFY(Protocol::checkDataReply(reply, Protocol::CodeDeviceStatus, nullptr));
        break;
    case Outcome::WrongCode:
        QCOMPARE(reply.size(), wantSize);
        // The reply has the wrong code but a correct length field, so only the code check catches
        // it.
        QVERIFY(quint8(reply.at(0)) != Protocol::CodeDeviceStatus);
        QCOMPARE(Protocol::frameLength(reply), wantSize);
        break;
    case Outcome::WrongLength:
        QCOMPARE(reply.size(), wantSize);
        QCOMPARE(quint8(reply.at(0)), quint8(Protocol::CodeDeviceStatus));
        // The reply has the right code, but its length field disagrees with the bytes actually
        // sent.
        QVERIFY(Protocol::frameLength(reply) != wantSize);
        break;
    case Outcome::Refused:
        QCOMPARE(reply.size(), wantSize);  // refused whatever its length
        QCOMPARE(quint8(reply.at(1)), Protocol::StatusRefused);
        break;
    }
}

void TestSimulator::connectionFaults()
{
    RigOptions options;
    options.dimmers = 3;
    // Dimmer 1 is protected, so its refuseLogin fault is tested against a real login.
    options.passwordProtected = {1};
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    DimmerFaults refuse;
    refuse.refuseConnections = true;
    rig.setFaults(0, refuse);
    DimmerFaults noLogin;
    noLogin.refuseLogin = true;
    rig.setFaults(1, noLogin);
    DimmerFaults closing;
    // Dimmer 2 answers two frames and then closes the connection.
    closing.closeAfterFrames = 2;
    rig.setFaults(2, closing);

    QTcpSocket refused;
    refused.connectToHost(rig.address(0), Protocol::DevicePort);
    QVERIFY(!refused.waitForConnected(2000));
    QCOMPARE(refused.error(), QAbstractSocket::ConnectionRefusedError);
    // Removing the fault lets the same dimmer accept connections again, without restarting the
    // rig.
    rig.setFaults(0, DimmerFaults());
    QCOMPARE(connectTo(rig.address(0))->state(), QAbstractSocket::ConnectedState);

    auto locked = connectTo(rig.address(1));
    // With refuseLogin, even the configured password fails.
    QVERIFY(!Protocol::login(locked.get(), options.password));

    auto socket = connectTo(rig.address(2));
    QByteArray payload;
    // Both requests are answered before the close. The rig's frame count confirms the dimmer
    // received exactly two.
    QVERIFY(Protocol::request(socket.get(), Packet{Protocol::CodeProgram, Protocol::OpRead, 4, {}}, payload));
    QVERIFY(Protocol::request(socket.get(), Packet{Protocol::CodeProgram, Protocol::OpRead, 4, {}}, payload));
    QVERIFY(socket->state() == QAbstractSocket::UnconnectedState || socket->waitForDisconnected(2000));
    QCOMPARE(rig.framesReceived(2), 2);
}

void TestSimulator::discoveryFaults_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("size");  // 0: no answer
    QTest::addColumn<bool>("valid");
    QTest::newRow("none") << int(DimmerFaults::Discovery::None) << Discovery::AnswerSize << true;
    QTest::newRow("silent") << int(DimmerFaults::Discovery::Silent) << 0 << false;
    QTest::newRow("bad checksum") << int(DimmerFaults::Discovery::BadChecksum) << Discovery::AnswerSize << false;
    QTest::newRow("wrong length") << int(DimmerFaults::Discovery::WrongLength) << Discovery::AnswerSize << false;
    QTest::newRow("command 1") << int(DimmerFaults::Discovery::CommandOne) << Discovery::AnswerSize << false;
    // A short answer is 8 bytes, which decoding must reject.
    QTest::newRow("short") << int(DimmerFaults::Discovery::Short) << 8 << false;
}

void TestSimulator::discoveryFaults()
{
    QFETCH(int, fault);
    QFETCH(int, size);
    QFETCH(bool, valid);
    RigOptions options;
    options.dimmers = 2;
    // Dimmer 0 is protected so that the decoded answer can be checked for the password flag.
    options.passwordProtected = {0};
    SimulatedRig rig(options);
    QVERIFY(rig.start());
    DimmerFaults f;
    f.discovery = DimmerFaults::Discovery(fault);
    rig.setFaults(0, f);
    DimmerFaults silent;
    silent.discovery = DimmerFaults::Discovery::Silent;
    // Dimmer 1 never answers, so every datagram received must come from dimmer 0.
    rig.setFaults(1, silent);

    // A broadcast, and a request sent straight to the dimmer's own address.
    for (const QHostAddress &to : {QHostAddress(QHostAddress::Broadcast), rig.address(0)}) {
        QUdpSocket client;
        QVERIFY(client.writeDatagram(Discovery::encodeRequest(), to, Protocol::DiscoveryPort) > 0);
        if (size == 0) {
            QVERIFY(!client.waitForReadyRead(500));
            continue;
        }
        QVERIFY(client.waitForReadyRead(2000));
        // The buffer is sized from the pending datagram, so the whole answer is read at whatever
        // length it has.
        QByteArray answer(int(client.pendingDatagramSize()), '\0');
        QHostAddress sender;
        client.readDatagram(answer.data(), answer.size(), &sender);
        // The sender may be reported in IPv4-mapped form, so the comparison converts it first.
        QVERIFY(sender.isEqual(rig.address(0), QHostAddress::ConvertV4MappedToIPv4));
        QCOMPARE(answer.size(), size);
        DeviceInfo info;
        // decodeAnswer's success must match the row: only the fault-free answer is accepted.
        QCOMPARE(Discovery::decodeAnswer(answer, sender, &info), valid);
        if (valid) {
            QCOMPARE(info.name, QStringLiteral("VL940 Stage 1"));
            QCOMPARE(info.channelCount, 24);
            QVERIFY(info.passwordProtected);
        }
        QVERIFY(!client.waitForReadyRead(300));  // the silent dimmer stays silent
    }
    // One answer is sent per request, broadcast and direct, giving 2. A silent dimmer counts none.
    QCOMPARE(rig.discoveryAnswersSent(), size ? 2 : 0);
}

// No widgets are needed here, so the GUI-less main is used.
QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
