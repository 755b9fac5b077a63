// SPDX-License-Identifier: GPL-3.0-or-later
// One simulated VL940 dimmer: its TCP server, its discovery socket and its stored state.
#include "simulateddimmer.h"

#include "protocol.h"
#include "transfercodec.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

#include <algorithm>

// One TCP connection to the dimmer: its unread input and whether it has logged in.
class DimmerConnection : public QObject
{
public:
    // The socket comes from the server and is reparented here, so deleting the connection deletes
    // its socket as well.
    explicit DimmerConnection(QTcpSocket *s, QObject *parent) : QObject(parent), socket(s)
    {
        socket->setParent(this);
    }

    QTcpSocket *socket;
    // Bytes received that do not yet form a whole frame. readInput cuts frames from the front.
    QByteArray input;
    bool loggedIn = false;
    bool busy = false;     // a delayed or split reply is still being written
    // Counts the replies finished on this connection. finishReply compares it with
    // closeAfterFrames.
    int answered = 0;
};

namespace {

// Byte 0 is the command code and byte 1 the operation. readInput only passes frames of at least
// HeaderSize bytes, so both bytes exist. Counts writes of the config, scenes, program or curves.
bool isConfigWrite(const QByteArray &frame)
{
    using namespace Protocol;
    const int code = quint8(frame.at(0));
    return quint8(frame.at(1)) == OpWrite
           && (code == CodeConfig || code == CodeScenes || code == CodeProgram || code == CodeCurve);
}

// Loads of 1 kW on 230 V: 4.3 A per channel at full output, in tenths of an ampere.
constexpr int ChannelFullCurrent = 43;
// Channel ch belongs to module and phase ch / 8, so index 10 is in module 1.
constexpr int ChannelsPerModule = 8;
// The shortest program step. Even with zero fade and zero duration a step lasts 1 s, so the cycle
// in levelsAt is never 0 when it is used as a modulus.
constexpr int MinStepMs = 1000;

// The length field counts header plus payload, so an empty payload gives HeaderSize. The status
// goes into the operation byte.
QByteArray frame(int code, int status, const QByteArray &payload = QByteArray())
{
    Packet packet;
    packet.code = code;
    packet.operation = status;
    packet.length = quint16(payload.size() + Protocol::HeaderSize);
    packet.data = payload;
    return Protocol::encodeFrame(packet);
}

QByteArray ack() { return frame(Protocol::CodeAck, 0); }

// A value above 65535 keeps only its low 16 bits, so "65537" becomes 1. Text that is not a number
// becomes 0.
quint16 passwordValue(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    return ok ? quint16(value & 0xFFFF) : 0;
}

const QHostAddress &loopbackNet()
{
    static const QHostAddress net(QStringLiteral("127.0.0.0"));
    return net;
}

// Scenes 0 to 2 each light one module of 8 channels brightly and the others dimly. Any other index
// gets a ramp from 0 on the first channel to 255 on the last. Every scene fades in over 3 s and
// then holds for 4 s.
SceneConfig seedScene(int index)
{
    SceneConfig scene;
    for (int ch = 0; ch < DimmerConfig::ChannelCount; ++ch) {
        const int module = ch / ChannelsPerModule;
        switch (index) {
        case 0: scene.channels[ch] = module == 0 ? 230 : 40; break;
        case 1: scene.channels[ch] = module == 1 ? 255 : 60; break;
        case 2: scene.channels[ch] = module == 2 ? 200 : 20; break;
        default: scene.channels[ch] = quint8(ch * 255 / (DimmerConfig::ChannelCount - 1)); break;
        }
    }
    scene.inSec = 3;
    scene.durSec = 4;
    return scene;
}

} // namespace

// The clock is shared, and offsetMs shifts this dimmer's time along it. One seed feeds both the
// status noise and the reply noise. Status faults are sized here so that status() and
// setStatusFault can index every kind from the start.
SimulatedDimmer::SimulatedDimmer(const QHostAddress &address, const DimmerConfig &config,
                                 const QElapsedTimer *clock, qint64 offsetMs, quint32 seed, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_config(config)
    , m_clock(clock)
    , m_offsetMs(offsetMs)
    , m_seed(seed)
    , m_noise(seed | 1)
    , m_rng(seed)
{
    clearStatusFaults();
}

// Each socket's signals are cut before abort(). That keeps the disconnected handler from changing
// m_connections during this loop or touching a dimmer that is being destroyed.
SimulatedDimmer::~SimulatedDimmer()
{
    for (DimmerConnection *c : qAsConst(m_connections)) {
        c->socket->disconnect();
        c->socket->abort();
        delete c;
    }
    m_connections.clear();
    unbind();
}

// Four seeded scenes form the program, and nosignalaction 5 makes levelsAt cross-fade through
// them.
DimmerConfig SimulatedDimmer::defaultConfig(const QString &name, const QHostAddress &address)
{
    DimmerConfig config;
    config.name = name;
    config.address = address;
    config.ip = address;
    config.gateway = QHostAddress(QStringLiteral("127.0.0.1"));
    for (int i = 0; i < 4; ++i)
        config.setScene(i, seedScene(i));
    config.programscenes = {0, 1, 2, 3};
    config.nosignalaction = 5;  // no input signal: play the program
    return config;
}

bool SimulatedDimmer::isLoopback(const QHostAddress &address)
{
    return address.protocol() == QAbstractSocket::IPv4Protocol && address.isInSubnet(loopbackNet(), 8);
}

// Rebuilds both sockets from scratch. The TCP server is created even when refuseConnections is set
// but is left not listening, so setFaults can start it later. On any failure both sockets are
// deleted, and the message goes to *error if it is given.
bool SimulatedDimmer::bind(QString *error)
{
    unbind();
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &SimulatedDimmer::acceptConnections);
    if (!m_faults.refuseConnections && !m_server->listen(m_address, Protocol::DevicePort)) {
        if (error)
            *error = QStringLiteral("cannot listen on %1:%2: %3")
                         .arg(m_address.toString()).arg(Protocol::DevicePort).arg(m_server->errorString());
        unbind();
        return false;
    }
    m_udp = new QUdpSocket(this);
    // ShareAddress with ReuseAddressHint lets other sockets bind the discovery port alongside this
    // one.
    if (!m_udp->bind(m_address, Protocol::DiscoveryPort,
                     QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        if (error)
            *error = QStringLiteral("cannot bind UDP %1:%2: %3")
                         .arg(m_address.toString()).arg(Protocol::DiscoveryPort).arg(m_udp->errorString());
        unbind();
        return false;
    }
    connect(m_udp, &QUdpSocket::readyRead, this, &SimulatedDimmer::readUnicastDiscovery);
    return true;
}

void SimulatedDimmer::unbind()
{
    delete m_server;
    m_server = nullptr;
    delete m_udp;
    m_udp = nullptr;
}

// m_poweredOff lets powerOn rebind later. The list is copied and cleared before the loop, signals
// are cut, and the connections are deleted later from the event loop rather than at once.
void SimulatedDimmer::powerOff()
{
    m_poweredOff = true;
    const QList<DimmerConnection *> connections = m_connections;
    m_connections.clear();
    for (DimmerConnection *c : connections) {
        c->socket->disconnect();
        c->socket->abort();
        c->deleteLater();
    }
    unbind();
}

// Does nothing and reports success when the dimmer is already on. Otherwise it returns what bind
// returns.
bool SimulatedDimmer::powerOn(QString *error)
{
    if (!m_poweredOff)
        return true;
    m_poweredOff = false;
    return bind(error);
}

// Only a change of refuseConnections touches the server. Turning it on stops listening but leaves
// open connections alone, and turning it off listens again, with a mere warning on failure. Before
// bind, m_server is null and the faults are only stored, and bind reads them.
void SimulatedDimmer::setFaults(const DimmerFaults &faults)
{
    const bool wasRefusing = m_faults.refuseConnections;
    m_faults = faults;
    if (!m_server || wasRefusing == faults.refuseConnections)
        return;
    if (faults.refuseConnections)
        m_server->close();
    else if (!m_server->listen(m_address, Protocol::DevicePort))
        qWarning("vl940-sim: cannot listen again on %s", qPrintable(m_address.toString()));
}

// An index outside the kind's range is ignored, for example channel index 24 when there are 24
// channels.
void SimulatedDimmer::setStatusFault(StatusFault kind, int index, bool on)
{
    QVector<quint8> &flags = m_statusFaults[int(kind)];
    if (index >= 0 && index < flags.size())
        flags[index] = on ? 1 : 0;
}

// One zeroed vector per kind, from the first kind up to ThermistorShorted, each with its own size.
// A CodeClearErrors write also lands here.
void SimulatedDimmer::clearStatusFaults()
{
    m_statusFaults.resize(int(StatusFault::ThermistorShorted) + 1);
    for (int k = 0; k < m_statusFaults.size(); ++k)
        m_statusFaults[k] = QVector<quint8>(SimulatedRig::statusFaultSize(StatusFault(k)), 0);
}

bool SimulatedDimmer::isLocalRequester(const QHostAddress &address)
{
    // A broadcast sent over loopback carries the source 0.0.0.0, which means this host.
    return isLoopback(address) || address == QHostAddress(QHostAddress::AnyIPv4);
}

// ---- TCP ----

void SimulatedDimmer::acceptConnections()
{
    // Drains every pending connection. m_server is checked on each pass because unbind can null
    // it.
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket *socket = m_server->nextPendingConnection();
        // Turns off Nagle's algorithm, so short replies and single drip bytes are sent at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto *connection = new DimmerConnection(socket, this);
        m_connections.append(connection);
        // The connection is the context object, so both handlers are dropped when it is deleted.
        connect(socket, &QTcpSocket::readyRead, connection, [this, connection] { readInput(connection); });
        connect(socket, &QTcpSocket::disconnected, connection, [this, connection] {
            m_connections.removeOne(connection);
            connection->deleteLater();
        });
    }
}

void SimulatedDimmer::readInput(DimmerConnection *c)
{
    c->input.append(c->socket->readAll());
    while (!c->busy && c->socket->state() == QAbstractSocket::ConnectedState
           && c->input.size() >= Protocol::HeaderSize) {
        // Read from the header's length field. A value below HeaderSize can never advance the
        // stream, so the connection is aborted.
        const int length = Protocol::frameLength(c->input);
        if (length < Protocol::HeaderSize) {
            // A length that cannot be a frame: the stream cannot be split any more.
            c->socket->abort();
            return;
        }
        if (c->input.size() < length)
            return;
        const QByteArray f = c->input.left(length);
        c->input.remove(0, length);
        ++m_framesReceived;
        if (isConfigWrite(f))
            ++m_configWrites;
        std::function<void()> after;
        const QByteArray reply = handleFrame(c, f, &after);
        // The request's code is passed along so that deliver can match it against faultCode.
        deliver(c, quint8(f.at(0)), reply, after);
    }
}

// Any of the admin, user or expert passwords logs in.
bool SimulatedDimmer::passwordAccepted(quint16 value) const
{
    return value == passwordValue(m_config.admin) || value == passwordValue(m_config.user)
           || value == passwordValue(m_config.expert);
}

// Returns the reply to one request. *after is set only for actions that must wait until the reply
// has been written. A refusal echoes the code of a read, or uses CodeAck for a write, with
// StatusRefused in the operation byte.
QByteArray SimulatedDimmer::handleFrame(DimmerConnection *c, const QByteArray &f, std::function<void()> *after)
{
    using namespace Protocol;
    const int code = quint8(f.at(0));
    const int op = quint8(f.at(1));
    const QByteArray payload = f.mid(HeaderSize);
    const QByteArray refusal = frame(op == OpRead ? code : CodeAck, StatusRefused);

    if (code == CodeLogin && op == OpWrite) {
        // The payload is a 16-bit little-endian password. refuseLogin refuses even the right one.
        // When passwords are off, any 2-byte value logs in.
        if (payload.size() != 2 || m_faults.refuseLogin)
            return refusal;
        const quint16 value = qFromLittleEndian<quint16>(payload.constData());
        if (m_config.passwords && !passwordAccepted(value))
            return refusal;
        c->loggedIn = true;
        return ack();
    }
    // Login is per connection, so every new connection to a protected dimmer must log in again
    // before anything else is answered.
    if (m_config.passwords && !c->loggedIn)
        return refusal;

    if (op == OpRead) {
        switch (code) {
        case CodeConfig:
            if (!payload.isEmpty())
                return refusal;
            return frame(code, 0, encodeConfigBlock(m_config));
        case CodeScenes: {
            // The one-byte payload names the first scene of a block and must be a multiple of
            // ScenesPerBlock. The block's leading byte is dropped from the reply.
            const int first = payload.size() == 1 ? quint8(payload.at(0)) : -1;
            if (first < 0 || first % ScenesPerBlock != 0 || first >= DimmerConfig::SceneCount)
                return refusal;
            return frame(code, 0, encodeSceneBlocks(m_config).at(first / ScenesPerBlock).mid(1));
        }
        case CodeProgram: {
            if (!payload.isEmpty())
                return refusal;
            // The program reply is its count byte plus at most ProgramSlots steps.
            const int steps = std::min<int>(m_config.programscenes.size(), ProgramSlots);
            return frame(code, 0, encodeProgram(m_config.programscenes).left(1 + steps));
        }
        case CodeCurve: {
            const int index = payload.size() == 1 ? quint8(payload.at(0)) : -1;
            if (index < 0 || index >= DimmerConfig::CurveCount)
                return refusal;
            return frame(code, 0, encodeCurve(index, m_config.curves.at(index)).mid(1));
        }
        case CodeDeviceStatus:
            if (!payload.isEmpty())
                return refusal;
            return frame(code, 0, encodeDeviceStatus(status()));
        case CodeChannelStatus:
            if (!payload.isEmpty())
                return refusal;
            return frame(code, 0, encodeChannelStatus(status().channels()));
        default:
            return refusal;
        }
    }
    if (op != OpWrite)
        return refusal;

    switch (code) {
    // Decoding into a copy leaves m_config unchanged when the block is rejected. A move to a new
    // loopback ip waits in *after, so the acknowledgement goes out before moveTo drops the
    // connection.
    case CodeConfig: {
        DimmerConfig config = m_config;
        if (!decodeConfigBlock(payload, config))
            return refusal;
        m_config = config;
        const QHostAddress ip = config.ip;
        if (ip != m_address && isLoopback(ip))
            *after = [this, ip] { moveTo(ip); };
        return ack();
    }
    case CodeScenes: {
        // The upload is a first-scene byte followed by ScenesPerBlock records, record k starting
        // at byte 1 + k * SceneRecordSize.
        const int first = payload.size() == SceneBlockUploadSize ? quint8(payload.at(0)) : -1;
        if (first < 0 || first % ScenesPerBlock != 0 || first >= DimmerConfig::SceneCount)
            return refusal;
        for (int k = 0; k < ScenesPerBlock; ++k)
            m_config.setScene(first + k, decodeSceneRecord(payload, 1 + k * SceneRecordSize));
        return ack();
    }
    case CodeProgram:
        // The first byte is the step count and must not exceed ProgramSlots.
        if (payload.size() != ProgramUploadSize || quint8(payload.at(0)) > ProgramSlots)
            return refusal;
        m_config.programscenes = decodeProgram(payload);
        return ack();
    case CodeCurve: {
        const int index = payload.size() == CurveUploadSize ? quint8(payload.at(0)) : -1;
        if (index < 0 || index >= DimmerConfig::CurveCount)
            return refusal;
        // Decoded as a user curve so that the set points sent are kept for every index.
        m_config.curves[index] = decodeCurve(DimmerConfig::PredefinedCurveCount, payload.mid(1));
        return ack();
    }
    case CodeDescription:
        if (payload.size() != TextFieldSize)
            return refusal;
        // status() reports this label as the name in place of the config name whenever it is not
        // empty.
        m_label = decodeTextField(payload);
        return ack();
    case CodeClearErrors:
        if (!payload.isEmpty())
            return refusal;
        clearStatusFaults();
        return ack();
    default:
        return refusal;
    }
}

// Faults apply when faultCode is 0 or equals the request's code. A silent reply skips finishReply,
// so answered does not grow and *after never runs. A silenced config write therefore never moves
// the dimmer.
void SimulatedDimmer::deliver(DimmerConnection *c, int code, QByteArray reply, const std::function<void()> &after)
{
    const bool targeted = m_faults.faultCode == 0 || m_faults.faultCode == code;
    if (targeted && m_faults.silent)
        return;
    if (targeted && reply.size() >= Protocol::HeaderSize) {
        switch (m_faults.reply) {
        case DimmerFaults::Reply::None: break;
        // Flips the top bit of the code, so 0x05 becomes 0x85.
        case DimmerFaults::Reply::WrongCode: reply[0] = char(quint8(reply.at(0)) ^ 0x80); break;
        case DimmerFaults::Reply::WrongLength:
            // The little-endian length field at bytes 2 and 3 claims one byte more than is sent.
            qToLittleEndian<quint16>(quint16(reply.size() + 1), reply.data() + 2);
            break;
        case DimmerFaults::Reply::Refusal: reply[1] = char(Protocol::StatusRefused); break;
        case DimmerFaults::Reply::Random: {
            // Seeded per dimmer: a failing run can be repeated.
            QByteArray noise(int(m_rng.bounded(2 * reply.size() + 1)), Qt::Uninitialized);
            for (char &b : noise)
                b = char(m_rng.bounded(256));
            reply = noise;
            break;
        }
        case DimmerFaults::Reply::Truncated:
            // Half the payload; a reply without one (an acknowledgement) loses half its header.
            reply.truncate(reply.size() > Protocol::HeaderSize
                               ? Protocol::HeaderSize + (reply.size() - Protocol::HeaderSize) / 2
                               : reply.size() / 2);
            break;
        case DimmerFaults::Reply::Oversized: {
            QByteArray noise(64 * 1024, Qt::Uninitialized);
            for (char &b : noise)
                b = char(m_rng.bounded(256));
            reply += noise;
            break;
        }
        }
    }
    const int delay = targeted ? std::max(0, m_faults.replyDelayMs) : 0;
    // Clamping to the reply length avoids empty pieces. A split of 3 on a 10-byte reply writes 3,
    // 3 and 4 bytes, the last piece taking the rest.
    const int pieces = targeted ? std::clamp(m_faults.replyPieces, 1, std::max(1, int(reply.size()))) : 1;
    if (delay == 0 && pieces == 1) {
        c->socket->write(reply);
        finishReply(c, after);
        return;
    }

    // busy keeps readInput from answering further frames until the last piece is out, so replies
    // stay in order.
    c->busy = true;
    const int pieceSize = reply.size() / pieces;
    int offset = 0;
    int at = delay;
    for (int p = 0; p < pieces; ++p) {
        const QByteArray piece = p == pieces - 1 ? reply.mid(offset) : reply.mid(offset, pieceSize);
        offset += pieceSize;
        const bool last = p == pieces - 1;
        // Piece p is written at delay + p * piecePauseMs. The connection is the timer's context,
        // so pending pieces are dropped if it is deleted first.
        QTimer::singleShot(at, c, [this, c, piece, last, after] {
            c->socket->write(piece);
            c->socket->flush();
            if (!last)
                return;
            c->busy = false;
            finishReply(c, after);
            // Picks up any frames that arrived while the reply was being written.
            readInput(c);
        });
        at += std::max(0, m_faults.piecePauseMs);
    }
}

// disconnectFromHost closes only after pending data is written, so the last counted reply still
// goes out. after runs last, so a move happens only once the acknowledgement has been flushed.
void SimulatedDimmer::finishReply(DimmerConnection *c, const std::function<void()> &after)
{
    c->socket->flush();
    ++c->answered;
    if (m_faults.closeAfterFrames > 0 && c->answered >= m_faults.closeAfterFrames)
        c->socket->disconnectFromHost();
    if (after)
        after();
}

// The loop runs over a copy because disconnectFromHost can emit disconnected at once, and its
// handler removes the connection from m_connections. If binding the new address fails, the dimmer
// goes back to the old one and tries to bind that.
void SimulatedDimmer::moveTo(const QHostAddress &address)
{
    const QHostAddress old = m_address;
    // Connections to the old address end with the move, as on a real network.
    const QList<DimmerConnection *> connections = m_connections;
    for (DimmerConnection *c : connections)
        c->socket->disconnectFromHost();
    m_address = address;
    QString error;
    if (!bind(&error)) {
        qWarning("vl940-sim: %s; the dimmer stays at %s", qPrintable(error), qPrintable(old.toString()));
        m_address = old;
        if (!bind(&error))
            qWarning("vl940-sim: %s", qPrintable(error));
    }
}

// ---- Discovery ----

DeviceInfo SimulatedDimmer::deviceInfo() const
{
    DeviceInfo info;
    info.name = m_config.name;
    info.address = m_address;
    info.extra16 = 0x0201;  // firmware version 2.1
    // For example, seed 123456 gives 94023456.
    info.extra32 = qint32(94000000 + (m_seed % 100000));  // serial number
    info.channelCount = DimmerConfig::ChannelCount;
    info.passwordProtected = m_config.passwords;
    return info;
}

// Returns true only when the whole datagram was written, and only then counts it in m_answersSent.
// With no UDP socket or a Silent fault, nothing is sent.
bool SimulatedDimmer::answerDiscovery(const QHostAddress &to, quint16 port)
{
    if (!m_udp || m_faults.discovery == DimmerFaults::Discovery::Silent)
        return false;
    QByteArray answer = Discovery::encodeAnswer(deviceInfo());
    // The checksum field at bytes 8 to 11 is zeroed before the sum is taken, then filled in. Only
    // the intended field is then wrong.
    auto resum = [&answer] {
        qToLittleEndian<qint32>(0, answer.data() + 8);
        qToLittleEndian<qint32>(Discovery::checksum(answer), answer.data() + 8);
    };
    switch (m_faults.discovery) {
    case DimmerFaults::Discovery::None:
    case DimmerFaults::Discovery::Silent:
        break;
    case DimmerFaults::Discovery::BadChecksum:
        // Corrupts one checksum byte without taking the sum again.
        answer[8] = char(answer.at(8) ^ 0x5A);
        break;
    case DimmerFaults::Discovery::WrongLength:
        // The length field at bytes 6 and 7 claims 4 more bytes than are sent.
        qToLittleEndian<quint16>(quint16(answer.size() + 4), answer.data() + 6);
        resum();
        break;
    case DimmerFaults::Discovery::CommandOne:
        // The checksum is taken again afterwards, so only byte 4 differs from a proper answer.
        answer[4] = 1;
        resum();
        break;
    case DimmerFaults::Discovery::Short:
        // Cuts the answer off just before the checksum field.
        answer.truncate(8);
        break;
    }
    if (m_udp->writeDatagram(answer, to, port) != answer.size())
        return false;
    ++m_answersSent;
    return true;
}

void SimulatedDimmer::readUnicastDiscovery()
{
    while (m_udp && m_udp->hasPendingDatagrams()) {
        // pendingDatagramSize returns -1 when nothing is pending, so the size is clamped to 0.
        QByteArray datagram(int(std::max<qint64>(0, m_udp->pendingDatagramSize())), Qt::Uninitialized);
        QHostAddress from;
        quint16 port = 0;
        const qint64 n = m_udp->readDatagram(datagram.data(), datagram.size(), &from, &port);
        if (n < 0)
            continue;
        datagram.truncate(int(n));
        // Only requesters on this machine are answered: nothing leaves it.
        if (Discovery::isValidRequest(datagram) && isLocalRequester(from))
            answerDiscovery(from, port);
    }
}

// ---- Status ----

QVector<quint8> SimulatedDimmer::levelsAt(qint64 ms)
{
    // Any other action leaves all levels at 0. Every computed result is stored in m_heldLevels, so
    // HOLD repeats the last levels computed, and gives zeros before any earlier call.
    const int n = DimmerConfig::ChannelCount;
    QVector<quint8> levels(n, 0);
    switch (m_config.nosignalaction) {
    case 0:  // ON
        levels.fill(255);
        break;
    case 3:  // HOLD: the levels of the moment the signal was lost
        if (m_heldLevels.size() == n)
            return m_heldLevels;
        break;
    case 4: {  // SCENE, numbered from 1
        const int scene = m_config.nosignalscene - 1;
        if (scene >= 0 && scene < m_config.scenes.size())
            levels = m_config.scenes.at(scene).channels;
        break;
    }
    case 5: {  // PROGRAM: cross-fade from step to step
        QVector<int> steps;
        // Program entries that name a scene which does not exist are skipped.
        for (quint8 s : qAsConst(m_config.programscenes))
            if (s < m_config.scenes.size())
                steps.append(s);
        if (steps.isEmpty())
            break;
        QVector<qint64> fade(steps.size()), length(steps.size());
        qint64 cycle = 0;
        for (int k = 0; k < steps.size(); ++k) {
            const SceneConfig &s = m_config.scenes.at(steps.at(k));
            // For the seeded scenes, fade is 3000 ms and length 7000 ms, so four steps make a
            // 28000 ms cycle.
            fade[k] = (s.inMin * 60 + s.inSec) * 1000LL;
            length[k] = std::max<qint64>(MinStepMs, fade[k] + (s.durMin * 60 + s.durSec) * 1000LL);
            cycle += length[k];
        }
        // At ms 29500, t is 1500 in step 0, halfway through the fade from step 3 into step 0.
        qint64 t = ms % cycle;
        int k = 0;
        while (t >= length[k]) {
            t -= length[k];
            ++k;
        }
        const QVector<quint8> &to = m_config.scenes.at(steps.at(k)).channels;
        // The previous step wraps, so step 0 fades in from the last step.
        const QVector<quint8> &from = m_config.scenes.at(steps.at((k + steps.size() - 1) % steps.size())).channels;
        for (int ch = 0; ch < n && ch < to.size() && ch < from.size(); ++ch)
            levels[ch] = t < fade[k] ? quint8(from[ch] + (int(to[ch]) - from[ch]) * t / fade[k]) : to[ch];
        break;
    }
    default:  // OFF, SLOW TURN OFF
        break;
    }
    m_heldLevels = levels;
    return levels;
}

StatusInfo SimulatedDimmer::status()
{
    auto jitter = [this](int span) {
        // A per-dimmer generator whose high bits give a value from -span to span. A span of 3
        // gives -3 to 3.
        m_noise = m_noise * 1664525u + 1013904223u;
        return int((m_noise >> 16) % quint32(2 * span + 1)) - span;
    };
    // An index past the kind's size reads as off, since value() returns 0.
    auto flag = [this](StatusFault kind, int i) { return m_statusFaults.at(int(kind)).value(i) != 0; };

    const QVector<quint8> levels = levelsAt(m_clock->elapsed() + m_offsetMs);
    QVector<ChannelInfo> channels;
    int current = 0;
    for (int ch = 0; ch < DimmerConfig::ChannelCount; ++ch) {
        const ChannelConfig &cc = m_config.channels.at(ch);
        const int phase = ch / ChannelsPerModule;
        // The level is capped by dmxlimit, and output is in tenths of a percent. Level 255 with no
        // valid curve gives 1000, or 800 when maxvoltage is 80.
        const int level = std::min<int>(levels.at(ch), cc.dmxlimit);
        const int curve = int(cc.curve);
        int output = level * 1000 / 255;
        if (curve >= 0 && curve < m_config.curves.size() && level < m_config.curves.at(curve).values.size())
            output = m_config.curves.at(curve).values.at(level);
        output = std::min(1000, output * std::min<int>(cc.maxvoltage, 100) / 100);
        // A module is tested at index ch / 8 for both phase and module faults. A shorted triac is
        // checked after these and so wins, forcing full output.
        if (flag(StatusFault::PhaseLoss, phase) || flag(StatusFault::ModuleNotResponding, phase)
            || flag(StatusFault::FuseMissing, ch) || flag(StatusFault::OutputShorted, ch))
            output = 0;
        if (flag(StatusFault::TriacShorted, ch))
            output = 1000;
        // Current is in tenths of an ampere. Output 1000 draws 43, or 64 under Overload (1000 * 43
        // * 3 / 2 / 1000). An open circuit draws nothing.
        if (!flag(StatusFault::OpenCircuit, ch))
            current += output * ChannelFullCurrent * (flag(StatusFault::Overload, ch) ? 3 : 2) / 2 / 1000;

        ChannelInfo info;
        info.setOutput(quint16(output));
        info.setInputValue(quint16(level));
        info.setFuseOk(!flag(StatusFault::FuseMissing, ch));
        info.setSource(ChannelConfig::Nosignal);
        QVector<quint16> inputs(8, 0);
        inputs[ChannelConfig::Nosignal] = quint16(level);
        info.setInputs(inputs);
        channels.append(info);
    }

    StatusInfo status;
    status.setName(m_label.isEmpty() ? m_config.name : m_label);
    status.setChannels(channels);
    status.setFrequency(quint16(500 + jitter(1)));
    const int maxCurrent = DimmerConfig::ChannelCount * ChannelFullCurrent;
    QVector<quint16> temperatures;
    for (int s = 0; s < 2; ++s) {
        // Full load adds 60 to the sensor's base of 350 + 20 per sensor. A missing or shorted
        // thermistor overrides a warning's 780 with 0.
        int t = 350 + 20 * s + current * 60 / maxCurrent + jitter(3);
        if (flag(StatusFault::TemperatureWarning, s))
            t = 780;
        if (flag(StatusFault::ThermistorMissing, s) || flag(StatusFault::ThermistorShorted, s))
            t = 0;
        temperatures.append(quint16(t));
    }
    status.setTemperatures(temperatures);
    QVector<quint16> voltages;
    for (int p = 0; p < 3; ++p)
        voltages.append(flag(StatusFault::PhaseLoss, p) ? 0 : quint16(230 + jitter(3)));
    status.setPhaseVoltages(voltages);
    status.setCurrent(quint16(current));
    status.setFans({1, 1});

    StatusErrors errors;
    auto list = [this](StatusFault kind) { return m_statusFaults.at(int(kind)); };
    errors.setOverload(list(StatusFault::Overload));
    errors.setOutputShorted(list(StatusFault::OutputShorted));
    errors.setFuseMissing(list(StatusFault::FuseMissing));
    errors.setOpenCircuit(list(StatusFault::OpenCircuit));
    errors.setTriacShorted(list(StatusFault::TriacShorted));
    errors.setTemperatureWarning(list(StatusFault::TemperatureWarning));
    errors.setPhaseLoss(list(StatusFault::PhaseLoss));
    errors.setModuleNotResponding(list(StatusFault::ModuleNotResponding));
    errors.setPhaseError(list(StatusFault::PhaseError));
    errors.setThermistorMissing(list(StatusFault::ThermistorMissing));
    errors.setThermistorShorted(list(StatusFault::ThermistorShorted));
    // The flag is raised if any flag of any kind is on, PhaseError included, even though
    // PhaseError changes no other value above.
    bool any = false;
    for (const QVector<quint8> &flags : qAsConst(m_statusFaults))
        any = any || std::any_of(flags.begin(), flags.end(), [](quint8 f) { return f != 0; });
    errors.setErrorFlag(any ? 1 : 0);
    status.setErrors(errors);
    return status;
}
