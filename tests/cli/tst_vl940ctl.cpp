// SPDX-License-Identifier: GPL-3.0-or-later
// The vl940ctl program, run as a process against a simulated rig in this test.
#include "configcompare.h"
#include "configjson.h"
#include "dimmerconfig.h"
#include "privatenet.h"
#include "processrun.h"
#include "protocol.h"
#include "randomconfig.h"
#include "simulatedrig.h"
#include "statusinfo.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

using Result = ProcessResult;

// The inherited environment with VL940_PASSWORD removed, then added back only when a password is
// given. Every run therefore starts without a password unless the slot asks for one.
QProcessEnvironment environment(const QString &password = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VL940_PASSWORD"));
    if (!password.isEmpty())
        env.insert(QStringLiteral("VL940_PASSWORD"), password);
    return env;
}

// When workDir is given, it becomes the program's working folder. backupAll uses it to see where
// files land without -o.
Result ctl(const QStringList &args, const QProcessEnvironment &env = environment(), const QString &workDir = QString())
{
    return runProcess(QStringLiteral(VL940CTL_PATH), args, env, workDir);
}

// Returns true only if the file opened and all bytes were written.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// Returns an empty array for a file that cannot be opened, so a missing file and an empty one read
// alike.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A configuration that stays where the rig serves dimmer i, as it comes back from a dimmer.
DimmerConfig configAt(quint32 seed, const QHostAddress &address)
{
    // The seed fixes the random configuration. backupFilesEqualTheDimmers rebuilds configAt(10 +
    // i, ...) and expects the same bytes again.
    QRandomGenerator rng(seed);
    DimmerConfig c = randomConfig(rng);
    // ip and address both name the dimmer's own address, so restoring such a file needs no
    // --move-ip.
    c.ip = address;
    c.address = address;
    // Network settings a dimmer can hold: restore refuses any other.
    c.netmask = QHostAddress(QStringLiteral("255.0.0.0"));
    c.gateway = QHostAddress(QStringLiteral("127.0.0.1"));
    // With passwords off, a later backup or restore of this configuration needs no login.
    c.passwords = false;
    return c;
}

// Keys as a set, so the comparisons ignore order.
QSet<QString> keySet(const QJsonObject &o)
{
    const QStringList keys = o.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

QString dotted(const QHostAddress &a)
{
    return QHostAddress(a.toIPv4Address()).toString();
}

// The values in units are the raw ones as the status box shows them: tenths, whole volts.
void checkUnits(const QJsonObject &report)
{
    // frequency is in tenths of a hertz: 500 gives 50.0 Hz.
    QCOMPARE(report.value(QLatin1String("frequencyHz")).toDouble(), report.value(QLatin1String("frequency")).toInt() / 10.0);
    // current is in tenths of an ampere as well.
    QCOMPARE(report.value(QLatin1String("currentA")).toDouble(), report.value(QLatin1String("current")).toInt() / 10.0);
    const QJsonArray temps = report.value(QLatin1String("temperatures")).toArray();
    const QJsonArray tempsC = report.value(QLatin1String("temperaturesC")).toArray();
    QCOMPARE(tempsC.size(), temps.size());
    for (int i = 0; i < temps.size(); ++i)
        QCOMPARE(tempsC.at(i).toDouble(), temps.at(i).toInt() / 10.0);
    // Phase voltages are already whole volts, so both keys must hold equal arrays.
    QCOMPARE(report.value(QLatin1String("phaseVoltagesV")), report.value(QLatin1String("phaseVoltages")));
}

} // namespace

// On a wrong exit code, the failure message shows the text describe gives for the run.
#define VERIFY_RESULT(r, expectedCode) QVERIFY2((r).code == (expectedCode), qPrintable(describe(r)))

class TestVl940ctl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void usageErrorsExitTwo_data();
    void usageErrorsExitTwo();
    void helpOfEveryCommand_data();
    void helpOfEveryCommand();
    void checkReportsEachFile_data();
    void checkReportsEachFile();
    void checkSeveralFiles();
    void polishAllTheWay();

    void discoverListsEveryDimmer();
    void discoverWithoutDimmers();
    void backupFilesEqualTheDimmers();
    void backupAll_data();
    void backupAll();
    void failedBackupKeepsTheOldFile();
    void backupKeepsTheEarlierFile();
    void backupWithTimestamp();
    void restoreThenBackupGivesTheSameFile();
    void restoreRefusesAnotherIp();
    void restoreMovesTheDimmer_data();
    void restoreMovesTheDimmer();
    void refusalsExitOne_data();
    void refusalsExitOne();
    void statusMatchesTheRig();
    void statusOfSeveralDimmers_data();
    void statusOfSeveralDimmers();
    void statusWatchUntilInterrupted();
    void statusWatchOfSeveralDimmers();
    void clearErrorsAndLabel();
    void clearErrorsChecksTheAcknowledgement_data();
    void clearErrorsChecksTheAcknowledgement();
    void namesAreEscaped();
    void passwordNeededIsSaidAtOnce();
    void restoreRefusesValuesOutOfRange_data();
    void restoreRefusesValuesOutOfRange();
    void restoreSendsTheFirst64Steps();
    void checkReportsValuesOutOfRange();
    void interruptedRestoreFinishesTheUpload_data();
    void interruptedRestoreFinishesTheUpload();
    void backupFilesAreOwnerOnly();
    void hostileRepliesFailCleanly_data();
    void hostileRepliesFailCleanly();

private:
    // Creates and starts the rig for this slot; if it cannot start, the rig's own error text
    // becomes the failure message.
    void startRig(const RigOptions &options);

    // Null unless the slot started a rig; cleanup resets it before the folder.
    std::unique_ptr<SimulatedRig> rig;
    // A fresh folder for each slot and data row, made in init and released in cleanup.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestVl940ctl::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    // Every slot runs the built program, so a missing or non-executable file fails the whole case
    // before any slot runs.
    QVERIFY(QFileInfo(QStringLiteral(VL940CTL_PATH)).isExecutable());
}

void TestVl940ctl::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestVl940ctl::cleanup()
{
    rig.reset();
    // A failed test keeps its folder, and the next line prints where it is so the files can be
    // inspected.
    dir->setAutoRemove(!QTest::currentTestFailed());
    if (QTest::currentTestFailed())
        qInfo("files kept in %s", qPrintable(dir->path()));
    dir.reset();
}

void TestVl940ctl::startRig(const RigOptions &options)
{
    rig = std::make_unique<SimulatedRig>(options);
    QString error;
    // The error filled in by start explains a rig that could not start.
    QVERIFY2(rig->start(&error), qPrintable(error));
}

void TestVl940ctl::usageErrorsExitTwo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("usage");  // the usage line that follows the message

    const QString general = QStringLiteral("Usage: vl940ctl COMMAND");
    // Each row gives the arguments, a part of the message, and the usage line printed after it.
    QTest::newRow("no command") << QStringList{} << "No command given." << general;
    QTest::newRow("unknown command") << QStringList{"upload"} << "Unknown command \"upload\"." << general;
    QTest::newRow("discover argument") << QStringList{"discover", "127.0.0.2"} << "Unexpected argument \"127.0.0.2\"."
                                       << "Usage: vl940ctl discover";
    QTest::newRow("unknown option") << QStringList{"status", "--frobnicate", "127.0.0.2"} << "frobnicate"
                                    << "Usage: vl940ctl status";
    QTest::newRow("option without value") << QStringList{"backup", "127.0.0.2", "-o"} << "-o"
                                          << "Usage: vl940ctl backup";
    // backup needs either --all or some addresses.
    QTest::newRow("backup nothing") << QStringList{"backup"} << "Give --all or at least one address."
                                    << "Usage: vl940ctl backup [options] (--all | ADDRESS...)";
    QTest::newRow("backup all and address") << QStringList{"backup", "--all", "127.0.0.2"}
                                            << "Give either --all or addresses, not both." << "Usage: vl940ctl backup";
    QTest::newRow("short address") << QStringList{"backup", "127.0.2"} << "\"127.0.2\" is not an IPv4 address."
                                   << "Usage: vl940ctl backup";
    // Each octet must lie from 0 to 255; 256 makes the whole text invalid.
    QTest::newRow("octet above 255") << QStringList{"status", "127.0.0.256"}
                                     << "\"127.0.0.256\" is not an IPv4 address." << "Usage: vl940ctl status";
    // Host names are not resolved; only dotted IPv4 text counts as an address.
    QTest::newRow("host name") << QStringList{"clear-errors", "localhost"} << "\"localhost\" is not an IPv4 address."
                               << "Usage: vl940ctl clear-errors";
    QTest::newRow("restore without address") << QStringList{"restore", "a.cfg940"} << "Give a file and an address."
                                             << "Usage: vl940ctl restore [options] FILE ADDRESS";
    QTest::newRow("status nothing") << QStringList{"status", "--json"} << "Give --all or at least one address."
                                    << "Usage: vl940ctl status [options] (--all | ADDRESS...)";
    QTest::newRow("status all and address") << QStringList{"status", "--all", "127.0.0.2"}
                                            << "Give either --all or addresses, not both." << "Usage: vl940ctl status";
    // 33 characters is one over the limit of 32.
    QTest::newRow("label too long") << QStringList{"label", "127.0.0.2", QString(33, QLatin1Char('x'))}
                                    << "You can set only 32 characters" << "Usage: vl940ctl label";
    // ł and ó are outside ASCII.
    QTest::newRow("label not ASCII") << QStringList{"label", "127.0.0.2", QStringLiteral("Scena g\u0142\u00f3wna")}
                                     << "You can only use ASCII characters in name." << "Usage: vl940ctl label";
    QTest::newRow("label without text") << QStringList{"label", "127.0.0.2"} << "Give an address and a text."
                                        << "Usage: vl940ctl label";
    QTest::newRow("check nothing") << QStringList{"check"} << "Give at least one file." << "Usage: vl940ctl check";
}

void TestVl940ctl::usageErrorsExitTwo()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QFETCH(QString, usage);
    const Result r = ctl(args);
    VERIFY_RESULT(r, 2);
    QVERIFY2(r.err.contains(message), qPrintable(describe(r)));
    // The message is followed by the usage of the command at fault, or by the general usage when
    // no command is known.
    QVERIFY2(r.err.contains(usage), qPrintable(describe(r)));
    QVERIFY(r.out.isEmpty());
}

void TestVl940ctl::helpOfEveryCommand_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    // --help, -h and help COMMAND all lead to the same texts.
    QTest::newRow("general") << QStringList{"--help"}
                             << QStringList{"Usage: vl940ctl COMMAND", "backup", "clear-errors", "check", "Exit codes"};
    QTest::newRow("discover") << QStringList{"discover", "--help"}
                              << QStringList{"Usage: vl940ctl discover", "--json", "channelCount", "passwordProtected",
                                             "extra16, extra32", "the name of its configuration"};
    QTest::newRow("backup") << QStringList{"backup", "-h"}
                            << QStringList{"Usage: vl940ctl backup [options] (--all | ADDRESS...)", "--all",
                                           "--output <DIR>", "--password <PASSWORD>", "VL940_PASSWORD",
                                           "ADDRESS.cfg940.old", "--timestamp", "ADDRESS-YYYYMMDD-HHMMSS.cfg940"};
    // help restore gives the same text as restore --help.
    QTest::newRow("restore") << QStringList{"help", "restore"}
                             << QStringList{"Usage: vl940ctl restore [options] FILE ADDRESS", "--move-ip"};
    QTest::newRow("status") << QStringList{"status", "--help"}
                            << QStringList{"Usage: vl940ctl status [options] (--all | ADDRESS...)", "--watch", "--json",
                                           "--password", "dimmer's label", "ISO 8601, UTC", "frequencyHz", "currentA",
                                           "temperaturesC", "phaseVoltagesV", "errorFlag", "inputValue"};
    QTest::newRow("clear-errors") << QStringList{"clear-errors", "--help"}
                                  << QStringList{"Usage: vl940ctl clear-errors [options] ADDRESS"};
    QTest::newRow("label") << QStringList{"label", "--help"} << QStringList{"Usage: vl940ctl label [options] ADDRESS TEXT"};
    QTest::newRow("check") << QStringList{"check", "--help"} << QStringList{"Usage: vl940ctl check [options] FILE..."};
}

void TestVl940ctl::helpOfEveryCommand()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    const Result r = ctl(args);
    VERIFY_RESULT(r, 0);
    // Each expected text must appear somewhere in standard output; their order is not checked.
    for (const QString &text : expected)
        QVERIFY2(r.out.contains(text), qPrintable(text + QLatin1String(" missing in:\n") + r.out));
    QVERIFY(r.err.isEmpty());
}

void TestVl940ctl::checkReportsEachFile_data()
{
    QTest::addColumn<QByteArray>("content");  // empty: no such file
    QTest::addColumn<QString>("report");

    DimmerConfig good;
    const QByteArray json = good.toJson();
    // Builds a copy of the default JSON with one key set to value, or with the key removed when
    // value is undefined.
    auto edited = [&](const char *key, const QJsonValue &value) {
        QJsonObject o = QJsonDocument::fromJson(json).object();
        if (value.isUndefined())
            o.remove(QLatin1String(key));
        else
            o.insert(QLatin1String(key), value);
        return QJsonDocument(o).toJson();
    };
    QTest::newRow("good") << json << "ok";
    // Version 2.9 is still read, while 3.0 below counts as another version.
    QTest::newRow("version 2.9") << edited("version", 2.9) << "ok";
    QTest::newRow("missing file") << QByteArray() << "There was an error while opening file.";
    QTest::newRow("version 3.0") << edited("version", 3.0) << "Different version of config file";
    // Any drivertype other than the one the default configuration writes is refused.
    QTest::newRow("other driver") << edited("drivertype", QStringLiteral("vl940")) << "No dimmer config";
    // Without channels, the report names the missing key in brackets.
    QTest::newRow("no channels") << edited("channels", QJsonValue::Undefined)
                                 << "Missing config section. (missing key \"channels\")";
    // The toolkit's own description of the parse error.
    QJsonParseError parseError;
    QJsonDocument::fromJson("{\"name\": ", &parseError);
    QTest::newRow("not JSON") << QByteArray("{\"name\": ") << parseError.errorString() + " (line 1, column 10)";
}

void TestVl940ctl::checkReportsEachFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, report);
    const QString path = dir->filePath(QStringLiteral("dimmer.cfg940"));
    // Empty content means no file is written, for the missing-file row. Since init makes a fresh
    // folder for each row, the path really does not exist there.
    if (!content.isEmpty())
        QVERIFY(writeFile(path, content));
    const Result r = ctl({QStringLiteral("check"), path});
    // check exits 0 only when the file's report is ok.
    VERIFY_RESULT(r, report == QLatin1String("ok") ? 0 : 1);
    // One line per file: path, colon, report.
    QCOMPARE(r.out, QStringLiteral("%1: %2\n").arg(path, report));
}

void TestVl940ctl::checkSeveralFiles()
{
    const QString good = dir->filePath(QStringLiteral("good.cfg940"));
    const QString bad = dir->filePath(QStringLiteral("bad.cfg940"));
    QVERIFY(writeFile(good, DimmerConfig().toJson()));
    // [] is valid JSON but not an object, so a required section is reported missing; the report
    // names curves.
    QVERIFY(writeFile(bad, "[]"));
    // The same file given twice is checked twice and reported each time in its place.
    const Result r = ctl({QStringLiteral("check"), good, bad, good});
    // A single bad file among good ones makes the exit code 1.
    VERIFY_RESULT(r, 1);
    QCOMPARE(r.out, QStringLiteral("%1: ok\n%2: Missing config section. (missing key \"curves\")\n%1: ok\n").arg(good, bad));
}

void TestVl940ctl::polishAllTheWay()
{
    // The window's language choice, in a settings folder of this test's own.
    const QString config = dir->filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config + QStringLiteral("/TRV")));
    // Language=1 selects Polish, as in the language rows of tst_startup.
    QVERIFY(writeFile(config + QStringLiteral("/TRV/VL940.conf"), "[General]\nLanguage=1\n"));
    QProcessEnvironment env = environment();
    // XDG_CONFIG_HOME moves where QSettings looks for user settings, so the program reads the file
    // written above.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);

    // Qt's own words too: the parser's headings and the JSON reader's errors.
    const Result help = ctl({QStringLiteral("status"), QStringLiteral("--help")}, env);
    VERIFY_RESULT(help, 0);
    // Użycie, Opcje and Argumenty are QCommandLineParser's headings in Polish, so Qt's catalogue
    // must be installed along with the program's own.
    for (const char *text : {"Użycie: vl940ctl status", "Opcje:", "Argumenty:", "etykieta ściemniacza"})
        QVERIFY2(help.out.contains(QString::fromUtf8(text)), qPrintable(help.out));
    const QString broken = dir->filePath(QStringLiteral("broken.cfg940"));
    QVERIFY(writeFile(broken, "{\"a\":"));
    const Result checked = ctl({QStringLiteral("check"), broken}, env);
    VERIFY_RESULT(checked, 1);
    // niezakończony obiekt comes from Qt's JSON reader, so its message is translated too.
    QVERIFY2(checked.out.contains(QString::fromUtf8("niezakończony obiekt")), qPrintable(checked.out));
}

void TestVl940ctl::discoverListsEveryDimmer()
{
    RigOptions options;
    options.dimmers = 3;
    // Only dimmer 1 is password-protected, which the expected lines mark with yes.
    options.passwordProtected = {1};
    startRig(options);
    QSet<QString> expected;
    for (int i = 0; i < 3; ++i) {
        // A plain line holds address, name, channel count 24 and whether a password is needed,
        // separated by tabs.
        expected << QStringLiteral("%1\t%2\t24\t%3")
                        .arg(dotted(rig->address(i)), rig->config(i).name, i == 1 ? "yes" : "no");
    }

    const Result plain = ctl({QStringLiteral("discover")});
    VERIFY_RESULT(plain, 0);
    QVERIFY(plain.out.endsWith(QLatin1Char('\n')));
    // The lines are compared as a set, so the order of the dimmers' answers does not matter.
    const QStringList lines = plain.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(QSet<QString>(lines.begin(), lines.end()), expected);

    const Result json = ctl({QStringLiteral("discover"), QStringLiteral("--json")});
    VERIFY_RESULT(json, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError && doc.isArray(), qPrintable(json.out));
    QSet<QString> fromJson;
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        // Each object has exactly these six keys.
        QCOMPARE(keySet(o),
                 (QSet<QString>{"address", "name", "channelCount", "passwordProtected", "extra16", "extra32"}));
        // extra16 and extra32 are only checked to be numbers.
        QVERIFY(o.value(QLatin1String("extra16")).isDouble());
        QVERIFY(o.value(QLatin1String("extra32")).isDouble());
        // Each JSON object is rebuilt into the plain line's form, so both outputs must describe
        // the same dimmers.
        fromJson << QStringLiteral("%1\t%2\t%3\t%4")
                        .arg(o.value(QLatin1String("address")).toString(), o.value(QLatin1String("name")).toString())
                        .arg(o.value(QLatin1String("channelCount")).toInt())
                        .arg(o.value(QLatin1String("passwordProtected")).toBool() ? "yes" : "no");
    }
    QCOMPARE(fromJson, expected);
}

void TestVl940ctl::discoverWithoutDimmers()
{
    // No rig runs in this slot, so discover finds nothing and still exits 0.
    const Result plain = ctl({QStringLiteral("discover")});
    VERIFY_RESULT(plain, 0);
    QCOMPARE(plain.out, QString());
    const Result json = ctl({QStringLiteral("discover"), QStringLiteral("--json")});
    VERIFY_RESULT(json, 0);
    QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).array(), QJsonArray());
    // Even an empty JSON array is printed, as [] and a line break, rather than giving no output.
    QCOMPARE(json.out, QStringLiteral("[]\n"));
}

void TestVl940ctl::backupFilesEqualTheDimmers()
{
    RigOptions options;
    options.dimmers = 2;
    startRig(options);
    // Seeds 10 and 11 give the two dimmers different configurations.
    for (int i = 0; i < 2; ++i)
        rig->setConfig(i, configAt(10 + i, rig->address(i)));

    // backup creates the nested output folder, which does not exist yet.
    const QString out = dir->filePath(QStringLiteral("not/yet/there"));
    // The same dimmer twice is backed up once.
    const Result r = ctl({QStringLiteral("backup"), QStringLiteral("-o"), out, dotted(rig->address(1)),
                          dotted(rig->address(0)), dotted(rig->address(1))});
    VERIFY_RESULT(r, 0);
    QStringList files;
    // The output lists the files in the order their addresses first appeared: dimmer 1, then
    // dimmer 0.
    for (int i : {1, 0})
        files << QDir(out).filePath(dotted(rig->address(i)) + QLatin1String(".cfg940"));
    QCOMPARE(r.out, files.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // Three addresses give two files, since the repeated one is written only once.
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), 2);

    for (int i = 0; i < 2; ++i) {
        const QByteArray content = readFile(QDir(out).filePath(dotted(rig->address(i)) + QLatin1String(".cfg940")));
        DimmerConfig read;
        QString error;
        QVERIFY2(read.fromJson(content, error), qPrintable(error));
        // The file read back and the rig's configuration have no field that differs.
        const QStringList diff = configDifferences(read, rig->config(i), true);
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
        // Byte for byte what the window's save command writes for it.
        QCOMPARE(content, configAt(10 + i, rig->address(i)).toJson());
    }
}

void TestVl940ctl::backupAll_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    QTest::newRow("password from the environment") << "1234" << 0;
    // Without a password, dimmer 0 is still backed up, dimmer 1 is reported, and the exit code is
    // 1.
    QTest::newRow("no password") << "" << 1;
}

void TestVl940ctl::backupAll()
{
    QFETCH(QString, password);
    QFETCH(int, code);
    RigOptions options;
    options.dimmers = 2;
    options.passwordProtected = {1};
    options.password = QStringLiteral("1234");
    startRig(options);

    // Without -o, the files go to the working folder, here the test folder.
    const Result r = ctl({QStringLiteral("backup"), QStringLiteral("--all")}, environment(password), dir->path());
    VERIFY_RESULT(r, code);
    // The password appears in neither output stream.
    QVERIFY(!r.err.contains(QLatin1String("1234")) && !r.out.contains(QLatin1String("1234")));
    const QString first = dotted(rig->address(0)) + QLatin1String(".cfg940");
    const QString second = dotted(rig->address(1)) + QLatin1String(".cfg940");
    QStringList expected{first};
    if (code == 0)
        expected << second;
    else
        QVERIFY2(r.err.contains(QStringLiteral("%1 asks for a password: give -p PASSWORD or VL940_PASSWORD.")
                                    .arg(dotted(rig->address(1)))),
                 qPrintable(describe(r)));
    QDir files(dir->path());
    // Sorted by name, the folder holds just the expected files: only the first dimmer's when no
    // password was given.
    QCOMPARE(files.entryList(QDir::Files, QDir::Name), expected);
    for (const QString &name : expected) {
        DimmerConfig read;
        QString error;
        QVERIFY2(read.fromJson(readFile(files.filePath(name)), error), qPrintable(error));
        // The ip stored in the file leads back to the dimmer it came from.
        const int i = rig->indexOf(read.ip);
        QVERIFY(i >= 0);
        QVERIFY(configDifferences(read, rig->config(i), true).isEmpty());
    }
}

void TestVl940ctl::failedBackupKeepsTheOldFile()
{
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    const QString path = dir->filePath(dotted(rig->address(0)) + QLatin1String(".cfg940"));
    QVERIFY(writeFile(path, "previous backup"));
    DimmerFaults faults;
    faults.faultCode = Protocol::CodeCurve;  // fails at the end of the download
    // The refusal answers the curve frame, so the download fails after earlier frames have already
    // been received.
    faults.reply = DimmerFaults::Reply::Refusal;
    rig->setFaults(0, faults);

    // --output is the long form of -o.
    const Result r = ctl({QStringLiteral("backup"), QStringLiteral("--output"), dir->path(), dotted(rig->address(0))});
    VERIFY_RESULT(r, 1);
    // Standard error holds exactly one line: the address, a colon, and the reason.
    QCOMPARE(r.err, QStringLiteral("%1: Error while downloading configuration\n").arg(dotted(rig->address(0))));
    // A failed download leaves the earlier file untouched.
    QCOMPARE(readFile(path), QByteArray("previous backup"));
    // Hidden files are listed too, so a leftover temporary file beside the target would show up
    // here.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

void TestVl940ctl::backupKeepsTheEarlierFile()
{
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    const QString path = dir->filePath(QStringLiteral("127.0.0.2.cfg940"));
    const QString old = path + QLatin1String(".old");
    const QStringList args{QStringLiteral("backup"), QStringLiteral("-o"), dir->path(), QStringLiteral("127.0.0.2")};
    // Seeds 31 and then 32 give two different configurations, so the second backup changes the
    // file.
    rig->setConfig(0, configAt(31, rig->address(0)));
    VERIFY_RESULT(ctl(args), 0);
    const QByteArray first = readFile(path);
    // After the first backup there is no earlier file to keep.
    QVERIFY(!QFile::exists(old));

    // Another configuration: the earlier backup moves to ".old".
    rig->setConfig(0, configAt(32, rig->address(0)));
    VERIFY_RESULT(ctl(args), 0);
    const QByteArray second = readFile(path);
    QVERIFY(second != first);
    QCOMPARE(readFile(old), first);

    // The same configuration again: ".old" still holds the real previous one.
    VERIFY_RESULT(ctl(args), 0);
    QCOMPARE(readFile(path), second);
    QCOMPARE(readFile(old), first);
}

void TestVl940ctl::backupWithTimestamp()
{
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    const QString plain = dir->filePath(QStringLiteral("127.0.0.2.cfg940"));
    // A file under the plain name must survive a timestamped backup.
    QVERIFY(writeFile(plain, "earlier"));
    const Result r = ctl({QStringLiteral("backup"), QStringLiteral("--timestamp"), QStringLiteral("-o"), dir->path(),
                          QStringLiteral("127.0.0.2")});
    VERIFY_RESULT(r, 0);
    const QStringList files = QDir(dir->path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    QCOMPARE(files.at(0), QStringLiteral("127.0.0.2-") + files.at(0).mid(10, 15) + QLatin1String(".cfg940"));
    const QDateTime stamp = QDateTime::fromString(files.at(0).mid(10, 15), QStringLiteral("yyyyMMdd-HHmmss"));
    // The stamp is read as local time and must lie within two minutes of now.
    QVERIFY2(stamp.isValid() && qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 120, qPrintable(files.at(0)));
    QCOMPARE(r.out, QDir(dir->path()).filePath(files.at(0)) + QLatin1Char('\n'));
    QCOMPARE(readFile(plain), QByteArray("earlier"));
}

void TestVl940ctl::restoreThenBackupGivesTheSameFile()
{
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    DimmerConfig config = configAt(21, rig->address(0));
    // The restored configuration turns passwords on: the backup then has to log in.
    config.passwords = true;
    // The administrator password 4321 is what the backup below must pass with -p.
    config.admin = QStringLiteral("4321");
    const QString file = dir->filePath(QStringLiteral("show.cfg940"));
    QVERIFY(writeFile(file, config.toJson()));

    const Result restored = ctl({QStringLiteral("restore"), file, dotted(rig->address(0))});
    VERIFY_RESULT(restored, 0);
    // restore prints one line naming the address.
    QCOMPARE(restored.out, QStringLiteral("Configuration sent to %1.\n").arg(dotted(rig->address(0))));
    // The rig now holds the file's configuration, with passwords on.
    QVERIFY(configDifferences(rig->config(0), config, true).isEmpty());

    const QString backupDir = dir->filePath(QStringLiteral("backup"));
    const Result backedUp = ctl({QStringLiteral("backup"), QStringLiteral("-p"), QStringLiteral("4321"),
                                 QStringLiteral("-o"), backupDir, dotted(rig->address(0))});
    VERIFY_RESULT(backedUp, 0);
    // The backup is byte-identical to the restored file, so a configuration makes the round trip
    // through the dimmer unchanged.
    QCOMPARE(readFile(QDir(backupDir).filePath(dotted(rig->address(0)) + QLatin1String(".cfg940"))), readFile(file));
}

void TestVl940ctl::restoreRefusesAnotherIp()
{
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    const QString file = dir->filePath(QStringLiteral("other.cfg940"));
    QVERIFY(writeFile(file, configAt(31, QHostAddress(QStringLiteral("127.0.0.60"))).toJson()));

    const Result r = ctl({QStringLiteral("restore"), file, dotted(rig->address(0))});
    VERIFY_RESULT(r, 1);
    QVERIFY2(r.err.contains(QLatin1String("--move-ip")) && r.err.contains(QLatin1String("127.0.0.60")),
             qPrintable(describe(r)));
    // The refusal comes before any contact: the rig saw no connection and no frame.
    QCOMPARE(rig->openConnections(0), 0);
    QCOMPARE(rig->framesReceived(0), 0);

    // No address to move to: refused even with --move-ip.
    DimmerConfig noIp = configAt(31, QHostAddress(QStringLiteral("127.0.0.60")));
    noIp.ip = QHostAddress(QStringLiteral("0.0.0.0"));
    QVERIFY(writeFile(file, noIp.toJson()));
    const Result none = ctl({QStringLiteral("restore"), QStringLiteral("--move-ip"), file, dotted(rig->address(0))});
    VERIFY_RESULT(none, 1);
    QVERIFY2(none.err.contains(QLatin1String("can not be a dimmer's address")), qPrintable(describe(none)));
    QCOMPARE(rig->framesReceived(0), 0);
}

void TestVl940ctl::restoreMovesTheDimmer_data()
{
    QTest::addColumn<bool>("passwords");
    QTest::newRow("without passwords") << false;
    QTest::newRow("with passwords") << true;
}

void TestVl940ctl::restoreMovesTheDimmer()
{
    QFETCH(bool, passwords);
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    const QHostAddress target(QStringLiteral("127.0.0.60"));
    DimmerConfig config = configAt(41, target);
    config.passwords = passwords;
    // Both rows use the same administrator password; they differ only in whether passwords are on.
    config.admin = QStringLiteral("555");
    const QString file = dir->filePath(QStringLiteral("moved.cfg940"));
    QVERIFY(writeFile(file, config.toJson()));

    const Result r = ctl({QStringLiteral("restore"), file, dotted(rig->address(0)), QStringLiteral("--move-ip")});
    VERIFY_RESULT(r, 0);
    // The output names both the old address and the new one.
    QCOMPARE(r.out, QStringLiteral("Configuration sent to 127.0.0.2; the dimmer now answers at 127.0.0.60.\n"));
    // The rig now serves dimmer 0 at the file's address.
    QCOMPARE(rig->address(0), target);
    QVERIFY(configDifferences(rig->config(0), config, true).isEmpty());
}

void TestVl940ctl::refusalsExitOne_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("occupied");  // the dimmer refuses connections instead of the password
    QTest::addColumn<QString>("message");

    // 9999 is a wrong password for the locked dimmer, so each command must stop at the login.
    const QString wrong = QStringLiteral("Wrong password for 127.0.0.2.\n");
    const QStringList pass{QStringLiteral("-p"), QStringLiteral("9999")};
    QTest::newRow("backup") << QStringList{"backup", "127.0.0.2"} + pass << false << wrong;
    // In refusalsExitOne, FILE is replaced by a real path.
    QTest::newRow("restore") << QStringList{"restore", "FILE", "127.0.0.2"} + pass << false << wrong;
    QTest::newRow("status") << QStringList{"status", "127.0.0.2", "--json"} + pass << false << wrong;
    QTest::newRow("clear-errors") << QStringList{"clear-errors", "127.0.0.2"} + pass << false << wrong;
    QTest::newRow("label") << QStringList{"label", "127.0.0.2", "Stage left"} + pass << false << wrong;
    // With refuseConnections set, the command gets no further than the connection and reports that
    // instead.
    QTest::newRow("occupied") << QStringList{"status", "127.0.0.2"} << true
                              << "no answer at 127.0.0.2 port 6666: connection refused\n";
}

void TestVl940ctl::refusalsExitOne()
{
    QFETCH(QStringList, args);
    QFETCH(bool, occupied);
    QFETCH(QString, message);
    RigOptions options;
    options.dimmers = 1;
    options.passwordProtected = {0};
    startRig(options);
    QCOMPARE(dotted(rig->address(0)), QStringLiteral("127.0.0.2"));
    if (occupied) {
        DimmerFaults faults;
        faults.refuseConnections = true;
        rig->setFaults(0, faults);
    }
    const QString file = dir->filePath(QStringLiteral("same.cfg940"));
    QVERIFY(writeFile(file, configAt(51, rig->address(0)).toJson()));
    // Only an argument that is exactly FILE is replaced; the anchors keep other arguments intact.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), file);
    const DimmerConfig before = rig->config(0);

    const Result r = ctl(args);
    VERIFY_RESULT(r, 1);
    QCOMPARE(r.err, message);
    // The wrong password is never echoed to standard output.
    QVERIFY(!r.out.contains(QLatin1String("9999")));
    // No refused command changed the dimmer's configuration or set a label.
    QVERIFY(configDifferences(rig->config(0), before).isEmpty());
    QCOMPARE(rig->label(0), QString());
}

void TestVl940ctl::statusMatchesTheRig()
{
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    // Steady levels: scene 1 instead of the running program when there is no signal.
    DimmerConfig config = rig->config(0);
    config.nosignalaction = 4;
    config.nosignalscene = 1;
    SceneConfig scene;
    for (int ch = 0; ch < 24; ++ch)
        scene.channels[ch] = quint8(ch * 10);
    scene.channels[5] = 255;
    config.setScene(0, scene);
    rig->setConfig(0, config);
    // Faults go by 0-based index and are printed 1-based: channel indexes 0, 2 and 23 appear as
    // channels 1, 3 and 24, and PhaseLoss 1 as PHASE 2.
    rig->setStatusFault(0, StatusFault::OutputShorted, 0);
    rig->setStatusFault(0, StatusFault::Overload, 2);
    rig->setStatusFault(0, StatusFault::OpenCircuit, 23);
    rig->setStatusFault(0, StatusFault::TemperatureWarning, 0);
    rig->setStatusFault(0, StatusFault::ThermistorShorted, 1);
    rig->setStatusFault(0, StatusFault::PhaseLoss, 1);
    rig->setStatusFault(0, StatusFault::ModuleNotResponding, 2);

    const Result r = ctl({QStringLiteral("status"), QStringLiteral("127.0.0.2"), QStringLiteral("--json")});
    VERIFY_RESULT(r, 0);
    QJsonParseError error;
    const QJsonObject got = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(r.out));
    // The rig's own status turned into JSON is the reference. The program adds only address and
    // time to it.
    const QJsonObject expected = statusToJson(rig->status(0));
    const QSet<QString> added{QStringLiteral("address"), QStringLiteral("time")};
    QCOMPARE(keySet(got), keySet(expected) + added);
    QCOMPARE(got.value(QLatin1String("address")).toString(), QStringLiteral("127.0.0.2"));
    checkUnits(got);
    // These keys must match exactly; the measured values vary and are checked by range below.
    for (const char *exact : {"name", "current", "fans", "errors", "channels"})
        QVERIFY2(got.value(QLatin1String(exact)) == expected.value(QLatin1String(exact)), exact);
    QCOMPARE(got.value(QLatin1String("errors")).toObject().value(QLatin1String("errorFlag")).toInt(), 1);
    QCOMPARE(got.value(QLatin1String("errors")).toObject().value(QLatin1String("outputShorted")).toArray().at(0).toInt(), 1);
    // Measurements wobble a little from poll to poll; the faults pin some of them.
    const QJsonArray temps = got.value(QLatin1String("temperatures")).toArray();
    // The temperature warning on sensor 0 pins it at 780, that is 78.0 °C, and the shorted
    // thermistor 1 reads 0.
    QCOMPARE(temps, (QJsonArray{780, 0}));
    const QJsonArray volts = got.value(QLatin1String("phaseVoltages")).toArray();
    QCOMPARE(volts.size(), 3);
    // Lost phase 2, index 1, reads 0 V, while the other two stay within 3 V of 230.
    QCOMPARE(volts.at(1).toInt(), 0);
    QVERIFY(qAbs(volts.at(0).toInt() - 230) <= 3 && qAbs(volts.at(2).toInt() - 230) <= 3);
    // The frequency lies within one tenth of 50 Hz.
    QVERIFY(qAbs(got.value(QLatin1String("frequency")).toInt() - 500) <= 1);

    const Result plain = ctl({QStringLiteral("status"), QStringLiteral("127.0.0.2")});
    VERIFY_RESULT(plain, 0);
    // Plain lines give the level, padded, then the fault in capitals with 1-based numbers.
    for (const char *line : {"error    CHANNEL 1: OUTPUT SHORTED", "warning  CHANNEL 3: OVERLOAD",
                             "warning  CHANNEL 24: OPEN CIRCUT", "error    PHASE 2 LOSS", "error    TERMISTOR 2 SHORTED",
                             "error    MODULE 3 NOT RESPONDING", "warning  TEMPERATURE 1 HIGH", "Temp 1:", "78.0\u00b0C",
                             "Phase 2 voltage:", "  6: 100.0%", "  1:   0.0%"})
        QVERIFY2(plain.out.contains(QString::fromUtf8(line)), qPrintable(line + QLatin1String(" missing in:\n") + plain.out));
}

void TestVl940ctl::statusOfSeveralDimmers_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("two addresses, the second first") << QStringList{"status", "--json", "127.0.0.3", "127.0.0.2"};
    QTest::newRow("--all") << QStringList{"status", "--json", "--all"};
}

void TestVl940ctl::statusOfSeveralDimmers()
{
    QFETCH(QStringList, args);
    RigOptions options;
    options.dimmers = 2;
    startRig(options);
    VERIFY_RESULT(ctl({QStringLiteral("label"), QStringLiteral("127.0.0.2"), QStringLiteral("Truss 1")}), 0);
    // A temperature warning on sensor index 1 of dimmer 1, read back below as 78.0 °C.
    rig->setStatusFault(1, StatusFault::TemperatureWarning, 1);

    // One second of slack on each side of the run, for the report times.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const Result r = ctl(args);
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    VERIFY_RESULT(r, 0);
    QJsonParseError error;
    const QJsonArray reports = QJsonDocument::fromJson(r.out.toUtf8(), &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(r.out));
    QCOMPARE(reports.size(), 2);
    // Given addresses keep their order; a search lists the rig in its order.
    const bool given = !args.contains(QStringLiteral("--all"));
    QStringList addresses;
    for (const QJsonValue &v : reports) {
        const QJsonObject o = v.toObject();
        addresses << o.value(QLatin1String("address")).toString();
        const QString time = o.value(QLatin1String("time")).toString();
        QVERIFY2(time.endsWith(QLatin1Char('Z')), qPrintable(time));
        const QDateTime at = QDateTime::fromString(time, Qt::ISODate);
        // A time ending in Z parses as UTC and must lie within the run.
        QVERIFY2(at.isValid() && at.timeSpec() == Qt::UTC && at >= before && at <= after, qPrintable(time));
        checkUnits(o);
    }
    const QStringList order = given ? QStringList{"127.0.0.3", "127.0.0.2"} : QStringList{"127.0.0.2", "127.0.0.3"};
    QCOMPARE(addresses, order);
    const QJsonObject first = reports.at(given ? 1 : 0).toObject();
    const QJsonObject second = reports.at(given ? 0 : 1).toObject();
    // The label, not the configuration's name.
    QCOMPARE(first.value(QLatin1String("name")).toString(), QStringLiteral("Truss 1"));
    QCOMPARE(second.value(QLatin1String("name")).toString(), rig->config(1).name);
    // Dimmer 1's warned sensor, index 1, reads 78.0 °C.
    QCOMPARE(second.value(QLatin1String("temperaturesC")).toArray().at(1).toDouble(), 78.0);
}

void TestVl940ctl::statusWatchUntilInterrupted()
{
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral(VL940CTL_PATH), {"status", "127.0.0.2", "--watch", "--json"});
    QVERIFY(p.waitForStarted());
    // Kills the program when the slot leaves early through a failed macro, so no watch keeps
    // running after the test.
    struct Stop
    {
        QProcess &p;
        ~Stop()
        {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished();
            }
        }
    } stop{p};
    QByteArray out;
    // The first report comes soon after connecting, the next one a poll period later.
    QTRY_VERIFY_WITH_TIMEOUT((out += p.readAllStandardOutput()).count('\n') >= 2, 15000);
    ::kill(pid_t(p.processId()), SIGINT);
    // SIGINT asks the watch to stop. It must end by itself, normally and with exit 0, not be
    // killed by the signal.
    QVERIFY(p.waitForFinished(15000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    out += p.readAllStandardOutput();
    // Every non-empty line must be one complete JSON report for the only dimmer.
    for (const QByteArray &line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        QCOMPARE(o.value(QLatin1String("name")).toString(), rig->config(0).name);
        QCOMPARE(o.value(QLatin1String("channels")).toArray().size(), 24);
    }
}

void TestVl940ctl::statusWatchOfSeveralDimmers()
{
    RigOptions options;
    options.dimmers = 2;
    startRig(options);
    // A name with a control character, which the label command refuses to set.
    DimmerConfig config = rig->config(1);
    config.name = QStringLiteral("Bad\tlabel");
    rig->setConfig(1, config);
    rig->setStatusFault(1, StatusFault::OutputShorted, 2);
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral(VL940CTL_PATH), {"status", "--watch", "127.0.0.2", "127.0.0.3"});
    QVERIFY(p.waitForStarted());
    QByteArray out;
    // Two polls: each dimmer twice, one line each time.
    const auto lines = [&] { return (out += p.readAllStandardOutput()).count('\n'); };
    QTRY_VERIFY_WITH_TIMEOUT(lines() >= 4, 15000);
    ::kill(pid_t(p.processId()), SIGINT);
    QVERIFY(p.waitForFinished(15000));
    QCOMPARE(p.exitCode(), 0);
    out += p.readAllStandardOutput();
    QMap<QString, int> perDimmer;
    // One line per report: UTC time, address, quoted name, frequency and current with one decimal,
    // voltages, two fan states, and the faults. Group 1 is the address, 2 the name, and 5 the
    // fault text or "no errors".
    const QRegularExpression line(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ (127\\.0\\.0\\.[23]) \"(.*)\" "
                                                 "\\d+\\.\\d Hz \\d+\\.\\d A .* V fans (ON|OFF) (ON|OFF) (.*)$"));
    for (const QString &text : QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        ++perDimmer[m.captured(1)];
        if (m.captured(1) == QLatin1String("127.0.0.3")) {
            // A control character of a label cannot break the line format.
            QCOMPARE(m.captured(2), QStringLiteral("Bad\\tlabel"));
            QVERIFY2(m.captured(5).contains(QLatin1String("error CHANNEL 3: OUTPUT SHORTED")), qPrintable(text));
        } else {
            QCOMPARE(m.captured(5), QStringLiteral("no errors"));
        }
    }
    // Each dimmer must appear at least twice, once per poll.
    QVERIFY2(perDimmer.value(QStringLiteral("127.0.0.2")) >= 2 && perDimmer.value(QStringLiteral("127.0.0.3")) >= 2,
             out.constData());
}

void TestVl940ctl::clearErrorsAndLabel()
{
    RigOptions options;
    options.dimmers = 1;
    options.passwordProtected = {0};
    startRig(options);
    rig->setStatusFault(0, StatusFault::TriacShorted, 4);
    // TriacShorted sets the error flag, so the effect of clearing it can be seen.
    QCOMPARE(rig->status(0).errors().errorFlag(), quint8(1));

    // The password comes from the environment and serves both commands.
    const QProcessEnvironment env = environment(QStringLiteral("1234"));
    const Result cleared = ctl({QStringLiteral("clear-errors"), QStringLiteral("127.0.0.2")}, env);
    VERIFY_RESULT(cleared, 0);
    QCOMPARE(cleared.out, QStringLiteral("Errors of 127.0.0.2 cleared.\n"));
    QCOMPARE(rig->status(0).errors().errorFlag(), quint8(0));

    const Result labelled = ctl({QStringLiteral("label"), QStringLiteral("127.0.0.2"), QStringLiteral("Truss 3 left")}, env);
    VERIFY_RESULT(labelled, 0);
    QCOMPARE(rig->label(0), QStringLiteral("Truss 3 left"));
}

void TestVl940ctl::clearErrorsChecksTheAcknowledgement_data()
{
    QTest::addColumn<int>("reply");
    // Three ways of not acknowledging: a refusal, a reply with another code, and a reply of the
    // wrong length.
    QTest::newRow("refused") << int(DimmerFaults::Reply::Refusal);
    QTest::newRow("wrong code") << int(DimmerFaults::Reply::WrongCode);
    QTest::newRow("wrong length") << int(DimmerFaults::Reply::WrongLength);
}

void TestVl940ctl::clearErrorsChecksTheAcknowledgement()
{
    QFETCH(int, reply);
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    DimmerFaults faults;
    faults.faultCode = Protocol::CodeClearErrors;
    faults.reply = DimmerFaults::Reply(reply);
    rig->setFaults(0, faults);
    // No error flag at all: only the acknowledgement can tell the failure.
    QCOMPARE(rig->status(0).errors().errorFlag(), quint8(0));

    const Result r = ctl({QStringLiteral("clear-errors"), QStringLiteral("127.0.0.2")});
    VERIFY_RESULT(r, 1);
    QCOMPARE(r.out, QString());
    // The single error line names the address and the missing acknowledgement.
    QCOMPARE(r.err, QStringLiteral("127.0.0.2: the dimmer did not acknowledge the clear command.\n"));
}

void TestVl940ctl::namesAreEscaped()
{
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    DimmerConfig config = rig->config(0);
    // Tab, line break, escape sequence and backslash in one name. Each must be escaped, the
    // backslash by doubling it.
    config.name = QStringLiteral("Rack\t1\n\x1b[31mred\\");
    rig->setConfig(0, config);

    const Result status = ctl({QStringLiteral("status"), QStringLiteral("127.0.0.2")});
    VERIFY_RESULT(status, 0);
    // The plain status starts with the escaped name, followed by the address in brackets.
    QVERIFY2(status.out.startsWith(QStringLiteral("Rack\\t1\\n\\x1b[31mred\\\\ [127.0.0.2]\n")), qPrintable(status.out));
    QVERIFY(!status.out.contains(QChar(0x1b)));

    const Result found = ctl({QStringLiteral("discover")});
    VERIFY_RESULT(found, 0);
    // discover escapes the name the same way, so the tab-separated fields stay intact.
    QCOMPARE(found.out, QStringLiteral("127.0.0.2\tRack\\t1\\n\\x1b[31mred\\\\\t24\tno\n"));

    // A label with control characters is refused before anything is sent.
    for (const char *text : {"Tab\there", "Line\nbreak", "\x1b[2J"}) {
        const Result r = ctl({QStringLiteral("label"), QStringLiteral("127.0.0.2"), QString::fromLatin1(text)});
        // Such a label is a usage error, exit 2.
        VERIFY_RESULT(r, 2);
        QVERIFY2(r.err.contains(QLatin1String("control characters")), qPrintable(describe(r)));
    }
    // None of the refused labels reached the dimmer.
    QCOMPARE(rig->label(0), QString());
}

void TestVl940ctl::passwordNeededIsSaidAtOnce()
{
    RigOptions options;
    options.dimmers = 1;
    options.passwordProtected = {0};
    startRig(options);
    const QString file = dir->filePath(QStringLiteral("same.cfg940"));
    QVERIFY(writeFile(file, configAt(52, rig->address(0)).toJson()));
    // Each command reports the needed password in this one line and ends.
    const QString expected = QStringLiteral("127.0.0.2 asks for a password: give -p PASSWORD or VL940_PASSWORD.\n");
    const QList<QStringList> commands{{"status", "127.0.0.2"},
                                      {"backup", "-o", dir->path(), "127.0.0.2"},
                                      {"restore", file, "127.0.0.2"},
                                      {"clear-errors", "127.0.0.2"},
                                      {"label", "127.0.0.2", "Left"}};
    for (const QStringList &args : commands) {
        const Result r = ctl(args);
        VERIFY_RESULT(r, 1);
        QCOMPARE(r.err, expected);
    }
    // The refused backup left no file behind.
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("127.0.0.2.cfg940"))));

    // Nothing listens there at all.
    const Result none = ctl({QStringLiteral("status"), QStringLiteral("127.0.0.77")});
    VERIFY_RESULT(none, 1);
    // A refused connection gets its own message, distinct from the password one.
    QCOMPARE(none.err, QStringLiteral("no answer at 127.0.0.77 port 6666: connection refused\n"));
}

void TestVl940ctl::restoreRefusesValuesOutOfRange_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("listed");

    // Each row puts one value out of range; listed is a part of the report that must name it.
    QTest::newRow("password abc") << QByteArray("admin") << QJsonValue(QStringLiteral("abc")) << "Passwords: administrator";
    QTest::newRow("no signal action 9") << QByteArray("nosignalaction") << QJsonValue(9) << "No signal: action";
    QTest::newRow("loopback broadcast") << QByteArray("ip") << QJsonValue(QStringLiteral("127.255.255.255"))
                                        << "broadcast address of its subnet 127.0.0.0/8";
    QTest::newRow("mask with a hole") << QByteArray("netmask") << QJsonValue(QStringLiteral("255.0.255.0"))
                                      << "not a network mask";
}

void TestVl940ctl::restoreRefusesValuesOutOfRange()
{
    QFETCH(QByteArray, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, listed);
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    QJsonObject o = QJsonDocument::fromJson(configAt(61, rig->address(0)).toJson()).object();
    // insert replaces one key's value in an otherwise valid file.
    o.insert(QString::fromLatin1(key), value);
    const QString file = dir->filePath(QStringLiteral("wrong.cfg940"));
    QVERIFY(writeFile(file, QJsonDocument(o).toJson()));
    const DimmerConfig before = rig->config(0);

    // --move-ip too: a file that would lose the dimmer is refused however it is asked.
    const Result r = ctl({QStringLiteral("restore"), QStringLiteral("--move-ip"), file, QStringLiteral("127.0.0.2")});
    VERIFY_RESULT(r, 1);
    // The report starts with the file's path and states that nothing was sent.
    QVERIFY2(r.err.startsWith(QStringLiteral("%1: values out of range; nothing was sent:\n").arg(file)), qPrintable(describe(r)));
    QVERIFY2(r.err.contains(listed), qPrintable(describe(r)));
    // The rig received no frame at all.
    QCOMPARE(rig->framesReceived(0), 0);
    QVERIFY(configDifferences(rig->config(0), before).isEmpty());
}

void TestVl940ctl::restoreSendsTheFirst64Steps()
{
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    QJsonObject o = ConfigJson::of(configAt(71, rig->address(0)));
    // The program gets 100 steps, 36 more than a dimmer holds.
    o.insert(QStringLiteral("programscenes"), ConfigJson::program(100));
    const QString file = dir->filePath(QStringLiteral("long.cfg940"));
    QVERIFY(writeFile(file, QJsonDocument(o).toJson()));

    const Result r = ctl({QStringLiteral("restore"), file, QStringLiteral("127.0.0.2")});
    VERIFY_RESULT(r, 0);
    // The cut is a warning on standard error; the restore still exits 0.
    QCOMPARE(r.err, QStringLiteral("%1: The program has 100 steps; a dimmer holds 64. Only the first 64 are kept.\n").arg(file));
    QCOMPARE(rig->config(0).programscenes.size(), 64);
    // The last of the 64 kept steps must hold 63.
    QCOMPARE(int(rig->config(0).programscenes.last()), 63);
}

void TestVl940ctl::checkReportsValuesOutOfRange()
{
    QJsonObject o = ConfigJson::of(DimmerConfig());
    // Channel index 4 and Art-Net index 1 are reported 1-based, as Channel 5 and universe 2.
    ConfigJson::setInArray(o, "channels", 4, "maxvoltage", 0);
    ConfigJson::setInArray(o, "artnet", 1, "subnet", 200);
    // 65 steps, one over the dimmer's 64.
    o.insert(QStringLiteral("programscenes"), ConfigJson::program(65));
    const QString file = dir->filePath(QStringLiteral("odd.cfg940"));
    QVERIFY(writeFile(file, QJsonDocument(o).toJson()));

    const Result r = ctl({QStringLiteral("check"), file});
    VERIFY_RESULT(r, 1);
    // check prints the truncation line, then one line with every value out of range, separated by
    // semicolons.
    QCOMPARE(r.out, QStringLiteral("%1: The program has 65 steps; a dimmer holds 64. Only the first 64 are kept.\n"
                                   "%1: values out of range: Channel 5: Max voltage; Art-Net universe 2: subnet\n")
                        .arg(file));
}

void TestVl940ctl::interruptedRestoreFinishesTheUpload_data()
{
    QTest::addColumn<int>("interrupts");
    QTest::newRow("once: finished") << 1;
    QTest::newRow("twice: abandoned") << 2;
}

void TestVl940ctl::interruptedRestoreFinishesTheUpload()
{
    QFETCH(int, interrupts);
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    // A slow dimmer: each of the 16 frames is answered after 300 ms.
    DimmerFaults faults;
    // At 300 ms for each of the 16 frames, the upload takes about 4.8 s, leaving time to interrupt
    // it part-way.
    faults.replyDelayMs = 300;
    rig->setFaults(0, faults);
    const DimmerConfig config = configAt(81, rig->address(0));
    const QString file = dir->filePath(QStringLiteral("slow.cfg940"));
    QVERIFY(writeFile(file, config.toJson()));

    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral(VL940CTL_PATH), {QStringLiteral("restore"), file, QStringLiteral("127.0.0.2")});
    QVERIFY(p.waitForStarted());
    // Interrupted once the upload runs: the first scene block has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(rig->config(0).scenes.at(0) == config.scenes.at(0), 20000);
    // The interrupts come 100 ms apart; the second one abandons the upload.
    for (int i = 0; i < interrupts; ++i) {
        ::kill(pid_t(p.processId()), SIGINT);
        QTest::qWait(100);
    }
    // An abandoned upload ends at once, maybe already during the wait above.
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(30000)) {
        // A run that did not end is killed, and its standard error goes into the failure message.
        p.kill();
        p.waitForFinished();
        QFAIL(qPrintable(QStringLiteral("did not end:\n") + QString::fromUtf8(p.readAllStandardError())));
    }
    // Either way, the program ends by itself rather than being killed by the signal.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(err.startsWith(QStringLiteral("Finishing the upload to 127.0.0.2; interrupt again to abandon it, leaving "
                                           "the dimmer with a partial configuration.\n")),
             qPrintable(err));
    // An interrupted restore never prints the plain Interrupted. line.
    QVERIFY2(!err.contains(QLatin1String("Interrupted.")), qPrintable(err));
    if (interrupts == 1) {
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(out, QStringLiteral("Configuration sent to 127.0.0.2.\n"));
        // After a single interrupt, the full configuration has arrived.
        QVERIFY(configDifferences(rig->config(0), config, true).isEmpty());
    } else {
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(QLatin1String("Upload to 127.0.0.2 abandoned: the dimmer now holds a partial configuration.")),
                 qPrintable(err));
        QCOMPARE(out, QString());
    }
}

void TestVl940ctl::backupFilesAreOwnerOnly()
{
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    const Result r = ctl({QStringLiteral("backup"), QStringLiteral("-o"), dir->path(), QStringLiteral("127.0.0.2")});
    VERIFY_RESULT(r, 0);
    const QString path = dir->filePath(QStringLiteral("127.0.0.2.cfg940"));
    // Only owner read and write are set. For a file of the current user, ReadUser and WriteUser
    // mirror the owner bits, and group and others get nothing.
    QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestVl940ctl::hostileRepliesFailCleanly_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");   // the frames that get the hostile reply
    QTest::addColumn<int>("reply");
    // drip: the reply comes in pieces with long pauses instead of being corrupted.
    QTest::addColumn<bool>("drip");

    // Each operation is hit part-way: after the configuration block (download), after the
    // scenes and program (upload), on the first request of a poll.
    const struct
    {
        const char *command;
        int code;
    } operations[] = {{"backup", Protocol::CodeScenes}, {"restore", Protocol::CodeCurve},
                      {"status", Protocol::CodeChannelStatus}};
    // Four rows for each operation: random bytes, a truncated reply, an oversized reply, and a
    // slow drip.
    for (const auto &op : operations) {
        using R = DimmerFaults::Reply;
        QTest::newRow(qPrintable(QStringLiteral("%1, random").arg(QLatin1String(op.command))))
            << op.command << op.code << int(R::Random) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, truncated").arg(QLatin1String(op.command))))
            << op.command << op.code << int(R::Truncated) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, oversized").arg(QLatin1String(op.command))))
            << op.command << op.code << int(R::Oversized) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, slow drip").arg(QLatin1String(op.command))))
            << op.command << op.code << int(R::None) << true;
    }
}

void TestVl940ctl::hostileRepliesFailCleanly()
{
    QFETCH(QString, command);
    QFETCH(int, code);
    QFETCH(int, reply);
    QFETCH(bool, drip);
    RigOptions options;
    options.dimmers = 1;
    startRig(options);
    DimmerFaults faults;
    faults.faultCode = code;
    faults.reply = DimmerFaults::Reply(reply);
    if (drip) {
        // Even an acknowledgement takes longer than the tool waits for a reply.
        faults.replyPieces = 1 << 16;
        faults.piecePauseMs = 400;
    }
    rig->setFaults(0, faults);

    const QString out = dir->filePath(QStringLiteral("out"));
    QStringList args{command};
    // backup writes into out, the folder checked at the end.
    if (command == QLatin1String("backup"))
        args << QStringLiteral("-o") << out << QStringLiteral("127.0.0.2");
    if (command == QLatin1String("restore")) {
        const QString file = dir->filePath(QStringLiteral("sent.cfg940"));
        QVERIFY(writeFile(file, configAt(91, rig->address(0)).toJson()));
        args << file << QStringLiteral("127.0.0.2");
    }
    if (command == QLatin1String("status"))
        args << QStringLiteral("127.0.0.2");

    // ctl() gives up on a run that does not end: a hang fails here.
    const Result r = ctl(args);
    // Every hostile reply ends with exit 1, nothing on standard output, and some message on
    // standard error.
    VERIFY_RESULT(r, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(!r.err.isEmpty(), qPrintable(describe(r)));
    // No file at all, not even a half-written one beside the target.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

QTEST_GUILESS_MAIN(TestVl940ctl)
#include "tst_vl940ctl.moc"
