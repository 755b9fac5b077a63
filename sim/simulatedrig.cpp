// SPDX-License-Identifier: GPL-3.0-or-later
// A rig of simulated VL940 dimmers on loopback addresses, served from a thread of its own.
#include "simulatedrig.h"

#include "discovery.h"
#include "protocol.h"
#include "simulateddimmer.h"

#include <QThread>
#include <QUdpSocket>

#include <iterator>

namespace {

// Dimmer i starts its program i × 1700 ms into the shared clock, so dimmer 2 starts 3400 ms in and
// neighbouring dimmers show different levels at the same moment.
constexpr qint64 ProgramOffsetMs = 1700;  // dimmers play their programs out of step

// The order must match the StatusFault enumerators, because parseStatusFault turns an array index
// straight into a StatusFault: "phase-loss" at index 6 becomes StatusFault::PhaseLoss. A name
// inserted out of step maps every later name to the wrong kind.
const char *const FaultNames[] = {
    "overload", "output-shorted", "fuse-missing", "open-circuit", "triac-shorted", "temperature-warning",
    "phase-loss", "module-not-responding", "phase-error", "thermistor-missing", "thermistor-shorted",
};

// Drops hyphens and underscores and lowers the case, so "Phase_Loss", "phase-loss" and "PHASELOSS"
// all become "phaseloss" and compare equal.
QString normalizedName(QString name)
{
    return name.remove(QLatin1Char('-')).remove(QLatin1Char('_')).toLower();
}

} // namespace

// The part of the rig that lives in the rig's thread and owns every socket.
class RigCore : public QObject
{
public:
    // Must run in the rig's thread, because the sockets and dimmers it creates belong to this
    // object there. On any failure it tears down what it already built through shutdown and
    // returns false with error filled.
    bool start(const RigOptions &options, QString *error);
    void shutdown();

    QVector<SimulatedDimmer *> dimmers;

private:
    void readDiscovery();

    QUdpSocket *m_discovery = nullptr;
    QElapsedTimer m_clock;
};

bool RigCore::start(const RigOptions &options, QString *error)
{
    // Started before any dimmer exists, because each dimmer keeps a pointer to this one timer and
    // measures its program offset from the same origin.
    m_clock.start();
    if (options.discovery) {
        m_discovery = new QUdpSocket(this);
        // ShareAddress and ReuseAddressHint let this wildcard socket share UDP 6667 with the
        // sockets each dimmer binds on its own address:6667.
        if (!m_discovery->bind(QHostAddress::AnyIPv4, Protocol::DiscoveryPort,
                               QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
            *error = QStringLiteral("cannot bind UDP 0.0.0.0:%1: %2")
                         .arg(Protocol::DiscoveryPort).arg(m_discovery->errorString());
            shutdown();
            return false;
        }
        connect(m_discovery, &QUdpSocket::readyRead, this, &RigCore::readDiscovery);
    }
    const quint32 first = options.firstAddress.toIPv4Address();
    for (int i = 0; i < options.dimmers; ++i) {
        const QHostAddress address(first + quint32(i));
        DimmerConfig config = SimulatedDimmer::defaultConfig(QStringLiteral("VL940 Stage %1").arg(i + 1), address);
        if (options.passwordProtected.contains(i)) {
            config.passwords = true;
            config.admin = config.user = config.expert = options.password;
        }
        // The seed i × 7919 + 17 gives each dimmer its own fixed seed (dimmer 1: 7936), so runs
        // repeat. The dimmer is appended before bind so that shutdown also deletes it when bind
        // fails.
        auto *dimmer = new SimulatedDimmer(address, config, &m_clock, i * ProgramOffsetMs, quint32(i) * 7919u + 17u, this);
        dimmers.append(dimmer);
        if (!dimmer->bind(error)) {
            shutdown();
            return false;
        }
    }
    return true;
}

// Empties both the list and the socket, so a second call finds nothing to delete. It runs after a
// failed start and from SimulatedRig::stop before the thread quits.
void RigCore::shutdown()
{
    qDeleteAll(dimmers);
    dimmers.clear();
    delete m_discovery;
    m_discovery = nullptr;
}

void RigCore::readDiscovery()
{
    // Loops until the queue is empty, since one readyRead can stand for several queued datagrams.
    while (m_discovery && m_discovery->hasPendingDatagrams()) {
        // The buffer is sized to the next datagram; a negative size, which reports an error, is
        // clamped to an empty buffer.
        QByteArray datagram(int(std::max<qint64>(0, m_discovery->pendingDatagramSize())), Qt::Uninitialized);
        QHostAddress from;
        quint16 port = 0;
        const qint64 n = m_discovery->readDatagram(datagram.data(), datagram.size(), &from, &port);
        // A failed read skips only this datagram; the loop goes on with the rest of the queue.
        if (n < 0)
            continue;
        datagram.truncate(int(n));
        // Only requesters on this machine are answered: nothing leaves it.
        if (!Discovery::isValidRequest(datagram) || !SimulatedDimmer::isLocalRequester(from))
            continue;
        // The same request is offered to every dimmer, and each one decides for itself whether it
        // answers or stays silent.
        for (SimulatedDimmer *dimmer : qAsConst(dimmers))
            dimmer->answerDiscovery(from, port);
    }
}

// ---- SimulatedRig ----

SimulatedRig::SimulatedRig(const RigOptions &options) : m_options(options) {}

SimulatedRig::~SimulatedRig()
{
    stop();
}

// Options are checked in the caller's thread; only then are the thread and core created and
// RigCore::start run inside that thread, blocking until it returns. A call while already running
// returns true and does nothing.
bool SimulatedRig::start(QString *error)
{
    if (m_thread)
        return true;
    QString reason;
    const quint32 first = m_options.firstAddress.toIPv4Address();
    const quint64 last = quint64(first) + quint64(std::max(0, m_options.dimmers - 1));
    if (m_options.dimmers < 1)
        reason = QStringLiteral("the rig needs at least one dimmer");
    else if (!SimulatedDimmer::isLoopback(m_options.firstAddress) || last > 0x7FFFFFFEu)
        reason = QStringLiteral("every dimmer address must lie inside 127.0.0.0/8 (first %1, %2 dimmers)")
                     .arg(m_options.firstAddress.toString()).arg(m_options.dimmers);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }

    // The core gets no parent so it can move to the new thread; deleteLater removes it once that
    // thread's event loop finishes.
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("vl940-sim"));
    m_core = new RigCore;
    m_core->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_core, &QObject::deleteLater);
    m_thread->start();
    bool ok = false;
    // m_core is already set here, so runInRig does not return early, and because the call blocks,
    // ok and reason are filled when it returns.
    runInRig([&] { ok = m_core->start(m_options, &reason); });
    if (!ok) {
        stop();
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

// The order matters: shutdown needs the rig's event loop still running to receive the blocking
// call, and only then is the loop quit and the thread joined. The core itself is deleted through
// deleteLater as the thread finishes.
void SimulatedRig::stop()
{
    if (!m_thread)
        return;
    runInRig([this] { m_core->shutdown(); });
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_core = nullptr;  // deleted by the thread's end
}

bool SimulatedRig::isRunning() const
{
    return m_thread != nullptr;
}

// Runs job in the rig's thread and waits for it. From the rig thread itself it calls job directly,
// because a blocking queued call into its own thread would deadlock. With no core (never started
// or stopped) nothing runs, and callers return their default values.
void SimulatedRig::runInRig(const std::function<void()> &job) const
{
    if (!m_core)
        return;
    if (QThread::currentThread() == m_thread)
        job();
    else
        QMetaObject::invokeMethod(m_core, job, Qt::BlockingQueuedConnection);
}

int SimulatedRig::count() const
{
    int n = 0;
    runInRig([&] { n = m_core->dimmers.size(); });
    return n;
}

// Each accessor below captures locals by reference and fills them inside the rig thread; the
// blocking call ensures they are written before it returns. An index out of range leaves the
// default-constructed value.
QHostAddress SimulatedRig::address(int i) const
{
    QHostAddress a;
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            a = m_core->dimmers.at(i)->address();
    });
    return a;
}

int SimulatedRig::indexOf(const QHostAddress &address) const
{
    int index = -1;
    runInRig([&] {
        // Stops at the first match; TolerantConversion lets an IPv4-mapped IPv6 address match a
        // dimmer's plain IPv4 address.
        for (int i = 0; i < m_core->dimmers.size() && index < 0; ++i)
            if (m_core->dimmers.at(i)->address().isEqual(address, QHostAddress::TolerantConversion))
                index = i;
    });
    return index;
}

DimmerConfig SimulatedRig::config(int i) const
{
    DimmerConfig c;
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            c = m_core->dimmers.at(i)->config();
    });
    return c;
}

void SimulatedRig::setConfig(int i, const DimmerConfig &config)
{
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            m_core->dimmers.at(i)->setConfig(config);
    });
}

QString SimulatedRig::label(int i) const
{
    QString l;
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            l = m_core->dimmers.at(i)->label();
    });
    return l;
}

StatusInfo SimulatedRig::status(int i) const
{
    StatusInfo s;
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            s = m_core->dimmers.at(i)->status();
    });
    return s;
}

DimmerFaults SimulatedRig::faults(int i) const
{
    DimmerFaults f;
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            f = m_core->dimmers.at(i)->faults();
    });
    return f;
}

void SimulatedRig::setFaults(int i, const DimmerFaults &faults)
{
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            m_core->dimmers.at(i)->setFaults(faults);
    });
}

void SimulatedRig::setStatusFault(int i, StatusFault kind, int index, bool on)
{
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            m_core->dimmers.at(i)->setStatusFault(kind, index, on);
    });
}

void SimulatedRig::clearStatusFaults(int i)
{
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            m_core->dimmers.at(i)->clearStatusFaults();
    });
}

void SimulatedRig::stopDimmer(int i)
{
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            m_core->dimmers.at(i)->powerOff();
    });
}

bool SimulatedRig::startDimmer(int i, QString *error)
{
    // ok stays false when the rig is stopped or the index is out of range, and in those cases
    // error is never written.
    bool ok = false;
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            ok = m_core->dimmers.at(i)->powerOn(error);
    });
    return ok;
}

int SimulatedRig::discoveryAnswersSent() const
{
    int n = 0;
    runInRig([&] {
        // Sums the counters of all dimmers, including those that are powered off.
        for (const SimulatedDimmer *d : qAsConst(m_core->dimmers))
            n += d->discoveryAnswersSent();
    });
    return n;
}

int SimulatedRig::framesReceived(int i) const
{
    int n = 0;
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            n = m_core->dimmers.at(i)->framesReceived();
    });
    return n;
}

int SimulatedRig::configWritesReceived(int i) const
{
    int n = 0;
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            n = m_core->dimmers.at(i)->configWritesReceived();
    });
    return n;
}

int SimulatedRig::openConnections(int i) const
{
    int n = 0;
    runInRig([&] {
        if (i >= 0 && i < m_core->dimmers.size())
            n = m_core->dimmers.at(i)->openConnections();
    });
    return n;
}

bool SimulatedRig::parseStatusFault(const QString &name, StatusFault *kind)
{
    const QString wanted = normalizedName(name);
    // Compares normalized forms one by one; when nothing matches, kind is left untouched.
    for (int k = 0; k < int(std::size(FaultNames)); ++k) {
        if (normalizedName(QLatin1String(FaultNames[k])) == wanted) {
            *kind = StatusFault(k);
            return true;
        }
    }
    return false;
}

QStringList SimulatedRig::statusFaultNames()
{
    QStringList names;
    for (const char *name : FaultNames)
        names.append(QLatin1String(name));
    return names;
}

int SimulatedRig::statusFaultSize(StatusFault kind)
{
    // Two entries for the temperature sensors, three for phases and modules, and one per channel
    // (DimmerConfig::ChannelCount) for every per-channel kind.
    switch (kind) {
    case StatusFault::TemperatureWarning:
    case StatusFault::ThermistorMissing:
    case StatusFault::ThermistorShorted:
        return 2;
    case StatusFault::PhaseLoss:
    case StatusFault::ModuleNotResponding:
    case StatusFault::PhaseError:
        return 3;
    default:
        return DimmerConfig::ChannelCount;
    }
}
