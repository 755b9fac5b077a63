// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps what the connection manager reports: events and per-minute measurements, written in
// batches from a thread of its own so that the window never waits on the disk.
#include "historyrecorder.h"

#include "connectionmanager.h"

#include <QDateTime>
#include <QSettings>
#include <QThread>
#include <QTimer>

HistoryRecorder::HistoryRecorder(const QString &path, int retentionDays, Clock clock, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_retentionDays(qBound(1, retentionDays, MaxRetentionDays))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
    // Registers the argument types of the slots and signals by name; queued connections between
    // the window's thread and the recorder's thread need this to copy the values across.
    qRegisterMetaType<HistoryEvent>("HistoryEvent");
    qRegisterMetaType<QVector<HistoryEvent>>("QVector<HistoryEvent>");
    qRegisterMetaType<QList<DeviceInfo>>("QList<DeviceInfo>");
    qRegisterMetaType<StatusInfo>("StatusInfo");
    qRegisterMetaType<QHostAddress>("QHostAddress");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<DimmerConfig>("DimmerConfig");
}

HistoryRecorder::~HistoryRecorder()
{
    // After finish or giveUp the pointer is already null, so this delete then does nothing; the
    // flush timer is a child and is deleted with the recorder.
    delete m_database;
}

int HistoryRecorder::storedRetentionDays()
{
    // Reads the stored value, 90 days when absent, and clamps it: a stored 0 becomes 1 and 5000
    // becomes 3650.
    return qBound(1, QSettings().value(QLatin1String(RetentionKey), DefaultRetentionDays).toInt(), MaxRetentionDays);
}

void HistoryRecorder::listenTo(ConnectionManager *manager)
{
    // Each manager signal drives one record slot; once the recorder lives in its own thread these
    // connections are queued and the slots run there.
    connect(manager, &ConnectionManager::createInfoWidgets, this, &HistoryRecorder::recordConnected);
    connect(manager, &ConnectionManager::deviceStatus, this, &HistoryRecorder::recordStatus);
    connect(manager, &ConnectionManager::connectionError, this, &HistoryRecorder::recordConnectionError);
    connect(manager, &ConnectionManager::removeConnection, this, &HistoryRecorder::recordRemoval);
    connect(manager, &ConnectionManager::appendConfig, this, &HistoryRecorder::recordConfigRead);
    connect(manager, &ConnectionManager::configSent, this, &HistoryRecorder::recordConfigSent);
    connect(manager, &ConnectionManager::transferFailed, this, &HistoryRecorder::recordTransferFailed);
    connect(manager, &ConnectionManager::errorsCleared, this, &HistoryRecorder::recordErrorsCleared);
}

qint64 HistoryRecorder::now() const
{
    return m_clock();
}

void HistoryRecorder::open()
{
    // A second call, or a call after failure, does nothing; the database is made here because open
    // is connected to the thread's start, so it is created in the recorder's thread.
    if (hasFailed() || m_database)
        return;
    m_database = new HistoryDatabase;
    if (!m_database->open(m_path, HistoryDatabase::Mode::ReadWrite)) {
        giveUp();
        return;
    }
    // The first purge runs at once and its time is kept, so flush waits PurgeIntervalMs before
    // purging again; with 90 days the cutoff is now minus 90 × 86 400 000 ms.
    m_lastPurgeMs = now();
    if (!m_database->purgeBefore(m_lastPurgeMs - m_retentionDays * DayMs)) {
        giveUp();
        return;
    }
    // The timer is a child of the recorder and so lives in its thread; it calls flush every
    // FlushIntervalMs, that is every 2 s.
    m_flushTimer = new QTimer(this);
    connect(m_flushTimer, &QTimer::timeout, this, &HistoryRecorder::flush);
    m_flushTimer->start(FlushIntervalMs);
}

void HistoryRecorder::giveUp()
{
    // Only the first call gets past the atomic test, so failed is emitted once; the error text is
    // read before the database is deleted.
    if (!m_failed.testAndSetRelaxed(0, 1))
        return;
    const QString reason = m_database ? m_database->errorText() : QString();
    delete m_database;
    m_database = nullptr;
    if (m_flushTimer)
        m_flushTimer->stop();
    // All buffered data is dropped; the record slots check hasFailed and gather nothing more.
    m_pendingEvents.clear();
    m_pendingMinutes.clear();
    m_minutes.clear();
    m_snapshots.clear();
    emit failed(tr("%1 Monitoring goes on, but no history is recorded until the tool is started again.").arg(reason));
}

void HistoryRecorder::setRetentionDays(int days)
{
    // Clamped like the constructor's value; the zeroed purge time makes the next flush, within 2
    // s, purge with the new cutoff regardless of the hourly interval.
    m_retentionDays = qBound(1, days, MaxRetentionDays);
    // Applied at once, so that a shorter retention frees the file now.
    m_lastPurgeMs = 0;
}

void HistoryRecorder::takeEndedMinutes(qint64 beforeMinute)
{
    // Moves each gathered minute older than beforeMinute into the write queue; erase returns the
    // next iterator, so the loop only steps when nothing was erased. A dimmer that stopped
    // reporting has its last minute written this way.
    for (auto it = m_minutes.begin(); it != m_minutes.end();) {
        if (it->minute < beforeMinute) {
            m_pendingMinutes.append(*it);
            it = m_minutes.erase(it);
        } else {
            ++it;
        }
    }
}

void HistoryRecorder::flush()
{
    if (hasFailed() || !m_database)
        return;
    const qint64 time = now();
    // Dividing by 60000 gives the current minute, so only ended minutes are written: at 10:05:30
    // the 10:04 sample is taken and the 10:05 one keeps gathering.
    takeEndedMinutes(time / 60000);
    // Runs every tick, even with both queues empty; a failed write drops the queues through
    // giveUp.
    if (!m_database->write(m_pendingEvents, m_pendingMinutes)) {
        giveUp();
        return;
    }
    // The events are copied before the queue is cleared so the signal can still carry them after
    // the purge.
    const QVector<HistoryEvent> written = m_pendingEvents;
    const bool minutes = !m_pendingMinutes.isEmpty();
    m_pendingEvents.clear();
    m_pendingMinutes.clear();
    // Purges at most once per PurgeIntervalMs, or at the next flush after setRetentionDays zeroed
    // the purge time.
    if (time - m_lastPurgeMs >= PurgeIntervalMs || m_lastPurgeMs == 0) {
        m_lastPurgeMs = time;
        if (!m_database->purgeBefore(time - m_retentionDays * DayMs)) {
            giveUp();
            return;
        }
    }
    if (!written.isEmpty())
        emit eventsRecorded(written);
    if (minutes)
        emit minutesRecorded();
}

void HistoryRecorder::finish()
{
    if (m_flushTimer)
        m_flushTimer->stop();
    // The largest value moves even the minutes still in progress, so each dimmer's last partial
    // minute is stored before the file closes.
    takeEndedMinutes(std::numeric_limits<qint64>::max());
    flush();
    // If flush failed, giveUp has already deleted the database and nulled the pointer.
    delete m_database;
    m_database = nullptr;
}

void HistoryRecorder::add(const QString &address, HistoryEvent::Kind kind, const QString &subject, int number,
                          const QString &detail)
{
    HistoryEvent e;
    e.timeMs = now();
    e.address = address;
    // The name is the last one seen for this address by recordConnected or recordStatus, empty if
    // none has come yet.
    e.name = m_names.value(address);
    e.kind = kind;
    e.subject = subject;
    e.number = number;
    e.detail = detail;
    m_pendingEvents.append(e);
}

void HistoryRecorder::observe(const QString &address, const DimmerSnapshot &next)
{
    // Without a stored snapshot the comparison starts from a default one; the new snapshot is
    // stored after the events, so the next report is compared with it.
    const DimmerSnapshot previous = m_snapshots.value(address);
    for (const DetectedEvent &d : detectEvents(previous, next))
        add(address, d.kind, d.subject, d.number);
    m_snapshots.insert(address, next);
}

void HistoryRecorder::recordConnected(QList<DeviceInfo> devs)
{
    if (hasFailed())
        return;
    for (const DeviceInfo &dev : devs) {
        // addressKey gives the string key used by every per-dimmer hash and by the events.
        const QString address = HistoryEvent::addressKey(dev.address);
        if (!dev.name.isEmpty())
            m_names.insert(address, dev.name);
        add(address, HistoryEvent::Kind::ConnectionOpened);
        // A new connection starts a new link; the last report stays, so flags that did not
        // change while the dimmer was away are not logged again.
        DimmerSnapshot &snapshot = m_snapshots[address];
        snapshot.link = DimmerSnapshot::Link::Unknown;
    }
}

void HistoryRecorder::recordStatus(QHostAddress addr, StatusInfo info)
{
    if (hasFailed())
        return;
    const QString address = HistoryEvent::addressKey(addr);
    if (!info.name().isEmpty())
        m_names.insert(address, info.name());
    observe(address, m_snapshots.value(address).withReport(info));

    // A report in a new minute closes the dimmer's running sample: one at 10:04:59 goes into
    // minute M, one at 10:05:01 queues M and starts M+1. The iterator is reset to end after
    // erasing so the next branch inserts the fresh sample.
    const qint64 minute = now() / 60000;
    auto it = m_minutes.find(address);
    if (it != m_minutes.end() && it->minute != minute) {
        m_pendingMinutes.append(*it);
        m_minutes.erase(it);
        it = m_minutes.end();
    }
    if (it == m_minutes.end()) {
        MinuteSample sample;
        sample.address = address;
        sample.minute = minute;
        it = m_minutes.insert(address, sample);
    }
    it->add(info);
}

void HistoryRecorder::recordConnectionError(QHostAddress addr, QAbstractSocket::SocketError error)
{
    if (hasFailed())
        return;
    const QString address = HistoryEvent::addressKey(addr);
    // A socket error only changes the snapshot; any event comes from detectEvents comparing it
    // with the previous one.
    observe(address, m_snapshots.value(address).withConnectionError(error));
}

void HistoryRecorder::recordRemoval(QHostAddress addr)
{
    if (hasFailed())
        return;
    const QString address = HistoryEvent::addressKey(addr);
    // The snapshot is kept with its link unknown, so the last reported flags carry over if the
    // dimmer returns; its running minute stays in m_minutes until flush takes it once that minute
    // has ended.
    add(address, HistoryEvent::Kind::ConnectionRemoved);
    auto it = m_snapshots.find(address);
    if (it != m_snapshots.end())
        it->link = DimmerSnapshot::Link::Unknown;
}

void HistoryRecorder::recordConfigRead(DimmerConfig config)
{
    if (hasFailed())
        return;
    add(HistoryEvent::addressKey(config.address), HistoryEvent::Kind::ConfigRead, QString(), 0, config.name);
}

void HistoryRecorder::recordConfigSent(QHostAddress addr, QString name)
{
    if (hasFailed())
        return;
    add(HistoryEvent::addressKey(addr), HistoryEvent::Kind::ConfigSent, QString(), 0, name);
}

void HistoryRecorder::recordTransferFailed(QHostAddress addr, QString name, bool sending)
{
    if (hasFailed())
        return;
    // The subject tells which direction failed, send or read, and the detail holds the
    // configuration name.
    add(HistoryEvent::addressKey(addr), HistoryEvent::Kind::ConfigFailed,
        sending ? QStringLiteral("send") : QStringLiteral("read"), 0, name);
}

void HistoryRecorder::recordErrorsCleared(QHostAddress addr, bool acknowledged)
{
    if (hasFailed())
        return;
    // An empty subject means the dimmer acknowledged the clear; otherwise the subject is refused.
    add(HistoryEvent::addressKey(addr), HistoryEvent::Kind::ErrorsCleared,
        acknowledged ? QString() : QStringLiteral("refused"));
}

HistoryService::HistoryService(const QString &path, int retentionDays, QObject *parent)
    : QObject(parent)
    , m_thread(new QThread(this))
    , m_recorder(new HistoryRecorder(path, retentionDays))
{
    m_thread->setObjectName(QStringLiteral("history"));
    // The recorder was made without a parent, since an object with a parent cannot be moved to
    // another thread; its deletion is handled by deleteLater on thread finish or by the service's
    // destructor.
    m_recorder->moveToThread(m_thread);
    // open runs in the new thread as soon as it starts, so the file is opened there.
    connect(m_thread, &QThread::started, m_recorder, &HistoryRecorder::open);
    connect(m_thread, &QThread::finished, m_recorder, &QObject::deleteLater);
}

void HistoryService::start()
{
    m_thread->start(QThread::LowPriority);
}

HistoryService::~HistoryService()
{
    // While the thread runs, finish executes in the recorder's thread and this thread blocks until
    // it returns, so everything waiting is written before quit; the recorder then goes through
    // deleteLater as the thread finishes. If start was never called, it is deleted here directly.
    if (m_thread->isRunning()) {
        QMetaObject::invokeMethod(m_recorder, &HistoryRecorder::finish, Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
    } else {
        delete m_recorder;
    }
}
