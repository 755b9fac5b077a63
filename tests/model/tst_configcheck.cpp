// SPDX-License-Identifier: GPL-3.0-or-later
// What a dimmer can hold: the range check, the network check, and the checks every reader
// of .cfg940 files shares (size limit, program cut, where a file is broken, private files).
#include "configcheck.h"
#include "configfile.h"
#include "configjson.h"
#include "dimmerconfig.h"
#include "randomconfig.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Edit = std::function<void(DimmerConfig &)>;
// Registers the edit function type so a QTest data column can carry it.
Q_DECLARE_METATYPE(Edit)

class tst_ConfigCheck : public QObject
{
    Q_OBJECT

private slots:
    // Each test function, and each data row, gets a fresh temporary directory, so files from one
    // run never meet those of another.
    void init();
    void cleanup();

    void validConfigurationsPass();
    void outOfRangeNamesTheField_data();
    void outOfRangeNamesTheField();
    void longListsAreCut();
    void passwords_data();
    void passwords();
    void networkSettings_data();
    void networkSettings();

    void longProgramIsCut();
    void numbersThatDoNotFitAreCounted();
    void hugeTextIsRefusedUnparsed();
    void readSaysWhereTheFileIsBroken_data();
    void readSaysWhereTheFileIsBroken();
    void readRefusesHugeFilesAndKeepsTheConfiguration();
    void writtenFilesAreOwnerOnly();

private:
    QString writeFile(const QString &name, const QByteArray &content);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ConfigCheck::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_ConfigCheck::cleanup()
{
    // A failed test leaves its directory on disk for inspection. A passing test's directory is
    // removed when the pointer is reset.
    m_dir->setAutoRemove(!QTest::currentTestFailed());
    m_dir.reset();
}

// Returns an empty path when the file cannot be written in full, so the read that follows fails
// rather than reading a stale file.
QString tst_ConfigCheck::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return QString();
    return path;
}

void tst_ConfigCheck::validConfigurationsPass()
{
    // The default configuration itself must have no problems.
    QCOMPARE(ConfigFile::problems(DimmerConfig()), QStringList());
    // Every value the editor pages offer is one a dimmer takes.
    QRandomGenerator rng(12);
    for (int i = 0; i < 50; ++i) {
        DimmerConfig c = randomConfig(rng);
        c.netmask = QHostAddress(QStringLiteral("255.255.0.0"));
        c.ip = QHostAddress(QStringLiteral("10.20.30.40"));
        c.gateway = QHostAddress(QStringLiteral("10.20.0.1"));
        QCOMPARE(ConfigFile::problems(c), QStringList());
    }
}

void tst_ConfigCheck::outOfRangeNamesTheField_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("fields");

    // Each row edits a default configuration. Array indices count from 0 while field names count
    // from 1: channels[4] is "Channel 5". Where two fields go wrong, both are named in field
    // order.
    QTest::newRow("max voltage 0") << Edit([](DimmerConfig &c) { c.channels[4].maxvoltage = 0; })
                                   << QStringList{"Channel 5: Max voltage"};
    QTest::newRow("max voltage 101") << Edit([](DimmerConfig &c) { c.channels[0].maxvoltage = 101; })
                                     << QStringList{"Channel 1: Max voltage"};
    QTest::newRow("merge 99") << Edit([](DimmerConfig &c) { c.channels[23].merge = ChannelConfig::Merge(99); })
                              << QStringList{"Channel 24: Merge"};
    QTest::newRow("negative merge") << Edit([](DimmerConfig &c) { c.channels[0].merge = ChannelConfig::Merge(-1); })
                                    << QStringList{"Channel 1: Merge"};
    QTest::newRow("curve 42") << Edit([](DimmerConfig &c) { c.channels[1].curve = ChannelConfig::CurveType(42); })
                              << QStringList{"Channel 2: Curve"};
    QTest::newRow("preheat 10") << Edit([](DimmerConfig &c) { c.channels[2].preheat = ChannelConfig::Preheat(10); })
                                << QStringList{"Channel 3: Preheat"};
    QTest::newRow("current 0 and 17") << Edit([](DimmerConfig &c) {
        c.channels[0].maxcurrent = 0;
        c.channels[1].maxcurrent = 17;
    }) << QStringList{"Channel 1: Max current", "Channel 2: Max current"};
    QTest::newRow("address 0 and 513") << Edit([](DimmerConfig &c) {
        c.channels[0].offsets[0] = 0;
        // offsets[0] is the DMX1 address and offsets[4] the ArtNet 3 one. Both 0 and 513 are
        // refused.
        c.channels[0].offsets[4] = 513;
    }) << QStringList{"Channel 1: DMX1 address", "Channel 1: ArtNet 3 address"};
    QTest::newRow("precision 2") << Edit([](DimmerConfig &c) { c.channels[6].precision = 2; })
                                 << QStringList{"Channel 7: Double precision"};
    QTest::newRow("scene seconds 60") << Edit([](DimmerConfig &c) { c.scenes[11].inSec = 60; })
                                      << QStringList{"Scene 12: fade-in time"};
    QTest::newRow("program step naming scene 200")
        << Edit([](DimmerConfig &c) { c.programscenes = {0, 199}; }) << QStringList{"Program step 2"};
    QTest::newRow("curve output 1001") << Edit([](DimmerConfig &c) { c.curves[5].values[7] = 1001; })
                                       << QStringList{"Curve User1: output at level 7"};
    QTest::newRow("curve point y 101") << Edit([](DimmerConfig &c) { c.curves[9].setpoints[2].y = 101; })
                                       << QStringList{"Curve User5: point 3"};
    QTest::newRow("subnet 200") << Edit([](DimmerConfig &c) { c.artnet[1].subnet = 200; })
                                << QStringList{"Art-Net universe 2: subnet"};
    QTest::newRow("port 16") << Edit([](DimmerConfig &c) { c.artnet[2].port = 16; })
                             << QStringList{"Art-Net universe 3: port"};
    QTest::newRow("fan mode 0") << Edit([](DimmerConfig &c) { c.fan.mode = 0; }) << QStringList{"Fan: mode"};
    // With min 41 above max 29, both ends are named.
    QTest::newRow("fan min 41, max 29") << Edit([](DimmerConfig &c) {
        c.fan.min = 41;
        c.fan.max = 29;
    }) << QStringList{"Fan: min", "Fan: max"};
    QTest::newRow("saver 0 minutes") << Edit([](DimmerConfig &c) { c.lcd.saverMin = 0; })
                                     << QStringList{"LCD display: screensaver minutes"};
    QTest::newRow("start screen 1") << Edit([](DimmerConfig &c) { c.lcd.screen = LcdConfig::ResumeScreen(1); })
                                    << QStringList{"LCD display: start screen"};
    QTest::newRow("no signal action 6") << Edit([](DimmerConfig &c) { c.nosignalaction = 6; })
                                        << QStringList{"No signal: action"};
    QTest::newRow("no signal scene 0 and 129")
        << Edit([](DimmerConfig &c) { c.nosignalscene = 0; }) << QStringList{"No signal: scene"};
    QTest::newRow("no signal scene 129")
        << Edit([](DimmerConfig &c) { c.nosignalscene = 129; }) << QStringList{"No signal: scene"};
    // A user password that is not a number is reported like any out-of-range field.
    QTest::newRow("password abc") << Edit([](DimmerConfig &c) { c.user = QStringLiteral("abc"); })
                                  << QStringList{"Passwords: user"};
}

void tst_ConfigCheck::outOfRangeNamesTheField()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, fields);
    DimmerConfig c;
    edit(c);
    // The list must match exactly: no other field of the default may be named, and the order
    // follows the fields.
    QCOMPARE(ConfigCheck::outOfRange(c), fields);
}

void tst_ConfigCheck::longListsAreCut()
{
    DimmerConfig c;
    // Every one of the 24 channels gets one problem, more than fieldList shows.
    for (ChannelConfig &ch : c.channels)
        ch.maxvoltage = 0;
    const QStringList fields = ConfigCheck::outOfRange(c);
    QCOMPARE(fields.size(), 24);
    const QStringList lines = ConfigCheck::fieldList(fields).split(QLatin1Char('\n'));
    // fieldList shows the first ListedFields entries and sums up the rest in one line. The tenth
    // line is Channel 10, and 24 − 10 = 14 gives "and 14 more".
    QCOMPARE(lines.size(), ConfigCheck::ListedFields + 1);
    QCOMPARE(lines.first(), QStringLiteral("Channel 1: Max voltage"));
    QCOMPARE(lines.at(9), QStringLiteral("Channel 10: Max voltage"));
    QCOMPARE(lines.last(), QStringLiteral("and 14 more"));
    // Exactly ten entries need no summary line: ten lines joined by nine line breaks.
    QCOMPARE(ConfigCheck::fieldList(fields.mid(0, 10)).count(QLatin1Char('\n')), 9);
}

void tst_ConfigCheck::passwords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Valid passwords run from 0 to 65535 in ASCII digits. A sign, a space, letters, other digits,
    // an empty text, 65536 and the six-character "000001" are all refused.
    QTest::newRow("0") << "0" << true;
    QTest::newRow("1234") << "1234" << true;
    QTest::newRow("65535") << "65535" << true;
    QTest::newRow("65536") << "65536" << false;
    QTest::newRow("000001") << "000001" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("abc") << "abc" << false;
    QTest::newRow("minus") << "-1" << false;
    QTest::newRow("space") << " 12" << false;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << false;
}

void tst_ConfigCheck::passwords()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(ConfigCheck::isValidPassword(text), valid);
}

void tst_ConfigCheck::networkSettings_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<int>("fields");      // NetworkProblem fields of all problems together
    QTest::addColumn<QString>("fragment"); // in the first problem's text

    using P = ConfigCheck::NetworkProblem;
    QTest::newRow("default") << "2.0.0.2" << "255.0.0.0" << "2.0.0.1" << 0 << "";
    QTest::newRow("venue host") << "192.168.1.254" << "255.255.255.0" << "192.168.1.1" << 0 << "";
    QTest::newRow("no gateway") << "192.168.1.20" << "255.255.255.0" << "0.0.0.0" << 0 << "";
    QTest::newRow("blank gateway") << "192.168.1.20" << "255.255.255.0" << "" << 0 << "";
    QTest::newRow("/30 host") << "10.0.0.1" << "255.255.255.252" << "10.0.0.2" << 0 << "";
    QTest::newRow("ip 0.0.0.0") << "0.0.0.0" << "255.0.0.0" << "" << int(P::Ip) << "can not be a dimmer's address";
    QTest::newRow("ip broadcast") << "255.255.255.255" << "255.0.0.0" << "" << int(P::Ip) << "255.255.255.255";
    QTest::newRow("ip multicast") << "239.0.0.5" << "255.0.0.0" << "" << int(P::Ip) << "multicast";
    QTest::newRow("ip blank") << "" << "255.0.0.0" << "" << int(P::Ip) << "The IP is missing.";
    QTest::newRow("loopback broadcast") << "127.255.255.255" << "255.0.0.0" << ""
                                        << int(P::Ip | P::Netmask) << "broadcast address of its subnet 127.0.0.0/8";
    QTest::newRow("venue broadcast") << "192.168.1.255" << "255.255.255.0" << ""
                                     << int(P::Ip | P::Netmask) << "broadcast address of its subnet 192.168.1.0/24";
    QTest::newRow("network address") << "192.168.1.0" << "255.255.255.0" << ""
                                     << int(P::Ip | P::Netmask) << "network address of its subnet 192.168.1.0/24";
    // Under a /32 mask the host is alone in its subnet, so both fields are flagged.
    QTest::newRow("mask /32") << "10.1.1.1" << "255.255.255.255" << "" << int(P::Ip | P::Netmask) << "10.1.1.1/32";
    QTest::newRow("mask with hole") << "10.1.1.1" << "255.0.255.0" << "" << int(P::Netmask) << "255.0.255.0";
    QTest::newRow("mask zero") << "10.1.1.1" << "0.0.0.0" << "" << int(P::Netmask) << "not a network mask";
    QTest::newRow("mask blank") << "10.1.1.1" << "" << "" << int(P::Netmask) << "The mask is missing.";
    QTest::newRow("gateway multicast") << "10.1.1.1" << "255.0.0.0" << "224.0.0.1" << int(P::Gateway) << "224.0.0.1";
    QTest::newRow("gateway broadcast") << "10.1.1.1" << "255.0.0.0" << "255.255.255.255" << int(P::Gateway)
                                       << "can not be a gateway";
}

void tst_ConfigCheck::networkSettings()
{
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(int, fields);
    QFETCH(QString, fragment);
    const QList<ConfigCheck::NetworkProblem> problems =
        ConfigCheck::networkProblems(QHostAddress(ip), QHostAddress(mask), QHostAddress(gateway));
    // The fields of all problems are OR-ed together, so one expected value covers rows with
    // several problems. The text fragment is checked against the first problem only.
    int all = 0;
    for (const ConfigCheck::NetworkProblem &p : problems)
        all |= p.fields;
    QCOMPARE(all, fields);
    if (!fragment.isEmpty())
        QVERIFY2(problems.first().text.contains(fragment), qPrintable(problems.first().text));
}

void tst_ConfigCheck::longProgramIsCut()
{
    // The JSON of a default configuration serves as a base, and only its program list is replaced.
    QJsonObject o = ConfigJson::of(DimmerConfig());
    o.insert(QStringLiteral("programscenes"), ConfigJson::program(100));
    const QString path = writeFile(QStringLiteral("long.cfg940"), QJsonDocument(o).toJson());

    DimmerConfig c;
    const ConfigFile::ReadResult read = ConfigFile::read(path, c);
    // A cut program still reads successfully. The first MaxProgramSteps steps are kept, and a
    // warning names both counts.
    QVERIFY(read.ok);
    QCOMPARE(c.programscenes.size(), ConfigCheck::MaxProgramSteps);
    QCOMPARE(int(c.programscenes.last()), 63);
    QCOMPARE(read.programWarning,
             QStringLiteral("The program has 100 steps; a dimmer holds 64. Only the first 64 are kept."));

    // Exactly 64 steps is what a dimmer holds: no warning.
    o.insert(QStringLiteral("programscenes"), ConfigJson::program(64));
    DimmerConfig::ReadNotes notes;
    QString error;
    // fromJson reports a cut through ReadNotes. Here 64 steps read in full and leave programCut
    // false.
    QVERIFY(c.fromJson(QJsonDocument(o).toJson(), error, &notes));
    QVERIFY(!notes.programCut);
    QCOMPARE(c.programscenes.size(), 64);
}

void tst_ConfigCheck::numbersThatDoNotFitAreCounted()
{
    // The file's numbers keep their low bits, as always; the reader now says so.
    QJsonObject o = ConfigJson::of(DimmerConfig());
    ConfigJson::setInArray(o, "channels", 0, "maxvoltage", 356);   // reads as 100
    ConfigJson::setInArray(o, "channels", 1, "merge", 5000000000.0); // beyond 32 bits
    ConfigJson::setInArray(o, "artnet", 0, "subnet", -1);
    // Four values do not fit their fields. 356 keeps its low eight bits (356 − 256 = 100), the
    // merge value needs more than 32 bits, −1 is negative, and program step 300 is above 255. So
    // the warning counts 4.
    o.insert(QStringLiteral("programscenes"), QJsonArray{1, 300});
    const QString path = writeFile(QStringLiteral("wide.cfg940"), QJsonDocument(o).toJson());
    DimmerConfig c;
    ConfigFile::ReadResult read = ConfigFile::read(path, c);
    QVERIFY(read.ok);
    QCOMPARE(int(c.channels.at(0).maxvoltage), 100);
    QCOMPARE(read.numbersWarning,
             QStringLiteral("4 number(s) in the file did not fit their fields (negative, or above 255 where a field "
                            "holds 0 to 255) and were read as other values."));
    // The numbers warning is the only warning from this read.
    QCOMPARE(ConfigFile::readWarnings(read), QStringList{read.numbersWarning});

    // The largest values of each width fit; a second read starts counting anew.
    o = ConfigJson::of(DimmerConfig());
    // 255 in an eight-bit field and 65535 as the first address are the largest fitting values and
    // raise no warning. The count from the earlier read does not carry over.
    ConfigJson::setInArray(o, "channels", 0, "dmxlimit", 255);
    ConfigJson::setInArray(o, "channels", 0, "offsets", QJsonArray{65535, 1, 1, 1, 1, 1});
    read = ConfigFile::read(writeFile(QStringLiteral("fits.cfg940"), QJsonDocument(o).toJson()), c);
    QVERIFY(read.ok);
    QCOMPARE(read.numbersWarning, QString());
}

void tst_ConfigCheck::hugeTextIsRefusedUnparsed()
{
    // Valid JSON just over the limit: refused by its size alone, and quickly.
    QByteArray huge = DimmerConfig().toJson();
    // Spaces after the JSON keep it valid. The padding makes the text one byte longer than
    // MaxFileSize, so only its size can refuse it.
    huge.append(QByteArray(int(ConfigCheck::MaxFileSize) - huge.size() + 1, ' '));
    DimmerConfig c;
    c.name = QStringLiteral("kept");
    QString error;
    // On refusal the configuration is left as it was, which the name "kept" shows.
    QVERIFY(!c.fromJson(huge, error));
    // The expected message reports a text one byte over the limit as 17 MB.
    QCOMPARE(error, QStringLiteral("The file is too large for a configuration (17 MB; at most 16 MB)."));
    QCOMPARE(c.name, QStringLiteral("kept"));
}

void tst_ConfigCheck::readSaysWhereTheFileIsBroken_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("where");

    QJsonParseError parseError;
    // The value 1.2.3 on the third line of this text is not a valid JSON number.
    const QByteArray broken = "{\n    \"name\": \"Zaj\xc4\x85""c\",\n    \"ip\": 1.2.3\n}\n";
    // The expected message comes from Qt's own parser, so the test does not depend on its wording.
    // The reader adds only the line and column.
    QJsonDocument::fromJson(broken, &parseError);
    QTest::newRow("parse error on line 3") << broken << parseError.errorString() << "(line 3, column 15)";
    QJsonDocument::fromJson("", &parseError);
    QTest::newRow("empty file") << QByteArray() << parseError.errorString() << "(line 1, column 1)";

    // A file lacking the "fancfg" object parses as JSON but is refused, with the missing key
    // named.
    QJsonObject o = QJsonDocument::fromJson(DimmerConfig().toJson()).object();
    o.remove(QStringLiteral("fancfg"));
    QTest::newRow("missing fancfg") << QJsonDocument(o).toJson() << "Missing config section."
                                    << "(missing key \"fancfg\")";
}

void tst_ConfigCheck::readSaysWhereTheFileIsBroken()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QFETCH(QString, where);
    const QString path = writeFile(QStringLiteral("broken.cfg940"), content);
    DimmerConfig c;
    c.name = QStringLiteral("kept");
    const ConfigFile::ReadResult read = ConfigFile::read(path, c);
    QVERIFY(!read.ok);
    QCOMPARE(read.error, error);
    QCOMPARE(read.where(), where);
    QVERIFY(read.detail(path).startsWith(QStringLiteral("File: ") + path));
    // A failed read leaves the configuration unchanged, as the name shows.
    QCOMPARE(c.name, QStringLiteral("kept"));
}

void tst_ConfigCheck::readRefusesHugeFilesAndKeepsTheConfiguration()
{
    const QString path = m_dir->filePath(QStringLiteral("huge.cfg940"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Resizing sets the size without writing data, so the limit is checked on a file of
    // MaxFileSize + 1 bytes at little cost.
    QVERIFY(f.resize(ConfigCheck::MaxFileSize + 1));  // sparse: nothing is written
    f.close();
    DimmerConfig c;
    c.name = QStringLiteral("kept");
    const ConfigFile::ReadResult read = ConfigFile::read(path, c);
    QVERIFY(!read.ok);
    QVERIFY2(read.error.startsWith(QLatin1String("The file is too large")), qPrintable(read.error));
    QCOMPARE(c.name, QStringLiteral("kept"));

    const ConfigFile::ReadResult missing = ConfigFile::read(m_dir->filePath(QStringLiteral("none.cfg940")), c);
    // A file that does not exist gives the opening error, not the size error.
    QCOMPARE(missing.error, QStringLiteral("There was an error while opening file."));
}

void tst_ConfigCheck::writtenFilesAreOwnerOnly()
{
    const QString fresh = m_dir->filePath(QStringLiteral("fresh.cfg940"));
    QString error;
    QVERIFY(ConfigFile::write(fresh, DimmerConfig(), &error));
    // A new file gets read and write bits for its owner and no group or other bits.
    QCOMPARE(QFile::permissions(fresh), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // A file the user shared on purpose stays shared when it is overwritten.
    const QString shared = writeFile(QStringLiteral("shared.cfg940"), "old");
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                    | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(shared, open));
    // Overwriting keeps the group and other read bits the file already had. The result still reads
    // back as a valid configuration.
    QVERIFY(ConfigFile::write(shared, DimmerConfig(), &error));
    QCOMPARE(QFile::permissions(shared), open);
    DimmerConfig back;
    QVERIFY(ConfigFile::read(shared, back).ok);
}

QTEST_GUILESS_MAIN(tst_ConfigCheck)
#include "tst_configcheck.moc"
