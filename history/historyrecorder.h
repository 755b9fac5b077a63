// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps what the connection manager reports: events and per-minute measurements, written in
// batches from a thread of its own so that the window never waits on the disk.
#pragma once

#include "dimmerconfig.h"
#include "discovery.h"
#include "eventdetection.h"
#include "historydatabase.h"
#include "historyevent.h"
#include "minutesample.h"

#include <QAbstractSocket>
#include <QAtomicInt>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QVector>

#include <functional>

class ConnectionManager;
class QThread;
class QTimer;

class HistoryRecorder : public QObject
{
    Q_OBJECT
public:
    // UTC milliseconds since the epoch; tests and benchmarks pass a clock of their own.
    using Clock = std::function<qint64()>;

    static constexpr int FlushIntervalMs = 2000;
    static constexpr qint64 PurgeIntervalMs = 3600 * 1000;
    // Settings key (store "TRV"/"VL940") and default of how long the history is kept.
    static constexpr char RetentionKey[] = "historyRetentionDays";
    static constexpr int DefaultRetentionDays = 90;
    static constexpr int MaxRetentionDays = 3650;
    static constexpr qint64 DayMs = 24 * 3600 * 1000;

    explicit HistoryRecorder(const QString &path, int retentionDays = DefaultRetentionDays,
                             Clock clock = Clock(), QObject *parent = nullptr);
    ~HistoryRecorder() override;

    // The retention in the settings store, within 1 to MaxRetentionDays.
    static int storedRetentionDays();

    // Receives the manager's signals; queued when the two live in different threads.
    void listenTo(ConnectionManager *manager);

    // True once the file failed: nothing more is recorded until restart.
    bool hasFailed() const { return m_failed.loadRelaxed() != 0; }

public slots:
    // Opens the file and starts the batch timer; call it in the recorder's thread.
    void open();
    // Writes the events waiting and the minutes that have ended.
    void flush();
    // Writes everything, the current minutes too, and closes the file.
    void finish();
    void setRetentionDays(int days);

    void recordConnected(QList<DeviceInfo> devs);
    void recordStatus(QHostAddress addr, StatusInfo info);
    void recordConnectionError(QHostAddress addr, QAbstractSocket::SocketError error);
    void recordRemoval(QHostAddress addr);
    void recordConfigRead(DimmerConfig config);
    void recordConfigSent(QHostAddress addr, QString name);
    void recordTransferFailed(QHostAddress addr, QString name, bool sending);
    void recordErrorsCleared(QHostAddress addr, bool acknowledged);

signals:
    // After each batch is stored, with its events oldest first.
    void eventsRecorded(QVector<HistoryEvent> events);
    // After minutes of measurements are stored.
    void minutesRecorded();
    // Once, when the file cannot be used; recording then stops.
    void failed(QString message);

private:
    void add(const QString &address, HistoryEvent::Kind kind, const QString &subject = QString(),
             int number = 0, const QString &detail = QString());
    void observe(const QString &address, const DimmerSnapshot &next);
    void takeEndedMinutes(qint64 beforeMinute);
    void giveUp();
    qint64 now() const;

    QString m_path;
    int m_retentionDays;
    Clock m_clock;
    HistoryDatabase *m_database = nullptr;
    QTimer *m_flushTimer = nullptr;
    QAtomicInt m_failed;
    qint64 m_lastPurgeMs = 0;

    QHash<QString, DimmerSnapshot> m_snapshots;
    QHash<QString, QString> m_names;
    QHash<QString, MinuteSample> m_minutes;  // the minute being gathered per dimmer
    QVector<HistoryEvent> m_pendingEvents;
    QVector<MinuteSample> m_pendingMinutes;
};

// Runs a recorder in a thread of its own for the window's lifetime.
class HistoryService : public QObject
{
    Q_OBJECT
public:
    explicit HistoryService(const QString &path, int retentionDays, QObject *parent = nullptr);
    // Writes what is waiting, then stops the thread.
    ~HistoryService() override;
    // Starts the thread, which opens the file; connect to the recorder's signals before.
    void start();

    HistoryRecorder *recorder() const { return m_recorder; }

private:
    QThread *m_thread;
    HistoryRecorder *m_recorder;
};
