// SPDX-License-Identifier: GPL-3.0-or-later
// The connection manager in its worker thread, driven through its slots and signals.
#include "devicesession.h"

#include "commandline.h"
#include "interrupt.h"
#include "protocol.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

// Set only by the destructor when it leaks the thread, and never reset afterwards, so it stays
// true for the rest of the process.
bool DeviceSession::s_workerLeftRunning = false;

namespace {

// Compares the 32-bit IPv4 values rather than the QHostAddress objects themselves.
bool sameIPv4(const QHostAddress &a, const QHostAddress &b)
{
    return a.toIPv4Address() == b.toIPv4Address();
}

// A linear scan that returns at the first match; an empty list gives false.
bool listHas(const QList<DeviceInfo> &devices, const QHostAddress &address)
{
    for (const DeviceInfo &d : devices) {
        if (sameIPv4(d.address, address))
            return true;
    }
    return false;
}

// Rebuilding the address from its 32-bit value gives the plain dotted form used in every message,
// such as 192.168.1.20.
QString dotted(const QHostAddress &address)
{
    return QHostAddress(address.toIPv4Address()).toString();
}

} // namespace

DeviceSession::DeviceSession()
    : m_state(std::make_shared<State>())
{
    // The thread has no parent. The destructor either deletes it or deliberately leaks it.
    m_thread = new QThread;
    m_receiver = new QObject;
    // The manager is the one shared instance, which is why only one session may exist.
    m_manager = ConnectionManager::instance();
    // The connections are made before the move. The receiver stays in this thread, so once the
    // manager runs in the worker, each emission is delivered queued.
    record();
    m_manager->moveToThread(m_thread);
    // Deleting the manager when the thread finishes runs its destructor while the worker's event
    // loop ends, which closes the connections there.
    QObject::connect(m_thread, &QThread::finished, m_manager, &QObject::deleteLater);
    // The thread is started last, after the move, so no slot of the manager runs in this thread.
    m_thread->start();
}

DeviceSession::~DeviceSession()
{
    // The manager's destructor, run by the thread's end, closes every connection.
    m_thread->quit();
    // An abandoned upload must end now: its socket closes with the process.
    if (!m_abandoned && m_thread->wait(ShutdownTimeoutMs)) {
        // The thread object is deleted only when the thread has really stopped within
        // ShutdownTimeoutMs and no upload was abandoned.
        delete m_thread;
    } else {
        s_workerLeftRunning = true;  // the thread object must outlive the thread: leak it
    }
    // Deleting the receiver drops its connections, so no later signal reaches the recording
    // lambdas through it.
    delete m_receiver;
}

bool DeviceSession::workerLeftRunning()
{
    return s_workerLeftRunning;
}

void DeviceSession::setProgressHandler(std::function<void(const QString &)> handler)
{
    // The handler is stored in the shared State, so the showWait lambda, which holds its own
    // pointer to State, sees a handler set at any time.
    m_state->progress = std::move(handler);
}

void DeviceSession::record()
{
    using CM = ConnectionManager;
    // The lambdas capture this shared pointer rather than this, so a signal queued before the
    // session ends never touches freed members.
    const std::shared_ptr<State> state = m_state;
    // Events are appended in arrival order. queue() clears the list before each operation.
    auto add = [state](Event e) { state->events.append(e); };

    // m_receiver lives in this thread, so every signal arrives queued, in emission order.
    QObject::connect(m_manager, &CM::showWait, m_receiver, [state, add](QString text, int) {
        // showWait's int argument is ignored. Only the text is kept and passed to the progress
        // handler.
        add(Event{Event::ShowWait, text, {}, {}, false});
        if (state->progress)
            state->progress(text);
    });
    QObject::connect(m_manager, &CM::hideWait, m_receiver, [add] { add(Event{Event::HideWait, {}, {}, {}, false}); });
    QObject::connect(m_manager, &CM::devicesFound, m_receiver, [add](QList<DeviceInfo> devs, bool wrong) {
        // The flag carries devicesFound's bool, which connectTo reads as a refused password.
        add(Event{Event::DevicesFound, {}, {}, QVariant::fromValue(devs), wrong});
    });
    QObject::connect(m_manager, &CM::errorOccured, m_receiver,
                     [add](QString error) { add(Event{Event::ErrorOccured, error, {}, {}, false}); });
    QObject::connect(m_manager, &CM::createInfoWidgets, m_receiver, [add](QList<DeviceInfo> devs) {
        add(Event{Event::CreateInfoWidgets, {}, {}, QVariant::fromValue(devs), false});
    });
    QObject::connect(m_manager, &CM::appendConfig, m_receiver, [add](DimmerConfig config) {
        add(Event{Event::AppendConfig, {}, {}, QVariant::fromValue(config), false});
    });
    QObject::connect(m_manager, &CM::deviceStatus, m_receiver, [add](QHostAddress addr, StatusInfo info) {
        // The address goes into Event.address so that nextStatus can pick out the dimmers it
        // watches.
        add(Event{Event::DeviceStatus, {}, addr, QVariant::fromValue(info), false});
    });
    QObject::connect(m_manager, &CM::connectionError, m_receiver,
                     [add](QHostAddress addr, QAbstractSocket::SocketError error) {
                         // The socket error is stored as an int in the variant. nextStatus casts
                         // it back.
                         add(Event{Event::ConnectionError, {}, addr, int(error), false});
                     });
    QObject::connect(m_manager, &CM::removeConnection, m_receiver,
                     [add](QHostAddress addr) { add(Event{Event::RemoveConnection, {}, addr, {}, false}); });
}

template<typename F>
void DeviceSession::queue(F f)
{
    // A queued call in the manager's thread is what the window's queued signals amount to.
    m_state->events.clear();
    // The functor is posted to the manager's thread and runs there after any call queued earlier.
    QMetaObject::invokeMethod(m_manager, std::move(f), Qt::QueuedConnection);
}

bool DeviceSession::barrier(int timeoutMs)
{
    // Each barrier gets a larger token, so an earlier barrier's reply cannot end this wait. For
    // example, if barrier 1 timed out and barrier 2 is waiting, reply 1 sets barrierReached to 1,
    // which is below 2.
    const int token = ++m_barrierCount;
    const std::shared_ptr<State> state = m_state;
    // Runs in the worker after the slots queued before it; its reply is posted here after
    // every signal those slots emitted, so the reply's arrival means they have all arrived.
    QMetaObject::invokeMethod(
        m_manager,
        [state, token] {
            // The reply is posted to the application object, which lives in the main thread. Posts
            // from one thread are delivered in order, so it comes after every signal the earlier
            // slots emitted.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [state, token] {
                    state->barrierReached = token;
                    // Counts the events recorded up to this reply. clearErrors uses the count to
                    // drop everything from before its command ran.
                    state->eventsBeforeBarrier = state->events.size();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return waitUntil([state, token] { return state->barrierReached >= token; }, timeoutMs);
}

bool DeviceSession::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    // When the condition already holds, the call returns without entering an event loop.
    if (done())
        return true;
    // A negative timeout means no deadline: only done() or an interrupt ends the wait.
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                  : QDeadlineTimer(timeoutMs);
    // The nested loop delivers the queued signals and barrier replies while this call blocks.
    QEventLoop loop;
    QTimer tick;
    // The condition is polled every PollIntervalMs instead of being signalled, so the interrupt
    // count is checked on the same tick.
    tick.setInterval(PollIntervalMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        // The first-interrupt callback is moved out and cleared before it is called, so it runs at
        // most once.
        if (interruptCount() > 0 && m_onFirstInterrupt) {
            const auto notify = std::move(m_onFirstInterrupt);
            m_onFirstInterrupt = nullptr;
            notify();
        }
        // The wait ends on success, on the deadline, or once the interrupt count reaches
        // m_interruptsToAbort, which is 1 except during an upload.
        if (done() || deadline.hasExpired() || interruptCount() >= m_interruptsToAbort)
            loop.quit();
    });
    tick.start();
    loop.exec();
    // done() is checked once more, so a wait that ends at the deadline still succeeds if the
    // condition has just become true.
    return done();
}

bool DeviceSession::waitFailed(const QString &what)
{
    // For example, with no interrupt, waitFailed("Search") gives "Search: no answer in time."
    m_error = interruptCount() >= m_interruptsToAbort ? tr("Interrupted.") : tr("%1: no answer in time.").arg(what);
    return false;
}

QList<DeviceSession::Event> DeviceSession::eventsOf(Event::Type type) const
{
    QList<Event> out;
    // Returns copies of the matching events in arrival order.
    for (const Event &e : qAsConst(m_state->events)) {
        if (e.type == type)
            out.append(e);
    }
    return out;
}

bool DeviceSession::search(QList<DeviceInfo> *found)
{
    queue([cm = m_manager] { cm->searchDevices(); });
    if (!barrier(SearchTimeoutMs))
        return waitFailed(tr("Search"));
    // The output list is cleared only after the barrier succeeds, so a failed search leaves *found
    // as it was.
    found->clear();
    // Every DevicesFound event is appended, and duplicates across events are kept.
    for (const Event &e : eventsOf(Event::DevicesFound))
        found->append(e.value.value<QList<DeviceInfo>>());
    return true;
}

QString DeviceSession::passwordNeededText(const QHostAddress &address)
{
    return tr("%1 asks for a password: give -p PASSWORD or %2.").arg(dotted(address), QLatin1String(Cli::PasswordVariable));
}

bool DeviceSession::probe(const QHostAddress &address, bool withoutPassword)
{
    // A blocking socket in the calling thread, separate from the manager's connections. It closes
    // when the function returns.
    QTcpSocket socket;
    socket.connectToHost(address, Protocol::DevicePort);
    if (!socket.waitForConnected(ConnectionManager::ConnectTimeoutMs)) {
        // A refused connection is reported as such, and every other failure as a timeout.
        const QString why = socket.error() == QAbstractSocket::ConnectionRefusedError ? tr("connection refused")
                                                                                     : tr("timed out");
        m_error = tr("no answer at %1 port %2: %3").arg(dotted(address)).arg(Protocol::DevicePort).arg(why);
        return false;
    }
    // When a password will be given, reaching the port is enough.
    if (!withoutPassword)
        return true;
    // A dimmer with passwords refuses every request before a login; without one the
    // manager would connect, and then wait for status or configuration in vain.
    Packet request;
    request.code = Protocol::CodeDeviceStatus;
    request.operation = Protocol::OpRead;
    socket.write(Protocol::encodeFrame(request));
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    // Reads until a whole header has arrived. Each wait gets only what is left of ReplyTimeoutMs,
    // so the total never exceeds it.
    while (reply.size() < Protocol::HeaderSize && clock.elapsed() < Protocol::ReplyTimeoutMs
           && socket.waitForReadyRead(int(Protocol::ReplyTimeoutMs - clock.elapsed())))
        reply += socket.readAll();
    // Byte 1 of the reply holds the status. A short reply, or no reply at all, counts as no
    // password needed.
    if (reply.size() >= Protocol::HeaderSize && quint8(reply.at(1)) == Protocol::StatusRefused) {
        m_error = passwordNeededText(address);
        return false;
    }
    return true;
}

DeviceSession::ConnectResult DeviceSession::connectTo(const DeviceInfo &device, const QString &password)
{
    // The manager's slot takes a list, so the single device is wrapped in a one-element list.
    const QList<QPair<DeviceInfo, QString>> pairs{qMakePair(device, password)};
    queue([cm = m_manager, pairs] { cm->connectTo(pairs, false); });
    if (!barrier(OperationTimeoutMs)) {
        waitFailed(dotted(device.address));
        return ConnectResult::Failed;
    }
    // Checks are made in a fixed order. An info widget for the address means connected, whatever
    // else arrived; then a DevicesFound with its flag means a wrong password; otherwise the
    // connection failed.
    for (const Event &e : eventsOf(Event::CreateInfoWidgets)) {
        if (listHas(e.value.value<QList<DeviceInfo>>(), device.address))
            return ConnectResult::Connected;
    }
    for (const Event &e : eventsOf(Event::DevicesFound)) {
        if (e.flag && listHas(e.value.value<QList<DeviceInfo>>(), device.address)) {
            m_error = tr("Wrong password for %1.").arg(dotted(device.address));
            return ConnectResult::WrongPassword;
        }
    }
    const QList<Event> errors = eventsOf(Event::ErrorOccured);
    // When the manager emitted no error text, the message is the one the manager uses for an
    // occupied device.
    m_error = errors.isEmpty() ? QCoreApplication::translate("ConnectionManager",
                                                             "Can not connect to %1 (%2). Device occupied.")
                                     .arg(device.name, dotted(device.address))
                               : errors.first().text;
    return ConnectResult::Failed;
}

bool DeviceSession::download(const QHostAddress &address, DimmerConfig *config)
{
    queue([cm = m_manager, address] { cm->downloadConfig(address); });
    if (!barrier(OperationTimeoutMs))
        return waitFailed(dotted(address));
    const QList<Event> errors = eventsOf(Event::ErrorOccured);
    const QList<Event> configs = eventsOf(Event::AppendConfig);
    // An error, or no configuration at all, counts as failure. Only the first configuration
    // received is used.
    if (!errors.isEmpty() || configs.isEmpty()) {
        // Nothing at all comes back when the connection is gone; say what the window would.
        m_error = errors.isEmpty()
                      ? QCoreApplication::translate("ConnectionManager", "Error while downloading configuration")
                      : errors.first().text;
        return false;
    }
    *config = configs.first().value.value<DimmerConfig>();
    return true;
}

bool DeviceSession::awaitOperation(const QHostAddress &address)
{
    if (!barrier(OperationTimeoutMs))
        return waitFailed(dotted(address));
    // Only the first error text of the operation is reported.
    const QList<Event> errors = eventsOf(Event::ErrorOccured);
    if (!errors.isEmpty()) {
        m_error = errors.first().text;
        return false;
    }
    return true;
}

bool DeviceSession::upload(const QHostAddress &address, const DimmerConfig &config,
                           const std::function<void()> &onFirstInterrupt)
{
    // Stopping half-way would leave the dimmer half-written: the first interrupt only
    // announces the end, a second one abandons the wait.
    m_interruptsToAbort = 2;
    m_onFirstInterrupt = onFirstInterrupt;
    // An interrupt that came before this call triggers the notice at once, before the upload is
    // queued.
    if (interruptCount() > 0 && m_onFirstInterrupt) {
        m_onFirstInterrupt();
        m_onFirstInterrupt = nullptr;
    }
    queue([cm = m_manager, address, config] { cm->sendConfig(address, config); });
    const bool ok = awaitOperation(address);
    // The defaults are restored, so later waits end again at the first interrupt.
    m_interruptsToAbort = 1;
    m_onFirstInterrupt = nullptr;
    // Only a failed wait with two or more interrupts counts as abandoned. A timeout alone does
    // not. The destructor then does not wait for the thread.
    m_abandoned = !ok && interruptCount() >= 2;
    if (m_abandoned)
        m_error = tr("Upload to %1 abandoned: the dimmer now holds a partial configuration. Send it again.")
                      .arg(dotted(address));
    return ok;
}

bool DeviceSession::confirmMoved(const QHostAddress &newAddress)
{
    // The upload queued the reconnection before it ended; a second barrier waits for it.
    if (!barrier(OperationTimeoutMs))
        return waitFailed(dotted(newAddress));
    // A RemoveConnection for the new address means the manager dropped the moved connection.
    for (const Event &e : eventsOf(Event::RemoveConnection)) {
        if (sameIPv4(e.address, newAddress)) {
            m_error = tr("The dimmer does not answer at its new address %1.").arg(dotted(newAddress));
            return false;
        }
    }
    StatusInfo info;
    // A status report from the new address, within StatusTimeoutMs, confirms the move.
    if (!nextStatus(newAddress, &info, StatusTimeoutMs)) {
        // On an interrupt, the "Interrupted." text set by waitFailed is kept.
        if (!interruptRequested())
            m_error = tr("The dimmer does not answer at its new address %1.").arg(dotted(newAddress));
        return false;
    }
    return true;
}

bool DeviceSession::clearErrors(const QHostAddress &address)
{
    // The window's slot keeps the outcome to itself; the command line needs the acknowledgement.
    const auto acknowledged = std::make_shared<bool>(false);
    // The worker writes the result into the shared bool. It is read here only after the barrier,
    // which orders the write before the read. The shared pointer keeps it alive if the barrier
    // times out.
    queue([cm = m_manager, address, acknowledged] { *acknowledged = cm->clearErrorMemory(address); });
    if (!barrier(OperationTimeoutMs))
        return waitFailed(dotted(address));
    if (!*acknowledged) {
        m_error = tr("%1: the dimmer did not acknowledge the clear command.").arg(dotted(address));
        return false;
    }
    // A status polled before the command ran must not count as its result.
    m_state->events.erase(m_state->events.begin(), m_state->events.begin() + m_state->eventsBeforeBarrier);
    return true;
}

bool DeviceSession::setLabel(const QHostAddress &address, const QString &text)
{
    queue([cm = m_manager, address, text] { cm->changeDescription(address, text); });
    if (!awaitOperation(address))
        return false;
    // HideWait is taken as the sign that the manager acted on the request.
    if (eventsOf(Event::HideWait).isEmpty()) {
        // No connection matched: the manager did nothing.
        m_error = QCoreApplication::translate("ConnectionManager", "Error. Description didn't changed!");
        return false;
    }
    return true;
}

void DeviceSession::disconnectFrom(const QHostAddress &address)
{
    queue([cm = m_manager, address] { cm->removeDeviceConnection(address); });
    // The barrier's result is ignored. A disconnect reports no error.
    barrier(OperationTimeoutMs);
}

bool DeviceSession::nextStatus(const QHostAddress &address, StatusInfo *info, int timeoutMs,
                               const std::function<void(QAbstractSocket::SocketError)> &onError)
{
    QHostAddress from;
    SocketErrorHandler handler;
    if (onError)
        handler = [&onError](const QHostAddress &, QAbstractSocket::SocketError error) { onError(error); };
    return nextStatus(QList<QHostAddress>{address}, &from, info, timeoutMs, handler);
}

bool DeviceSession::nextStatus(const QList<QHostAddress> &addresses, QHostAddress *from, StatusInfo *info,
                               int timeoutMs, const SocketErrorHandler &onError)
{
    const std::shared_ptr<State> state = m_state;
    bool got = false;
    auto watched = [&addresses](const QHostAddress &a) {
        for (const QHostAddress &w : addresses) {
            if (sameIPv4(a, w))
                return true;
        }
        return false;
    };
    // Takes events from the front, so a long watch keeps no history.
    auto consume = [&] {
        // Consumption stops at the first status report. Events after it stay in the list for the
        // next call.
        while (!got && !state->events.isEmpty()) {
            const Event e = state->events.takeFirst();
            // Events from dimmers that are not watched are discarded, not kept.
            if (!watched(e.address))
                continue;
            if (e.type == Event::DeviceStatus) {
                *info = e.value.value<StatusInfo>();
                *from = e.address;
                got = true;
            } else if (e.type == Event::ConnectionError && onError) {
                // Connection errors of watched dimmers are passed on in arrival order while the
                // wait goes on.
                onError(e.address, QAbstractSocket::SocketError(e.value.toInt()));
            }
        }
        return got;
    };
    // With timeoutMs below zero, only a status report or an interrupt ends the wait.
    if (!waitUntil(consume, timeoutMs)) {
        QStringList names;
        for (const QHostAddress &a : addresses)
            names << dotted(a);
        return waitFailed(names.join(QLatin1String(", ")));
    }
    return true;
}
