// SPDX-License-Identifier: GPL-3.0-or-later
// Status value types and the two status payloads against hand-built fixtures.
#include "statusinfo.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// Stores v little-endian in two bytes, low byte first, so 0x0102 becomes 02 01; offset + 1 must
// lie inside b.
void setU16(QByteArray &b, int offset, int v)
{
    b[offset] = char(v & 0xFF);
    b[offset + 1] = char((v >> 8) & 0xFF);
}

// Builds count zero flags and sets each listed index to 1, so flags(3, {2}) is {0, 0, 1}; every
// index must be below count.
QVector<quint8> flags(int count, std::initializer_list<int> set = {})
{
    QVector<quint8> list(count, 0);
    for (int i : set)
        list[i] = 1;
    return list;
}

// Channel c: output 1000 - c, input value 0x100 + c, fuse ok on even channels,
// spare 0xBEEF, source c % 9, input i = 0x100 * i + c.
QByteArray channelFixture()
{
    // The payload is 24 records of 24 bytes. Each record holds output at 0, input value at 2, the
    // fuse byte at 4, spare at 5 to 6, source at 7 and eight input words at 8 to 23, so channel 3
    // starts at byte 72.
    QByteArray b(576, '\0');
    for (int c = 0; c < 24; ++c) {
        const int at = 24 * c;
        setU16(b, at, 1000 - c);
        setU16(b, at + 2, 0x100 + c);
        b[at + 4] = char(c % 2 == 0 ? 1 : 0);
        // The spare word sits at an odd offset inside the record, so a decoder that rounds to word
        // boundaries would read the wrong bytes.
        setU16(b, at + 5, 0xBEEF);
        b[at + 7] = char(c % 9);
        // Input i of channel c is 0x100 * i + c, so channel 1 input 7 is 0x701, the value the
        // short-payload test checks.
        for (int i = 0; i < 8; ++i)
            setU16(b, at + 8 + 2 * i, 0x100 * i + c);
    }
    return b;
}

QByteArray deviceFixture()
{
    // The name fills exactly bytes 0 to 19, bytes 20 to 31 stay zero, and the words from 32 on are
    // frequency, two temperatures (34, 36), three phase voltages (38, 40, 42) and current (44).
    QByteArray b(184, '\0');
    b.replace(0, 20, QByteArrayLiteral("Dimmer r\xF3wnie longer"));  // a Latin-1 letter
    setU16(b, 32, 500);        // 50.0 Hz
    setU16(b, 34, 351);        // 35.1 C
    // This is the second temperature; the test expects it as 0x0102, which pins the byte order.
    setU16(b, 36, 0x0102);
    setU16(b, 38, 230);
    setU16(b, 40, 231);
    setU16(b, 42, 0x0301);
    setU16(b, 44, 0x1234);     // current
    b[46] = 1;                 // fan 1 running
    b[47] = 2;                 // fan 2 some other value
    // Five 24-byte per-channel lists start at 48, 72, 96, 120 and 144. Bytes 168 to 183 hold
    // temperature warnings (2), phase loss (3), modules not responding (3), phase errors (3),
    // thermistors missing (2), thermistors shorted (2) and the error flag.
    b[48 + 0] = 1;             // overload ch 1
    b[48 + 23] = 1;            // overload ch 24
    b[72 + 1] = 1;             // output shorted ch 2
    b[96 + 2] = 5;             // fuse missing ch 3 (any nonzero)
    b[120 + 3] = 1;            // open circuit ch 4
    b[144 + 4] = 1;            // triac shorted ch 5
    b[169] = 1;                // temperature warning sensor 2
    b[172] = 1;                // phase 3 loss
    b[173] = 1;                // module 1 not responding
    b[177] = 1;                // phase 2 error
    b[179] = 1;                // thermistor 1 missing
    b[182] = 1;                // thermistor 2 shorted
    b[183] = 1;                // error flag
    return b;
}

} // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestStatusInfo : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void channelStatusAtItsOffsets();
    void shortChannelStatus();
    void deviceStatusAtItsOffsets();
    void shortDeviceStatus_data();
    void shortDeviceStatus();
    void channelErrorLevel_data();
    void channelErrorLevel();
    void json();
};

void TestStatusInfo::defaults()
{
    // A default channel reports its fuse as ok and carries eight zero inputs, unlike a channel
    // decoded from missing bytes.
    const ChannelInfo ch;
    QCOMPARE(ch.output(), quint16(0));
    QVERIFY(ch.fuseOk());
    QCOMPARE(ch.inputs(), QVector<quint16>(8, 0));

    // Each error list is sized to its count and zero, so callers can index it without checking the
    // size.
    const StatusErrors e;
    QCOMPARE(e.overload(), flags(24));
    QCOMPARE(e.triacShorted(), flags(24));
    QCOMPARE(e.temperatureWarning(), flags(2));
    QCOMPARE(e.phaseLoss(), flags(3));
    QCOMPARE(e.moduleNotResponding(), flags(3));
    QCOMPARE(e.thermistorShorted(), flags(2));
    QCOMPARE(e.errorFlag(), quint8(0));

    // A default status already has 24 channels, two temperatures, three phase voltages and two
    // fans.
    const StatusInfo info;
    QVERIFY(info.name().isEmpty());
    QCOMPARE(info.channels().size(), 24);
    QVERIFY(info.channels().at(23).fuseOk());
    QCOMPARE(info.temperatures(), QVector<quint16>(2, 0));
    QCOMPARE(info.phaseVoltages(), QVector<quint16>(3, 0));
    QCOMPARE(info.fans(), QVector<quint8>(2, 0));

    // Queued signals carry it by this name.
    const int type = QMetaType::type("StatusInfo");
    QVERIFY(type != QMetaType::UnknownType);
    QCOMPARE(type, qMetaTypeId<StatusInfo>());
    // The QVariant round trip shows that the value comes back out with its name intact.
    StatusInfo named;
    named.setName(QStringLiteral("copy"));
    QCOMPARE(QVariant::fromValue(named).value<StatusInfo>().name(), QStringLiteral("copy"));
}

void TestStatusInfo::channelStatusAtItsOffsets()
{
    const QVector<ChannelInfo> channels = decodeChannelStatus(channelFixture());
    QCOMPARE(channels.size(), 24);
    for (int c = 0; c < 24; ++c) {
        const ChannelInfo &ch = channels.at(c);
        QCOMPARE(ch.output(), quint16(1000 - c));
        QCOMPARE(ch.inputValue(), quint16(0x100 + c));
        QCOMPARE(ch.fuseOk(), c % 2 == 0);
        QCOMPARE(ch.spare(), quint16(0xBEEF));
        QCOMPARE(ch.source(), quint8(c % 9));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(ch.inputs().at(i), quint16(0x100 * i + c));
    }
    // Encoding the decoded channels must give the input byte for byte; toHex(' ') makes a failure
    // show which byte differs.
    QCOMPARE(encodeChannelStatus(channels).toHex(' '), channelFixture().toHex(' '));
}

void TestStatusInfo::shortChannelStatus()
{
    // Two whole records and the output and half the input value of the third.
    const QByteArray payload = channelFixture().left(2 * 24 + 3);
    const QVector<ChannelInfo> channels = decodeChannelStatus(payload);
    // The result is padded to 24 channels even though the payload holds fewer than three records.
    QCOMPARE(channels.size(), 24);
    QCOMPARE(channels.at(1).inputs().at(7), quint16(0x701));
    QCOMPARE(channels.at(2).output(), quint16(998));
    // Only the low byte 0x02 of 0x102 arrived, and the missing high byte counts as zero.
    QCOMPARE(channels.at(2).inputValue(), quint16(0x02));
    // Channel 2 would have its fuse ok in a full payload. A fuse byte that never arrived reads as
    // zero, so the channel is not ok, and the default of true is not kept.
    QVERIFY(!channels.at(2).fuseOk());
    QCOMPARE(channels.at(2).inputs(), QVector<quint16>(8, 0));
    QCOMPARE(channels.at(23).output(), quint16(0));
    // Channels wholly absent from the payload are zero records, not default ones, so their fuse is
    // not ok either.
    QVERIFY(!channels.at(23).fuseOk());

    // Missing channels go out as zero records, extra ones are dropped.
    QCOMPARE(encodeChannelStatus(channels.mid(0, 3)).toHex(),
             (payload + QByteArray(576 - payload.size(), '\0')).toHex());
    // 48 channels are cut to the first 24, so the size stays 576.
    QCOMPARE(encodeChannelStatus(channels + channels).size(), 576);
}

void TestStatusInfo::deviceStatusAtItsOffsets()
{
    StatusInfo info;
    // Decoding fills an existing StatusInfo in place rather than returning a new one.
    decodeDeviceStatus(deviceFixture(), info);

    // Byte 0xF3 is read as Latin-1, giving the letter ó.
    QCOMPARE(info.name(), QStringLiteral("Dimmer r\u00F3wnie longer"));
    QCOMPARE(info.frequency(), quint16(500));
    QCOMPARE(info.temperatures(), (QVector<quint16>{351, 0x0102}));
    QCOMPARE(info.phaseVoltages(), (QVector<quint16>{230, 231, 0x0301}));
    QCOMPARE(info.current(), quint16(0x1234));
    QCOMPARE(info.fans(), (QVector<quint8>{1, 2}));
    const StatusErrors e = info.errors();
    QCOMPARE(e.overload(), flags(24, {0, 23}));
    QCOMPARE(e.outputShorted(), flags(24, {1}));
    QVector<quint8> fuse = flags(24);
    fuse[2] = 5;
    QCOMPARE(e.fuseMissing(), fuse);
    QCOMPARE(e.openCircuit(), flags(24, {3}));
    QCOMPARE(e.triacShorted(), flags(24, {4}));
    QCOMPARE(e.temperatureWarning(), flags(2, {1}));
    QCOMPARE(e.phaseLoss(), flags(3, {2}));
    QCOMPARE(e.moduleNotResponding(), flags(3, {0}));
    QCOMPARE(e.phaseError(), flags(3, {1}));
    QCOMPARE(e.thermistorMissing(), flags(2, {0}));
    QCOMPARE(e.thermistorShorted(), flags(2, {1}));
    QCOMPARE(e.errorFlag(), quint8(1));
    // The device payload leaves the channel list alone, so it keeps its 24 default channels.
    QCOMPARE(info.channels().size(), 24);  // not part of this payload

    QCOMPARE(encodeDeviceStatus(info).toHex(' '), deviceFixture().toHex(' '));
}

void TestStatusInfo::shortDeviceStatus_data()
{
    QTest::addColumn<int>("size");
    // Each size cuts at a field edge or inside a field. 33 splits the frequency word, 47 stops
    // before the second fan byte, 100 ends inside the fuse list at 96, and 183 drops only the
    // error flag.
    QTest::newRow("empty") << 0;
    QTest::newRow("part of the name") << 10;
    QTest::newRow("name only") << 32;
    QTest::newRow("half the frequency") << 33;
    QTest::newRow("up to the fans") << 47;
    QTest::newRow("into the fuse flags") << 100;
    QTest::newRow("without error flag") << 183;
}

void TestStatusInfo::shortDeviceStatus()
{
    QFETCH(int, size);
    // What a short payload must give: the fixture with every byte from size on zero.
    QByteArray padded = deviceFixture().left(size);
    // The expected result is the full fixture with every byte from size on replaced by zero.
    padded.append(QByteArray(184 - size, '\0'));
    StatusInfo expected;
    decodeDeviceStatus(padded, expected);

    // Decoded over a full report, so that stale values would show.
    StatusInfo info;
    decodeDeviceStatus(deviceFixture(), info);
    // The short payload is decoded over a full report. Any field it does not reach must be
    // cleared, not kept from the earlier decode, or the encoded bytes would differ from padded.
    decodeDeviceStatus(deviceFixture().left(size), info);
    QCOMPARE(encodeDeviceStatus(info).toHex(' '), padded.toHex(' '));
    QCOMPARE(info.name(), expected.name());
    // The name is the first min(size, 20) bytes as Latin-1; size 10 gives "Dimmer rów".
    QCOMPARE(info.name(), QString::fromLatin1(deviceFixture().left(qMin(size, 20))));
}

void TestStatusInfo::channelErrorLevel_data()
{
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("level");
    QTest::newRow("nothing") << QStringList() << 3 << 0;
    // Output shorted and triac shorted give level 2 and the other three lists give 1. When lists
    // of both levels are set the result is 2, and an index outside 0 to 23 gives 0.
    QTest::newRow("overload and triac shorted") << QStringList{"overload", "triacShorted"} << 3 << 2;
    QTest::newRow("output shorted") << QStringList{"outputShorted"} << 0 << 2;
    QTest::newRow("triac shorted, last channel") << QStringList{"triacShorted"} << 23 << 2;
    QTest::newRow("fuse missing only") << QStringList{"fuseMissing"} << 5 << 1;
    QTest::newRow("overload only") << QStringList{"overload"} << 5 << 1;
    QTest::newRow("open circuit only") << QStringList{"openCircuit"} << 5 << 1;
    QTest::newRow("all, index 24") << QStringList{"overload", "outputShorted", "fuseMissing", "openCircuit", "triacShorted"} << 24 << 0;
    QTest::newRow("all, index -1") << QStringList{"overload", "outputShorted", "fuseMissing", "openCircuit", "triacShorted"} << -1 << 0;
}

void TestStatusInfo::channelErrorLevel()
{
    QFETCH(QStringList, set);
    QFETCH(int, channel);
    QFETCH(int, level);

    // Every channel of a named list is set, so only the index decides.
    const QVector<quint8> all(24, 1);
    StatusErrors e;
    if (set.contains(QLatin1String("overload")))
        e.setOverload(all);
    if (set.contains(QLatin1String("outputShorted")))
        e.setOutputShorted(all);
    if (set.contains(QLatin1String("fuseMissing")))
        e.setFuseMissing(all);
    if (set.contains(QLatin1String("openCircuit")))
        e.setOpenCircuit(all);
    if (set.contains(QLatin1String("triacShorted")))
        e.setTriacShorted(all);
    QCOMPARE(e.channelErrorLevel(channel), level);

    // Lists cut short count as not set for the channels they lack.
    e.setOutputShorted(QVector<quint8>(2, 1));
    e.setTriacShorted({});
    e.setOverload({});
    e.setFuseMissing({});
    e.setOpenCircuit({});
    QCOMPARE(e.channelErrorLevel(1), 2);
    QCOMPARE(e.channelErrorLevel(2), 0);
}

void TestStatusInfo::json()
{
    StatusInfo info;
    decodeDeviceStatus(deviceFixture(), info);
    // Channels come from the separate channel payload and are attached after the device payload is
    // decoded.
    info.setChannels(decodeChannelStatus(channelFixture()));
    const QJsonObject o = statusToJson(info);

    QCOMPARE(o.value(QLatin1String("name")).toString(), QStringLiteral("Dimmer r\u00F3wnie longer"));
    QCOMPARE(o.value(QLatin1String("frequency")).toInt(), 500);
    QCOMPARE(o.value(QLatin1String("temperatures")).toArray(), (QJsonArray{351, 0x0102}));
    QCOMPARE(o.value(QLatin1String("phaseVoltages")).toArray(), (QJsonArray{230, 231, 0x0301}));
    QCOMPARE(o.value(QLatin1String("current")).toInt(), 0x1234);
    QCOMPARE(o.value(QLatin1String("fans")).toArray(), (QJsonArray{1, 2}));

    const QJsonObject errors = o.value(QLatin1String("errors")).toObject();
    // QJsonObject::keys() is sorted, so this checks for exactly these twelve error lists and no
    // others.
    QCOMPARE(errors.keys(), (QStringList{"errorFlag", "fuseMissing", "moduleNotResponding", "openCircuit",
                                         "outputShorted", "overload", "phaseError", "phaseLoss",
                                         "temperatureWarning", "thermistorMissing", "thermistorShorted",
                                         "triacShorted"}));
    QCOMPARE(errors.value(QLatin1String("errorFlag")).toInt(), 1);
    // The fuse-missing value keeps its raw byte 5 and is not reduced to 1.
    QCOMPARE(errors.value(QLatin1String("fuseMissing")).toArray().at(2).toInt(), 5);
    QCOMPARE(errors.value(QLatin1String("phaseLoss")).toArray(), (QJsonArray{0, 0, 1}));

    const QJsonArray channels = o.value(QLatin1String("channels")).toArray();
    QCOMPARE(channels.size(), 24);
    const QJsonObject ch = channels.at(1).toObject();
    // Each channel object carries exactly these six keys.
    QCOMPARE(ch.keys(), (QStringList{"fuseOk", "inputValue", "inputs", "output", "source", "spare"}));
    // Channel 1 of the fixture gives output 1000 - 1, input value 0x101, a fuse that is not ok
    // because 1 is odd, and source 1 % 9.
    QCOMPARE(ch.value(QLatin1String("output")).toInt(), 999);
    QCOMPARE(ch.value(QLatin1String("inputValue")).toInt(), 0x101);
    QCOMPARE(ch.value(QLatin1String("fuseOk")).toBool(), false);
    QCOMPARE(ch.value(QLatin1String("spare")).toInt(), 0xBEEF);
    QCOMPARE(ch.value(QLatin1String("source")).toInt(), 1);
    QCOMPARE(ch.value(QLatin1String("inputs")).toArray().at(7).toInt(), 0x701);
}

QTEST_GUILESS_MAIN(TestStatusInfo)
#include "tst_statusinfo.moc"
