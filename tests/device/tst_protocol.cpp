// SPDX-License-Identifier: GPL-3.0-or-later
// Frame bytes, reply checks, login and text fields; the exchanges against a TCP peer.
#include "privatenet.h"
#include "protocol.h"

#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace Protocol;

namespace {

// Turns spaced hex text into bytes for the frame fixtures.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// One piece of a reply, written this long after the frame it answers arrived.
struct Piece
{
    // Each piece is timed from the arrival of the frame, not from the previous piece. With pieces
    // at 0 and 400, the second goes out 400 ms after arrival.
    int atMs = 0;
    QByteArray bytes;
};
using Reply = QList<Piece>;

// A dimmer stand-in on 127.0.0.1 with its own thread: answers the n-th frame it
// receives with the n-th scripted reply (none once the script is used up) and keeps
// every frame for inspection.
class Peer : public QObject
{
public:
    // Moves itself to its own thread and starts it, then runs listen there. The blocking call
    // makes sure the port is set before the constructor returns.
    explicit Peer(const QList<Reply> &replies)
        : m_replies(replies)
    {
        moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(this, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }
    // Deletes the server and sockets inside their own thread, waiting for that to finish, before
    // stopping the thread.
    ~Peer() override
    {
        QMetaObject::invokeMethod(this, [this] { qDeleteAll(children()); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    // Stays 0 if listen failed. It is written only before the constructor returns, so it is read
    // without the mutex.
    quint16 port() const { return m_port; }
    // Returns a copy under the mutex, because the peer thread appends frames while the test reads
    // them.
    QList<QByteArray> frames() const
    {
        QMutexLocker lock(&m_mutex);
        return m_frames;
    }

private:
    void listen()
    {
        // Parented to the Peer, so it lives in the peer thread and the destructor's qDeleteAll
        // removes it.
        auto *server = new QTcpServer(this);
        // Any: a host name may resolve to ::1 before 127.0.0.1.
        if (server->listen(QHostAddress::Any, 0))
            m_port = server->serverPort();
        connect(server, &QTcpServer::newConnection, this, [this, server] {
            // Drains every pending connection, since one newConnection signal may stand for
            // several.
            while (QTcpSocket *socket = server->nextPendingConnection()) {
                // Reparented so the destructor's qDeleteAll(children()) also removes the accepted
                // sockets.
                socket->setParent(this);
                // Disables Nagle's algorithm so that small timed pieces go out when written
                // instead of being held back and merged.
                socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrames(socket); });
            }
        });
    }

    // Collects bytes across readyRead calls and cuts them into frames by their length field. Each
    // frame is stored, and the reply with the same index is scheduled.
    void readFrames(QTcpSocket *socket)
    {
        m_input += socket->readAll();
        while (m_input.size() >= HeaderSize) {
            // A length field below HeaderSize still consumes one header. For example, "09 00 00
            // 00" gives length 0, so size is 4, and the loop moves on instead of spinning.
            const int size = qMax(frameLength(m_input), HeaderSize);
            // An incomplete frame waits for the next readyRead, and its bytes stay in m_input.
            if (m_input.size() < size)
                return;
            int index;
            {
                QMutexLocker lock(&m_mutex);
                m_frames.append(m_input.left(size));
                // The index counts frames from 0 over the Peer's lifetime and chooses the scripted
                // reply.
                index = m_frames.size() - 1;
            }
            m_input.remove(0, size);
            // value() returns an empty Reply past the end of the script, so later frames get no
            // answer.
            const Reply reply = m_replies.value(index);
            for (const Piece &piece : reply) {
                // Using socket as the context cancels the timer if the socket is deleted first.
                // The bytes are captured by value, because the piece is a loop copy.
                QTimer::singleShot(piece.atMs, socket, [socket, bytes = piece.bytes] {
                    socket->write(bytes);
                    socket->flush();
                });
            }
        }
    }

    QThread m_thread;
    const QList<Reply> m_replies;
    quint16 m_port = 0;
    QByteArray m_input;
    mutable QMutex m_mutex;
    QList<QByteArray> m_frames;
};

// Connects over IPv4 loopback and waits up to 2000 ms; the server, listening on Any, accepts it.
bool connectTo(QTcpSocket &socket, const Peer &peer)
{
    socket.connectToHost(QHostAddress::LocalHost, peer.port());
    return socket.waitForConnected(2000);
}

// Sets the length to header plus payload, so the packet is consistent before encodeFrame sees it.
Packet packet(int code, int operation, const QByteArray &data = QByteArray())
{
    Packet p;
    p.code = code;
    p.operation = operation;
    p.length = quint16(data.size() + HeaderSize);
    p.data = data;
    return p;
}

} // namespace

// Lets QList<Piece>, the Reply column type, be stored in test data.
Q_DECLARE_METATYPE(Piece)

class tst_Protocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void encodeFrame_data();
    void encodeFrame();
    void frameLength_data();
    void frameLength();
    void acknowledgement_data();
    void acknowledgement();
    void dataReply_data();
    void dataReply();
    void loginFrame_data();
    void loginFrame();
    void encodeText_data();
    void encodeText();
    void decodeText_data();
    void decodeText();

    void exchange_data();
    void exchange();
    void lateReplyIsDropped_data();
    void lateReplyIsDropped();
    void notConnected_data();
    void notConnected();
    void loginOverSocket();
};

void tst_Protocol::initTestCase()
{
    // QSignalSpy needs the error argument type registered to record errorOccurred.
    qRegisterMetaType<QAbstractSocket::SocketError>();
}

void tst_Protocol::encodeFrame_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("request without payload") << 9 << 3 << 4 << QByteArray() << hex("09 03 04 00");
    QTest::newRow("one-byte payload") << 5 << 3 << 5 << hex("20") << hex("05 03 05 00 20");
    // The stale length of 99 is replaced by header plus data: 4 + 1 = 5.
    QTest::newRow("stale length is overwritten") << 7 << 3 << 99 << hex("02") << hex("07 03 05 00 02");
    // Only the low bytes go out: 0x10c becomes 0c and 0x202 becomes 02.
    QTest::newRow("code and operation sent as low byte") << 0x10c << 0x202 << 4 << QByteArray() << hex("0c 02 04 00");
    // A payload of ConfigBlockSize bytes pushes the length past 255; it is written low byte first.
    QTest::newRow("length above 255 little-endian")
        << 4 << 2 << 0 << QByteArray(ConfigBlockSize, '\x5a')
        << hex("04 02 10 02") + QByteArray(ConfigBlockSize, '\x5a');
}

void tst_Protocol::encodeFrame()
{
    QFETCH(int, code);
    QFETCH(int, operation);
    QFETCH(int, length);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, frame);

    Packet p;
    p.code = code;
    p.operation = operation;
    p.length = quint16(length);
    p.data = data;
    QCOMPARE(Protocol::encodeFrame(p), frame);
}

// frameLength returns 0 until four header bytes are present. It then reads bytes 2 and 3 low byte
// first and ignores anything after them.
void tst_Protocol::frameLength_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("length");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("three header bytes") << hex("0a 03 44") << 0;
    // Bytes 44 02 read low byte first give 0x244.
    QTest::newRow("header only") << hex("0a 03 44 02") << 0x244;
    QTest::newRow("header and more") << hex("01 00 04 00 09 03") << 4;
    QTest::newRow("largest") << hex("00 00 ff ff") << 0xffff;
}

void tst_Protocol::frameLength()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, length);
    QCOMPARE(Protocol::frameLength(buffer), length);
}

// An ack is accepted only as exactly four bytes with code 1 and length field 4, and with any
// status except 1.
void tst_Protocol::acknowledgement_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("status 0") << hex("01 00 04 00") << true;
    QTest::newRow("status 2") << hex("01 02 04 00") << true;
    QTest::newRow("status 255") << hex("01 ff 04 00") << true;
    QTest::newRow("refused") << hex("01 01 04 00") << false;
    QTest::newRow("not an ack code") << hex("04 00 04 00") << false;
    QTest::newRow("length field 5") << hex("01 00 05 00") << false;
    QTest::newRow("length big-endian") << hex("01 00 00 04") << false;
    QTest::newRow("five bytes") << hex("01 00 04 00 00") << false;
    // Two valid acks together are still refused, because the reply must be exactly one header.
    QTest::newRow("two acks at once") << hex("01 00 04 00 01 00 04 00") << false;
    QTest::newRow("three bytes") << hex("01 00 04") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_Protocol::acknowledgement()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    QCOMPARE(isAcceptedAck(reply), accepted);
}

// checkDataReply matches the code on its low byte and refuses status 1. The length field must
// equal the buffer size exactly, and the payload is whatever follows the header.
void tst_Protocol::dataReply_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("payload") << 9 << hex("09 00 07 00 aa bb cc") << true << hex("aa bb cc");
    QTest::newRow("any status but 1") << 9 << hex("09 03 05 00 aa") << true << hex("aa");
    QTest::newRow("empty payload") << 4 << hex("04 00 04 00") << true << QByteArray();
    QTest::newRow("wrong code") << 9 << hex("0a 00 07 00 aa bb cc") << false << QByteArray();
    // An ack carries code 1, which is not the requested code 9.
    QTest::newRow("an ack instead") << 9 << hex("01 00 04 00") << false << QByteArray();
    QTest::newRow("refused") << 9 << hex("09 01 07 00 aa bb cc") << false << QByteArray();
    QTest::newRow("refused header only") << 9 << hex("09 01 04 00") << false << QByteArray();
    QTest::newRow("shorter than its length") << 9 << hex("09 00 08 00 aa bb cc") << false << QByteArray();
    QTest::newRow("longer than its length") << 9 << hex("09 00 06 00 aa bb cc") << false << QByteArray();
    // A length field of 0 cannot cover even the header, so the reply is refused.
    QTest::newRow("length field 0") << 9 << hex("09 00 00 00") << false << QByteArray();
    QTest::newRow("three bytes") << 9 << hex("09 00 03") << false << QByteArray();
    // The low byte of 0x109 is 09, so the reply matches.
    QTest::newRow("code compared as byte") << 0x109 << hex("09 00 05 00 01") << true << hex("01");
}

void tst_Protocol::dataReply()
{
    QFETCH(int, code);
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, payload);

    // Preset so that a refused reply is shown to clear the output, as every rejected row expects
    // an empty payload.
    QByteArray out = "left over";
    QCOMPARE(checkDataReply(reply, code, &out), accepted);
    QCOMPARE(out, payload);
}

// Only plain ASCII decimal digits are accepted. The value is taken modulo 65536, even past 64
// bits, and sent low byte first in a six-byte frame.
void tst_Protocol::loginFrame_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("frame");   // empty: refused, nothing to send

    QTest::newRow("1234") << "1234" << hex("03 02 06 00 d2 04");
    QTest::newRow("zero") << "0" << hex("03 02 06 00 00 00");
    // Leading zeros are accepted: "0007" is 7.
    QTest::newRow("leading zeros") << "0007" << hex("03 02 06 00 07 00");
    QTest::newRow("65535") << "65535" << hex("03 02 06 00 ff ff");
    QTest::newRow("65536 wraps") << "65536" << hex("03 02 06 00 00 00");
    // 70000 - 65536 = 4464 = 0x1170, which is sent as 70 11.
    QTest::newRow("70000 low 16 bits") << "70000" << hex("03 02 06 00 70 11");
    // 12345678901234567890 mod 65536 = 2770 = 0x0ad2
    QTest::newRow("beyond 64 bits") << "12345678901234567890" << hex("03 02 06 00 d2 0a");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("letter") << "12a4" << QByteArray();
    QTest::newRow("leading space") << " 1234" << QByteArray();
    QTest::newRow("trailing space") << "1234 " << QByteArray();
    QTest::newRow("sign") << "-1" << QByteArray();
    QTest::newRow("plus") << "+1" << QByteArray();
    QTest::newRow("hex") << "0x10" << QByteArray();
    // Arabic-Indic digits are refused even though Unicode counts them as digits.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << QByteArray();
}

void tst_Protocol::loginFrame()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, frame);

    // Preset so that a refused password is shown to leave the packet unchanged.
    Packet p = packet(77, 77, "untouched");
    const bool built = encodeLogin(password, &p);
    QCOMPARE(built, !frame.isEmpty());
    if (built) {
        QCOMPARE(p.length, quint16(6));
        QCOMPARE(Protocol::encodeFrame(p), frame);
    } else {
        QCOMPARE(p.code, 77);
        QCOMPARE(p.data, QByteArray("untouched"));
    }
}

// The field is TextFieldSize bytes, 32 here, since "Stage left" plus 22 zeros fills it. Latin-1
// characters stay as single bytes and others become '?'.
void tst_Protocol::encodeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");

    const QByteArray zeros(TextFieldSize, '\0');
    QTest::newRow("empty") << QString() << zeros;
    QTest::newRow("padded") << "Stage left" << QByteArray("Stage left") + zeros.left(22);
    QTest::newRow("exactly 32") << QString(32, 'x') << QByteArray(32, 'x');
    QTest::newRow("cut at 32") << QString(40, 'y') << QByteArray(32, 'y');
    QTest::newRow("Latin-1 kept") << QString::fromUtf8("Caf\u00e9 \u00c5") << hex("43 61 66 e9 20 c5") + zeros.left(26);
    // ż and ł fall outside Latin-1 and become '?', while ó stays as f3.
    QTest::newRow("outside Latin-1") << QString::fromUtf8("\u017b\u00f3\u0142w") << hex("3f f3 3f 77") + zeros.left(28);
    // The emoji is one character made of two UTF-16 units, yet it gives a single '?'.
    QTest::newRow("one ? per character") << QString::fromUtf8("a\U0001F600b") << hex("61 3f 62") + zeros.left(29);
}

void tst_Protocol::encodeText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, field);
    QCOMPARE(encodeTextField(text), field);
}

// Decoding reads at most 32 bytes as Latin-1 and stops at the first NUL.
void tst_Protocol::decodeText_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("padded") << QByteArray("Rack 3") + QByteArray(26, '\0') << "Rack 3";
    QTest::newRow("stops at first NUL") << QByteArray("ab\0cd", 5) + QByteArray(27, 'z') << "ab";
    QTest::newRow("full, no NUL") << QByteArray(32, 'q') << QString(32, 'q');
    // Of 40 bytes, only the first 32 become text.
    QTest::newRow("only 32 bytes read") << QByteArray(40, 'q') << QString(32, 'q');
    QTest::newRow("short field") << QByteArray("Hall") << "Hall";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("Latin-1") << hex("43 61 66 e9 00") << QString::fromUtf8("Caf\u00e9");
}

void tst_Protocol::decodeText()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QCOMPARE(decodeTextField(field), text);
}

// Command rows go through sendCommand and expect an ack; the others go through request and expect
// a data reply. Pieces that finish 400 ms after the frame arrives still count, while a piece at
// 1500 ms comes too late.
void tst_Protocol::exchange_data()
{
    QTest::addColumn<bool>("command");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("payload");

    const QByteArray ack = hex("01 00 04 00");
    QTest::newRow("ack") << true << Reply{{0, ack}} << true << QByteArray();
    QTest::newRow("ack in two pieces") << true << Reply{{0, hex("01 00")}, {400, hex("04 00")}} << true << QByteArray();
    QTest::newRow("ack of five bytes") << true << Reply{{0, hex("01 00 04 00 00")}} << false << QByteArray();
    QTest::newRow("ack refused") << true << Reply{{0, hex("01 01 04 00")}} << false << QByteArray();
    QTest::newRow("ack finished too late") << true << Reply{{0, hex("01 00")}, {1500, hex("04 00")}} << false << QByteArray();
    QTest::newRow("no ack") << true << Reply() << false << QByteArray();

    const QByteArray data = hex("09 00 07 00 aa bb cc");
    QTest::newRow("data") << false << Reply{{0, data}} << true << hex("aa bb cc");
    QTest::newRow("data header in pieces")
        << false << Reply{{0, data.left(1)}, {300, data.mid(1, 2)}, {600, data.mid(3)}} << true << hex("aa bb cc");
    QTest::newRow("data payload in pieces") << false << Reply{{0, data.left(5)}, {300, data.mid(5)}} << true << hex("aa bb cc");
    const QByteArray big = QByteArray(ChannelStatusSize, '\x33');
    // The header announces 0x244 bytes, and the payload follows in three pieces at 0, 200 and 400
    // ms.
    QTest::newRow("large data in pieces")
        << false << Reply{{0, hex("09 00 44 02") + big.left(100)}, {200, big.mid(100, 300)}, {400, big.mid(400)}}
        << true << big;
    QTest::newRow("data empty payload") << false << Reply{{0, hex("09 00 04 00")}} << true << QByteArray();
    // Only six bytes are announced but seven arrive, and the exchange refuses the reply.
    QTest::newRow("data longer than announced") << false << Reply{{0, hex("09 00 06 00 aa bb cc")}} << false << QByteArray();
    QTest::newRow("data finished too late") << false << Reply{{0, data.left(5)}, {1500, data.mid(5)}} << false << QByteArray();
    QTest::newRow("data refused") << false << Reply{{0, hex("09 01 07 00 aa bb cc")}} << false << QByteArray();
    QTest::newRow("data wrong code") << false << Reply{{0, hex("0a 00 07 00 aa bb cc")}} << false << QByteArray();
    QTest::newRow("no data") << false << Reply() << false << QByteArray();
}

// Runs one exchange against a Peer with a one-reply script. It checks the result, the payload, the
// absence of socket errors when accepted, and the single frame the peer received.
void tst_Protocol::exchange()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(bool, command);
    QFETCH(Reply, reply);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, payload);

    // Only the first frame gets the scripted reply, so a resend would go unanswered and would also
    // show up in frames().
    Peer peer({reply});
    QTcpSocket socket;
    QVERIFY(connectTo(socket, peer));

    const Packet sent = command ? packet(CodeClearErrors, OpWrite) : packet(CodeDeviceStatus, OpRead);
    QSignalSpy errors(&socket, &QAbstractSocket::errorOccurred);
    QByteArray out = "left over";
    const bool ok = command ? sendCommand(&socket, sent) : request(&socket, sent, out);
    QCOMPARE(ok, accepted);
    if (!command)
        QCOMPARE(out, payload);
    // The connection owner counts socket errors against the dimmer: a sound
    // exchange must raise none.
    if (accepted)
        QCOMPARE(errors.count(), 0);
    // QTRY_COMPARE waits for the peer thread to record the frame. Exactly one frame means the
    // exchange wrote nothing more, not even after a failure.
    QTRY_COMPARE(peer.frames(), QList<QByteArray>{Protocol::encodeFrame(sent)});
}

void tst_Protocol::lateReplyIsDropped_data()
{
    QTest::addColumn<bool>("eventLoopRan");

    // Between two exchanges the worker thread may or may not have run its event loop,
    // so the late bytes are either in the socket's buffer or still in the connection.
    QTest::newRow("late reply buffered by the socket") << true;
    QTest::newRow("late reply not yet fetched") << false;
}

// The first reply arrives at 1300 ms, after the first request has given up. The second request
// must discard those stale bytes and return only its own payload, 22.
void tst_Protocol::lateReplyIsDropped()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(bool, eventLoopRan);

    // The first frame is answered late with code 09, and the second is answered at once with code
    // 0a.
    Peer peer({Reply{{1300, hex("09 00 05 00 11")}}, Reply{{0, hex("0a 00 05 00 22")}}});
    QTcpSocket socket;
    QVERIFY(connectTo(socket, peer));

    QByteArray out;
    QVERIFY(!request(&socket, packet(CodeDeviceStatus, OpRead), out));
    // Let the late reply arrive before the next frame is written.
    if (eventLoopRan)
        QTest::qWait(800);
    else
        QThread::msleep(800);

    QSignalSpy errors(&socket, &QAbstractSocket::errorOccurred);
    QVERIFY(request(&socket, packet(CodeChannelStatus, OpRead), out));
    QCOMPARE(out, hex("22"));
    // Dropping the stale bytes must not raise a socket error.
    QCOMPARE(errors.count(), 0);
}

void tst_Protocol::notConnected_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("never connected") << "never";
    QTest::newRow("looking up the host") << "lookup";
    QTest::newRow("closed") << "closed";
}

void tst_Protocol::notConnected()
{
    REQUIRE_PRIVATE_NETWORK();
    QFETCH(QString, state);

    // Both scripted replies are ready, so any frame that reached the peer would be recorded and
    // answered.
    Peer peer({Reply{{0, hex("01 00 04 00")}}, Reply{{0, hex("09 00 04 00")}}});
    QTcpSocket socket;
    if (state == "lookup") {
        // Connecting by host name leaves the socket still looking up or connecting when the
        // exchanges run.
        socket.connectToHost(QStringLiteral("localhost"), peer.port());
    } else if (state == "closed") {
        QVERIFY(connectTo(socket, peer));
        // abort closes the socket at once and drops any buffered data.
        socket.abort();
    }
    QVERIFY(socket.state() != QAbstractSocket::ConnectedState);

    QByteArray out = "left over";
    QVERIFY(!sendCommand(&socket, packet(CodeClearErrors, OpWrite)));
    QVERIFY(!request(&socket, packet(CodeDeviceStatus, OpRead), out));
    // A failed request leaves the output empty, clearing the preset text.
    QVERIFY(out.isEmpty());
    QVERIFY(!login(&socket, QStringLiteral("1234")));
    // Nothing may be waiting in the write buffer either.
    QCOMPARE(socket.bytesToWrite(), qint64(0));

    // Nothing may be queued for sending once the connection is made either.
    if (state == "lookup") {
        // Completing the connection and running the event loop for 300 ms would flush anything
        // that had been queued, so the empty frame list below means nothing was.
        QVERIFY(socket.waitForConnected(2000));
        QTest::qWait(300);
    }
    QVERIFY(peer.frames().isEmpty());
}

void tst_Protocol::loginOverSocket()
{
    REQUIRE_PRIVATE_NETWORK();

    // The first login frame that reaches the peer is acknowledged and the second is refused.
    Peer peer({Reply{{0, hex("01 00 04 00")}}, Reply{{0, hex("01 01 04 00")}}});
    QTcpSocket socket;
    QVERIFY(connectTo(socket, peer));

    // "12a4" is refused before sending, so it uses up no script entry; "70000" then gets the ack
    // and "1234" gets the refusal.
    QVERIFY(!login(&socket, QStringLiteral("12a4")));
    QVERIFY(login(&socket, QStringLiteral("70000")));
    QVERIFY(!login(&socket, QStringLiteral("1234")));
    // The refused text never reached the wire.
    QCOMPARE(peer.frames(), (QList<QByteArray>{hex("03 02 06 00 70 11"), hex("03 02 06 00 d2 04")}));
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_Protocol)
#include "tst_protocol.moc"
