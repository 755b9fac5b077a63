// SPDX-License-Identifier: GPL-3.0-or-later
// Binary payloads of configuration transfer: configuration block, scenes, program, curves.
#include "transfercodec.h"

#include "protocol.h"

namespace {

// Offsets inside the configuration block.
constexpr int ChannelsOffset = 20;
// Each channel record is 19 bytes: merge, curve, six 16-bit offsets (12 bytes), preheat,
// maxcurrent, maxvoltage, dmxlimit and precision, at record offsets 0, 1, 2 to 13, and 14 to 18.
constexpr int ChannelRecordSize = 19;
// The fan and LCD bytes follow the last channel record. They are seven single bytes and then three
// 16-bit passwords, 13 bytes in all, so they end at 489, where the reserved bytes start.
constexpr int FanOffset = ChannelsOffset + ChannelRecordSize * DimmerConfig::ChannelCount;  // 476
constexpr int ReservedOffset = 489;
constexpr int NameOffset = 492;
// Ties the offsets to the block size: if a field is added or resized without moving the name, the
// build fails instead of the name shifting.
static_assert(NameOffset + Protocol::TextFieldSize == Protocol::ConfigBlockSize, "block layout");

constexpr int SceneLevels = 24;

// Keeps only the low 8 bits, so 300 is written as 44.
void putU8(QByteArray &out, int value)
{
    out.append(char(quint8(value)));
}

// Little-endian, low byte first: 0x1234 is written as 0x34 and then 0x12. Bits above 16 are
// dropped.
void putU16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Writes the four octets most significant first, the order in which addressAt reads them back.
void putAddress(QByteArray &out, const QHostAddress &address)
{
    const quint32 v = address.toIPv4Address();
    putU8(out, int(v >> 24));
    putU8(out, int(v >> 16));
    putU8(out, int(v >> 8));
    putU8(out, int(v));
}

// Any offset outside data reads as 0. This is why every decoder here turns a short payload into
// zeros rather than failing.
quint8 u8At(const QByteArray &data, int offset)
{
    return offset >= 0 && offset < data.size() ? quint8(data.at(offset)) : 0;
}

quint16 u16At(const QByteArray &data, int offset)
{
    // Reads the two bytes little-endian, the inverse of putU16.
    return quint16(u8At(data, offset) | (u8At(data, offset + 1) << 8));
}

bool hasBytes(const QByteArray &data, int offset, int count)
{
    // True when all count bytes from offset lie inside data, for example offset 562 and count 2 in
    // a 564-byte reply.
    return offset >= 0 && offset + count <= data.size();
}

QHostAddress addressAt(const QByteArray &data, int offset)
{
    // Rebuilds the address from its dotted text, one decimal number per octet.
    return QHostAddress(QStringLiteral("%1.%2.%3.%4")
                            .arg(u8At(data, offset))
                            .arg(u8At(data, offset + 1))
                            .arg(u8At(data, offset + 2))
                            .arg(u8At(data, offset + 3)));
}

// A password text as the dimmer stores it: the low 16 bits of its decimal value, 0 for a
// text that is not all digits (the same texts the login refuses). Reduced digit by digit,
// so that no length of digits can overflow.
quint16 passwordNumber(const QString &text)
{
    // Traced for "70000": the value runs 7, 70, 700, 7000, then 70000 masked to 4464. An empty
    // text gives 0.
    if (text.isEmpty())
        return 0;
    quint32 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        // Masking at every step keeps the value below 65536, so value * 10 + 9 never nears 32
        // bits. The result still equals the full number mod 65536, because the remainder
        // distributes over multiplication and addition.
        value = (value * 10 + quint32(c.unicode() - '0')) & 0xFFFF;
    }
    return quint16(value);
}

} // namespace

QByteArray encodeConfigBlock(const DimmerConfig &config)
{
    // Fields are appended in exactly the order decodeConfigBlock reads them. Reordering any call
    // shifts every later offset.
    QByteArray out;
    out.reserve(Protocol::ConfigBlockSize);

    putU8(out, config.nosignalaction);
    putU8(out, config.nosignalscene);
    putAddress(out, config.ip);
    putAddress(out, config.netmask);
    putAddress(out, config.gateway);

    for (int u = 0; u < DimmerConfig::UniverseCount; ++u) {
        // value() yields a default record for a missing entry, so a configuration with short lists
        // still fills the full layout.
        const UniverseConfig universe = config.artnet.value(u);
        putU8(out, universe.port);
        putU8(out, universe.subnet);
    }

    for (int c = 0; c < DimmerConfig::ChannelCount; ++c) {
        const ChannelConfig ch = config.channels.value(c);
        putU8(out, ch.merge);
        putU8(out, ch.curve);
        for (int i = 0; i < ChannelConfig::OffsetCount; ++i)
            putU16(out, ch.offsets.value(i));
        putU8(out, ch.preheat);
        putU8(out, ch.maxcurrent);
        putU8(out, ch.maxvoltage);
        putU8(out, ch.dmxlimit);
        putU8(out, ch.precision);
    }

    putU8(out, config.fan.mode);
    putU8(out, config.fan.max);
    putU8(out, config.fan.min);
    // Booleans go out as 1 or 0; the decoder treats any nonzero byte as true.
    putU8(out, config.lcd.active ? 1 : 0);
    putU8(out, config.lcd.saverMin);
    putU8(out, config.lcd.screen);
    putU8(out, config.passwords ? 1 : 0);
    // Passwords travel as numbers and come back as decimal texts, so "0042" returns as "42".
    putU16(out, passwordNumber(config.admin));
    putU16(out, passwordNumber(config.user));
    putU16(out, passwordNumber(config.expert));
    // What the dimmer does with these bytes is unknown, so the tool never sends what it kept.
    out.append(DimmerConfig::ReservedCount, '\0');
    out.append(Protocol::encodeTextField(config.name));

    // Only checked in debug builds; a release build returns a wrong-sized block unchecked.
    Q_ASSERT(out.size() == Protocol::ConfigBlockSize);
    return out;
}

bool decodeConfigBlock(const QByteArray &payload, DimmerConfig &config)
{
    // The size is checked before anything is written, so a refused payload leaves config exactly
    // as it was.
    if (payload.size() != Protocol::ConfigBlockSize)
        return false;

    config.nosignalaction = u8At(payload, 0);
    config.nosignalscene = u8At(payload, 1);
    config.ip = addressAt(payload, 2);
    // Address follows the ip stored in the block.
    config.address = config.ip;
    config.netmask = addressAt(payload, 6);
    config.gateway = addressAt(payload, 10);

    // The lists are resized to the fixed counts whatever their earlier sizes.
    config.artnet.resize(DimmerConfig::UniverseCount);
    for (int u = 0; u < DimmerConfig::UniverseCount; ++u) {
        config.artnet[u].port = u8At(payload, 14 + 2 * u);
        config.artnet[u].subnet = u8At(payload, 15 + 2 * u);
    }

    config.channels.resize(DimmerConfig::ChannelCount);
    for (int c = 0; c < DimmerConfig::ChannelCount; ++c) {
        // Channel 2 (c = 1) starts at 20 + 19 = 39: offsets at 41 to 52 and precision at 57.
        const int at = ChannelsOffset + ChannelRecordSize * c;
        ChannelConfig &ch = config.channels[c];
        ch.merge = ChannelConfig::Merge(u8At(payload, at));
        ch.curve = ChannelConfig::CurveType(u8At(payload, at + 1));
        ch.offsets.resize(ChannelConfig::OffsetCount);
        for (int i = 0; i < ChannelConfig::OffsetCount; ++i)
            ch.offsets[i] = u16At(payload, at + 2 + 2 * i);
        ch.preheat = ChannelConfig::Preheat(u8At(payload, at + 14));
        ch.maxcurrent = u8At(payload, at + 15);
        ch.maxvoltage = u8At(payload, at + 16);
        ch.dmxlimit = u8At(payload, at + 17);
        ch.precision = u8At(payload, at + 18);
    }

    config.fan.mode = u8At(payload, FanOffset);
    config.fan.max = u8At(payload, FanOffset + 1);
    config.fan.min = u8At(payload, FanOffset + 2);
    config.lcd.active = u8At(payload, FanOffset + 3) != 0;
    config.lcd.saverMin = u8At(payload, FanOffset + 4);
    config.lcd.screen = LcdConfig::ResumeScreen(u8At(payload, FanOffset + 5));
    config.passwords = u8At(payload, FanOffset + 6) != 0;
    // Each password number becomes its decimal text, the form passwordNumber reads back.
    config.admin = QString::number(u16At(payload, FanOffset + 7));
    config.user = QString::number(u16At(payload, FanOffset + 9));
    config.expert = QString::number(u16At(payload, FanOffset + 11));

    // The reserved bytes are kept in config, though encodeConfigBlock writes zeros in their place.
    config.reserved.resize(DimmerConfig::ReservedCount);
    for (int i = 0; i < DimmerConfig::ReservedCount; ++i)
        config.reserved[i] = u8At(payload, ReservedOffset + i);

    // The name is the block's last TextFieldSize bytes, at 492 to 523.
    config.name = Protocol::decodeTextField(payload.mid(NameOffset, Protocol::TextFieldSize));
    return true;
}

void normalizeSceneTime(quint8 &minutes, quint8 &seconds)
{
    // The arithmetic is done in int, so the sum cannot wrap. For example 3 min 75 s gives 255 s,
    // stored as 4:15, and 255:99 gives 15399, held at 15359, stored as 255:59.
    const int total = qMin(minutes * 60 + seconds, 255 * 60 + 59);
    minutes = quint8(total / 60);
    seconds = quint8(total % 60);
}

QByteArray encodeSceneRecord(const SceneConfig &scene)
{
    QByteArray out;
    out.reserve(Protocol::SceneRecordSize);
    for (int i = 0; i < SceneLevels; ++i)
        putU8(out, scene.channels.value(i));
    // Normalises copies, so the scene passed in is left unchanged.
    quint8 inMin = scene.inMin, inSec = scene.inSec;
    quint8 durMin = scene.durMin, durSec = scene.durSec;
    normalizeSceneTime(inMin, inSec);
    normalizeSceneTime(durMin, durSec);
    putU8(out, inMin);
    putU8(out, inSec);
    putU8(out, durMin);
    putU8(out, durSec);
    return out;
}

SceneConfig decodeSceneRecord(const QByteArray &data, int offset)
{
    SceneConfig scene;
    scene.channels.resize(SceneLevels);
    for (int i = 0; i < SceneLevels; ++i)
        scene.channels[i] = u8At(data, offset + i);
    scene.inMin = u8At(data, offset + SceneLevels);
    scene.inSec = u8At(data, offset + SceneLevels + 1);
    scene.durMin = u8At(data, offset + SceneLevels + 2);
    scene.durSec = u8At(data, offset + SceneLevels + 3);
    // Decoding normalises too, so a record read as 0:90 comes back as 1:30.
    normalizeSceneTime(scene.inMin, scene.inSec);
    normalizeSceneTime(scene.durMin, scene.durSec);
    return scene;
}

QList<QByteArray> encodeSceneBlocks(const DimmerConfig &config)
{
    QList<QByteArray> blocks;
    // One block per started group of 32 scenes. The index byte runs 0, 32, 64, 96, and an empty
    // scene list yields no blocks.
    for (int first = 0; first < config.scenes.size(); first += Protocol::ScenesPerBlock) {
        QByteArray block;
        block.reserve(Protocol::SceneBlockUploadSize);
        putU8(block, first);
        // A last block with fewer scenes is padded with dark records of zero time.
        for (int s = first; s < first + Protocol::ScenesPerBlock; ++s)
            block.append(encodeSceneRecord(config.scenes.value(s)));
        blocks.append(block);
    }
    return blocks;
}

void decodeSceneRecords(const QByteArray &buffer, DimmerConfig &config)
{
    QVector<SceneConfig> scenes;
    scenes.reserve(DimmerConfig::SceneCount);
    // Always exactly SceneCount records at offsets s * 28, however long the buffer is.
    for (int s = 0; s < DimmerConfig::SceneCount; ++s)
        scenes.append(decodeSceneRecord(buffer, s * Protocol::SceneRecordSize));
    config.scenes = scenes;
}

QByteArray encodeProgram(const QVector<quint8> &programscenes)
{
    // At most ProgramSlots steps are written. A scene index of 255 plus 1 is truncated by putU8 to
    // 0, which decodeProgram turns back into 255.
    const int steps = qMin(programscenes.size(), Protocol::ProgramSlots);
    QByteArray out;
    out.reserve(Protocol::ProgramUploadSize);
    putU8(out, steps);
    for (int i = 0; i < steps; ++i)
        putU8(out, programscenes.at(i) + 1);
    // Pads to the fixed length: 1 count byte plus 64 slots.
    out.append(Protocol::ProgramSlots - steps, '\0');
    return out;
}

QVector<quint8> decodeProgram(const QByteArray &payload)
{
    const int count = u8At(payload, 0);
    // Trusts neither side alone: a count of 10 in a 6-byte payload gives 5 steps. qMax keeps an
    // empty payload at 0 steps rather than a negative count.
    const int present = qMin(count, qMax(payload.size() - 1, 0));
    QVector<quint8> steps;
    steps.reserve(present);
    for (int i = 0; i < present; ++i)
        steps.append(quint8(u8At(payload, 1 + i) - 1));
    return steps;
}

QByteArray encodeCurve(int index, const CurveConfig &curve)
{
    // Layout is 1 + 256 * 2 + 13 * 2 + 13 * 2 = 565 bytes: all x values come before all y values.
    QByteArray out;
    out.reserve(Protocol::CurveUploadSize);
    putU8(out, index);
    for (int i = 0; i < DimmerConfig::CurveValueCount; ++i)
        putU16(out, curve.values.value(i));
    for (int i = 0; i < DimmerConfig::SetPointCount; ++i)
        putU16(out, curve.setpoints.value(i).x);
    for (int i = 0; i < DimmerConfig::SetPointCount; ++i)
        putU16(out, curve.setpoints.value(i).y);
    return out;
}

CurveConfig decodeCurve(int index, const QByteArray &reply)
{
    // Starting from the generated curve means a short reply only overwrites the values it actually
    // contains.
    CurveConfig curve = DimmerConfig::generateCurve(index);
    curve.values.resize(DimmerConfig::CurveValueCount);
    for (int i = 0; i < DimmerConfig::CurveValueCount; ++i) {
        // The reply has no index byte, so value i sits at 2 * i.
        if (hasBytes(reply, 2 * i, 2))
            curve.values[i] = u16At(reply, 2 * i);
    }
    // The predefined curves' set points are the generated ones whatever the dimmer sends.
    if (index >= DimmerConfig::PredefinedCurveCount) {
        // With 256 values and 13 points, the x values start at 512 and the y values at 538, so a
        // full reply ends at 564.
        constexpr int xOffset = 2 * DimmerConfig::CurveValueCount;
        constexpr int yOffset = xOffset + 2 * DimmerConfig::SetPointCount;
        curve.setpoints.resize(DimmerConfig::SetPointCount);
        for (int i = 0; i < DimmerConfig::SetPointCount; ++i) {
            // A set point is replaced only when both its x and its y bytes are present; otherwise
            // it keeps the generated point.
            if (hasBytes(reply, xOffset + 2 * i, 2) && hasBytes(reply, yOffset + 2 * i, 2))
                curve.setpoints[i] = CurvePoint{u16At(reply, xOffset + 2 * i), u16At(reply, yOffset + 2 * i)};
        }
    }
    return curve;
}
