// SPDX-License-Identifier: GPL-3.0-or-later
// The .cfg940 writer and reader: layout, checks and messages, conversions, round trip.
#include "configcompare.h"
#include "dimmerconfig.h"

#include <QtTest>

// Qt Test runs each private slot as one test case. A slot ending in _data fills the rows for the
// slot of the same name without the suffix, which reads them with QFETCH and runs once per row.
class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void golden();
    void writtenValues();
    void timeText_data();
    void timeText();
    void parseTimeText_data();
    void parseTimeText();

    void refused_data();
    void refused();
    void acceptedVersions_data();
    void acceptedVersions();
    void missingScenesKeepsScenes();
    void partialArrays();
    void longArraysAreCut();
    void numberConversion_data();
    void numberConversion();
    void wrongTypes();
    void programScenes();
    void addresses();
};

// Every field away from its default.
static DimmerConfig richConfig()
{
    // Each value is built from the scene, channel or curve index. That way a swap of two elements,
    // or a shifted array, shows up as a difference rather than matching by chance.
    DimmerConfig c;
    c.address = QHostAddress(QStringLiteral("192.168.10.20"));
    c.name = QStringLiteral("Truss FOH");
    c.passwords = true;
    c.admin = QStringLiteral("5555");
    c.expert = QStringLiteral("66660");
    c.user = QStringLiteral("7");
    c.reserved = { 9, 8, 7 };
    c.ip = QHostAddress(QStringLiteral("10.20.30.40"));
    c.netmask = QHostAddress(QStringLiteral("255.255.252.0"));
    c.gateway = QHostAddress(QStringLiteral("10.20.28.1"));
    c.fan = { 2, 12, 64 };
    // The loop goes over however many scenes a default configuration already holds; the vector is
    // not resized here.
    for (int s = 0; s < c.scenes.size(); ++s) {
        SceneConfig &scene = c.scenes[s];
        for (int i = 0; i < 24; ++i)
            scene.channels[i] = quint8(1 + (s * 7 + i * 13) % 255);
        scene.inMin = quint8(1 + (s * 2) % 255);
        // inSec and durSec stay in 1..59 and durMin stays at most 255. Every scene time is
        // therefore valid for timeText and is written as digits, never as empty text. For example,
        // s=0 gives in 1 min 1 s and dur 255 min 59 s.
        scene.inSec = quint8(1 + s % 59);
        scene.durMin = quint8(255 - s);
        scene.durSec = quint8(59 - s % 59);
    }
    c.lcd.active = true;
    c.lcd.saverMin = 77;
    c.lcd.screen = LcdConfig::Programming;
    c.programscenes = { 127, 0, 5, 5, 64 };
    c.nosignalaction = 4;
    c.nosignalscene = 128;
    for (int u = 0; u < 3; ++u)
        c.artnet[u] = { quint8(15 - u), quint8(3 * u + 4) };
    for (int i = 0; i < 24; ++i) {
        ChannelConfig &ch = c.channels[i];
        const int merge = i % 16;
        // i % 16 gives 0..15. Any value at or above MERGE_DMX1 moves up by one, so MERGE_DMX1
        // itself is never assigned.
        ch.merge = ChannelConfig::Merge(merge >= ChannelConfig::MERGE_DMX1 ? merge + 1 : merge);
        const int curve = i % 9;
        // This uses the same shift as merge. i % 9 gives 0..8, and CurveLinear is skipped.
        ch.curve = ChannelConfig::CurveType(curve >= ChannelConfig::CurveLinear ? curve + 1 : curve);
        for (int k = 0; k < 6; ++k)
            ch.offsets[k] = quint16(512 - i * 6 - k);
        // preheat is 1..9 and maxcurrent is 1..15, so neither is ever 0. maxvoltage runs 30..53
        // and dmxlimit runs 200 down to 177.
        ch.preheat = ChannelConfig::Preheat(i % 9 + 1);
        ch.maxcurrent = quint8(i % 15 + 1);
        ch.maxvoltage = quint8(30 + i);
        ch.dmxlimit = quint8(200 - i);
        ch.precision = 1;
    }
    for (int k = 0; k < 10; ++k) {
        CurveConfig &curve = c.curves[k];
        for (int x = 0; x < 256; ++x)
            curve.values[x] = quint16((x * 7 + k * 31 + 1) % 1001);
        for (int p = 0; p < 13; ++p)
            curve.setpoints[p] = { quint16(p * 19 + k), quint16((p * 7 + k + 1) % 101) };
    }
    return c;
}

// Writes the configuration and parses it back, so a test can edit single keys of the file before
// reading it again.
static QJsonObject rootOf(const DimmerConfig &c)
{
    return QJsonDocument::fromJson(c.toJson()).object();
}

static QByteArray bytes(const QJsonObject &root)
{
    // Uses QJsonDocument's default indented format, so edited files are laid out like ones the
    // writer produces.
    return QJsonDocument(root).toJson();
}

// A JSON value from its text, e.g. "2.5", "\"x\"", "[]".
static QJsonValue jsonValue(const QByteArray &text)
{
    // fromJson accepts only an object or an array as the top level, so the scalar is wrapped in an
    // array and element 0 is taken. Text that does not parse leaves the array empty, and at(0)
    // then gives an undefined value.
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

// Reads data into a rich configuration and requires success.
static DimmerConfig readInto(const DimmerConfig &start, const QByteArray &data)
{
    // This starts from a copy of start, so a test can see which parts fromJson leaves unchanged
    // when the file does not mention them.
    DimmerConfig c = start;
    QString error;
    const bool ok = c.fromJson(data, error);
    if (!ok)
        qWarning() << "fromJson failed:" << error;
    // On failure a default configuration is returned. The following comparison then fails as well,
    // with the warning above saying why.
    return ok ? c : DimmerConfig();
}

// The do/while(false) wrapper makes the macro a single statement, which is safe after an unbraced
// if. Only the first 10 differences are printed. The third argument is passed through to
// configDifferences; tests pass true where a configuration read from a file is compared with the
// one that was written.
#define COMPARE_CONFIGS(actual, expected, ignore)                                                  \
    do {                                                                                           \
        const QStringList diff = configDifferences(actual, expected, ignore);                     \
        QVERIFY2(diff.isEmpty(), qPrintable(diff.mid(0, 10).join(QLatin1Char('\n'))));            \
    } while (false)

void TestConfigFile::roundTrip()
{
    const DimmerConfig rich = richConfig();
    DimmerConfig back;
    QString error;
    // back starts as a default configuration, so every field compared below must have come from
    // the file.
    QVERIFY2(back.fromJson(rich.toJson(), error), qPrintable(error));
    COMPARE_CONFIGS(back, rich, true);
    // After reading, address holds the written ip, not the written address.
    QCOMPARE(back.address, rich.ip);
    // reserved is never written (writtenValues checks there is no such key), so it keeps the
    // default of the object it was read into.
    QCOMPARE(back.reserved, DimmerConfig().reserved);

    // Writing again gives the same bytes.
    back.address = rich.address;
    // Equal bytes show that the writer's output depends only on the configuration's contents.
    QCOMPARE(back.toJson(), rich.toJson());
}

// A configuration cut to one element per list, so that the file stays readable.
static DimmerConfig goldenConfig()
{
    // The writer emits each list at the size it has here, so the golden file holds one channel,
    // one curve, one Art-Net entry and one scene.
    DimmerConfig c;
    c.address = QHostAddress(QStringLiteral("192.168.1.50"));
    c.name = QStringLiteral("Golden");
    c.passwords = true;
    c.admin = QStringLiteral("1111");
    c.expert = QStringLiteral("2222");
    c.user = QStringLiteral("3333");
    c.ip = QHostAddress(QStringLiteral("192.168.1.51"));
    c.netmask = QHostAddress(QStringLiteral("255.255.255.0"));
    c.gateway = QHostAddress(QStringLiteral("192.168.1.1"));
    c.fan = { 1, 20, 50 };
    c.lcd.active = true;
    c.lcd.saverMin = 15;
    c.lcd.screen = LcdConfig::Menu;
    c.programscenes = { 2, 0 };
    c.nosignalaction = 4;
    c.nosignalscene = 3;
    c.artnet = { { 1, 2 } };
    ChannelConfig channel;
    channel.merge = ChannelConfig::MERGE_HIGH;
    channel.curve = ChannelConfig::CurveUser2;
    channel.offsets = { 1, 2, 3, 4, 5, 512 };
    channel.preheat = ChannelConfig::PreheatL3;
    channel.maxcurrent = 10;
    channel.maxvoltage = 90;
    channel.dmxlimit = 250;
    channel.precision = 1;
    c.channels = { channel };
    // The curve has three values and two setpoints, with x 0 and 255.
    c.curves = { CurveConfig{ { 0, 500, 1000 }, { { 0, 0 }, { 255, 100 } } } };
    SceneConfig scene;
    scene.channels = { 255, 128, 0, 1 };
    // 95 minutes is 1 h 35 min, so intime is written as "013507".
    scene.inMin = 95;
    scene.inSec = 7;
    scene.durMin = 1;
    scene.durSec = 60; // not a time of day: written as empty text
    c.scenes = { scene };
    return c;
}

void TestConfigFile::golden()
{
    // VL940_TEST_DATA is a string macro that the literal is appended to, giving the path of the
    // stored golden file.
    QFile file(QStringLiteral(VL940_TEST_DATA "/golden.cfg940"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray expected = file.readAll();
    const QByteArray actual = goldenConfig().toJson();
    // On a mismatch, the actual output is saved in the working directory under a separate name. It
    // can then be compared with the golden file, or copied over it once checked.
    if (actual != expected) {
        QFile out(QStringLiteral("golden.actual.cfg940"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        QFAIL(qPrintable(QStringLiteral("toJson differs from golden.cfg940; output written to %1")
                             .arg(QFileInfo(out).absoluteFilePath())));
    }
}

void TestConfigFile::writtenValues()
{
    // Starts from defaults so that only the two scene times and the null address are out of the
    // ordinary.
    DimmerConfig c;
    c.address = QHostAddress();
    c.scenes[3].inMin = 200;
    c.scenes[3].durSec = 61;
    const QJsonObject root = rootOf(c);
    // A null address is written as an empty string rather than left out.
    QCOMPARE(root.value(QLatin1String("address")), QJsonValue(QString()));
    QCOMPARE(root.value(QLatin1String("ip")), QJsonValue(QStringLiteral("2.0.0.2")));
    QCOMPARE(root.value(QLatin1String("version")), QJsonValue(2.1));
    QCOMPARE(root.value(QLatin1String("drivertype")), QJsonValue(QStringLiteral("VL940")));
    QVERIFY(!root.contains(QLatin1String("reserved")));
    // The count is 20: the 19 requiredKeys plus "scenes".
    QCOMPARE(root.size(), 20);
    const QJsonObject scene = root.value(QLatin1String("scenes")).toArray().at(3).toObject();
    // 200 minutes is 3 h 20 min, with 0 seconds, so the text is "032000".
    QCOMPARE(scene.value(QLatin1String("intime")), QJsonValue(QStringLiteral("032000")));
    // durSec 61 is not a valid second, so the whole duration is written as empty text.
    QCOMPARE(scene.value(QLatin1String("durtime")), QJsonValue(QString()));
    // QJsonObject keeps its keys sorted, so "version" comes last. The indented format uses four
    // spaces, and the version is a number, not a string.
    QVERIFY(c.toJson().endsWith("    \"version\": 2.1\n}\n"));
}

void TestConfigFile::timeText_data()
{
    // timeText writes hours, minutes and seconds as two digits each, with hours = minutes / 60 and
    // minutes = minutes % 60.
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << 0 << "000000";
    QTest::newRow("95 min 7 s") << 95 << 7 << "013507";
    QTest::newRow("200 min") << 200 << 0 << "032000";
    // 255 minutes, the most a quint8 holds, is 4 h 15 min, which gives "041559".
    QTest::newRow("largest") << 255 << 59 << "041559";
    // Any seconds value of 60 or more turns the whole text empty, whatever the minutes are.
    QTest::newRow("60 s") << 10 << 60 << "";
    QTest::newRow("255 s") << 0 << 255 << "";
}

void TestConfigFile::timeText()
{
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(DimmerConfig::timeText(quint8(minutes), quint8(seconds)), text);
}

void TestConfigFile::parseTimeText_data()
{
    // parseTimeText is the inverse: minutes = hh*60 + mm, stored in a quint8, with seconds taken
    // from ss.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::newRow("013507") << "013507" << 95 << 7;
    QTest::newRow("032000") << "032000" << 200 << 0;
    QTest::newRow("largest") << "041559" << 255 << 59;
    // 5 h is 300 minutes, which does not fit a quint8. 300 & 0xff = 44 is kept rather than the
    // text being refused.
    QTest::newRow("beyond 255 min keeps the low bits") << "050000" << (300 & 0xff) << 0;
    // Every text refused below yields 0 minutes and 0 seconds. A valid text must be exactly six
    // digits with minutes and seconds under 60, and hours of 24 are refused.
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("too short") << "0135" << 0 << 0;
    QTest::newRow("too long") << "0135070" << 0 << 0;
    QTest::newRow("letter") << "01350a" << 0 << 0;
    QTest::newRow("sign") << "+13507" << 0 << 0;
    QTest::newRow("60 seconds") << "013560" << 0 << 0;
    QTest::newRow("60 minutes") << "016007" << 0 << 0;
    QTest::newRow("24 hours") << "240000" << 0 << 0;
    QTest::newRow("with colons") << "01:35:07" << 0 << 0;
}

void TestConfigFile::parseTimeText()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    // The outputs start at 99, so the test also proves that refused text writes zeros rather than
    // leaving the outputs as they were.
    quint8 m = 99;
    quint8 s = 99;
    DimmerConfig::parseTimeText(text, m, s);
    QCOMPARE(int(m), minutes);
    QCOMPARE(int(s), seconds);
}

// These are all the top-level keys whose absence makes fromJson fail. "scenes" is not among them,
// because a file without it is accepted (see missingScenesKeepsScenes).
static const char *const requiredKeys[] = { "curves",  "artnet",    "channels", "programscenes",  "lcdcfg",
                                            "fancfg",  "nosignalscene", "nosignalaction", "user", "expert",
                                            "admin",   "passwords", "gateway",  "netmask",        "ip",
                                            "address", "name",      "version",  "drivertype" };

void TestConfigFile::refused_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");

    // The messages are compared exactly, so changing their wording in the reader breaks these
    // rows.
    const QString missing = QStringLiteral("Missing config section.");
    const QString noDimmer = QStringLiteral("No dimmer config");
    const QString version = QStringLiteral("Different version of config file");
    const QJsonObject valid = rootOf(DimmerConfig());

    // The samples are no text at all, only spaces, an unfinished object, a trailing comma, and a
    // bare word.
    for (const QByteArray &text : { QByteArray(), QByteArray("   "), QByteArray("{ \"name\": "),
                                    QByteArray("{\"a\": 1,}"), QByteArray("VL940") }) {
        QJsonParseError parseError;
        // The expected message is taken from Qt's own parse error for the same text. The rows
        // therefore hold whatever wording Qt uses, and fromJson must pass it on unchanged.
        QJsonDocument::fromJson(text, &parseError);
        // Guards against a sample that would parse after all, which would make the row test
        // something else.
        QVERIFY(parseError.error != QJsonParseError::NoError);
        QTest::addRow("not JSON: '%s'", text.constData()) << text << parseError.errorString();
    }
    // Cut inside a file: still a parse error, nothing read.
    const QByteArray whole = bytes(valid);
    {
        QJsonParseError parseError;
        // Half of a serialized default file always stops inside the top-level object, so the
        // parser reports an error.
        QJsonDocument::fromJson(whole.left(whole.size() / 2), &parseError);
        QTest::newRow("truncated file") << whole.left(whole.size() / 2) << parseError.errorString();
    }

    // Valid JSON without a top-level object is reported as a missing section, not as a parse
    // error.
    QTest::newRow("array document") << QByteArray("[1, 2]") << missing;
    QTest::newRow("empty object") << QByteArray("{}") << missing;
    // Each required key is removed on its own, which gives 19 rows that all expect the
    // missing-section message.
    for (const char *key : requiredKeys) {
        QJsonObject root = valid;
        root.remove(QLatin1String(key));
        QTest::addRow("without %s", key) << bytes(root) << missing;
    }
    {
        // The check for missing sections runs before drivertype and version are looked at, even
        // when those are wrong too.
        QJsonObject root = valid;
        root.remove(QLatin1String("curves"));
        root.insert(QStringLiteral("drivertype"), QStringLiteral("other"));
        root.insert(QStringLiteral("version"), 7);
        QTest::newRow("missing section comes first") << bytes(root) << missing;
    }

    // Each call copies the valid file and replaces one key, so the row differs from a good file in
    // that key only.
    const auto with = [&valid](const char *key, const QJsonValue &value) {
        QJsonObject root = valid;
        root.insert(QLatin1String(key), value);
        return bytes(root);
    };
    // drivertype must be the exact string "VL940": other letter case, empty text or a number are
    // all refused.
    QTest::newRow("drivertype other case") << with("drivertype", QStringLiteral("vl940")) << noDimmer;
    QTest::newRow("drivertype empty") << with("drivertype", QString()) << noDimmer;
    QTest::newRow("drivertype number") << with("drivertype", 940) << noDimmer;
    {
        QJsonObject root = valid;
        root.insert(QStringLiteral("drivertype"), QStringLiteral("VL941"));
        root.insert(QStringLiteral("version"), 7);
        // drivertype is checked before version, so a wrong version here does not change the
        // message.
        QTest::newRow("drivertype checked before version") << bytes(root) << noDimmer;
    }
    // Together with acceptedVersions, these rows show that a version passes only if it is a number
    // with 2 <= v < 3: 1.99999 and 3.0 are refused, 2 and 2.99999 accepted. Text and null are
    // refused even when the text reads "2.1".
    QTest::newRow("version 1.9") << with("version", 1.9) << version;
    QTest::newRow("version 3.0") << with("version", 3.0) << version;
    QTest::newRow("version 1.99999") << with("version", 1.99999) << version;
    QTest::newRow("version -2.1") << with("version", -2.1) << version;
    QTest::newRow("version as text") << with("version", QStringLiteral("2.1")) << version;
    QTest::newRow("version null") << with("version", QJsonValue()) << version;
}

void TestConfigFile::refused()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);

    // The target starts as the rich configuration and the message as "untouched". The test then
    // proves that a refused file overwrites the message and changes no field at all, not even ones
    // read before the error was found.
    const DimmerConfig before = richConfig();
    DimmerConfig c = before;
    QString message = QStringLiteral("untouched");
    QVERIFY(!c.fromJson(data, message));
    QCOMPARE(message, error);
    COMPARE_CONFIGS(c, before, false);
}

void TestConfigFile::acceptedVersions_data()
{
    QTest::addColumn<QJsonValue>("version");
    QTest::newRow("2") << QJsonValue(2);
    QTest::newRow("2.0") << QJsonValue(2.0);
    QTest::newRow("2.1") << QJsonValue(2.1);
    QTest::newRow("2.9") << QJsonValue(2.9);
    QTest::newRow("2.99999") << QJsonValue(2.99999);
}

void TestConfigFile::acceptedVersions()
{
    QFETCH(QJsonValue, version);
    // Only the version key differs from the rich file, so the result must still equal the rich
    // configuration.
    QJsonObject root = rootOf(richConfig());
    root.insert(QStringLiteral("version"), version);
    DimmerConfig c;
    QString error;
    QVERIFY2(c.fromJson(bytes(root), error), qPrintable(error));
    COMPARE_CONFIGS(c, richConfig(), true);
}

void TestConfigFile::missingScenesKeepsScenes()
{
    const DimmerConfig rich = richConfig();
    // The file is written from defaults, so anything that came from the file reads as default, and
    // anything kept shows rich values.
    QJsonObject root = rootOf(DimmerConfig());
    root.remove(QLatin1String("scenes"));
    const DimmerConfig c = readInto(rich, bytes(root));
    // Without a "scenes" key, the scenes already in the object are kept.
    QCOMPARE(c.scenes, rich.scenes);
    // The channels come from the file, so only the scenes section is left untouched.
    QCOMPARE(c.channels, DimmerConfig().channels);
}

void TestConfigFile::partialArrays()
{
    const DimmerConfig rich = richConfig();
    QJsonObject root = rootOf(DimmerConfig());

    // Each array in this file is shorter than the configuration's. Elements past the array's end
    // keep the values already in the object.
    QJsonArray channels = root.value(QLatin1String("channels")).toArray();
    QJsonObject first = channels.at(0).toObject();
    // With merge missing, channel 0 reads it as MERGE_LAST. All other members come from the
    // default file.
    first.remove(QLatin1String("merge"));
    QJsonObject second = channels.at(1).toObject();
    // Only 3 of the 6 offsets are given, and the rest read as 0.
    second.insert(QStringLiteral("offsets"), QJsonArray{ 7, 8, 9 });
    // A missing dmxlimit reads as 0, not as rich channel 1's 199.
    second.remove(QLatin1String("dmxlimit"));
    root.insert(QStringLiteral("channels"), QJsonArray{ first, second });

    // An Art-Net entry with only subnet reads its other member as 0.
    root.insert(QStringLiteral("artnet"), QJsonArray{ QJsonObject{ { QStringLiteral("subnet"), 4 } } });
    // For curves, the starting value is the generated curve for that index. An empty object
    // therefore gives generateCurve(0), and a partial one overwrites only the entries it lists.
    root.insert(QStringLiteral("curves"),
                QJsonArray{ QJsonObject{}, QJsonObject{ { QStringLiteral("values"), QJsonArray{ 11, 12, 13 } },
                                                        { QStringLiteral("setpoints"), QJsonArray{ QJsonObject{ { QStringLiteral("x"), 5 },
                                                                                                              { QStringLiteral("y"), 6 } } } } } });
    // The scene has two channel values and an intime of 95 min 7 s. The missing durtime leaves the
    // times a fresh SceneConfig holds.
    root.insert(QStringLiteral("scenes"),
                QJsonArray{ QJsonObject{ { QStringLiteral("channels"), QJsonArray{ 200, 201 } },
                                         { QStringLiteral("intime"), QStringLiteral("013507") } } });

    const DimmerConfig c = readInto(rich, bytes(root));

    // Elements in the file are built from their starting values, not from the object.
    ChannelConfig expected0 = DimmerConfig().channels.at(0);
    expected0.merge = ChannelConfig::MERGE_LAST;
    QCOMPARE(c.channels.at(0), expected0);
    QCOMPARE(c.channels.at(1).offsets, (QVector<quint16>{ 7, 8, 9, 0, 0, 0 }));
    QCOMPARE(c.channels.at(1).dmxlimit, quint8(0));
    // maxcurrent still comes from the file, which holds the default 16 rather than rich channel
    // 1's 1 % 15 + 1 = 2.
    QCOMPARE(c.channels.at(1).maxcurrent, quint8(16));
    QCOMPARE(c.channels.mid(2), rich.channels.mid(2));

    QCOMPARE(c.artnet.at(0), (UniverseConfig{ 4, 0 }));
    QCOMPARE(c.artnet.mid(1), rich.artnet.mid(1));

    QCOMPARE(c.curves.at(0), DimmerConfig::generateCurve(0));
    CurveConfig expected1 = DimmerConfig::generateCurve(1);
    expected1.values[0] = 11;
    expected1.values[1] = 12;
    expected1.values[2] = 13;
    expected1.setpoints[0] = { 5, 6 };
    QCOMPARE(c.curves.at(1), expected1);
    QCOMPARE(c.curves.mid(2), rich.curves.mid(2));

    SceneConfig expectedScene;
    expectedScene.channels[0] = 200;
    expectedScene.channels[1] = 201;
    expectedScene.inMin = 95;
    expectedScene.inSec = 7;
    QCOMPARE(c.scenes.at(0), expectedScene);
    QCOMPARE(c.scenes.mid(1), rich.scenes.mid(1));
}

void TestConfigFile::longArraysAreCut()
{
    QJsonObject root = rootOf(richConfig());
    // The array is taken by value and padded with copies of fill until it has count entries.
    const auto longer = [](QJsonArray array, int count, const QJsonValue &fill) {
        while (array.size() < count)
            array.append(fill);
        return array;
    };
    QJsonArray channels = root.value(QLatin1String("channels")).toArray();
    QJsonObject channel = channels.at(0).toObject();
    // Each array is padded past its size in the configuration: offsets to 9 (6 are read), channels
    // to 30 (24), curve values to 300 (256), setpoints to 20 (13), curves to 12 (10), scene
    // channels to 40 (24), and Art-Net to 5 (3).
    channel.insert(QStringLiteral("offsets"), longer(channel.value(QLatin1String("offsets")).toArray(), 9, 1));
    channels[0] = channel;
    // The extra channels are copies of the padded channel 0. Reading them in would change channels
    // 1 and up, so equality with rich proves they are dropped.
    root.insert(QStringLiteral("channels"), longer(channels, 30, channel));

    QJsonArray curves = root.value(QLatin1String("curves")).toArray();
    QJsonObject curve = curves.at(0).toObject();
    curve.insert(QStringLiteral("values"), longer(curve.value(QLatin1String("values")).toArray(), 300, 1));
    curve.insert(QStringLiteral("setpoints"), longer(curve.value(QLatin1String("setpoints")).toArray(), 20, QJsonObject{}));
    curves[0] = curve;
    root.insert(QStringLiteral("curves"), longer(curves, 12, curve));

    QJsonArray scenes = root.value(QLatin1String("scenes")).toArray();
    QJsonObject scene = scenes.at(0).toObject();
    scene.insert(QStringLiteral("channels"), longer(scene.value(QLatin1String("channels")).toArray(), 40, 1));
    scenes[0] = scene;
    root.insert(QStringLiteral("scenes"), longer(scenes, 140, scene));

    root.insert(QStringLiteral("artnet"), longer(root.value(QLatin1String("artnet")).toArray(), 5, QJsonObject{}));

    // Reading into a default configuration means that equality with rich can only come from the
    // first entries of each long array.
    const DimmerConfig c = readInto(DimmerConfig(), bytes(root));
    COMPARE_CONFIGS(c, richConfig(), true);
}

void TestConfigFile::numberConversion_data()
{
    QTest::addColumn<QByteArray>("json"); // empty: member missing
    // The columns give the value read into 8-bit fields (fan, dmxlimit, nosignalscene), 16-bit
    // fields (setpoint x, curve values), and merge, which is compared as a full int.
    QTest::addColumn<int>("bits8");
    QTest::addColumn<int>("bits16");
    QTest::addColumn<int>("bits32");

    QTest::newRow("whole") << QByteArray("7") << 7 << 7 << 7;
    QTest::newRow("written as 7.0") << QByteArray("7.0") << 7 << 7 << 7;
    // Whole numbers are accepted however they are written, and keep their low bits: 300 - 256 = 44
    // in 8 bits.
    QTest::newRow("exponent") << QByteArray("3e2") << 44 << 300 << 300;
    QTest::newRow("300") << QByteArray("300") << 44 << 300 << 300;
    // 65537 = 65536 + 1, so both the 8-bit and the 16-bit fields keep 1.
    QTest::newRow("65537") << QByteArray("65537") << 1 << 1 << 65537;
    QTest::newRow("2^32 + 1") << QByteArray("4294967297") << 1 << 1 << 1;
    QTest::newRow("1e20") << QByteArray("1e20") << 0 << 0 << 1661992960;
    // Negatives wrap as two's complement. For -70000 that gives 256 - 112 = 144 in 8 bits and
    // 65536 - 4464 = 61072 in 16 bits.
    QTest::newRow("-1") << QByteArray("-1") << 255 << 65535 << -1;
    QTest::newRow("-70000") << QByteArray("-70000") << 144 << 61072 << -70000;
    // Any fraction, text, boolean, null, array, object or missing member reads as 0, even when the
    // text holds a number.
    QTest::newRow("fraction") << QByteArray("2.5") << 0 << 0 << 0;
    QTest::newRow("small fraction") << QByteArray("0.001") << 0 << 0 << 0;
    QTest::newRow("text") << QByteArray("\"3\"") << 0 << 0 << 0;
    QTest::newRow("true") << QByteArray("true") << 0 << 0 << 0;
    QTest::newRow("null") << QByteArray("null") << 0 << 0 << 0;
    QTest::newRow("array") << QByteArray("[5]") << 0 << 0 << 0;
    QTest::newRow("object") << QByteArray("{\"x\": 5}") << 0 << 0 << 0;
    QTest::newRow("missing") << QByteArray() << 0 << 0 << 0;
}

void TestConfigFile::numberConversion()
{
    QFETCH(QByteArray, json);
    QFETCH(int, bits8);
    QFETCH(int, bits16);
    QFETCH(int, bits32);

    QJsonObject root = rootOf(richConfig());
    QJsonArray channels = root.value(QLatin1String("channels")).toArray();
    QJsonObject channel = channels.at(0).toObject();
    QJsonArray curves = root.value(QLatin1String("curves")).toArray();
    QJsonObject curve = curves.at(2).toObject();
    QJsonArray setpoints = curve.value(QLatin1String("setpoints")).toArray();
    QJsonObject point = setpoints.at(0).toObject();
    QJsonArray values = curve.value(QLatin1String("values")).toArray();
    // A missing top-level key or a gap in an array cannot be made, so this case empties fancfg and
    // removes object members only. nosignalscene and values[100] are checked only when a value was
    // given.
    if (json.isNull()) {
        // Top-level keys and array entries cannot be missing; members of objects can.
        root.insert(QStringLiteral("fancfg"), QJsonObject{});
        channel.remove(QLatin1String("merge"));
        channel.remove(QLatin1String("dmxlimit"));
        point.remove(QLatin1String("x"));
    } else {
        const QJsonValue value = jsonValue(json);
        root.insert(QStringLiteral("nosignalscene"), value);
        root.insert(QStringLiteral("fancfg"), QJsonObject{ { QStringLiteral("max"), value },
                                                          { QStringLiteral("min"), value },
                                                          { QStringLiteral("mode"), value } });
        channel.insert(QStringLiteral("merge"), value);
        channel.insert(QStringLiteral("dmxlimit"), value);
        point.insert(QStringLiteral("x"), value);
        // Entry 100 lies inside the 256 curve values, so only that one entry changes.
        values[100] = value;
    }
    // QJsonObject and QJsonArray hold values, so each edited level has to be put back into its
    // parent, from the inside out.
    channels[0] = channel;
    root.insert(QStringLiteral("channels"), channels);
    setpoints[0] = point;
    curve.insert(QStringLiteral("setpoints"), setpoints);
    curve.insert(QStringLiteral("values"), values);
    curves[2] = curve;
    root.insert(QStringLiteral("curves"), curves);

    const DimmerConfig c = readInto(DimmerConfig(), bytes(root));
    QCOMPARE(c.fan, (FanConfig{ quint8(bits8), quint8(bits8), quint8(bits8) }));
    QCOMPARE(int(c.channels.at(0).dmxlimit), bits8);
    QCOMPARE(int(c.channels.at(0).merge), bits32);
    QCOMPARE(int(c.curves.at(2).setpoints.at(0).x), bits16);
    if (!json.isNull()) {
        QCOMPARE(int(c.nosignalscene), bits8);
        QCOMPARE(int(c.curves.at(2).values.at(100)), bits16);
    }
}

void TestConfigFile::wrongTypes()
{
    const DimmerConfig rich = richConfig();
    QJsonObject root = rootOf(rich);
    // Every string and address key gets a number instead.
    for (const char *key : { "name", "admin", "expert", "user", "address", "ip", "netmask", "gateway" })
        root.insert(QLatin1String(key), 1234);
    // The scalar keys get a string, a string and a boolean, each of which is a type other than the
    // one written.
    root.insert(QStringLiteral("passwords"), QStringLiteral("true"));
    root.insert(QStringLiteral("nosignalaction"), QStringLiteral("4"));
    root.insert(QStringLiteral("nosignalscene"), true);
    root.insert(QStringLiteral("fancfg"), QJsonArray{ 1, 2, 3 });
    root.insert(QStringLiteral("lcdcfg"), QJsonObject{ { QStringLiteral("active"), 1 },
                                                      { QStringLiteral("saverMin"), QStringLiteral("5") },
                                                      { QStringLiteral("screen"), QStringLiteral("Menu") } });
    root.insert(QStringLiteral("programscenes"), 5);
    // The array sections get a string, an object, a number and null.
    root.insert(QStringLiteral("channels"), QStringLiteral("none"));
    root.insert(QStringLiteral("artnet"), QJsonObject{});
    root.insert(QStringLiteral("curves"), 0);
    root.insert(QStringLiteral("scenes"), QJsonValue());

    const DimmerConfig c = readInto(rich, bytes(root));

    // A scalar key of the wrong type reads as empty, null, false or 0, and programscenes reads as
    // empty. channels, artnet, curves and scenes of the wrong type leave the object's arrays as
    // they were, so they stay rich.
    DimmerConfig expected = rich;
    expected.name.clear();
    expected.admin.clear();
    expected.expert.clear();
    expected.user.clear();
    expected.address = expected.ip = expected.netmask = expected.gateway = QHostAddress();
    expected.passwords = false;
    expected.nosignalaction = 0;
    expected.nosignalscene = 0;
    expected.fan = { 0, 0, 0 };
    expected.lcd.active = false;
    expected.lcd.saverMin = 0;
    expected.lcd.screen = LcdConfig::ResumeScreen(0);
    expected.programscenes.clear();
    COMPARE_CONFIGS(c, expected, false);

    // A scene with wrong types inside reads as a dark scene with zero times.
    root = rootOf(rich);
    // Inside the scenes array, the channel entries are a string and a boolean, intime is a number
    // and durtime is an array. The second entry is not an object at all.
    root.insert(QStringLiteral("scenes"),
                QJsonArray{ QJsonObject{ { QStringLiteral("channels"), QJsonArray{ QStringLiteral("9"), true } },
                                         { QStringLiteral("intime"), 13507 },
                                         { QStringLiteral("durtime"), QJsonArray{} } },
                            QStringLiteral("not a scene") });
    const DimmerConfig s = readInto(rich, bytes(root));
    QCOMPARE(s.scenes.at(0), SceneConfig());
    QCOMPARE(s.scenes.at(1), SceneConfig());
    // Scenes past the two given entries keep their rich values.
    QCOMPARE(s.scenes.mid(2), rich.scenes.mid(2));
}

void TestConfigFile::programScenes()
{
    QJsonObject root = rootOf(DimmerConfig());
    // An empty programscenes array empties the list, rather than keeping rich's five steps.
    root.insert(QStringLiteral("programscenes"), QJsonArray{});
    QCOMPARE(readInto(richConfig(), bytes(root)).programscenes, QVector<quint8>());

    // Unlike the other number fields, programscenes rounds fractions to the nearest whole number,
    // with halves going up: 1.4 gives 1, 2.6 gives 3 and 3.5 gives 4. Text reads as 0, and 300 and
    // -1 wrap to 44 and 255.
    root.insert(QStringLiteral("programscenes"),
                QJsonArray{ 1.4, 2.6, 3.5, QStringLiteral("x"), 127, 300, -1, 0 });
    QCOMPARE(readInto(richConfig(), bytes(root)).programscenes, (QVector<quint8>{ 1, 3, 4, 0, 127, 44, 255, 0 }));

    QJsonArray many;
    // The entries stay in 0..127, so only the count of 600 can cause a change.
    for (int i = 0; i < 600; ++i)
        many.append(i % 128);
    root.insert(QStringLiteral("programscenes"), many);
    // A dimmer and the editor hold 64 steps: the rest is cut on reading (with a warning).
    QCOMPARE(readInto(DimmerConfig(), bytes(root)).programscenes.size(), 64);
}

void TestConfigFile::addresses()
{
    DimmerConfig c;
    // An IPv4 address mapped into IPv6 is written as plain dotted IPv4.
    c.ip = QHostAddress(QStringLiteral("::ffff:10.1.2.3"));
    c.gateway = QHostAddress();
    QJsonObject root = rootOf(c);
    QCOMPARE(root.value(QLatin1String("ip")), QJsonValue(QStringLiteral("10.1.2.3")));
    // A null address is written as empty text.
    QCOMPARE(root.value(QLatin1String("gateway")), QJsonValue(QString()));

    // The file's address is ignored on reading: back.address becomes the ip, not 192.168.0.9.
    root.insert(QStringLiteral("address"), QStringLiteral("192.168.0.9"));
    // An octet of 256 and an IPv6 address both read as null addresses.
    root.insert(QStringLiteral("netmask"), QStringLiteral("255.255.255.256"));
    root.insert(QStringLiteral("gateway"), QStringLiteral("fe80::1"));
    const DimmerConfig back = readInto(DimmerConfig(), bytes(root));
    QCOMPARE(back.ip, QHostAddress(QStringLiteral("10.1.2.3")));
    // The ip read back is a plain IPv4 address, not the IPv6-mapped form that was set.
    QCOMPARE(back.ip.protocol(), QAbstractSocket::IPv4Protocol);
    QCOMPARE(back.address, back.ip);
    QVERIFY(back.netmask.isNull());
    QVERIFY(back.gateway.isNull());
}

// This creates a QCoreApplication-based main that runs the test class. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestConfigFile)
#include "tst_configfile.moc"
