// SPDX-License-Identifier: GPL-3.0-or-later
// vl940ctl history on the window's history file: filters, formats, errors, and the agreement
// of its JSON with the History page's CSV export of the same events.
#include "historyfixture.h"
#include "historyeventmodel.h"
#include "historypage.h"
#include "version.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The outcome of one run. code stays -1 when the process did not finish in time or crashed, so a
// hang shows up as a failed comparison.
struct Result
{
    int code = -1;
    QByteArray out;
    QString err;
};

// Runs vl940ctl history. Standard output is kept as raw bytes, so the CSV can be compared byte for
// byte with the page's export.
Result ctl(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VL940CTL_PATH), QStringList{"history"} + args);
    Result r;
    // Waits at most 30 s. On a timeout or a crash, the default Result comes back with no output.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// RFC 4180 records: quoted fields may hold commas, doubled quotes and line breaks.
QList<QStringList> parseCsv(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // The end of a field or a record is recognised only outside quotes; inside quotes, commas and
    // line breaks are kept as text.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote character. The first is added to
            // the field and the second skipped.
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field;
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // A last record without a closing CR LF is dropped. The row count in csvExportAgreesWithJson
    // therefore only matches when every record, header included, ends with CR LF.
    return rows;
}

// Reduces a JSON array of events to kind@address strings, in the array's order, for a compact
// comparison.
QStringList kindsAt(const QByteArray &json)
{
    QStringList out;
    for (const QJsonValue &v : QJsonDocument::fromJson(json).array())
        out << v.toObject().value("kind").toString() + '@' + v.toObject().value("address").toString();
    return out;
}

// The fixture's start time plus offsetMs, in UTC and ISO form. For example, utc(180'000) is three
// minutes after HistoryFixture::T0.
QString utc(qint64 offsetMs)
{
    return QDateTime::fromMSecsSinceEpoch(HistoryFixture::T0 + offsetMs, Qt::UTC).toString(Qt::ISODate);
}

} // namespace

class TestHistoryCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void csvExportAgreesWithJson();
    void filters_data();
    void filters();
    void plainLines();
    void usageErrors_data();
    void usageErrors();
    void noHistoryYet();
    void damagedFile();
};

void TestHistoryCommand::initTestCase()
{
    // The identity of the window and of vl940ctl, which places the file in the data folder.
    QCoreApplication::setApplicationName(QLatin1String(Version::ApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(Version::OrganizationName));
    QVERIFY(QFileInfo(QStringLiteral(VL940CTL_PATH)).isExecutable());
    // Any file from an earlier run is removed first, so the fixture events are written into a new
    // file.
    QFile::remove(HistoryDatabase::defaultPath());
    HistoryFixture::write(HistoryDatabase::defaultPath(), HistoryFixture::rig());
}

void TestHistoryCommand::csvExportAgreesWithJson()
{
    HistoryPage page;
    page.show();
    // Choosing Everything makes the model hold every fixture event, as the next comparison checks.
    page.findChild<QComboBox *>("cBRange")->setCurrentIndex(HistoryPage::Everything);
    QCOMPARE(page.eventModel()->rowCount(), HistoryFixture::rig().size());
    QTemporaryDir dir;
    const QString file = dir.filePath("history.csv");
    QString error;
    QVERIFY2(page.exportCsv(file, &error), qPrintable(error));
    QFile csvFile(file);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QByteArray csv = csvFile.readAll();

    // The JSON output and the CSV export must agree field by field.
    const Result json = ctl({"--json"});
    QCOMPARE(json.code, 0);
    const QJsonArray array = QJsonDocument::fromJson(json.out).array();
    const QList<QStringList> rows = parseCsv(csv);
    // One header row, plus one row per JSON object.
    QCOMPARE(rows.size(), array.size() + 1);
    QCOMPARE(rows.first(), HistoryEvent::exportColumns());
    QCOMPARE(array.size(), HistoryFixture::rig().size());
    for (int i = 0; i < array.size(); ++i) {
        const QJsonObject object = array.at(i).toObject();
        // Each object has exactly one key per CSV column, so neither format holds a field the
        // other lacks.
        QCOMPARE(object.keys().size(), rows.first().size());
        for (int c = 0; c < rows.first().size(); ++c) {
            const QJsonValue value = object.value(rows.first().at(c));
            // A JSON null matches an empty CSV field, a number its decimal text, and any other
            // value its text.
            const QString asText = value.isNull() ? QString() : value.isDouble() ? QString::number(value.toInt()) : value.toString();
            QCOMPARE(rows.at(i + 1).at(c), asText);
        }
    }
    // The quoted name and the detail with a line break came through whole.
    QCOMPARE(array.at(0).toObject().value("name").toString(), QStringLiteral("Stage left, \"A\""));
    // The JSON holds the real line break; the plain output shows it escaped, as plainLines checks.
    QCOMPARE(array.at(10).toObject().value("detail").toString(), QStringLiteral("Show\nversion 2"));
    QCOMPARE(array.at(3).toObject().value("number").toInt(), 5);
    // The JSON time carries milliseconds, which Qt::ISODate leaves out, so .000 is put before the
    // Z.
    QCOMPARE(array.at(3).toObject().value("time").toString(), utc(60'000) .replace("Z", ".000Z"));
    // And vl940ctl's CSV is the export, byte for byte.
    const Result csvOut = ctl({"--csv"});
    QCOMPARE(csvOut.code, 0);
    // vl940ctl --csv must write the same bytes as the page's export.
    QCOMPARE(csvOut.out, csv);
}

void TestHistoryCommand::filters_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    // An address selects one dimmer. Without --kind, every kind of its events is listed, oldest
    // first.
    QTest::newRow("one dimmer, oldest first")
        << QStringList{"127.0.0.2"}
        << QStringList{"connection-opened@127.0.0.2", "config-read@127.0.0.2", "warning-on@127.0.0.2",
                       "fan-stopped@127.0.0.2", "config-sent@127.0.0.2", "connection-removed@127.0.0.2"};
    // A group name selects all the kinds in the group: error gives error-on and error-off.
    QTest::newRow("a group") << QStringList{"--kind", "error"}
                             << QStringList{"error-on@127.0.0.3", "error-off@127.0.0.3"};
    // Kinds given by comma and kinds given by repeating --kind add up.
    QTest::newRow("kinds by comma and repeated")
        << QStringList{"--kind", "connection-lost,errors-cleared", "--kind", "config-failed"}
        << QStringList{"connection-lost@127.0.0.3", "errors-cleared@127.0.0.3", "config-failed@127.0.0.3"};
    // Three events lie in this window, between three and five minutes after T0.
    QTest::newRow("since and until, UTC") << QStringList{"--since", utc(180'000), "--until", utc(300'000)}
                                          << QStringList{"connection-lost@127.0.0.3", "connection-back@127.0.0.3",
                                                         "fan-stopped@127.0.0.2"};
    QTest::newRow("everything together")
        << QStringList{"127.0.0.3", "127.0.0.9", "--kind", "connection", "--since", utc(1000)}
        << QStringList{"connection-lost@127.0.0.3", "connection-back@127.0.0.3"};
    // An address with no events still exits 0, with an empty list.
    QTest::newRow("nothing matches") << QStringList{"127.0.0.200"} << QStringList();
    // Long ago by the clock of today: every fixture event lies after it.
    QTest::newRow("a time ago") << QStringList{"--until", "1d", "--kind", "fan"} << QStringList{"fan-stopped@127.0.0.2"};
}

void TestHistoryCommand::filters()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    // Every row asks for JSON so that kindsAt can read the result.
    const Result r = ctl(args + QStringList{"--json"});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(kindsAt(r.out), expected);
    // An empty result is exactly [] followed by a line break.
    if (expected.isEmpty())
        QCOMPARE(r.out, QByteArray("[]\n"));
}

void TestHistoryCommand::plainLines()
{
    const Result r = ctl({"127.0.0.2", "--kind", "config-sent"});
    QCOMPARE(r.code, 0);
    const QList<QByteArray> lines = r.out.split('\n');
    QCOMPARE(lines.size(), 2);  // one line and the final line break
    // The fields are tab-separated. Field 1 is the address, field 2 the name, kept with its comma
    // and quotes, and field 3 the event's text.
    const QList<QByteArray> fields = lines.first().split('\t');
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.at(1), QByteArray("127.0.0.2"));
    QCOMPARE(fields.at(2), QByteArray("Stage left, \"A\""));
    // The line break of the detail is escaped as everywhere else: it does not break the line.
    QCOMPARE(fields.at(3), QByteArray("Configuration sent: Show\\nversion 2"));
}

void TestHistoryCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // errors is refused although error is a group name: kind names are matched exactly.
    QTest::newRow("unknown kind") << QStringList{"--kind", "errors"} << "\"errors\" is not a kind of event.";
    QTest::newRow("bad time") << QStringList{"--since", "yesterday"} << "\"yesterday\" is not a time.";
    QTest::newRow("bad address") << QStringList{"127.0.0"} << "\"127.0.0\" is not an IPv4 address.";
    // --json and --csv together are a usage error.
    QTest::newRow("two formats") << QStringList{"--json", "--csv"} << "Give either --json or --csv.";
}

void TestHistoryCommand::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Result r = ctl(args);
    // Usage errors exit 2 and print nothing to standard output.
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

void TestHistoryCommand::noHistoryYet()
{
    QTemporaryDir empty;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_DATA_HOME moves the data folder, so the program looks for its history in an empty
    // directory.
    env.insert("XDG_DATA_HOME", empty.path());
    const Result r = ctl({"--json"}, env);
    // Having no history yet is exit 1, not a usage error.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("No history has been recorded yet"), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    // Reading never makes the file.
    QVERIFY(!QFileInfo::exists(empty.filePath("TRV/VL940/history.sqlite")));
}

void TestHistoryCommand::damagedFile()
{
    QTemporaryDir other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", other.path());
    QVERIFY(QDir().mkpath(other.filePath("TRV/VL940")));
    QFile file(other.filePath("TRV/VL940/history.sqlite"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4096 bytes of x cannot be read as an SQLite database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const Result r = ctl({}, env);
    // A damaged file is exit 1, like a missing history, and is reported on standard error.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("is damaged"), qPrintable(r.err));
}

QTEST_MAIN(TestHistoryCommand)
#include "tst_historycommand.moc"
