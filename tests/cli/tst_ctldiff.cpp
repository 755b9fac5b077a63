// SPDX-License-Identifier: GPL-3.0-or-later
// vl940ctl diff, run as a process: files and dimmers of a simulated rig, and its exit codes.
#include "dimmerconfig.h"
#include "privatenet.h"
#include "processrun.h"
#include "protocol.h"
#include "simulatedrig.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs vl940ctl diff with the given arguments. VL940_PASSWORD is always taken out of the inherited
// environment and set again only from password, so the shell running the tests can never supply
// one.
ProcessResult ctl(const QStringList &args, const QString &password = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VL940_PASSWORD"));
    if (!password.isEmpty())
        env.insert(QStringLiteral("VL940_PASSWORD"), password);
    return runProcess(QStringLiteral(VL940CTL_PATH), QStringList{QStringLiteral("diff")} + args, env);
}

// Returns true only if the file opened and every byte was written; a short write counts as
// failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

} // namespace

// On a wrong exit code, the failure message shows the text describe gives for the run, not just
// the two numbers.
#define VERIFY_RESULT(r, expectedCode) QVERIFY2((r).code == (expectedCode), qPrintable(describe(r)))

class TestCtlDiff : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileAgainstFile();
    void asData();
    void fileAgainstDimmer();
    void dimmerAgainstDimmer();
    void troubleExitsTwo_data();
    void troubleExitsTwo();
    void helpTellsTheExitCodes();

private:
    // Writes config as JSON into this slot's folder and returns the path. It ends the process with
    // qFatal on failure, since QVERIFY returns without a value and so cannot be used in a function
    // returning QString.
    QString file(const char *name, const DimmerConfig &config);
    // A fresh folder for each slot and data row, made in init.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Set only by the slots that need dimmers. It stays null elsewhere, and cleanup resets it in
    // every case.
    std::unique_ptr<SimulatedRig> m_rig;
};

void TestCtlDiff::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    // Every slot runs the built program, so a missing or non-executable file fails the whole case
    // before any slot runs.
    QVERIFY(QFileInfo(QStringLiteral(VL940CTL_PATH)).isExecutable());
}

void TestCtlDiff::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCtlDiff::cleanup()
{
    // The rig is shut down first, before the folder is kept or removed.
    m_rig.reset();
    // A failed test keeps its folder on disk so its files can be inspected; a passing test removes
    // it.
    m_dir->setAutoRemove(!QTest::currentTestFailed());
    m_dir.reset();
}

QString TestCtlDiff::file(const char *name, const DimmerConfig &config)
{
    const QString path = m_dir->filePath(QLatin1String(name));
    if (!writeFile(path, config.toJson()))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The groups as the window shows them, a line per field, values from outside escaped.
void TestCtlDiff::fileAgainstFile()
{
    // b differs from a in three groups: channel index 4, shown as Channel 5, the administrator
    // password, and the name.
    DimmerConfig a;
    DimmerConfig b = a;
    b.channels[4].maxvoltage = 80;
    b.channels[4].merge = ChannelConfig::MERGE_HIGH;
    // The password's value must never appear in the output; the diff only says that it changed.
    b.admin = QStringLiteral("4711");
    // The tab and escape sequence must come out written as \t and \x1b. A configuration's name
    // then cannot move a terminal's cursor or clear its screen.
    b.name = QStringLiteral("FOH\tleft\x1b[2J");
    const QString pathA = file("a.cfg940", a);
    const QString pathB = file("b.cfg940", b);

    const ProcessResult r = ctl({pathA, pathB});
    // Exit 1 means the configurations differ, as with diff(1). 0 means equal and 2 means trouble,
    // as helpTellsTheExitCodes checks.
    VERIFY_RESULT(r, 1);
    // Each group heading carries its count of differences in brackets. One indented line per field
    // follows, in the form old -> new.
    QCOMPARE(r.out, QStringLiteral("Channel 5 (2)\n"
                                   "  Channel 5: Merge: DMX1 -> HIGH\n"
                                   "  Channel 5: Max voltage: 100% -> 80%\n"
                                   "Passwords (1)\n"
                                   "  Passwords: administrator: changed\n"
                                   "Name (1)\n"
                                   "  Name: Vl940 dimmer -> FOH\\tleft\\x1b[2J\n"));
    QVERIFY2(!r.out.contains(QLatin1String("4711")), qPrintable(r.out));
    QCOMPARE(r.err, QString());

    // A file compared with itself exits 0 and prints a single line.
    const ProcessResult same = ctl({pathA, pathA});
    VERIFY_RESULT(same, 0);
    QCOMPARE(same.out, QStringLiteral("No differences\n"));
}

void TestCtlDiff::asData()
{
    DimmerConfig a;
    DimmerConfig b = a;
    // scenes[11] is shown as Scene 12: indexes start at 0, names at 1. durMin 2 is shown as 02:00
    // against 00:00.
    b.scenes[11].durMin = 2;
    b.user = QStringLiteral("1");
    const ProcessResult r = ctl({QStringLiteral("--json"), file("a.cfg940", a), file("b.cfg940", b)});
    VERIFY_RESULT(r, 1);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // toBool(true) makes a missing key read as true. The test therefore fails when equal is
    // absent, rather than passing by default.
    QCOMPARE(o.value(QLatin1String("equal")).toBool(true), false);
    QCOMPARE(o.value(QLatin1String("count")).toInt(), 2);
    const QJsonArray groups = o.value(QLatin1String("groups")).toArray();
    QCOMPARE(groups.size(), 2);
    const QJsonObject scene = groups.at(0).toObject();
    QCOMPARE(scene.value(QLatin1String("group")).toString(), QStringLiteral("scene.12"));
    QCOMPARE(scene.value(QLatin1String("kind")).toString(), QStringLiteral("scene"));
    QCOMPARE(scene.value(QLatin1String("number")).toInt(), 12);
    QCOMPARE(scene.value(QLatin1String("title")).toString(), QStringLiteral("Scene 12"));
    // A value difference carries key, field, old and new, with the times written as the text
    // output shows them.
    QCOMPARE(scene.value(QLatin1String("differences")).toArray().at(0).toObject(),
             (QJsonObject{{"key", "scene.12.duration"}, {"field", "Scene 12: duration time"}, {"old", "00:00"},
                          {"new", "02:00"}}));
    // A password difference has changed: true in place of old and new, so neither password reaches
    // the JSON.
    QCOMPARE(groups.at(1).toObject().value(QLatin1String("differences")).toArray().at(0).toObject(),
             (QJsonObject{{"key", "passwords.user"}, {"field", "Passwords: user"}, {"changed", true}}));

    const ProcessResult same = ctl({QStringLiteral("--json"), file("c.cfg940", a), file("d.cfg940", a)});
    VERIFY_RESULT(same, 0);
    const QJsonObject equal = QJsonDocument::fromJson(same.out.toUtf8()).object();
    QCOMPARE(equal.value(QLatin1String("equal")).toBool(), true);
    QCOMPARE(equal.value(QLatin1String("groups")).toArray().size(), 0);
}

// A file against what a dimmer holds: a password-protected one answers with -p.
void TestCtlDiff::fileAgainstDimmer()
{
    RigOptions options;
    options.dimmers = 1;
    // Dimmer 0, the only one in this rig, asks for a password.
    options.passwordProtected = {0};
    m_rig = std::make_unique<SimulatedRig>(options);
    QVERIFY(m_rig->start());
    const QString address = m_rig->address(0).toString();
    // A file made from exactly what the dimmer holds must compare equal to it.
    const DimmerConfig onDimmer = m_rig->config(0);
    const QString same = file("same.cfg940", onDimmer);
    DimmerConfig changed = onDimmer;
    changed.fan.mode = 2;
    const QString other = file("other.cfg940", changed);

    // Here the password comes from VL940_PASSWORD in the environment. The second run gives it with
    // -p, so both ways of passing it are exercised.
    const ProcessResult equal = ctl({same, address}, options.password);
    VERIFY_RESULT(equal, 0);
    QCOMPARE(equal.out, QStringLiteral("No differences\n"));

    // A dimmer may stand on either side; here it is A and the file is B.
    const ProcessResult differs = ctl({address, other, QStringLiteral("-p"), options.password});
    VERIFY_RESULT(differs, 1);
    QCOMPARE(differs.out, QStringLiteral("Network and settings (1)\n  Fan: mode: PROPORTIONAL -> HYSTYSTERESIS\n"));
    // Reading changes nothing on the dimmer.
    QCOMPARE(m_rig->configWritesReceived(0), 0);
}

void TestCtlDiff::dimmerAgainstDimmer()
{
    RigOptions options;
    options.dimmers = 2;
    m_rig = std::make_unique<SimulatedRig>(options);
    QVERIFY(m_rig->start());
    DimmerConfig second = m_rig->config(1);
    // Dimmer 0's program is copied and one step added, so the programs differ only by the appended
    // step.
    second.programscenes = m_rig->config(0).programscenes;
    // The appended scene index 5 appears as Scene 6 in the output.
    second.programscenes.append(5);
    m_rig->setConfig(1, second);
    // After the append, the size is also the 1-based number of the new step. With n steps before,
    // the new one is step n+1.
    const int lastStep = second.programscenes.size();
    const QString a = m_rig->address(0).toString(), b = m_rig->address(1).toString();

    const ProcessResult r = ctl({a, b});
    VERIFY_RESULT(r, 1);
    // The IP and the name differ between the two rig dimmers anyway, so their groups appear around
    // the program group. arg fills %1 to %5 in argument order, with %5 taking lastStep.
    QCOMPARE(r.out, QStringLiteral("Network and settings (1)\n  IP: %1 -> %2\nProgram (1)\n  Program step %5: (none) -> "
                                   "Scene 6\nName (1)\n  Name: %3 -> %4\n")
                        .arg(a, b, m_rig->config(0).name, second.name, QString::number(lastStep)));
    // A dimmer compared with itself is equal.
    VERIFY_RESULT(ctl({b, b}), 0);
}

void TestCtlDiff::troubleExitsTwo_data()
{
    // In troubleExitsTwo, the placeholders GOOD, VERSION, LOCKED, REFUSING and missing.cfg940
    // become real paths and addresses; every other argument passes unchanged.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("one argument") << QStringList{"a.cfg940"} << "Give two configurations: files or addresses.";
    QTest::newRow("unknown option") << QStringList{"--frobnicate", "a", "b"} << "frobnicate";
    QTest::newRow("missing file") << QStringList{"GOOD", "missing.cfg940"} << "There was an error while opening file.";
    QTest::newRow("file of another version") << QStringList{"GOOD", "VERSION"} << "Different version of config file";
    QTest::newRow("no dimmer there") << QStringList{"GOOD", "127.0.0.40"}
                                     << "no answer at 127.0.0.40 port 6666: connection refused";
    // LOCKED is dimmer 0, which asks for a password, and no password is given in this row.
    QTest::newRow("dimmer asks for a password") << QStringList{"LOCKED", "GOOD"}
                                                << "asks for a password: give -p PASSWORD or VL940_PASSWORD.";
    QTest::newRow("dimmer refuses to be read") << QStringList{"GOOD", "REFUSING"}
                                               << "Error while downloading configuration";
}

void TestCtlDiff::troubleExitsTwo()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    RigOptions options;
    options.dimmers = 2;
    // Dimmer 0 is locked and dimmer 1 refuses the curve frame, which fails its download. Rows that
    // do not name them never touch them.
    options.passwordProtected = {0};
    m_rig = std::make_unique<SimulatedRig>(options);
    QVERIFY(m_rig->start());
    DimmerFaults faults;
    faults.faultCode = Protocol::CodeCurve;
    faults.reply = DimmerFaults::Reply::Refusal;
    m_rig->setFaults(1, faults);
    QJsonObject other = QJsonDocument::fromJson(DimmerConfig().toJson()).object();
    // Version 3.0 is read as another version of the file format, while checkReportsEachFile shows
    // that 2.9 is still accepted.
    other.insert(QStringLiteral("version"), 3.0);
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("version.cfg940")), QJsonDocument(other).toJson()));
    const QHash<QString, QString> replace{{"GOOD", file("good.cfg940", DimmerConfig())},
                                          {"VERSION", m_dir->filePath(QStringLiteral("version.cfg940"))},
                                          {"missing.cfg940", m_dir->filePath(QStringLiteral("missing.cfg940"))},
                                          {"LOCKED", m_rig->address(0).toString()},
                                          {"REFUSING", m_rig->address(1).toString()}};
    // value(arg, arg) returns the argument itself when it is no placeholder.
    for (QString &arg : args)
        arg = replace.value(arg, arg);

    const ProcessResult r = ctl(args);
    // Every kind of trouble exits 2 and writes nothing to standard output: bad usage, an
    // unreadable file, an unreachable, locked or refusing dimmer.
    VERIFY_RESULT(r, 2);
    QVERIFY2(r.err.contains(message), qPrintable(describe(r)));
    QCOMPARE(r.out, QString());
}

void TestCtlDiff::helpTellsTheExitCodes()
{
    const ProcessResult help = ctl({QStringLiteral("--help")});
    VERIFY_RESULT(help, 0);
    QVERIFY2(help.out.contains(QLatin1String("Usage: vl940ctl diff [options] A B")), qPrintable(help.out));
    // simplified() joins the help text's wrapped lines, so the sentence is found wherever the
    // lines break.
    QVERIFY2(help.out.simplified().contains(QLatin1String("Exit codes, unlike the other commands and as diff(1): 0 the "
                                                          "configurations are equal, 1 they differ, 2 trouble")),
             qPrintable(help.out));
    // Run without the diff command, the general help must also name diff's different exit codes.
    const ProcessResult general = runProcess(QStringLiteral(VL940CTL_PATH), {QStringLiteral("--help")});
    QVERIFY2(general.out.contains(QLatin1String("diff A B")), qPrintable(general.out));
    QVERIFY2(general.out.simplified().contains(QLatin1String("diff: 0 equal, 1 different, 2 trouble")),
             qPrintable(general.out));
}

QTEST_GUILESS_MAIN(TestCtlDiff)
#include "tst_ctldiff.moc"
