// SPDX-License-Identifier: GPL-3.0-or-later
// The rig history's SQLite file: its tables, writing batches, dropping the oldest.
#pragma once

#include "historyevent.h"
#include "minutesample.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

class QSqlError;

// One connection to the history file; use it in the thread that opened it.
class HistoryDatabase
{
    Q_DECLARE_TR_FUNCTIONS(HistoryDatabase)
public:
    enum class Mode { ReadWrite, ReadOnly };

    static constexpr char FileName[] = "history.sqlite";
    static constexpr int SchemaVersion = 1;
    // How long a write waits for a reader or another writer before it counts as failed.
    static constexpr int BusyTimeoutMs = 2000;

    // The file in the user's data folder, where the window records and vl940ctl reads.
    static QString defaultPath();

    HistoryDatabase();
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase &) = delete;
    HistoryDatabase &operator=(const HistoryDatabase &) = delete;

    // Read-write creates the file, its folder and its tables as needed and turns on WAL;
    // read-only never writes. False with errorText() set when the file cannot serve.
    bool open(const QString &path, Mode mode);
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }
    // What went wrong last, in words for the user.
    QString errorText() const { return m_errorText; }

    // Stores events and finished minutes in one transaction.
    bool write(const QVector<HistoryEvent> &events, const QVector<MinuteSample> &samples);
    // Drops events and minutes older than timeMs.
    bool purgeBefore(qint64 timeMs);

    QSqlDatabase database() const;
    // Puts a failure of this file into words for errorText(); returns false.
    bool fail(const QSqlError &error);

private:
    bool exec(const QString &statement);

    QString m_connection;
    QString m_path;
    QString m_errorText;
    Mode m_mode = Mode::ReadOnly;
};
