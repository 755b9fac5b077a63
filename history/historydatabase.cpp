// SPDX-License-Identifier: GPL-3.0-or-later
// The rig history's SQLite file: its tables, writing batches, dropping the oldest.
#include "historydatabase.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

// QSqlDatabase keeps connections in a process-wide registry by name, so each instance takes a
// distinct name from this counter; the atomic increment keeps names distinct across threads.
QAtomicInt connectionCounter;

// SQLite's primary result codes that the user should hear about in plain words.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoErr = 10;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADb = 26;

// A null QString binds as NULL; the columns hold empty texts instead.
QString notNull(const QString &text)
{
    // An empty but non-null text lets events with missing texts pass the NOT NULL columns.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace

QString HistoryDatabase::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/')
           + QLatin1String(FileName);
}

HistoryDatabase::HistoryDatabase()
    : m_connection(QStringLiteral("vl940-history-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

HistoryDatabase::~HistoryDatabase()
{
    // Closing removes the connection from Qt's registry, so its name does not outlive the object.
    close();
}

QSqlDatabase HistoryDatabase::database() const
{
    // With open set to false, the registered connection is returned without trying to open it.
    return QSqlDatabase::database(m_connection, false);
}

bool HistoryDatabase::isOpen() const
{
    // An instance that was never opened, or has been closed, has no registered connection and
    // reports false.
    return QSqlDatabase::contains(m_connection) && database().isOpen();
}

void HistoryDatabase::close()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = database();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool HistoryDatabase::exec(const QString &statement)
{
    QSqlQuery query(database());
    // Errors go through fail, which fills m_errorText and returns false, so the && chain in open
    // stops at the first failing statement.
    if (!query.exec(statement))
        return fail(query.lastError());
    return true;
}

bool HistoryDatabase::fail(const QSqlError &error)
{
    // SQLite's extended result codes keep the primary code in the low 8 bits: the extended code
    // 266 masks to 10, SqliteIoErr. A native code that is not a number gives 0 and reaches the
    // default message.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    const QString file = QDir::toNativeSeparators(m_path);
    switch (code) {
    case SqliteCorrupt:
    case SqliteNotADb:
        m_errorText = tr("The history file %1 is damaged.").arg(file);
        break;
    case SqliteBusy:
    case SqliteLocked:
        m_errorText = tr("The history file %1 is in use by another program.").arg(file);
        break;
    case SqliteFull:
        m_errorText = tr("The disk of the history file %1 is full.").arg(file);
        break;
    case SqliteReadOnly:
    case SqliteCantOpen:
    case SqliteIoErr:
        m_errorText = tr("The history file %1 cannot be written or read.").arg(file);
        break;
    default:
        m_errorText = tr("The history file %1 cannot be used: %2").arg(file, error.text());
        break;
    }
    // Always false, so callers can return fail(...) directly.
    return false;
}

bool HistoryDatabase::open(const QString &path, Mode mode)
{
    // Reopening first drops the earlier connection; path, mode and error text are reset even when
    // this open fails.
    close();
    m_path = path;
    m_mode = mode;
    m_errorText.clear();
    const QString file = QDir::toNativeSeparators(path);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        m_errorText = tr("The SQLite driver of Qt is not installed.");
        return false;
    }
    // Read-only never creates the file, so a missing file gives a plain message instead of an
    // SQLite error.
    if (mode == Mode::ReadOnly && !QFileInfo::exists(path)) {
        m_errorText = tr("No history has been recorded yet (%1 does not exist).").arg(file);
        return false;
    }
    // Only read-write makes the folder; mkpath also succeeds when the folder already exists.
    if (mode == Mode::ReadWrite && !QDir().mkpath(QFileInfo(path).absolutePath())) {
        m_errorText = tr("The folder of the history file %1 cannot be made.").arg(file);
        return false;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    // SQLite waits up to this long for another connection's lock before answering busy, which fail
    // reports as the file being in use.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open())
        return fail(db.lastError());

    // The first statement that reads the file finds out whether it is a database at all.
    QSqlQuery version(db);
    // SQLite reads the file lazily, so a file that is not a database fails here; fail maps that
    // error to the damaged message.
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
        return fail(version.lastError());
    const int found = version.value(0).toInt();
    version.finish();
    // A newer schema is refused in both modes before anything is written.
    if (found > SchemaVersion) {
        m_errorText = tr("The history file %1 was written by a newer version of the tool.").arg(file);
        return false;
    }
    if (mode == Mode::ReadOnly) {
        // A user_version of 0 means this code never finished setting up the file, so it is treated
        // like a missing file.
        if (found == 0) {
            m_errorText = tr("No history has been recorded yet (%1 does not exist).").arg(file);
            return false;
        }
        return true;
    }

    // Each name from MinuteSample::columnNames becomes a REAL NOT NULL column of samples.
    QStringList sampleDefinitions;
    for (const QString &column : MinuteSample::columnNames())
        sampleDefinitions << column + QLatin1String(" REAL NOT NULL");
    // IF NOT EXISTS makes reopening an existing file harmless. user_version is set last, so a file
    // whose setup stopped partway still reads as 0, and a later read-only open refuses it.
    return exec(QStringLiteral("PRAGMA journal_mode=WAL"))
           && exec(QStringLiteral("PRAGMA synchronous=NORMAL"))
           && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS events ("
                                  "id INTEGER PRIMARY KEY, time INTEGER NOT NULL, address TEXT NOT NULL, "
                                  "name TEXT NOT NULL, kind TEXT NOT NULL, subject TEXT NOT NULL, "
                                  "number INTEGER NOT NULL, detail TEXT NOT NULL)"))
           && exec(QStringLiteral("CREATE INDEX IF NOT EXISTS events_by_time ON events (time)"))
           && exec(QStringLiteral("CREATE INDEX IF NOT EXISTS events_by_address ON events (address, time)"))
           && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS samples (address TEXT NOT NULL, "
                                  "minute INTEGER NOT NULL, count INTEGER NOT NULL, %1, "
                                  "PRIMARY KEY (address, minute)) WITHOUT ROWID")
                       .arg(sampleDefinitions.join(QStringLiteral(", "))))
           && exec(QStringLiteral("CREATE INDEX IF NOT EXISTS samples_by_minute ON samples (minute)"))
           && exec(QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion));
}

bool HistoryDatabase::write(const QVector<HistoryEvent> &events, const QVector<MinuteSample> &samples)
{
    // An empty batch starts no transaction.
    if (events.isEmpty() && samples.isEmpty())
        return true;
    QSqlDatabase db = database();
    // Both lists go into one transaction: either every row is stored or none is.
    if (!db.transaction())
        return fail(db.lastError());
    bool ok = true;
    QSqlError error;
    if (!events.isEmpty()) {
        QSqlQuery insert(db);
        ok = insert.prepare(QStringLiteral("INSERT INTO events (time, address, name, kind, subject, number, detail) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // The loop stops at the first failed insert. Values bind by position, in the order of the
        // placeholders.
        for (int i = 0; ok && i < events.size(); ++i) {
            const HistoryEvent &e = events.at(i);
            insert.addBindValue(e.timeMs);
            insert.addBindValue(notNull(e.address));
            insert.addBindValue(notNull(e.name));
            insert.addBindValue(HistoryEvent::kindName(e.kind));
            insert.addBindValue(notNull(e.subject));
            insert.addBindValue(e.number);
            insert.addBindValue(notNull(e.detail));
            ok = insert.exec();
        }
        if (!ok)
            error = insert.lastError();
    }
    if (ok && !samples.isEmpty()) {
        // A minute written before a restart and again after it is merged into one.
        QStringList placeholders, merges;
        // Each quantity adds three placeholders and three merge terms. The binding loop below
        // gives min, mean and max per quantity, so it must follow the column order that
        // columnNames gives.
        for (const char *name : MinuteSample::QuantityNames) {
            const QString n = QLatin1String(name);
            placeholders << QStringLiteral("?, ?, ?");
            // SET expressions see the stored row's old values, so count here is the stored count
            // before it is raised. A stored mean of 10 over 30 samples merged with 20 over 10
            // gives (300 + 200) / 40 = 12.5.
            merges << QStringLiteral("%1_min = min(%1_min, excluded.%1_min)").arg(n)
                   << QStringLiteral("%1_mean = (%1_mean * count + excluded.%1_mean * excluded.count) / "
                                     "(count + excluded.count)").arg(n)
                   << QStringLiteral("%1_max = max(%1_max, excluded.%1_max)").arg(n);
        }
        QSqlQuery insert(db);
        ok = insert.prepare(QStringLiteral("INSERT INTO samples (address, minute, count, %1) VALUES (?, ?, ?, %2) "
                                           "ON CONFLICT (address, minute) DO UPDATE SET %3, count = count + excluded.count")
                                .arg(MinuteSample::columnNames().join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")),
                                     merges.join(QStringLiteral(", "))));
        for (int i = 0; ok && i < samples.size(); ++i) {
            const MinuteSample &s = samples.at(i);
            insert.addBindValue(s.address);
            insert.addBindValue(s.minute);
            insert.addBindValue(s.count);
            for (int q = 0; q < MinuteSample::QuantityCount; ++q) {
                insert.addBindValue(s.min[q]);
                insert.addBindValue(s.mean[q]);
                insert.addBindValue(s.max[q]);
            }
            ok = insert.exec();
        }
        if (!ok)
            error = insert.lastError();
    }
    // A failed commit counts as a failed batch and is rolled back like any other failure.
    if (ok && !db.commit()) {
        ok = false;
        error = db.lastError();
    }
    if (!ok) {
        // The rollback's own result is not checked; the first error recorded is the one reported.
        db.rollback();
        return fail(error);
    }
    return true;
}

bool HistoryDatabase::purgeBefore(qint64 timeMs)
{
    QSqlQuery query(database());
    // Event times are compared in milliseconds, and sample minutes in whole minutes.
    query.prepare(QStringLiteral("DELETE FROM events WHERE time < ?"));
    query.addBindValue(timeMs);
    if (!query.exec())
        return fail(query.lastError());
    query.prepare(QStringLiteral("DELETE FROM samples WHERE minute < ?"));
    // Integer division turns the cut-off into minutes: 150000 ms gives minute 2, which drops
    // minutes 0 and 1 and keeps minute 2.
    query.addBindValue(timeMs / 60000);
    // The two deletes run outside a transaction, so a failure here leaves the events already
    // deleted.
    if (!query.exec())
        return fail(query.lastError());
    return true;
}
