// SPDX-License-Identifier: GPL-3.0-or-later
// The history file: what the recorder stores, how it is read back, retention and broken files.
#include "historydatabase.h"
#include "historyquery.h"
#include "historyrecorder.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr qint64 T0 = 1'764'999'960'000;  // a fixed moment at the start of a minute, in milliseconds
constexpr qint64 Minute = 60'000;

StatusInfo status(quint16 volts, quint16 tenthsC, bool overload = false, quint8 fan2 = 1)
{
    StatusInfo info;
    info.setName(QStringLiteral("Rack A"));
    info.setFrequency(500);
    info.setPhaseVoltages({volts, quint16(volts + 1), quint16(volts + 2)});
    info.setTemperatures({tenthsC, 300});
    info.setCurrent(125);
    info.setFans({1, fan2});
    StatusErrors errors;
    QVector<quint8> flags(24, 0);
    // Index 4 is channel 5, which the recorder reports as number 5.
    flags[4] = overload ? 1 : 0;
    errors.setOverload(flags);
    info.setErrors(errors);
    return info;
}

// The name is built from the last octet of the address, e.g. "Dimmer 3" for 127.0.0.3. A subject
// is given only when a number is given.
HistoryEvent makeEvent(qint64 time, const QString &address, HistoryEvent::Kind kind, int number = 0)
{
    HistoryEvent e;
    e.timeMs = time;
    e.address = address;
    e.name = QStringLiteral("Dimmer ") + address.section('.', 3);
    e.kind = kind;
    e.number = number;
    if (number)
        e.subject = QStringLiteral("overload");
    return e;
}

DeviceInfo rack(const QHostAddress &address)
{
    DeviceInfo dev;
    dev.name = QStringLiteral("Rack");
    dev.address = address;
    return dev;
}

// Reduces each event to "kind@address", which covers both ordering and filtering in one
// comparison.
QStringList kindsOf(const QVector<HistoryEvent> &events)
{
    QStringList out;
    for (const HistoryEvent &e : events)
        out << HistoryEvent::kindName(e.kind) + '@' + e.address;
    return out;
}

} // namespace

class TestHistoryDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recorderStoresEventsAndMinutes();
    void filters_data();
    void filters();
    void pagesFollowEachOther();
    void minuteWrittenTwiceIsMerged();
    void retentionDropsTheOldest();
    void brokenFile_data();
    void brokenFile();
    void lockedFileStopsRecordingOnce();
    void fullDiskIsNamed();

private:
    // The file sits in the temporary directory made fresh by init, so every test starts without a
    // history file.
    QString path() const { return m_dir->filePath(QStringLiteral("history.sqlite")); }
    void writeSample();

    QScopedPointer<QTemporaryDir> m_dir;
    // The clock that recorders read through their lambda. Tests move time by assigning to it.
    qint64 m_now = T0;
};

void TestHistoryDatabase::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_now = T0;
}

void TestHistoryDatabase::cleanup()
{
    // A failed test keeps its directory for inspection. The next init then only replaces the
    // QTemporaryDir object and leaves the old directory on disk.
    m_dir->setAutoRemove(!QTest::currentTestFailed());
}

void TestHistoryDatabase::recorderStoresEventsAndMinutes()
{
    // The lambda hands the recorder m_now as its clock, so reports made after m_now changes carry
    // the new time. 90 is the retention in days, as setRetentionDays in the retention test shows.
    HistoryRecorder recorder(path(), 90, [this] { return m_now; });
    QSignalSpy recorded(&recorder, &HistoryRecorder::eventsRecorded);
    QSignalSpy failed(&recorder, &HistoryRecorder::failed);
    recorder.open();
    const QHostAddress a(QStringLiteral("127.0.0.2"));

    DeviceInfo dev;
    dev.name = QStringLiteral("Rack A");
    dev.address = QHostAddress(QStringLiteral("::ffff:127.0.0.2"));  // as a socket may give it
    recorder.recordConnected({dev});
    // Minute 0: three reports, the overload comes with the second.
    recorder.recordStatus(a, status(230, 400));
    // The three reports of minute 0 arrive at T0, T0 + 3000 and T0 + 6000.
    m_now += 3000;
    recorder.recordStatus(a, status(226, 500, true));
    m_now += 3000;
    recorder.recordStatus(a, status(234, 450, true, 0));
    // Minute 1: one report; minute 0 is now complete.
    m_now = T0 + Minute;
    // This report at T0 + Minute falls into minute 1 and closes minute 0.
    recorder.recordStatus(a, status(231, 410));
    recorder.flush();
    QCOMPARE(failed.count(), 0);

    // All five events arrive in one eventsRecorded emission. Overload is a warning and comes with
    // the second report; the stopped fan comes with the third; both return to normal with the
    // minute 1 report.
    QCOMPARE(recorded.count(), 1);
    const auto written = recorded.first().first().value<QVector<HistoryEvent>>();
    QCOMPARE(kindsOf(written), (QStringList{"connection-opened@127.0.0.2", "warning-on@127.0.0.2",
                                            "fan-stopped@127.0.0.2", "warning-off@127.0.0.2",
                                            "fan-running@127.0.0.2"}));
    QCOMPARE(written.at(1).timeMs, T0 + 3000);
    QCOMPARE(written.at(1).number, 5);
    QCOMPARE(written.at(1).name, QStringLiteral("Rack A"));

    HistoryQuery query(path());
    QVector<MinuteSample> minutes;
    QVERIFY2(query.samples(QStringLiteral("127.0.0.2"), T0 - Minute, T0 + 10 * Minute, &minutes), qPrintable(query.errorText()));
    QCOMPARE(minutes.size(), 1);  // minute 1 is still being gathered
    const MinuteSample &m = minutes.first();
    QCOMPARE(m.minute, T0 / Minute);
    QCOMPARE(m.count, 3);
    // Phase 1 voltages were 230, 226 and 234, giving min 226, mean 230 and max 234. Phase 3 is
    // volts + 2, so its max is 236. The first temperatures 400, 500 and 450 average to 450. Values
    // are stored as reported, so frequency 500 comes back as 500.0.
    QCOMPARE(m.min[MinuteSample::Voltage1], 226.0);
    QCOMPARE(m.mean[MinuteSample::Voltage1], 230.0);
    QCOMPARE(m.max[MinuteSample::Voltage1], 234.0);
    QCOMPARE(m.max[MinuteSample::Voltage3], 236.0);
    QCOMPARE(m.mean[MinuteSample::Temperature1], 450.0);
    QCOMPARE(m.min[MinuteSample::Fan2], 0.0);
    QCOMPARE(m.max[MinuteSample::Fan2], 1.0);
    QCOMPARE(m.mean[MinuteSample::Frequency], 500.0);

    // Closing writes the unfinished minute too.
    recorder.finish();
    QVERIFY(query.samples(QStringLiteral("127.0.0.2"), T0 - Minute, T0 + 10 * Minute, &minutes));
    QCOMPARE(minutes.size(), 2);
    // The minute 1 sample written by finish holds only the single report made at T0 + Minute.
    QCOMPARE(minutes.last().count, 1);
}

void TestHistoryDatabase::filters_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<qint64>("since");
    QTest::addColumn<qint64>("until");
    QTest::addColumn<QStringList>("expected");

    // The extreme values leave the time range open on both sides.
    const qint64 any0 = std::numeric_limits<qint64>::min();
    const qint64 any1 = std::numeric_limits<qint64>::max();
    QTest::newRow("everything, newest first")
        << QStringList() << QStringList() << any0 << any1
        << QStringList{"config-sent@127.0.0.3", "connection-lost@127.0.0.2", "error-off@127.0.0.3",
                       "warning-on@127.0.0.2", "error-on@127.0.0.3"};
    QTest::newRow("one dimmer") << QStringList{"127.0.0.2"} << QStringList() << any0 << any1
                                << QStringList{"connection-lost@127.0.0.2", "warning-on@127.0.0.2"};
    // A group word such as "error" matches both error-on and error-off. An exact kind such as
    // "warning-on" matches only itself, and both kinds of word can be mixed.
    QTest::newRow("a group of kinds") << QStringList() << QStringList{"error"} << any0 << any1
                                      << QStringList{"error-off@127.0.0.3", "error-on@127.0.0.3"};
    QTest::newRow("a kind and a group") << QStringList() << QStringList{"warning-on", "config"} << any0 << any1
                                        << QStringList{"config-sent@127.0.0.3", "warning-on@127.0.0.2"};
    // A word that names no kind selects nothing; it is not ignored.
    QTest::newRow("unknown kind selects nothing") << QStringList() << QStringList{"nonsense"} << any0 << any1
                                                  << QStringList();
    // The range includes T0 + 1000 (warning-on) and T0 + 2000 (error-off) but excludes
    // connection-lost at T0 + 3000.
    QTest::newRow("time range: from inclusive, until exclusive")
        << QStringList() << QStringList() << T0 + 1000 << T0 + 3000
        << QStringList{"error-off@127.0.0.3", "warning-on@127.0.0.2"};
    // Starting at T0 + 1 leaves out the error-on written at T0.
    QTest::newRow("all filters") << QStringList{"127.0.0.3"} << QStringList{"error"} << T0 + 1 << any1
                                 << QStringList{"error-off@127.0.0.3"};
}

void TestHistoryDatabase::writeSample()
{
    HistoryDatabase db;
    QVERIFY2(db.open(path(), HistoryDatabase::Mode::ReadWrite), qPrintable(db.errorText()));
    using K = HistoryEvent::Kind;
    // Five events one second apart, alternating between two addresses, written with an empty list
    // of minutes.
    QVERIFY(db.write({makeEvent(T0, "127.0.0.3", K::ErrorOn, 1), makeEvent(T0 + 1000, "127.0.0.2", K::WarningOn, 5),
                      makeEvent(T0 + 2000, "127.0.0.3", K::ErrorOff, 1), makeEvent(T0 + 3000, "127.0.0.2", K::ConnectionLost),
                      makeEvent(T0 + 4000, "127.0.0.3", K::ConfigSent)},
                     {}));
}

void TestHistoryDatabase::filters()
{
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, kinds);
    QFETCH(qint64, since);
    QFETCH(qint64, until);
    QFETCH(QStringList, expected);
    writeSample();

    EventFilter filter;
    filter.addresses = addresses;
    filter.kindWords = kinds;
    filter.sinceMs = since;
    filter.untilMs = until;
    HistoryQuery query(path());
    QVector<HistoryEvent> events;
    // A limit of 0 with no cursor returns every match, as the five-event row shows.
    QVERIFY2(query.events(filter, HistoryQuery::Order::NewestFirst, 0, nullptr, &events), qPrintable(query.errorText()));
    QCOMPARE(kindsOf(events), expected);
    // Starting at -1 makes a call that leaves the count untouched fail the comparison.
    int count = -1;
    QVERIFY(query.countEvents(filter, &count));
    QCOMPARE(count, expected.size());
    // The filter decides alike on live events that never went through the file.
    for (const HistoryEvent &e : qAsConst(events))
        QVERIFY(filter.matches(e));
}

void TestHistoryDatabase::pagesFollowEachOther()
{
    HistoryDatabase db;
    QVERIFY(db.open(path(), HistoryDatabase::Mode::ReadWrite));
    // Events at equal times too: pages must neither skip nor repeat them.
    QVector<HistoryEvent> all;
    // i / 3 puts events 0–2 at T0, 3–5 at T0 + 1000 and 6 at T0 + 2000. The expected order then
    // relies on ties keeping their insertion order, reversed for newest first.
    for (int i = 0; i < 7; ++i)
        all << makeEvent(T0 + (i / 3) * 1000, QStringLiteral("127.0.0.%1").arg(2 + i), HistoryEvent::Kind::ConnectionOpened);
    QVERIFY2(db.write(all, {}), qPrintable(db.errorText()));

    HistoryQuery query(path());
    for (const auto order : {HistoryQuery::Order::NewestFirst, HistoryQuery::Order::OldestFirst}) {
        QStringList seen;
        HistoryQuery::Cursor cursor;
        bool first = true;
        // Seven events in pages of three need three pages; the fourth comes back empty and ends
        // the loop. The limit of five pages stops the loop even if that empty page never comes.
        for (int page = 0; page < 5; ++page) {
            QVector<HistoryEvent> events;
            QVector<HistoryQuery::Cursor> cursors;
            // The first page has no cursor. Each later page starts after the last cursor of the
            // page before, so an event is neither skipped nor repeated.
            QVERIFY(query.events(EventFilter(), order, 3, first ? nullptr : &cursor, &events, &cursors));
            if (events.isEmpty())
                break;
            for (const HistoryEvent &e : events)
                seen << e.address;
            cursor = cursors.last();
            first = false;
        }
        QStringList expected;
        for (int i = 0; i < 7; ++i)
            expected << QStringLiteral("127.0.0.%1").arg(2 + i);
        if (order == HistoryQuery::Order::NewestFirst)
            std::reverse(expected.begin(), expected.end());
        QCOMPARE(seen, expected);
    }
}

void TestHistoryDatabase::minuteWrittenTwiceIsMerged()
{
    // The tool stopped and started again within one minute.
    MinuteSample before, after;
    before.address = after.address = QStringLiteral("127.0.0.2");
    before.minute = after.minute = T0 / Minute;
    before.add(status(220, 400));
    before.add(status(230, 400));
    after.add(status(250, 700));
    HistoryDatabase db;
    QVERIFY(db.open(path(), HistoryDatabase::Mode::ReadWrite));
    // The second write hits the same address and minute, so its sample is merged into the stored
    // one instead of being added.
    QVERIFY(db.write({}, {before}));
    QVERIFY(db.write({}, {after}));

    HistoryQuery query(path());
    QVector<MinuteSample> minutes;
    QVERIFY(query.samples(QStringLiteral("127.0.0.2"), T0 - Minute, T0 + Minute, &minutes));
    QCOMPARE(minutes.size(), 1);
    // Merged: the count is 2 + 1 = 3. Phase 1 voltages 220, 230 and 250 give a mean of 700 / 3,
    // and the highest temperature, 700, comes from the second write.
    QCOMPARE(minutes.first().count, 3);
    QCOMPARE(minutes.first().min[MinuteSample::Voltage1], 220.0);
    QCOMPARE(minutes.first().mean[MinuteSample::Voltage1], 700.0 / 3);
    QCOMPARE(minutes.first().max[MinuteSample::Temperature1], 700.0);
}

void TestHistoryDatabase::retentionDropsTheOldest()
{
    const QHostAddress a(QStringLiteral("127.0.0.2"));
    const qint64 day = HistoryRecorder::DayMs;
    {
        HistoryRecorder recorder(path(), 90, [this] { return m_now; });
        recorder.open();
        // On each of days 0, 20 and 60, a connection and a report are recorded and flushed, so
        // every day leaves both an event and a minute.
        for (int d : {0, 20, 60}) {
            m_now = T0 + d * day;
            recorder.recordConnected({rack(a)});
            recorder.recordStatus(a, status(230, 400));
            recorder.flush();
        }
        recorder.finish();
    }
    // Reads everything back and turns each event time and each minute into whole days after T0.
    // The event days are returned and the minute days go into minuteDays.
    auto daysLeft = [this](QStringList *minuteDays) {
        HistoryQuery query(path());
        QVector<HistoryEvent> events;
        query.events(EventFilter(), HistoryQuery::Order::OldestFirst, 0, nullptr, &events);
        QStringList days;
        for (const HistoryEvent &e : events)
            days << QString::number((e.timeMs - T0) / HistoryRecorder::DayMs);
        QVector<MinuteSample> minutes;
        query.samples(QStringLiteral("127.0.0.2"), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), &minutes);
        minuteDays->clear();
        for (const MinuteSample &m : minutes)
            *minuteDays << QString::number((m.minute * Minute - T0) / HistoryRecorder::DayMs);
        return days;
    };
    QStringList minuteDays;
    QCOMPARE(daysLeft(&minuteDays), (QStringList{"0", "20", "60"}));
    QCOMPARE(minuteDays, (QStringList{"0", "20", "60"}));

    // Ninety-five days on, the first day has gone at start-up; a shorter setting drops more at once.
    m_now = T0 + 95 * day;
    HistoryRecorder recorder(path(), 90, [this] { return m_now; });
    recorder.open();
    QCOMPARE(daysLeft(&minuteDays), (QStringList{"20", "60"}));
    QCOMPARE(minuteDays, (QStringList{"20", "60"}));
    recorder.setRetentionDays(50);
    recorder.flush();
    QCOMPARE(daysLeft(&minuteDays), (QStringList{"60"}));
    QCOMPARE(minuteDays, (QStringList{"60"}));
}

void TestHistoryDatabase::brokenFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // Plain text repeated 200 times, so that the file is not a database at all.
    QTest::newRow("not a database") << QByteArray("this is no database at all, just text\n").repeated(200)
                                    << QStringLiteral("is damaged");
    // The header of a real SQLite file followed by rubbish.
    QTest::newRow("damaged database") << QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x5a')
                                      << QStringLiteral("is damaged");
}

void TestHistoryDatabase::brokenFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    HistoryRecorder recorder(path(), 90, [this] { return m_now; });
    QSignalSpy failed(&recorder, &HistoryRecorder::failed);
    // Opening the broken file gives exactly one failed signal, whose text must contain the
    // expected wording.
    recorder.open();
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.first().first().toString().contains(message), qPrintable(failed.first().first().toString()));
    QVERIFY(recorder.hasFailed());
    // Monitoring goes on: reports are taken and dropped, without a second message.
    recorder.recordStatus(QHostAddress(QStringLiteral("127.0.0.2")), status(230, 400, true));
    recorder.flush();
    recorder.finish();
    // Reports recorded after the failure add no further failed signal, not even at flush or
    // finish.
    QCOMPARE(failed.count(), 1);
    // The file is left as it was, for whoever wants to look at it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);

    HistoryQuery query(path());
    QVector<HistoryEvent> events;
    // A query on the same file fails too, and its error text uses the same wording.
    QVERIFY(!query.events(EventFilter(), HistoryQuery::Order::NewestFirst, 10, nullptr, &events));
    QVERIFY2(query.errorText().contains(message), qPrintable(query.errorText()));
}

void TestHistoryDatabase::lockedFileStopsRecordingOnce()
{
    HistoryRecorder recorder(path(), 90, [this] { return m_now; });
    QSignalSpy failed(&recorder, &HistoryRecorder::failed);
    recorder.open();
    QCOMPARE(failed.count(), 0);

    // Another program holds the file for writing longer than the recorder waits.
    {
        // A second connection under its own name holds an exclusive lock on the file while the
        // recorder flushes, so the recorder's write cannot go through.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        recorder.recordConnected({rack(QHostAddress(QStringLiteral("127.0.0.2")))});
        recorder.flush();
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        // The query and the handle end with this scope before removeDatabase is called, because Qt
        // expects no connection of that name to be in use then.
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.first().first().toString().contains(QStringLiteral("in use by another program")),
             qPrintable(failed.first().first().toString()));
    // The lock is gone now, yet a further flush raises no second failed signal.
    recorder.recordConnected({rack(QHostAddress(QStringLiteral("127.0.0.2")))});
    recorder.flush();
    QCOMPARE(failed.count(), 1);
}

void TestHistoryDatabase::fullDiskIsNamed()
{
    HistoryDatabase db;
    QVERIFY(db.open(path(), HistoryDatabase::Mode::ReadWrite));
    // SQLite reports a file that may not grow as it reports a full disk.
    QSqlQuery limit(db.database());
    // Capping the file at 12 pages makes the 2000 events too large for it, and write returns
    // false.
    QVERIFY(limit.exec(QStringLiteral("PRAGMA max_page_count = 12")));
    QVector<HistoryEvent> many;
    for (int i = 0; i < 2000; ++i)
        many << makeEvent(T0 + i, QStringLiteral("127.0.0.2"), HistoryEvent::Kind::ConnectionBack);
    QVERIFY(!db.write(many, {}));
    QVERIFY2(db.errorText().contains(QStringLiteral("is full")), qPrintable(db.errorText()));
    // Nothing of the failed batch was kept.
    HistoryQuery query(path());
    int count = -1;
    QVERIFY(query.countEvents(EventFilter(), &count));
    // None of the events is found, so the batch is kept or dropped as a whole.
    QCOMPARE(count, 0);
}

QTEST_GUILESS_MAIN(TestHistoryDatabase)
#include "tst_historydatabase.moc"
