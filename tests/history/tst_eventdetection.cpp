// SPDX-License-Identifier: GPL-3.0-or-later
// Event detection between two observations of a dimmer, as a table.
#include "eventdetection.h"

#include <QtTest>

// Registers the snapshot type with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry it through the data table.
Q_DECLARE_METATYPE(DimmerSnapshot)

namespace {

using Link = DimmerSnapshot::Link;

// A report with the given flags set ("subject:number", numbers from 1) and fans.
StatusInfo report(const QStringList &flags, QVector<quint8> fans = {1, 1})
{
    // Each flag is split at the colon: the part before it picks a getter and setter pair, and the
    // number after it, counted from 1, marks one position in that list. For example, "overload:3"
    // reads overload(), sets index 2 to 1 and writes the list back. The number must fall inside
    // the list a default StatusErrors holds; the rows use up to 24.
    StatusErrors errors;
    using Setter = void (StatusErrors::*)(const QVector<quint8> &);
    using Getter = QVector<quint8> (StatusErrors::*)() const;
    const QHash<QString, QPair<Getter, Setter>> lists = {
        {"output-shorted", {&StatusErrors::outputShorted, &StatusErrors::setOutputShorted}},
        {"triac-shorted", {&StatusErrors::triacShorted, &StatusErrors::setTriacShorted}},
        {"overload", {&StatusErrors::overload, &StatusErrors::setOverload}},
        {"fuse-missing", {&StatusErrors::fuseMissing, &StatusErrors::setFuseMissing}},
        {"open-circuit", {&StatusErrors::openCircuit, &StatusErrors::setOpenCircuit}},
        {"temperature-warning", {&StatusErrors::temperatureWarning, &StatusErrors::setTemperatureWarning}},
        {"phase-loss", {&StatusErrors::phaseLoss, &StatusErrors::setPhaseLoss}},
        {"phase-error", {&StatusErrors::phaseError, &StatusErrors::setPhaseError}},
        {"thermistor-missing", {&StatusErrors::thermistorMissing, &StatusErrors::setThermistorMissing}},
        {"thermistor-shorted", {&StatusErrors::thermistorShorted, &StatusErrors::setThermistorShorted}},
        {"module-not-responding", {&StatusErrors::moduleNotResponding, &StatusErrors::setModuleNotResponding}},
    };
    for (const QString &flag : flags) {
        const auto list = lists.value(flag.section(':', 0, 0));
        QVector<quint8> values = (errors.*list.first)();
        // The minus one turns the 1-based number in the flag text into a vector index.
        values[flag.section(':', 1).toInt() - 1] = 1;
        (errors.*list.second)(values);
    }
    // The error flag is 1 whenever at least one flag was given and 0 for an empty list, so
    // report({}) gives a report with nothing set.
    errors.setErrorFlag(flags.isEmpty() ? 0 : 1);
    StatusInfo info;
    info.setErrors(errors);
    // Fans default to two entries of 1. The rows below show that 1 means running and any other
    // value means stopped.
    info.setFans(fans);
    return info;
}

// A snapshot holding this report. The default DimmerSnapshot, which has seen nothing yet, is used
// as the previous state in the first-report rows.
DimmerSnapshot online(const StatusInfo &info)
{
    return DimmerSnapshot().withReport(info);
}

// The snapshot first holds the report and then records the error. The default error appears as
// "connection-lost timeout" in the expected texts.
DimmerSnapshot lost(const StatusInfo &info, QAbstractSocket::SocketError error = QAbstractSocket::SocketTimeoutError)
{
    return online(info).withConnectionError(error);
}

// Renders each event as "kind subject number". An empty subject and a zero number are left out, so
// rows compare as plain strings such as "error-on output-shorted 5" or "connection-back".
QStringList texts(const QVector<DetectedEvent> &events)
{
    QStringList out;
    for (const DetectedEvent &e : events) {
        QString text = HistoryEvent::kindName(e.kind);
        if (!e.subject.isEmpty())
            text += ' ' + e.subject;
        if (e.number)
            text += ' ' + QString::number(e.number);
        out << text;
    }
    return out;
}

} // namespace

class TestEventDetection : public QObject
{
    Q_OBJECT
private slots:
    void detect_data();
    void detect();
    void snapshotKeepsFirstLossReason();
};

void TestEventDetection::detect_data()
{
    // Every row gives the state before, the state after, and the events expected in that exact
    // order.
    QTest::addColumn<DimmerSnapshot>("previous");
    QTest::addColumn<DimmerSnapshot>("current");
    QTest::addColumn<QStringList>("expected");

    const StatusInfo clean = report({});
    // A first report raises events only for what it has set, so a clean one gives none.
    QTest::newRow("first report, clean") << DimmerSnapshot() << online(clean) << QStringList();
    QTest::newRow("first report with a fault")
        << DimmerSnapshot() << online(report({"output-shorted:5"})) << QStringList{"error-on output-shorted 5"};
    // A flag set in both states is not reported again.
    QTest::newRow("flag stays") << online(report({"overload:3"})) << online(report({"overload:3"})) << QStringList();

    // Every flag appears and clears, at its last position, with its level.
    const QHash<QString, int> last = {{"output-shorted", 24}, {"triac-shorted", 24}, {"overload", 24},
                                      {"fuse-missing", 24},   {"open-circuit", 24},  {"temperature-warning", 2},
                                      {"phase-loss", 3},      {"phase-error", 3},    {"thermistor-missing", 2},
                                      {"thermistor-shorted", 2}, {"module-not-responding", 3}};
    // Two rows are built for every flag in HistoryFlags::Flags. The level word comes from
    // flag.error. The position comes from last, so each subject must have an entry there; a
    // missing one would give number 0.
    for (const HistoryFlags::Flag &flag : HistoryFlags::Flags) {
        const QString subject = QLatin1String(flag.subject);
        const QString on = QStringLiteral("%1:%2").arg(subject).arg(last.value(subject));
        const QString level = flag.error ? QStringLiteral("error") : QStringLiteral("warning");
        const QString tail = QStringLiteral(" %1 %2").arg(subject).arg(last.value(subject));
        // addRow formats the row name printf-style, so %s takes the C string flag.subject.
        QTest::addRow("%s appears", flag.subject) << online(clean) << online(report({on})) << QStringList{level + "-on" + tail};
        QTest::addRow("%s clears", flag.subject) << online(report({on})) << online(clean) << QStringList{level + "-off" + tail};
    }

    // Fan numbers count from 1, so the second entry of {1, 0} gives "fan-stopped 2".
    QTest::newRow("fan stops") << online(clean) << online(report({}, {1, 0})) << QStringList{"fan-stopped 2"};
    QTest::newRow("fan runs again") << online(report({}, {0, 1})) << online(clean) << QStringList{"fan-running 1"};
    QTest::newRow("fan value other than 1 is stopped") << online(clean) << online(report({}, {2, 1})) << QStringList{"fan-stopped 1"};
    // Unlike a clean first report, a stopped fan in the first report is an event.
    QTest::newRow("first report, fan stopped") << DimmerSnapshot() << online(report({}, {1, 0})) << QStringList{"fan-stopped 2"};

    // After a connection error the subject is a reason word: timeout, closed or network in these
    // rows.
    QTest::newRow("connection lost") << online(clean) << lost(clean) << QStringList{"connection-lost timeout"};
    QTest::newRow("closed by the dimmer")
        << online(clean) << lost(clean, QAbstractSocket::RemoteHostClosedError) << QStringList{"connection-lost closed"};
    // When the previous state is already lost, a further error adds nothing.
    QTest::newRow("still lost") << lost(clean) << lost(clean).withConnectionError(QAbstractSocket::ConnectionRefusedError)
                                << QStringList();
    // A connection lost before any report has arrived still gives an event.
    QTest::newRow("lost before any report")
        << DimmerSnapshot() << DimmerSnapshot().withConnectionError(QAbstractSocket::NetworkError)
        << QStringList{"connection-lost network"};
    QTest::newRow("connection back, nothing changed") << lost(clean) << online(clean) << QStringList{"connection-back"};
    // On reconnection, flags are compared with the report held in the lost snapshot. The phase
    // loss seen before the loss is therefore cleared after connection-back.
    QTest::newRow("connection back, fault gone meanwhile")
        << lost(report({"phase-loss:2"})) << online(clean) << QStringList{"connection-back", "error-off phase-loss 2"};
    // With the link set to Unknown, the lost snapshot still holds its report. No connection-back
    // is raised, and overload 1, already known, is not repeated.
    QTest::newRow("new connection after a removal: no back, known flags not again")
        << [&] { DimmerSnapshot s = lost(report({"overload:1"})); s.link = Link::Unknown; return s; }()
        << online(report({"overload:1"})) << QStringList();

    // The input list is in a different order, so detectEvents does the sorting. Channel flags are
    // ordered by number, and output-shorted comes before overload at channel 2. fuse-missing and
    // overload are warnings here, output-shorted is an error.
    QTest::newRow("order: channels, then phases, sensors, modules, fans")
        << online(clean)
        << online(report({"module-not-responding:1", "thermistor-missing:2", "phase-error:1", "overload:2",
                          "fuse-missing:1", "output-shorted:2", "temperature-warning:1"},
                         {0, 1}))
        << QStringList{"warning-on fuse-missing 1", "error-on output-shorted 2", "warning-on overload 2",
                       "warning-on temperature-warning 1", "error-on phase-error 1", "error-on thermistor-missing 2",
                       "error-on module-not-responding 1", "fan-stopped 1"};
    // Both flags are on channel 7. The one that appears is listed before the one that clears.
    QTest::newRow("one flag clears while another appears")
        << online(report({"open-circuit:7"})) << online(report({"triac-shorted:7"}))
        << QStringList{"error-on triac-shorted 7", "warning-off open-circuit 7"};

    // A report whose lists are shorter than usual (a short payload) reads the rest as clear.
    StatusInfo shortLists = clean;
    // A fresh StatusErrors replaces the whole error block of the clean copy. Overload is set to an
    // empty list and phase loss to a single entry.
    StatusErrors errors;
    errors.setOverload({});
    errors.setPhaseLoss({1});
    shortLists.setErrors(errors);
    shortLists.setFans({});
    // Positions missing from a short list read as clear, so overload 24 clears. Missing fan values
    // read as stopped, so both fans known before are reported.
    QTest::newRow("short lists") << online(report({"overload:24"})) << online(shortLists)
                                 << QStringList{"warning-off overload 24", "error-on phase-loss 1", "fan-stopped 1",
                                                "fan-stopped 2"};
}

void TestEventDetection::detect()
{
    QFETCH(DimmerSnapshot, previous);
    QFETCH(DimmerSnapshot, current);
    QFETCH(QStringList, expected);
    // The texts are compared as lists, so the order of the events matters as well as their
    // content.
    QCOMPARE(texts(detectEvents(previous, current)), expected);
}

void TestEventDetection::snapshotKeepsFirstLossReason()
{
    // The first error, closed by the remote host, must survive the second one. The report with
    // overload 4 (index 3) must survive too.
    const DimmerSnapshot first = online(report({"overload:4"})).withConnectionError(QAbstractSocket::RemoteHostClosedError);
    const DimmerSnapshot again = first.withConnectionError(QAbstractSocket::ConnectionRefusedError);
    QCOMPARE(again.lostSubject, QStringLiteral("closed"));
    QVERIFY(again.hasReport);
    QCOMPARE(again.report.errors().overload().at(3), quint8(1));
}

QTEST_GUILESS_MAIN(TestEventDetection)
#include "tst_eventdetection.moc"
