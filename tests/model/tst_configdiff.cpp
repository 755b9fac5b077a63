// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of two configurations: every kind of field, its group and its words.
#include "configcheck.h"
#include "configdiff.h"
#include "dimmerconfig.h"
#include "randomconfig.h"

#include <QtTest>

#include <functional>

using Edit = std::function<void(DimmerConfig &)>;
// Lets a std::function that edits a configuration travel in a QTest data column.
Q_DECLARE_METATYPE(Edit)

class tst_ConfigDiff : public QObject
{
    Q_OBJECT

private slots:
    void oneFieldOneDifference_data();
    void oneFieldOneDifference();
    void sameForADimmer_data();
    void sameForADimmer();
    void groupsInPageOrderWithCounts();
    void passwordsAreNeverShown();
    void randomConfigurations();
};

// Each row changes one field of a default configuration: the one difference found, its
// group, its field name and both values in the pages' words.
void tst_ConfigDiff::oneFieldOneDifference_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // row() saves spelling out the newRow chain. Each row gives a name, the edit, the expected
    // group and difference key, the field name from ConfigFieldNames, and both shown values.
    const auto row = [](const char *name, Edit edit, const char *group, const char *key, const QString &field,
                        const char *before, const char *after) {
        QTest::newRow(name) << edit << group << key << field << QString::fromUtf8(before) << QString::fromUtf8(after);
    };
    using N = ConfigFieldNames;
    // No default field holds this address, so setting it yields exactly one difference.
    const QHostAddress other(QStringLiteral("127.0.0.9"));

    // Network and settings.
    row("ip", [other](DimmerConfig &c) { c.ip = other; }, "settings", "network.ip", N::ip(), "2.0.0.2", "127.0.0.9");
    row("netmask", [](DimmerConfig &c) { c.netmask = QHostAddress(QStringLiteral("255.255.255.0")); }, "settings",
        "network.netmask", N::netmask(), "255.0.0.0", "255.255.255.0");
    row("gateway missing", [](DimmerConfig &c) { c.gateway = QHostAddress(); }, "settings", "network.gateway",
        N::gateway(), "2.0.0.1", "(none)");
    row("universe 2 subnet", [](DimmerConfig &c) { c.artnet[1].subnet = 3; }, "settings", "artnet.2.subnet",
        N::universeSubnet(2), "0", "3");
    row("universe 3 port", [](DimmerConfig &c) { c.artnet[2].port = 15; }, "settings", "artnet.3.port",
        N::universePort(3), "2", "15");
    row("fan mode", [](DimmerConfig &c) { c.fan.mode = 1; }, "settings", "fan.mode", N::fanMode(), "PROPORTIONAL", "ON");
    // A fan mode that has no name in the list is shown as its number, here 7.
    row("fan mode no list has", [](DimmerConfig &c) { c.fan.mode = 7; }, "settings", "fan.mode", N::fanMode(),
        "PROPORTIONAL", "7");
    row("fan min", [](DimmerConfig &c) { c.fan.min = 25; }, "settings", "fan.min", N::fanMin(), "30", "25");
    row("fan max", [](DimmerConfig &c) { c.fan.max = 65; }, "settings", "fan.max", N::fanMax(), "60", "65");
    row("screensaver", [](DimmerConfig &c) { c.lcd.active = true; }, "settings", "lcd.screensaver", N::screenSaver(),
        "off", "on");
    row("screensaver minutes", [](DimmerConfig &c) { c.lcd.saverMin = 10; }, "settings", "lcd.screensaverMinutes",
        N::screenSaverMinutes(), "5 min", "10 min");
    row("start screen", [](DimmerConfig &c) { c.lcd.screen = LcdConfig::Programming; }, "settings",
        "lcd.startScreen", N::startScreen(), "Start", "Programming");
    row("no signal action", [](DimmerConfig &c) { c.nosignalaction = 4; }, "settings", "noSignal.action",
        N::noSignalAction(), "OFF", "SCENE");
    row("no signal scene", [](DimmerConfig &c) { c.nosignalscene = 12; }, "settings", "noSignal.scene",
        N::noSignalScene(), "1", "12");

    // A channel's patch and parameters.
    row("merge", [](DimmerConfig &c) { c.channels[4].merge = ChannelConfig::MERGE_UNIVERSEA_DMX1_SMOOTH; },
        "channel.5", "channel.5.merge", N::channelMerge(5), "DMX1", "is UNVRS 1/DMX1 CAPT.");
    // MERGE_ANALOG has no entry among the shown merge choices, so its number, 8, appears instead
    // of a name.
    row("merge no list offers", [](DimmerConfig &c) { c.channels[4].merge = ChannelConfig::MERGE_ANALOG; },
        "channel.5", "channel.5.merge", N::channelMerge(5), "DMX1", "8");
    row("curve", [](DimmerConfig &c) { c.channels[0].curve = ChannelConfig::CurveUser3; }, "channel.1",
        "channel.1.curve", N::channelCurve(1), "Linear", "User3");
    // Address keys name the input by its ChannelConfig constant, here ArtNet2. Channel numbers in
    // keys and names count from 1.
    row("address", [](DimmerConfig &c) { c.channels[23].offsets[ChannelConfig::Artnet2] = 512; }, "channel.24",
        "channel.24.address.ArtNet2", N::channelAddress(24, ChannelConfig::Artnet2), "24", "512");
    row("preheat", [](DimmerConfig &c) { c.channels[1].preheat = ChannelConfig::PreheatL10; }, "channel.2",
        "channel.2.preheat", N::channelPreheat(2), "OFF", "Level 9");
    row("max current", [](DimmerConfig &c) { c.channels[2].maxcurrent = 10; }, "channel.3", "channel.3.maxCurrent",
        N::channelMaxCurrent(3), "16 A", "10 A");
    row("max voltage", [](DimmerConfig &c) { c.channels[4].maxvoltage = 80; }, "channel.5", "channel.5.maxVoltage",
        N::channelMaxVoltage(5), "100%", "80%");
    row("dmx limit", [](DimmerConfig &c) { c.channels[5].dmxlimit = 200; }, "channel.6", "channel.6.dmxLimit",
        N::channelDmxLimit(6), "255", "200");
    row("double precision", [](DimmerConfig &c) { c.channels[6].precision = 1; }, "channel.7",
        "channel.7.doublePrecision", N::channelPrecision(7), "off", "on");

    // Scenes: levels and times as minutes and seconds.
    row("scene level", [](DimmerConfig &c) { c.scenes[127].channels[23] = 255; }, "scene.128", "scene.128.channel.24",
        N::sceneLevel(128, 24), "0", "255");
    // Times show minutes and seconds joined by a colon, and minutes above 59 are not folded into
    // hours: "75:30".
    row("fade-in", [](DimmerConfig &c) { c.scenes[0].inMin = 75; c.scenes[0].inSec = 30; }, "scene.1",
        "scene.1.fadeIn", N::sceneFadeIn(1), "00:00", "75:30");
    row("duration", [](DimmerConfig &c) { c.scenes[11].durSec = 5; }, "scene.12", "scene.12.duration",
        N::sceneDuration(12), "00:00", "00:05");

    // The program, step by step; a step one side lacks is "(none)".
    row("program step", [](DimmerConfig &c) { c.programscenes[0] = 4; }, "program", "program.step.1",
        N::programStep(1), "Scene 1", "Scene 5");
    // The default program has one step, scene index 0, shown as "Scene 1". Appending index 127
    // adds a second step, which the default lacks and so shows as "(none)".
    row("program step added", [](DimmerConfig &c) { c.programscenes.append(127); }, "program", "program.step.2",
        N::programStep(2), "(none)", "Scene 128");

    // Curves: set points, then outputs in percent.
    row("user curve point", [](DimmerConfig &c) { c.curves[5].setpoints[2] = CurvePoint{50, 20}; }, "curve.User1",
        "curve.User1.point.3", N::curvePoint(5, 3), "X 46, Y 18%", "X 50, Y 20%");
    // Curve outputs are tenths of a percent: 999 is 99.9% and the default 1000 is 100.0%.
    row("predefined curve output", [](DimmerConfig &c) { c.curves[0].values[255] = 999; }, "curve.Logarithmic",
        "curve.Logarithmic.output.255", N::curveValue(0, 255), "100.0%", "99.9%");

    // Passwords switched on (no secret), and the name.
    row("use passwords", [](DimmerConfig &c) { c.passwords = true; }, "passwords", "passwords.use",
        N::usePasswords(), "off", "on");
    row("name", [](DimmerConfig &c) { c.name = QStringLiteral("Stage left"); }, "name", "name", N::name(),
        "Vl940 dimmer", "Stage left");
}

void tst_ConfigDiff::oneFieldOneDifference()
{
    QFETCH(Edit, edit);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, after);

    // a is a default configuration and b a copy with one edit, so exactly one group with one
    // difference must come back.
    const DimmerConfig a;
    DimmerConfig b = a;
    edit(b);
    const QList<ConfigDifferenceGroup> groups = ConfigDiff::compare(a, b);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.at(0).key, group);
    QCOMPARE(groups.at(0).differences.size(), 1);
    const ConfigDifference d = groups.at(0).differences.at(0);
    QCOMPARE(d.key, key);
    QCOMPARE(d.field, field);
    QCOMPARE(d.oldValue, before);
    QCOMPARE(d.newValue, after);
    // None of these fields is a password, so none is marked secret.
    QVERIFY(!d.secret);

    // The other way round, the values change places.
    const QList<ConfigDifferenceGroup> back = ConfigDiff::compare(b, a);
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.at(0).differences.at(0).oldValue, after);
    QCOMPARE(back.at(0).differences.at(0).newValue, before);
}

// What a dimmer holds the same way counts as no difference.
void tst_ConfigDiff::sameForADimmer_data()
{
    QTest::addColumn<Edit>("edit");
    // An edit that changes nothing gives no groups.
    QTest::newRow("nothing") << Edit([](DimmerConfig &) {});
    // The address the tool reaches a dimmer at is not a setting of the dimmer.
    QTest::newRow("address") << Edit([](DimmerConfig &c) { c.address = QHostAddress(QStringLiteral("127.0.0.5")); });
    // Reserved bytes are not compared.
    QTest::newRow("reserved bytes") << Edit([](DimmerConfig &c) { c.reserved = {1, 2, 3}; });
    // A dimmer stores a password as a number and gives it back without leading zeros.
    QTest::newRow("password with leading zero") << Edit([](DimmerConfig &c) { c.admin = QLatin1Char('0') + c.admin; });
}

void tst_ConfigDiff::sameForADimmer()
{
    QFETCH(Edit, edit);
    const DimmerConfig a;
    DimmerConfig b = a;
    edit(b);
    // Both an empty group list and a count of 0 show that the two configurations compare as equal.
    QCOMPARE(ConfigDiff::compare(a, b).size(), 0);
    QCOMPARE(ConfigDiff::count(ConfigDiff::compare(a, b)), 0);
}

void tst_ConfigDiff::groupsInPageOrderWithCounts()
{
    const DimmerConfig a;
    DimmerConfig b = a;
    // Changed out of page order on purpose.
    b.name = QStringLiteral("FOH");
    b.curves[9].setpoints[1] = CurvePoint{30, 40};
    b.curves[9].values[30] = 400;
    b.user = QStringLiteral("1111");
    b.channels[2].maxvoltage = 90;
    b.channels[2].curve = ChannelConfig::CurveOnOff;
    b.channels[0].dmxlimit = 100;
    b.programscenes = {2, 0};
    b.scenes[1].durMin = 3;
    b.gateway = QHostAddress(QStringLiteral("2.0.0.254"));

    const QList<ConfigDifferenceGroup> groups = ConfigDiff::compare(a, b);
    QStringList texts;
    for (const ConfigDifferenceGroup &g : groups)
        texts << ConfigDiff::groupText(g);
    // Groups come in page order whatever the order of the edits, and the number in brackets counts
    // their differences. Program (2) arises because the default's single step 0 becomes 2 and a
    // second step 0 is added.
    QCOMPARE(texts, (QStringList{"Network and settings (1)", "Channel 1 (1)", "Channel 3 (2)", "Scene 2 (1)",
                                 "Program (2)", "Curve User5 (2)", "Passwords (1)", "Name (1)"}));
    QCOMPARE(ConfigDiff::count(groups), 11);
    // Within a group, in the order of the page: the curve before the voltage.
    QCOMPARE(groups.at(2).differences.at(0).field, ConfigFieldNames::channelCurve(3));
    QCOMPARE(groups.at(2).differences.at(0).newValue, QStringLiteral("ON - OFF"));
    QCOMPARE(groups.at(2).number, 3);
    QCOMPARE(groups.at(2).kind, ConfigDifferenceGroup::Channel);
    // A channel group's number counts from 1 (channels[2] gives 3), while a curve group's number
    // is its array index (curves[9] gives 9).
    QCOMPARE(groups.at(5).number, 9);
    QCOMPARE(groups.at(5).kind, ConfigDifferenceGroup::Curve);
}

void tst_ConfigDiff::passwordsAreNeverShown()
{
    DimmerConfig a;
    a.admin = QStringLiteral("4711");
    a.expert = QStringLiteral("2222");
    a.user = QStringLiteral("abc");  // not a number: compared as typed
    DimmerConfig b = a;
    b.admin = QStringLiteral("4712");
    b.user = QStringLiteral("abd");
    // The expert password is unchanged, so two of the three passwords differ. The user password,
    // which is not a number, is compared as text.
    const QList<ConfigDifferenceGroup> groups = ConfigDiff::compare(a, b);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.at(0).title, QStringLiteral("Passwords"));
    QCOMPARE(groups.at(0).differences.size(), 2);
    // A secret difference never carries either password: the old value is empty and the new one is
    // the word "changed".
    for (const ConfigDifference &d : groups.at(0).differences) {
        QVERIFY(d.secret);
        QCOMPARE(d.oldValue, QString());
        QCOMPARE(d.newValue, QStringLiteral("changed"));
    }
    // Within the group, the administrator password comes before the user password.
    QCOMPARE(groups.at(0).differences.at(0).key, QStringLiteral("passwords.administrator"));
    QCOMPARE(groups.at(0).differences.at(1).key, QStringLiteral("passwords.user"));
}

// Any two configurations: none differs from itself, and every difference named is real.
void tst_ConfigDiff::randomConfigurations()
{
    // A fixed seed makes the twenty pairs the same on every run.
    QRandomGenerator rng(16);
    for (int i = 0; i < 20; ++i) {
        const DimmerConfig a = randomConfig(rng);
        const DimmerConfig b = randomConfig(rng);
        QCOMPARE(ConfigDiff::compare(a, a).size(), 0);
        const QList<ConfigDifferenceGroup> groups = ConfigDiff::compare(a, b);
        // Two random configurations are expected to differ somewhere.
        QVERIFY(!groups.isEmpty());
        for (const ConfigDifferenceGroup &g : groups) {
            QVERIFY(!g.differences.isEmpty());
            for (const ConfigDifference &d : g.differences)
                QVERIFY2(d.secret || d.oldValue != d.newValue, qPrintable(d.key));
        }
    }
}

QTEST_GUILESS_MAIN(tst_ConfigDiff)
#include "tst_configdiff.moc"
