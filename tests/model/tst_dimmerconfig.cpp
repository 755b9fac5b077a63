// SPDX-License-Identifier: GPL-3.0-or-later
// DimmerConfig defaults, default curves, setScene, equality and the resume screen map.
#include "dimmerconfig.h"

#include <QtTest>

using Points = QVector<CurvePoint>;
Q_DECLARE_METATYPE(Points)

class TestDimmerConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void generateCurve_data();
    void generateCurve();
    void userCurvesAreLinear();
    void setScene_data();
    void setScene();
    void setSceneKeepsLevelCount();
    void equality();
    void resumeScreenMap();
    void metaType();
};

void TestDimmerConfig::defaults()
{
    const DimmerConfig c;
    QCOMPARE(c.address, QHostAddress(QStringLiteral("127.0.0.1")));
    QCOMPARE(c.name, QStringLiteral("Vl940 dimmer"));
    QCOMPARE(c.passwords, false);
    // Each default password is four characters that read as a number, and the QVERIFY2 message
    // prints the one that fails.
    for (const QString &password : { c.admin, c.expert, c.user }) {
        QCOMPARE(password.size(), 4);
        QVERIFY2(password.toUInt() > 0 || password == QLatin1String("0000"), qPrintable(password));
    }
    // The three codes differ pairwise, so no two access levels share a default password.
    QVERIFY(c.admin != c.expert && c.expert != c.user && c.admin != c.user);
    QCOMPARE(c.reserved, QVector<quint8>(3, 0));
    QCOMPARE(c.ip, QHostAddress(QStringLiteral("2.0.0.2")));
    QCOMPARE(c.netmask, QHostAddress(QStringLiteral("255.0.0.0")));
    QCOMPARE(c.gateway, QHostAddress(QStringLiteral("2.0.0.1")));
    QCOMPARE(c.fan, (FanConfig{ 3, 30, 60 }));
    QCOMPARE(c.lcd.active, false);
    QCOMPARE(c.lcd.saverMin, quint8(5));
    QCOMPARE(c.lcd.screen, LcdConfig::Start);
    QCOMPARE(c.programscenes, QVector<quint8>{ 0 });
    QCOMPARE(c.nosignalaction, quint8(1));
    QCOMPARE(c.nosignalscene, quint8(1));

    // There are 128 scenes, each with 24 zero levels and all four in and duration times at zero;
    // 24 matches the channel count checked below.
    QCOMPARE(c.scenes.size(), 128);
    for (const SceneConfig &s : c.scenes)
        QCOMPARE(s, (SceneConfig{ QVector<quint8>(24, 0), 0, 0, 0, 0 }));

    // There are three universes whose second field counts 0, 1 and 2 in order, with the first
    // field at 0.
    QCOMPARE(c.artnet.size(), 3);
    for (int u = 0; u < 3; ++u)
        QCOMPARE(c.artnet.at(u), (UniverseConfig{ 0, quint8(u) }));

    QCOMPARE(c.channels.size(), 24);
    for (int i = 0; i < 24; ++i) {
        const ChannelConfig &ch = c.channels.at(i);
        QCOMPARE(ch.merge, ChannelConfig::MERGE_DMX1);
        QCOMPARE(ch.curve, ChannelConfig::CurveLinear);
        // Every channel starts with six equal offsets holding its own one-based number, e.g. the
        // channel at index 0 gets six 1s and the last gets six 24s.
        QCOMPARE(ch.offsets, QVector<quint16>(6, quint16(i + 1)));
        QCOMPARE(ch.preheat, ChannelConfig::PreheatL1);
        QCOMPARE(ch.maxcurrent, quint8(16));
        QCOMPARE(ch.maxvoltage, quint8(100));
        QCOMPARE(ch.dmxlimit, quint8(255));
        QCOMPARE(ch.precision, quint8(0));
    }

    // The ten stored curves must equal what generateCurve builds for the same index, so the
    // defaults and the generator cannot drift apart.
    QCOMPARE(c.curves.size(), 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(c.curves.at(i), DimmerConfig::generateCurve(i));
}

// Builds a setpoint list from integer pairs, narrowing each to quint16 so rows can be written as
// plain literals.
static Points points(std::initializer_list<std::pair<int, int>> list)
{
    Points result;
    for (const auto &p : list)
        result.append(CurvePoint{ quint16(p.first), quint16(p.second) });
    return result;
}

// Samples each built-in curve at its start, around its midpoint and at its end. The sum of all 256
// values also catches a change anywhere between the samples.
void TestDimmerConfig::generateCurve_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QVector<int>>("first");  // x = 0..3
    QTest::addColumn<QVector<int>>("middle"); // x = 126..129
    QTest::addColumn<QVector<int>>("last");   // x = 254, 255
    QTest::addColumn<int>("sum");             // all 256 values
    QTest::addColumn<Points>("setpoints");

    // Setpoint x positions are i*255/11 with the remainder dropped for i = 0..11 (i = 6 gives
    // 1530/11 = 139). The last point is repeated, giving 13 entries in all.
    QTest::newRow("logarithmic") << 0 << QVector<int>{ 0, 12, 24, 36 } << QVector<int>{ 871, 875, 877, 880 }
                                 << QVector<int>{ 1000, 1000 } << 191925
                                 << points({ { 0, 0 }, { 23, 24 }, { 46, 45 }, { 69, 61 }, { 92, 74 }, { 115, 83 }, { 139, 90 },
                                             { 162, 95 }, { 185, 98 }, { 208, 99 }, { 231, 100 }, { 255, 100 }, { 255, 100 } });
    // Linear values match x*1000/255 with the fraction dropped: x = 1 gives 3.92 → 3 and x = 128
    // gives 501.96 → 501.
    QTest::newRow("linear") << 1 << QVector<int>{ 0, 3, 7, 11 } << QVector<int>{ 494, 498, 501, 505 }
                            << QVector<int>{ 996, 1000 } << 127875
                            << points({ { 0, 0 }, { 23, 9 }, { 46, 18 }, { 69, 27 }, { 92, 36 }, { 115, 45 }, { 139, 54 },
                                        { 162, 63 }, { 185, 72 }, { 208, 81 }, { 231, 90 }, { 255, 100 }, { 255, 100 } });
    QTest::newRow("exponential") << 2 << QVector<int>{ 0, 0, 0, 0 } << QVector<int>{ 120, 123, 125, 129 }
                                 << QVector<int>{ 988, 1000 } << 64075
                                 << points({ { 0, 0 }, { 23, 0 }, { 46, 0 }, { 69, 1 }, { 92, 4 }, { 115, 9 }, { 139, 16 },
                                             { 162, 25 }, { 185, 38 }, { 208, 54 }, { 231, 74 }, { 255, 100 }, { 255, 100 } });
    // On-off jumps from 0 to 1000 between x = 127 and x = 128, so exactly 128 values are 1000 and
    // the sum is 128000.
    QTest::newRow("on-off") << 3 << QVector<int>{ 0, 0, 0, 0 } << QVector<int>{ 0, 0, 1000, 1000 }
                            << QVector<int>{ 1000, 1000 } << 128000
                            << points({ { 0, 0 }, { 23, 0 }, { 46, 0 }, { 69, 0 }, { 92, 0 }, { 115, 0 }, { 139, 100 },
                                        { 162, 100 }, { 185, 100 }, { 208, 100 }, { 231, 100 }, { 255, 100 }, { 255, 100 } });
    // Reversed is 1000 minus the linear value at each x (x = 1 gives 1000 − 3 = 997), so its sum
    // is 256 × 1000 − 127875 = 128125.
    QTest::newRow("reversed") << 4 << QVector<int>{ 1000, 997, 993, 989 } << QVector<int>{ 506, 502, 499, 495 }
                              << QVector<int>{ 4, 0 } << 128125
                              << points({ { 0, 100 }, { 23, 91 }, { 46, 82 }, { 69, 73 }, { 92, 64 }, { 115, 55 }, { 139, 45 },
                                          { 162, 36 }, { 185, 27 }, { 208, 18 }, { 231, 9 }, { 255, 0 }, { 255, 0 } });
}

void TestDimmerConfig::generateCurve()
{
    QFETCH(int, index);
    QFETCH(QVector<int>, first);
    QFETCH(QVector<int>, middle);
    QFETCH(QVector<int>, last);
    QFETCH(int, sum);
    QFETCH(Points, setpoints);

    const CurveConfig curve = DimmerConfig::generateCurve(index);
    QCOMPARE(curve.values.size(), 256);
    // Widens each quint16 value to int so the sampled lists compare against the int vectors of the
    // data rows.
    const auto at = [&curve](int x) { return int(curve.values.at(x)); };
    QCOMPARE((QVector<int>{ at(0), at(1), at(2), at(3) }), first);
    QCOMPARE((QVector<int>{ at(126), at(127), at(128), at(129) }), middle);
    QCOMPARE((QVector<int>{ at(254), at(255) }), last);
    int total = 0;
    for (const quint16 v : curve.values) {
        // Every value must stay within 0..1000 before it is added to the running sum.
        QVERIFY(v <= 1000);
        total += v;
    }
    QCOMPARE(total, sum);
    QCOMPARE(curve.setpoints, setpoints);
}

// Indexes past the built-in curves, including one as far out as 200, must give the linear curve
// rather than fail.
void TestDimmerConfig::userCurvesAreLinear()
{
    const CurveConfig linear = DimmerConfig::generateCurve(ChannelConfig::CurveLinear);
    for (int index : { 5, 6, 7, 8, 9, 10, 200 })
        QVERIFY2(DimmerConfig::generateCurve(index) == linear, qPrintable(QString::number(index)));
}

// Only indexes 0..127 may change a scene; anything outside, negative included, must leave all 128
// scenes as they were.
void TestDimmerConfig::setScene_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("changes");
    QTest::newRow("first") << 0 << true;
    QTest::newRow("last") << 127 << true;
    QTest::newRow("one past the end") << 128 << false;
    QTest::newRow("far beyond") << 100000 << false;
    QTest::newRow("negative") << -1 << false;
}

void TestDimmerConfig::setScene()
{
    QFETCH(int, index);
    QFETCH(bool, changes);

    // Levels 10*i+1 run from 1 to 231, inside quint8, and every time is non-zero. A partial copy
    // or an untouched slot therefore shows up in the comparison.
    SceneConfig scene;
    for (int i = 0; i < 24; ++i)
        scene.channels[i] = quint8(10 * i + 1);
    scene.inMin = 200;
    scene.inSec = 59;
    scene.durMin = 3;
    scene.durSec = 7;

    DimmerConfig c;
    // The whole list is compared, so a write to a neighbouring scene fails too, not only a write
    // to the wrong target.
    const QVector<SceneConfig> before = c.scenes;
    c.setScene(index, scene);
    QVector<SceneConfig> expected = before;
    if (changes)
        expected[index] = scene;
    QCOMPARE(c.scenes, expected);
}

// A scene's level list is kept at 24 entries. A short list fills the leading levels and zeros the
// rest, replacing the 9s set beforehand. A long list is cut to its first 24.
void TestDimmerConfig::setSceneKeepsLevelCount()
{
    DimmerConfig c;
    c.scenes[4].channels.fill(9);
    SceneConfig shortScene;
    shortScene.channels = { 1, 2, 3 };
    c.setScene(4, shortScene);
    QVector<quint8> expected(24, 0);
    expected[0] = 1;
    expected[1] = 2;
    expected[2] = 3;
    QCOMPARE(c.scenes.at(4).channels, expected);

    SceneConfig longScene;
    longScene.channels = QVector<quint8>(30, 5);
    c.setScene(5, longScene);
    QCOMPARE(c.scenes.at(5).channels, QVector<quint8>(24, 5));
}

void TestDimmerConfig::equality()
{
    // The equality operator ignores channel, scene, curve, fan and program-scene data, so a copy
    // changed only there still compares equal to the original.
    const DimmerConfig base;
    DimmerConfig other = base;
    other.channels[5].merge = ChannelConfig::MERGE_HIGH;
    other.scenes[9].channels[3] = 77;
    other.curves[7].values[100] = 3;
    other.fan.max = 65;
    other.programscenes = { 4, 5 };
    QVERIFY(other == base);

    // Checks both operators so that != cannot disagree with ==. Only a plain function pointer fits
    // the parameter, which is why the lambdas below capture nothing.
    const auto differs = [&base](void (*change)(DimmerConfig &)) {
        DimmerConfig c = base;
        change(c);
        return c != base && !(c == base);
    };
    // Name, address and ip each take part in the comparison.
    QVERIFY(differs([](DimmerConfig &c) { c.name = QStringLiteral("Stage left"); }));
    QVERIFY(differs([](DimmerConfig &c) { c.address = QHostAddress(QStringLiteral("10.0.0.7")); }));
    QVERIFY(differs([](DimmerConfig &c) { c.ip = QHostAddress(QStringLiteral("10.0.0.7")); }));
}

void TestDimmerConfig::resumeScreenMap()
{
    // QMap keeps keys sorted, so the first key is the alphabetically smallest, not the one with
    // the lowest screen value.
    const QMap<QString, int> map = LcdConfig::resumeScreenMap();
    const QMap<QString, int> expected{ { QStringLiteral("Start"), 0 },    { QStringLiteral("Info"), 2 },
                                       { QStringLiteral("Login"), 3 },    { QStringLiteral("Settings"), 8 },
                                       { QStringLiteral("Menu"), 9 },     { QStringLiteral("Programming"), 21 } };
    QCOMPARE(map, expected);
    QCOMPARE(map.firstKey(), QStringLiteral("Info"));
}

void TestDimmerConfig::metaType()
{
    // The type must be registered under its plain name, and that id must be the one the template
    // lookup returns.
    const int id = QMetaType::type("DimmerConfig");
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(id, qMetaTypeId<DimmerConfig>());

    DimmerConfig c;
    c.name = QStringLiteral("Copied");
    c.scenes[1].inMin = 9;
    // A round trip through QVariant must carry nested data such as a scene's inMin, not only
    // top-level fields.
    const QVariant v = QVariant::fromValue(c);
    const DimmerConfig back = v.value<DimmerConfig>();
    QCOMPARE(back.name, c.name);
    QCOMPARE(back.scenes.at(1).inMin, quint8(9));

    // Key names of the enumerations are their meta-object names.
    QCOMPARE(QMetaEnum::fromType<ChannelConfig::Preheat>().valueToKey(6), "PrehaetL7");
    QCOMPARE(QMetaEnum::fromType<ChannelConfig::CurveType>().valueToKey(0), "CurveLogarythmic");
    // keyToValue gives -1 for an unknown key, so a renamed enumerator fails here rather than
    // passing silently.
    QCOMPARE(QMetaEnum::fromType<ChannelConfig::Merge>().keyToValue("MERGE_UNIVERSEA_DMX1_SMOOTH"), 16);
    QCOMPARE(QMetaEnum::fromType<ChannelConfig::InputSource>().keyToValue("Total"), 8);
}

QTEST_GUILESS_MAIN(TestDimmerConfig)
#include "tst_dimmerconfig.moc"
