// SPDX-License-Identifier: GPL-3.0-or-later
// Byte-exact tests of the configuration transfer payloads against hand-built fixtures.
#include "configcompare.h"
#include "transfercodec.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

void setU8(QByteArray &b, int offset, int v)
{
    // Only the low 8 bits are kept, so 300 would be stored as 0x2C.
    b[offset] = char(quint8(v));
}

void setU16(QByteArray &b, int offset, int v)
{
    b[offset] = char(v & 0xFF);
    b[offset + 1] = char((v >> 8) & 0xFF);
}

QByteArray hex(const char *text)
{
    // QByteArray::fromHex skips characters that are not hex digits, so fixtures can use spaces.
    return QByteArray::fromHex(text);
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// The configuration that blockFixture() spells out byte by byte.
DimmerConfig blockConfig()
{
    DimmerConfig c;
    c.nosignalaction = 4;
    c.nosignalscene = 17;
    c.ip = QHostAddress(QStringLiteral("192.168.1.50"));
    c.netmask = QHostAddress(QStringLiteral("255.255.255.0"));
    c.gateway = QHostAddress(QStringLiteral("192.168.1.1"));
    // On the wire the two bytes of each universe come in reverse order, so {3, 7} is written as 07
    // 03.
    c.artnet[0] = UniverseConfig{3, 7};
    c.artnet[1] = UniverseConfig{4, 8};
    c.artnet[2] = UniverseConfig{15, 9};
    for (int n = 0; n < 24; ++n) {
        ChannelConfig &ch = c.channels[n];
        ch.merge = ChannelConfig::Merge(n % 17);
        ch.curve = ChannelConfig::CurveType(n % 10);
        for (int i = 0; i < 6; ++i)
            ch.offsets[i] = quint16(300 + 6 * n + i);
        ch.preheat = ChannelConfig::Preheat((n + 3) % 10);
        ch.maxcurrent = quint8(1 + n % 16);
        ch.maxvoltage = quint8(30 + n);
        ch.dmxlimit = quint8(200 + n);
        ch.precision = quint8(n % 2);
    }
    c.fan.mode = 2;
    c.fan.max = 55;
    c.fan.min = 25;
    c.lcd.active = true;
    c.lcd.saverMin = 42;
    c.lcd.screen = LcdConfig::Menu;
    c.passwords = true;
    // Passwords are decimal text; 4660 travels as the word 34 12.
    c.admin = QStringLiteral("4660");  // 0x1234
    c.user = QStringLiteral("65535");
    c.expert = QStringLiteral("258");  // 0x0102
    c.name = QStringLiteral("Stage Left");
    return c;
}

QByteArray blockFixture()
{
    // The block is 524 bytes: two bytes of no-signal settings, then ip, netmask and gateway, three
    // universes from 14, 24 channel records from 20 to 475, fan, lcd and the password switch,
    // three password words from 483, reserved bytes 489 to 491 left zero, and a 32-byte name from
    // 492.
    QByteArray b = zeros(524);
    setU8(b, 0, 4);
    setU8(b, 1, 17);
    b.replace(2, 4, hex("C0A80132"));
    b.replace(6, 4, hex("FFFFFF00"));
    b.replace(10, 4, hex("C0A80101"));
    b.replace(14, 6, hex("07 03 08 04 09 0F"));  // port before subnet
    for (int n = 0; n < 24; ++n) {
        // Channel records are 19 bytes each: merge, curve, six offset words, preheat, max current,
        // max voltage, DMX limit and precision, so channel 1 starts at 39.
        const int at = 20 + 19 * n;
        setU8(b, at, n % 17);
        setU8(b, at + 1, n % 10);
        for (int i = 0; i < 6; ++i)
            setU16(b, at + 2 + 2 * i, 300 + 6 * n + i);
        setU8(b, at + 14, (n + 3) % 10);
        setU8(b, at + 15, 1 + n % 16);
        setU8(b, at + 16, 30 + n);
        setU8(b, at + 17, 200 + n);
        setU8(b, at + 18, n % 2);
    }
    b.replace(476, 3, hex("02 37 19"));  // mode, max 55, min 25
    b.replace(479, 3, hex("01 2A 09"));  // lcd active, saver 42 min, Menu
    setU8(b, 482, 1);
    b.replace(483, 6, hex("3412 FFFF 0201"));  // admin, user, expert
    // The ten name bytes are followed by zeros up to byte 523.
    b.replace(492, 10, QByteArrayLiteral("Stage Left"));
    return b;
}

QByteArray joinReplies(const QList<QByteArray> &uploads)
{
    // Byte 0 of each upload block is its index byte. Dropping it from each block and joining the
    // rest gives the record stream that decodeSceneRecords reads, 4 × 896 bytes.
    QByteArray buffer;
    for (const QByteArray &block : uploads)
        buffer.append(block.mid(1));
    return buffer;
}

// Every field random over the whole range its bytes can carry, wider than the editor offers.
DimmerConfig wideRandomConfig(QRandomGenerator &rng)
{
    // byte(max) is uniform over 0 to max, so byte() covers the full 0 to 255.
    auto byte = [&rng](int max = 255) { return quint8(rng.bounded(max + 1)); };
    DimmerConfig c;
    c.nosignalaction = byte(5);
    c.nosignalscene = quint8(1 + rng.bounded(128));
    c.ip = QHostAddress(rng.generate());
    // Decoding sets address to the ip from the block, so the original must match for the
    // comparison.
    c.address = c.ip;
    c.netmask = QHostAddress(rng.generate());
    c.gateway = QHostAddress(rng.generate());
    c.passwords = rng.bounded(2);
    c.admin = QString::number(rng.bounded(65536));
    c.user = QString::number(rng.bounded(65536));
    c.expert = QString::number(rng.bounded(65536));
    c.name = QString();
    // The name is 0 to 32 printable ASCII characters, and 32 is the most the block keeps.
    for (int i = rng.bounded(33); i > 0; --i)
        c.name.append(QChar(0x20 + rng.bounded(0x5F)));
    c.fan = FanConfig{byte(2), byte(40), byte(65)};
    // The fan mode is shifted from 0 to 2 up to 1 to 3.
    c.fan.mode += 1;
    c.lcd.active = rng.bounded(2);
    c.lcd.saverMin = byte();
    const int screens[] = {0, 2, 3, 8, 9, 21};
    c.lcd.screen = LcdConfig::ResumeScreen(screens[rng.bounded(6)]);
    for (UniverseConfig &u : c.artnet)
        u = UniverseConfig{byte(15), byte(15)};
    for (ChannelConfig &ch : c.channels) {
        ch.merge = ChannelConfig::Merge(rng.bounded(17));
        ch.curve = ChannelConfig::CurveType(rng.bounded(10));
        for (quint16 &o : ch.offsets)
            o = quint16(1 + rng.bounded(512));
        ch.preheat = ChannelConfig::Preheat(rng.bounded(10));
        ch.maxcurrent = byte();
        ch.maxvoltage = byte();
        ch.dmxlimit = byte();
        ch.precision = byte(1);
    }
    for (SceneConfig &s : c.scenes) {
        for (quint8 &level : s.channels)
            level = byte();
        s.inMin = byte();
        // Seconds stop at 59 because larger values carry into minutes and would not come back
        // unchanged.
        s.inSec = byte(59);
        s.durMin = byte();
        s.durSec = byte(59);
    }
    c.programscenes.clear();
    // A program has 1 to 64 steps, each a scene index from 0 to 127.
    for (int i = 1 + rng.bounded(64); i > 0; --i)
        c.programscenes.append(byte(127));
    for (int i = 0; i < c.curves.size(); ++i) {
        for (quint16 &v : c.curves[i].values)
            v = quint16(rng.bounded(65536));
        // Setpoints are random only for user curves. Predefined curves get theirs from
        // generateCurve on decode, which is why the expected config replaces them later.
        if (i >= DimmerConfig::PredefinedCurveCount) {
            for (CurvePoint &p : c.curves[i].setpoints)
                p = CurvePoint{quint16(rng.bounded(65536)), quint16(rng.bounded(65536))};
        }
    }
    return c;
}

} // namespace

class TestTransferCodec : public QObject
{
    Q_OBJECT

private slots:
    void configBlockEncodesAtItsOffsets();
    void configBlockDecodesFromItsOffsets();
    void configBlockOfWrongSizeChangesNothing_data();
    void configBlockOfWrongSizeChangesNothing();
    void passwordsTravelAsNumbers_data();
    void passwordsTravelAsNumbers();
    void longNameIsCut();
    void wholeConfigurationSurvivesRoundTrip();

    void sceneBlocks();
    void sceneRecordsFromShortBuffer();
    void sceneTimes_data();
    void sceneTimes();

    void programUpload_data();
    void programUpload();
    void programDownload_data();
    void programDownload();
    void programsOfEveryLengthSurvive();

    void curveUpload();
    void curveDownload_data();
    void curveDownload();
    void curveFromShortReply();
};

void TestTransferCodec::configBlockEncodesAtItsOffsets()
{
    DimmerConfig c = blockConfig();
    // Reserved bytes are never sent, so bytes 489 to 491 of the block stay zero whatever they
    // hold.
    c.reserved = {7, 8, 9};  // kept from a download, never sent back
    const QByteArray block = encodeConfigBlock(c);
    QCOMPARE(block.size(), 524);
    QCOMPARE(block.toHex(' '), blockFixture().toHex(' '));
}

void TestTransferCodec::configBlockDecodesFromItsOffsets()
{
    QByteArray fixture = blockFixture();
    // These bytes are read into reserved on decode.
    fixture.replace(489, 3, hex("07 08 09"));

    DimmerConfig decoded;
    // Decoding replaces this address with the ip from the block.
    decoded.address = QHostAddress(QStringLiteral("10.0.0.99"));  // the address used to reach it
    QVERIFY(decodeConfigBlock(fixture, decoded));

    DimmerConfig expected = blockConfig();
    expected.address = expected.ip;
    expected.reserved = {7, 8, 9};
    const QStringList diff = configDifferences(decoded, expected);
    // configDifferences lists each mismatched field; an empty list means the configs are equal.
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
}

void TestTransferCodec::configBlockOfWrongSizeChangesNothing_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("523") << 523;
    QTest::newRow("525") << 525;
}

void TestTransferCodec::configBlockOfWrongSizeChangesNothing()
{
    QFETCH(int, size);
    QByteArray payload = blockFixture();
    payload.resize(size);  // grows with zeros or cuts the fixture

    const DimmerConfig before = blockConfig();
    DimmerConfig config = before;
    config.name = QStringLiteral("Untouched");
    const DimmerConfig reference = config;
    // Only exactly 524 bytes are accepted. Any other size returns false and leaves every field,
    // the name included, unchanged.
    QVERIFY(!decodeConfigBlock(payload, config));
    const QStringList diff = configDifferences(config, reference);
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
}

void TestTransferCodec::passwordsTravelAsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("back");
    QTest::newRow("leading zeros") << "0042" << hex("2A00") << "42";
    QTest::newRow("zero") << "0000" << hex("0000") << "0";
    // Decimal text is stored modulo 65536, little-endian: 70000 is 0x11170, its low word 0x1170
    // goes out as 70 11 and comes back as 4464.
    QTest::newRow("above 16 bits") << "70000" << hex("7011") << "4464";
    // The number is reduced to 2770 (0x0AD2), sent as D2 0A.
    QTest::newRow("many digits") << "123456789012345678901234567890" << hex("D20A") << "2770";
    // Text with any non-digit, a sign or a leading space, and empty text, all go out as 0.
    QTest::newRow("letters") << "12a4" << hex("0000") << "0";
    QTest::newRow("sign") << "-5" << hex("0000") << "0";
    QTest::newRow("space") << " 12" << hex("0000") << "0";
    QTest::newRow("empty") << "" << hex("0000") << "0";
}

void TestTransferCodec::passwordsTravelAsNumbers()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, wire);
    QFETCH(QString, back);

    DimmerConfig c;
    c.admin = text;
    c.user = text;
    c.expert = text;
    const QByteArray block = encodeConfigBlock(c);
    QCOMPARE(block.mid(483, 2).toHex(), wire.toHex());
    QCOMPARE(block.mid(485, 2).toHex(), wire.toHex());
    QCOMPARE(block.mid(487, 2).toHex(), wire.toHex());

    DimmerConfig decoded;
    QVERIFY(decodeConfigBlock(block, decoded));
    QCOMPARE(decoded.admin, back);
    QCOMPARE(decoded.user, back);
    QCOMPARE(decoded.expert, back);
}

void TestTransferCodec::longNameIsCut()
{
    DimmerConfig c;
    c.name = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QByteArray block = encodeConfigBlock(c);
    QCOMPARE(block.size(), 524);
    // A 36-character name keeps only its first 32 characters, filling the name field to the end of
    // the block.
    QCOMPARE(block.mid(492), QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
    DimmerConfig decoded;
    QVERIFY(decodeConfigBlock(block, decoded));
    QCOMPARE(decoded.name, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
}

void TestTransferCodec::wholeConfigurationSurvivesRoundTrip()
{
    // Fixed seeds make each failure reproducible, and the seed is named in the message.
    for (quint32 seed : {1u, 2u, 3u, 940u}) {
        QRandomGenerator rng(seed);
        const DimmerConfig original = wideRandomConfig(rng);

        DimmerConfig back;
        QVERIFY(decodeConfigBlock(encodeConfigBlock(original), back));
        const QList<QByteArray> blocks = encodeSceneBlocks(original);
        QCOMPARE(blocks.size(), 4);
        decodeSceneRecords(joinReplies(blocks), back);
        back.programscenes = decodeProgram(encodeProgram(original.programscenes));
        for (int i = 0; i < DimmerConfig::CurveCount; ++i)
            back.curves[i] = decodeCurve(i, encodeCurve(i, original.curves.at(i)).mid(1));

        DimmerConfig expected = original;
        // Predefined curves do not carry setpoints across, so the expected ones are the generated
        // ones.
        for (int i = 0; i < DimmerConfig::PredefinedCurveCount; ++i)
            expected.curves[i].setpoints = DimmerConfig::generateCurve(i).setpoints;
        const QStringList diff = configDifferences(back, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("seed %1:\n").arg(seed) + diff.join(QLatin1Char('\n'))));
    }
}

void TestTransferCodec::sceneBlocks()
{
    DimmerConfig c;
    SceneConfig s;
    for (int i = 0; i < 24; ++i)
        s.channels[i] = quint8(i + 1);
    s.inMin = 75;
    s.inSec = 30;
    s.durMin = 255;
    s.durSec = 59;
    // Each block holds 32 scenes, so scene 33 is record 1 of block 1 and scene 127 is record 31 of
    // block 3.
    c.scenes[33] = s;    // block 1, record 1
    c.scenes[127] = s;   // block 3, last record

    const QList<QByteArray> blocks = encodeSceneBlocks(c);
    QCOMPARE(blocks.size(), 4);
    // A 28-byte record: 24 levels, then fade-in minutes and seconds (75 = 4B, 30 = 1E) and
    // duration minutes and seconds.
    QByteArray record = hex("0102030405060708090A0B0C0D0E0F101112131415161718 4B 1E FF 3B");
    for (int k = 0; k < 4; ++k) {
        // Each block is one index byte, the first scene number 32k, followed by 32 × 28 = 896
        // record bytes.
        QByteArray expected = zeros(897);
        setU8(expected, 0, 32 * k);
        if (k == 1)
            expected.replace(1 + 28, 28, record);
        if (k == 3)
            expected.replace(1 + 31 * 28, 28, record);
        QCOMPARE(blocks.at(k).toHex(' '), expected.toHex(' '));
    }

    QByteArray buffer = zeros(4 * 896);
    buffer.replace(100 * 28, 28, record);
    DimmerConfig d;
    // Scene 5 is changed beforehand, and decoding must set it back from the buffer's zero record.
    d.scenes[5].channels[0] = 9;
    decodeSceneRecords(buffer, d);
    QCOMPARE(d.scenes.size(), 128);
    QCOMPARE(d.scenes.at(100), s);
    QCOMPARE(d.scenes.at(5), SceneConfig());
}

void TestTransferCodec::sceneRecordsFromShortBuffer()
{
    DimmerConfig c;
    for (SceneConfig &s : c.scenes)
        s.channels.fill(200);
    // Scene 0 complete, scene 1 up to its seventh level, nothing after.
    QByteArray buffer = hex("0102030405060708090A0B0C0D0E0F101112131415161718 01 02 03 04");
    buffer.append(hex("AABBCCDDEEFF11"));
    decodeSceneRecords(buffer, c);

    QCOMPARE(c.scenes.size(), 128);
    QCOMPARE(c.scenes.at(0).channels.at(23), quint8(0x18));
    QCOMPARE(c.scenes.at(0).durSec, quint8(4));
    QVector<quint8> levels(24, 0);
    const quint8 present[] = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x11};
    std::copy(std::begin(present), std::end(present), levels.begin());
    // The levels that arrived are kept and the rest read as zero, not the earlier 200.
    QCOMPARE(c.scenes.at(1).channels, levels);
    QCOMPARE(c.scenes.at(1).inMin, quint8(0));
    // Scenes past the end of the buffer are reset to their defaults.
    QCOMPARE(c.scenes.at(127), SceneConfig());
}

void TestTransferCodec::sceneTimes_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("wireMinutes");
    QTest::addColumn<int>("wireSeconds");
    QTest::newRow("75 min 30 s") << 75 << 30 << 75 << 30;
    QTest::newRow("zero") << 0 << 0 << 0 << 0;
    QTest::newRow("longest") << 255 << 59 << 255 << 59;
    // Seconds above 59 carry into minutes: 75 s becomes 1 min 15 s, and 10 min 255 s becomes 14
    // min 15 s.
    QTest::newRow("seconds carried") << 0 << 75 << 1 << 15;
    QTest::newRow("seconds carried far") << 10 << 255 << 14 << 15;
    // Minutes cannot go past 255, so 255 min 60 s is held at 255 min 59 s.
    QTest::newRow("carry held at maximum") << 255 << 60 << 255 << 59;
}

void TestTransferCodec::sceneTimes()
{
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, wireMinutes);
    QFETCH(int, wireSeconds);

    DimmerConfig c;
    c.scenes[0].inMin = quint8(minutes);
    c.scenes[0].inSec = quint8(seconds);
    c.scenes[0].durMin = quint8(minutes);
    c.scenes[0].durSec = quint8(seconds);
    const QByteArray block = encodeSceneBlocks(c).at(0);
    QCOMPARE(int(quint8(block.at(1 + 24))), wireMinutes);
    QCOMPARE(int(quint8(block.at(1 + 25))), wireSeconds);
    QCOMPARE(int(quint8(block.at(1 + 26))), wireMinutes);
    QCOMPARE(int(quint8(block.at(1 + 27))), wireSeconds);

    // A dimmer that sends such a pair gets the same treatment on download.
    QByteArray reply = zeros(28);
    setU8(reply, 24, minutes);
    setU8(reply, 25, seconds);
    DimmerConfig d;
    decodeSceneRecords(reply, d);
    QCOMPARE(int(d.scenes.at(0).inMin), wireMinutes);
    QCOMPARE(int(d.scenes.at(0).inSec), wireSeconds);
}

void TestTransferCodec::programUpload_data()
{
    QTest::addColumn<QVector<quint8>>("steps");
    QTest::addColumn<QByteArray>("payload");

    QVector<quint8> sixtyFour;
    // The upload form is a count byte, 0x40 for 64, followed by 64 slots, each holding its step
    // plus one.
    QByteArray allSlots = hex("40");
    for (int i = 0; i < 64; ++i) {
        sixtyFour.append(quint8(2 * i));
        allSlots.append(char(2 * i + 1));
    }
    QVector<quint8> tooLong = sixtyFour;
    tooLong << 1 << 2 << 3;

    QTest::newRow("3 steps") << QVector<quint8>{4, 0, 9} << hex("03 05 01 0A") + zeros(61);
    QTest::newRow("scene 127") << QVector<quint8>{127} << hex("01 80") + zeros(63);
    // 255 + 1 wraps to 0 within a byte.
    QTest::newRow("index 255 wraps to 0") << QVector<quint8>{255} << hex("01 00") + zeros(63);
    QTest::newRow("64 steps fill all slots") << sixtyFour << allSlots;
    // Steps past 64 are dropped and the count stays 64.
    QTest::newRow("67 steps cut to 64") << tooLong << allSlots;
    // No steps gives a zero count and 64 zero slots.
    QTest::newRow("empty") << QVector<quint8>{} << zeros(65);
}

void TestTransferCodec::programUpload()
{
    QFETCH(QVector<quint8>, steps);
    QFETCH(QByteArray, payload);
    QCOMPARE(encodeProgram(steps).toHex(' '), payload.toHex(' '));
}

void TestTransferCodec::programDownload_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QVector<quint8>>("steps");
    QTest::newRow("3 steps") << hex("03 05 01 0A") << QVector<quint8>{4, 0, 9};
    QTest::newRow("upload form") << hex("03 05 01 0A") + zeros(61) << QVector<quint8>{4, 0, 9};
    // Slot byte 0 decodes back to 255, the inverse of the wrap on upload.
    QTest::newRow("byte 0 is 255") << hex("02 00 80") << QVector<quint8>{255, 127};
    // When the count claims more steps than the bytes hold, only the steps present are returned.
    QTest::newRow("fewer bytes than count") << hex("05 01 02") << QVector<quint8>{0, 1};
    QTest::newRow("count only") << hex("04") << QVector<quint8>{};
    // A zero count ignores any bytes that follow.
    QTest::newRow("count 0") << hex("00 05 06") << QVector<quint8>{};
    QTest::newRow("empty") << QByteArray() << QVector<quint8>{};
}

void TestTransferCodec::programDownload()
{
    QFETCH(QByteArray, payload);
    QFETCH(QVector<quint8>, steps);
    QCOMPARE(decodeProgram(payload), steps);
}

void TestTransferCodec::programsOfEveryLengthSurvive()
{
    QRandomGenerator rng(64);
    for (int length = 1; length <= 64; ++length) {
        QVector<quint8> steps;
        for (int i = 0; i < length; ++i)
            steps.append(quint8(rng.bounded(128)));
        const QByteArray upload = encodeProgram(steps);
        QCOMPARE(upload.size(), 65);
        // The dimmer answers with the count and the steps only.
        QCOMPARE(decodeProgram(upload.left(1 + length)), steps);
    }
}

void TestTransferCodec::curveUpload()
{
    CurveConfig curve;
    for (int i = 0; i < 256; ++i)
        curve.values.append(quint16(i == 255 ? 1000 : 0x0100 + i));
    for (int i = 0; i < 13; ++i)
        curve.setpoints.append(CurvePoint{quint16(20 * i), quint16(0x0200 + i)});

    // The upload is 565 bytes: the index byte, 256 value words, then 13 first setpoint words at
    // 513 and 13 second words at 539.
    QByteArray expected = zeros(565);
    setU8(expected, 0, 7);
    for (int i = 0; i < 256; ++i)
        setU16(expected, 1 + 2 * i, 0x0100 + i);
    expected.replace(1 + 510, 2, hex("E803"));
    for (int i = 0; i < 13; ++i) {
        setU16(expected, 1 + 512 + 2 * i, 20 * i);
        setU16(expected, 1 + 538 + 2 * i, 0x0200 + i);
    }
    QCOMPARE(encodeCurve(7, curve).toHex(' '), expected.toHex(' '));
}

void TestTransferCodec::curveDownload_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("userCurve");
    QTest::newRow("logarithmic") << 0 << false;
    QTest::newRow("on/off") << 3 << false;
    QTest::newRow("reversed") << 4 << false;
    QTest::newRow("user 1") << 5 << true;
    QTest::newRow("user 5") << 9 << true;
}

void TestTransferCodec::curveDownload()
{
    QFETCH(int, index);
    QFETCH(bool, userCurve);

    // The reply has the same layout without the index byte, so it is 564 bytes.
    QByteArray reply = zeros(564);
    QVector<quint16> values;
    for (int i = 0; i < 256; ++i) {
        values.append(quint16(999 - i));
        setU16(reply, 2 * i, 999 - i);
    }
    QVector<CurvePoint> points;
    for (int i = 0; i < 13; ++i) {
        points.append(CurvePoint{quint16(i + 1), quint16(50 + i)});
        setU16(reply, 512 + 2 * i, i + 1);
        setU16(reply, 538 + 2 * i, 50 + i);
    }

    const CurveConfig curve = decodeCurve(index, reply);
    QCOMPARE(curve.values, values);
    // Indexes 0, 3 and 4 keep the generated setpoints and ignore those in the reply; user curves 5
    // and 9 take them from the reply.
    QCOMPARE(curve.setpoints, userCurve ? points : DimmerConfig::generateCurve(index).setpoints);
}

void TestTransferCodec::curveFromShortReply()
{
    const CurveConfig generated = DimmerConfig::generateCurve(6);
    // Two whole values arrive, 1 and 2, and the fifth byte is half a value. From index 2 on,
    // values and all setpoints come from generateCurve(6), even though 6 is a user curve.
    const CurveConfig curve = decodeCurve(6, hex("0100 0200 03"));
    QCOMPARE(curve.values.size(), 256);
    QCOMPARE(curve.values.at(0), quint16(1));
    QCOMPARE(curve.values.at(1), quint16(2));
    QCOMPARE(curve.values.mid(2), generated.values.mid(2));
    QCOMPARE(curve.setpoints, generated.setpoints);
}

QTEST_GUILESS_MAIN(TestTransferCodec)
#include "tst_transfercodec.moc"
