// SPDX-License-Identifier: GPL-3.0-or-later
// Discovery datagrams against hand-written bytes, DeviceInfo across threads, and a search.
#include "discovery.h"
#include "dimmerconfig.h"
#include "filelimit.h"
#include "privatenet.h"
#include "simulatedrig.h"

#include <QSet>
#include <QThread>
#include <QtTest>

namespace {

// Turns spaced hex text into bytes; fromHex skips the spaces, so the fixtures can be laid out byte
// by byte.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Fixtures written from the datagram tables (checksums worked out apart from the code).
const char *const Request = "54 52 56 00 00 00 0c 00 ac ad 9d ff";
// "Dimmer 1", extra16 0x1234, 24 channels, passwords, extra32 0x0a0b0c0d.
const char *const Answer =
    "54 52 56 00 00 00 35 00 ce b2 c2 55"
    " 44 69 6d 6d 65 72 20 31 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " 34 12 18 00 01 0d 0c 0b 0a";

// Builds an expected DeviceInfo in one call so each data row fits on one line. The address text is
// parsed into a QHostAddress, so it is compared as an address and not as a string.
DeviceInfo device(const QString &name, const char *address, quint16 extra16, int channels, bool password,
                  qint32 extra32)
{
    DeviceInfo d;
    d.name = name;
    d.address = QHostAddress(QString::fromLatin1(address));
    d.extra16 = extra16;
    d.channelCount = channels;
    d.passwordProtected = password;
    d.extra32 = extra32;
    return d;
}

using LoginList = QList<QPair<DeviceInfo, QString>>;

// Lives in the worker thread in metaTypesCrossThreads. Its connections to Receiver therefore
// become queued, and every argument has to be copied through the meta-type system.
class Sender : public QObject
{
    Q_OBJECT
signals:
    void found(DeviceInfo one, QList<DeviceInfo> all);
    void login(QList<QPair<DeviceInfo, QString>> devices);
};

// Stays in the test's thread and records which thread each slot ran in, together with the values
// it was given.
class Receiver : public QObject
{
    Q_OBJECT
public slots:
    void takeFound(DeviceInfo one, QList<DeviceInfo> all)
    {
        inThread = QThread::currentThread();
        this->one = one;
        this->all = all;
    }
    void takeLogin(QList<QPair<DeviceInfo, QString>> devices)
    {
        inThread = QThread::currentThread();
        // Appends rather than replaces, so the signal delivery and the by-name invokeMethod
        // delivery are counted as two entries.
        logins.append(devices);
    }

public:
    // Stays null until a slot runs. It is compared with the test thread only after the worker has
    // stopped.
    QThread *inThread = nullptr;
    DeviceInfo one;
    QList<DeviceInfo> all;
    QList<LoginList> logins;
};

} // namespace

class tst_Discovery : public QObject
{
    Q_OBJECT

private slots:
    void request();
    void validRequest_data();
    void validRequest();
    void decodeAnswer_data();
    void decodeAnswer();
    void encodeAnswer();
    void metaTypesCrossThreads();

    void searchFindsEveryDimmer();
    void searchFindsAThousandDimmers();
    void searchWithoutAnswers();
};

// Checks the request bytes, then shows that checksum treats bytes 8 to 11 as zero. The sum of a
// finished datagram therefore equals the sum taken before the field was filled in.
void tst_Discovery::request()
{
    QCOMPARE(Discovery::encodeRequest(), hex(Request));
    QCOMPARE(Discovery::checksum(hex(Request)), qint32(0xff9dadac));
    // The checksum field itself counts as zero.
    QByteArray zeroed = hex(Request);
    // Zeroes the four checksum bytes at offset 8; the expected sum is the same as for the
    // filled-in datagram.
    zeroed.replace(8, 4, QByteArray(4, '\0'));
    QCOMPARE(Discovery::checksum(zeroed), qint32(0xff9dadac));
}

void tst_Discovery::validRequest_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");

    // Each rejected row below breaks a request in a single way: magic, command, length field,
    // size, checksum, or being a whole answer.
    QTest::newRow("request") << hex(Request) << true;
    QTest::newRow("other magic") << hex("54 52 58 00 00 00 0c 00 ac ad 9b ff") << false;
    QTest::newRow("command 1") << hex("54 52 56 00 01 00 0c 00 ab ad 9d ff") << false;
    QTest::newRow("length 13 in 12 bytes") << hex("54 52 56 00 00 00 0d 00 ac ad 9c ff") << false;
    QTest::newRow("13 bytes") << hex("54 52 56 00 00 00 0d 00 ac ad 9c ff 00") << false;
    QTest::newRow("bad checksum") << hex("54 52 56 00 00 00 0c 00 ac ad 9d fe") << false;
    QTest::newRow("11 bytes") << hex("54 52 56 00 00 00 0c 00 ac ad 9d") << false;
    // A well-formed 53-byte answer is still no request, so isValidRequest checks more than magic
    // and checksum.
    QTest::newRow("an answer") << hex(Answer) << false;
}

void tst_Discovery::validRequest()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    QCOMPARE(Discovery::isValidRequest(datagram), valid);
}

// Rejected rows carry a default DeviceInfo, because decodeAnswer then only has to leave its output
// untouched.
void tst_Discovery::decodeAnswer_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<DeviceInfo>("expected");

    const char *const from = "127.0.0.9";
    const DeviceInfo ignored;
    const DeviceInfo dimmer1 = device("Dimmer 1", from, 0x1234, 24, true, 0x0a0b0c0d);

    QTest::newRow("53 bytes") << hex(Answer) << true << dimmer1;
    // A bare 12-byte request also passes as an answer. Every record field then comes out empty or
    // zero, while the address is still taken from the argument.
    QTest::newRow("12 bytes: all zero") << hex(Request) << true << device("", from, 0, 0, false, 0);
    QTest::newRow("length field +1")
        << hex("54 52 56 00 00 00 36 00 ce b2 c1 55 44 69 6d 6d 65 72 20 31 00 00 00 00 00 00 00 00 00 00 00 00"
               " 00 00 00 00 00 00 00 00 00 00 00 00 34 12 18 00 01 0d 0c 0b 0a")
        << false << ignored;
    QTest::newRow("length field -1")
        << hex("54 52 56 00 00 00 34 00 ce b2 c3 55 44 69 6d 6d 65 72 20 31 00 00 00 00 00 00 00 00 00 00 00 00"
               " 00 00 00 00 00 00 00 00 00 00 00 00 34 12 18 00 01 0d 0c 0b 0a")
        << false << ignored;
    QByteArray badSum = hex(Answer);
    // Changes the last checksum byte from 0x55 to 0x54, so the sum is off by one in its top byte.
    badSum[11] = char(0x54);
    QTest::newRow("checksum off") << badSum << false << ignored;
    QByteArray renamed = hex(Answer);
    // Changes the first name byte without reworking the checksum, which shows that the payload is
    // covered by the sum.
    renamed[12] = 'E';
    QTest::newRow("payload changed") << renamed << false << ignored;
    QByteArray trailing = hex(Answer);
    // Byte 52 is alone in the last, incomplete word, because 53 = 13 × 4 + 1. Changing it keeps
    // the sum valid but sets the top byte of extra32 to 0xff.
    trailing[52] = char(0xff);
    QTest::newRow("53rd byte outside the sum")
        << trailing << true << device("Dimmer 1", from, 0x1234, 24, true, qint32(0xff0b0c0d));
    QTest::newRow("command 1")
        << hex("54 52 56 00 01 00 35 00 cd b2 c2 55 44 69 6d 6d 65 72 20 31 00 00 00 00 00 00 00 00 00 00 00 00"
               " 00 00 00 00 00 00 00 00 00 00 00 00 34 12 18 00 01 0d 0c 0b 0a")
        << false << ignored;
    // One byte short of a header.
    QTest::newRow("11 bytes") << hex(Request).left(11) << false << ignored;
    QTest::newRow("empty") << QByteArray() << false << ignored;
    // 17 bytes: the last, incomplete word takes no part in the sum.
    QTest::newRow("name only, short")
        << hex("54 52 56 00 00 00 11 00 59 45 29 8d 53 68 6f 72 74") << true << device("Short", from, 0, 0, false, 0);
    // 35 payload bytes: channelCount has its low byte only.
    QTest::newRow("record cut short")
        << hex("54 52 56 00 00 00 2f 00 bf c0 5b f6 20 20 53 74 61 67 65 20 6c 65 66 74 00 00 00 00 00 00 00 00"
               " 00 00 00 00 00 00 00 00 00 00 00 00 07 00 0c")
        << true << device("Stage left", from, 7, 12, false, 0);
    // Trailing spaces in the name are trimmed, and extra32 is decoded as a signed value, which
    // gives -2.
    QTest::newRow("name padded with spaces")
        << hex("54 52 56 00 00 00 35 00 7a 4c 18 b3 52 61 63 6b 20 41 20 20 20 20 20 20 20 20 20 20 20 20 20 20"
               " 20 20 20 20 20 20 20 20 20 20 20 20 00 00 18 00 00 fe ff ff ff")
        << true << device("Rack A", from, 0, 24, false, -2);
    // "\tAmp  \0ignored": trimmed as a whole field, then cut at the NUL.
    QTest::newRow("name with text after NUL")
        << hex("54 52 56 00 00 00 35 00 b5 79 67 b3 09 41 6d 70 20 20 00 69 67 6e 6f 72 65 64 00 00 00 00 00 00"
               " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 30 00 02 00 00 00 00")
        << true << device("Amp  ", from, 0, 48, true, 0);
}

// Fields are compared one by one, so a failing row names the field that differs.
void tst_Discovery::decodeAnswer()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, accepted);
    QFETCH(DeviceInfo, expected);

    DeviceInfo decoded;
    // Preset so that a rejected datagram can be shown to leave the output as it was.
    decoded.name = QStringLiteral("untouched");
    QCOMPARE(Discovery::decodeAnswer(datagram, QHostAddress(QStringLiteral("127.0.0.9")), &decoded), accepted);
    if (accepted) {
        QCOMPARE(decoded.name, expected.name);
        QCOMPARE(decoded.extra16, expected.extra16);
        QCOMPARE(decoded.extra32, expected.extra32);
        QCOMPARE(decoded.channelCount, expected.channelCount);
        QCOMPARE(decoded.passwordProtected, expected.passwordProtected);
        QCOMPARE(decoded.address, expected.address);
    } else {
        QCOMPARE(decoded.name, QStringLiteral("untouched"));
    }
}

// Encoding must reproduce the hand-written Answer exactly, and encoding followed by decoding must
// give back every value.
void tst_Discovery::encodeAnswer()
{
    const DeviceInfo dimmer1 = device("Dimmer 1", "127.0.0.9", 0x1234, 24, true, 0x0a0b0c0d);
    QCOMPARE(Discovery::encodeAnswer(dimmer1), hex(Answer));

    // Names are cut to the field, and every value survives the way back.
    const DeviceInfo longName = device(QString(40, 'n'), "127.0.0.3", 0xffff, 65535, false, -1);
    const QByteArray bytes = Discovery::encodeAnswer(longName);
    // A 40-character name still gives a datagram of exactly AnswerSize bytes.
    QCOMPARE(bytes.size(), Discovery::AnswerSize);
    DeviceInfo back;
    QVERIFY(Discovery::decodeAnswer(bytes, longName.address, &back));
    DeviceInfo cut = longName;
    cut.name.truncate(32);
    // Compares whole structs, so address, flags and both extras must all survive the round trip
    // unchanged.
    QCOMPARE(back, cut);
}

// Sends DeviceInfo, a list of them and login pairs across threads, both through signals and
// through a call queued by type name.
void tst_Discovery::metaTypesCrossThreads()
{
    Discovery::registerMetaTypes();
    QCOMPARE(QMetaType::type("DeviceInfo"), qMetaTypeId<DeviceInfo>());
    QCOMPARE(QMetaType::type("QList<DeviceInfo>"), qMetaTypeId<QList<DeviceInfo>>());
    // Qt's normalized spelling of the type name, with the space before the closing bracket. A
    // lookup by that name must give the same id as the template.
    QCOMPARE(QMetaType::type("QList<QPair<DeviceInfo,QString> >"), qMetaTypeId<LoginList>());

    const DeviceInfo a = device("Dimmer 1", "127.0.0.2", 1, 24, true, -5);
    // A non-ASCII name checks that the text survives the copy between threads.
    const DeviceInfo b = device(QString::fromUtf8("Ch\u00f3r"), "127.0.0.3", 2, 12, false, 7);
    const LoginList pairs{{a, QStringLiteral("1234")}, {b, QString()}};

    QThread worker;
    Sender sender;
    Receiver receiver;
    // With sender in the worker and receiver in the test thread, the automatic connections below
    // are queued.
    sender.moveToThread(&worker);
    connect(&sender, &Sender::found, &receiver, &Receiver::takeFound);
    connect(&sender, &Sender::login, &receiver, &Receiver::takeLogin);
    worker.start();

    // The lambda runs in the worker thread, because sender lives there, so all three deliveries
    // start off the test thread.
    QMetaObject::invokeMethod(&sender, [&] {
        emit sender.found(a, {a, b});
        emit sender.login(pairs);
        // Queued by name, as a string-based connection or a remote call would go.
        QMetaObject::invokeMethod(&receiver, "takeLogin", Qt::QueuedConnection,
                                  QGenericArgument("QList<QPair<DeviceInfo,QString> >", &pairs));
    });
    // QTRY_COMPARE spins the test thread's event loop, which is what delivers the queued slot
    // calls.
    QTRY_COMPARE(receiver.logins.size(), 2);
    // Stops the worker before the checks and before the QThread is destroyed at the end of the
    // scope.
    worker.quit();
    worker.wait();

    // The queued slots ran in the receiver's thread, not in the thread that emitted.
    QCOMPARE(receiver.inThread, QThread::currentThread());
    QCOMPARE(receiver.one, a);
    QCOMPARE(receiver.all, (QList<DeviceInfo>{a, b}));
    QCOMPARE(receiver.logins.at(0), pairs);
    QCOMPARE(receiver.logins.at(1), pairs);
}

void tst_Discovery::searchFindsEveryDimmer()
{
    REQUIRE_PRIVATE_NETWORK();

    // 40 good dimmers answer at once, followed by one of each malformed kind.
    const int good = 40;
    // One dimmer for each malformed answer kind that search has to drop.
    const QList<DimmerFaults::Discovery> malformed{
        DimmerFaults::Discovery::BadChecksum, DimmerFaults::Discovery::WrongLength,
        DimmerFaults::Discovery::CommandOne, DimmerFaults::Discovery::Short};
    RigOptions options;
    // 44 dimmers: indices 0 to 39 answer correctly and 40 to 43 each carry one fault.
    options.dimmers = good + malformed.size();
    // Indices 3 and 17 report password protection; this is checked per device below.
    options.passwordProtected = {3, 17};
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));
    for (int i = 0; i < malformed.size(); ++i) {
        DimmerFaults faults;
        faults.discovery = malformed.at(i);
        rig.setFaults(good + i, faults);
    }

    const QList<DeviceInfo> found = Discovery::search();

    // Exactly 40 results: no malformed answer gets through and no good one is lost.
    QCOMPARE(found.size(), good);
    QSet<int> seen;
    for (const DeviceInfo &d : found) {
        // Maps the answer's address back to a rig index. Indices at or above good would mean a
        // malformed answer was accepted, and seen catches duplicates.
        const int i = rig.indexOf(d.address);
        QVERIFY2(i >= 0 && i < good, qPrintable(d.address.toString()));
        QVERIFY(!seen.contains(i));
        seen.insert(i);
        QCOMPARE(d.address.protocol(), QAbstractSocket::IPv4Protocol);
        QCOMPARE(d.name, rig.config(i).name);
        QCOMPARE(d.channelCount, 24);
        QCOMPARE(d.passwordProtected, options.passwordProtected.contains(i));
    }
}

// A thousand answers come in one burst, far more than a receive buffer of the usual size
// holds; every one of them is read.
void tst_Discovery::searchFindsAThousandDimmers()
{
    REQUIRE_PRIVATE_NETWORK();
    const int dimmers = 1000;
    // Asks for 2064 open files, two per dimmer plus 64, and fails early with a clear message if
    // the limit cannot be raised.
    QVERIFY2(raiseOpenFileLimit(2 * dimmers + 64), "too few open files allowed for the rig");
    RigOptions options;
    options.dimmers = dimmers;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));

    const QList<DeviceInfo> found = Discovery::search();

    // The rig confirms that all 1000 answers went out, so any shortfall in found lies with the
    // receiving side.
    QCOMPARE(rig.discoveryAnswersSent(), dimmers);
    QSet<quint32> seen;
    for (const DeviceInfo &d : found)
        seen.insert(d.address.toIPv4Address());
    QCOMPARE(found.size(), dimmers);
    // A set the same size as found means no address was reported twice.
    QCOMPARE(seen.size(), dimmers);
    // The first and last dimmers are both present, so neither end of the burst was lost.
    QVERIFY(seen.contains(rig.address(0).toIPv4Address()));
    QVERIFY(seen.contains(rig.address(dimmers - 1).toIPv4Address()));
}

void tst_Discovery::searchWithoutAnswers()
{
    REQUIRE_PRIVATE_NETWORK();
    // ignoreMessage also makes the test fail if this warning is not emitted, so an empty search
    // must log it.
    QTest::ignoreMessage(QtWarningMsg, "No data on socket");
    // Runs with no rig started, so no answer can arrive.
    QVERIFY(Discovery::search().isEmpty());
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_Discovery)
#include "tst_discovery.moc"
