// SPDX-License-Identifier: GPL-3.0-or-later
// Status value types of a dimmer and the codecs of the two status payloads.
#include "statusinfo.h"

#include "protocol.h"
#include "statusunits.h"

#include <QJsonArray>

namespace {

// The registration runs once at static initialisation and gives StatusInfo its type name, so a
// StatusInfo can be carried as a signal argument across a queued, cross-thread connection. The
// variable exists only for this side effect.
[[maybe_unused]] const int statusInfoMetaType = qRegisterMetaType<StatusInfo>("StatusInfo");

// These counts fix the length of every list, both in the default constructors and in the codecs. A
// decoded or encoded list never takes its length from the data it is given.
constexpr int ChannelCount = 24;
constexpr int InputCount = 8;
constexpr int SensorCount = 2;
constexpr int PhaseCount = 3;
constexpr int ModuleCount = 3;
constexpr int FanCount = 2;

// Device status layout.
constexpr int FrequencyOffset = Protocol::TextFieldSize;  // 32
// Each offset is the previous one plus the size of the field before it. The 2-byte frequency at 32
// ends at 34. Two 16-bit temperatures end at 38, and three 16-bit voltages end at 44. The 2-byte
// current ends at 46, and two fan bytes end at 48. Five 24-byte channel flag lists follow: 48, 72,
// 96, 120 and 144. Then come single bytes: 2 sensor flags to 170, 3 phase to 173, 3 module to 176,
// 3 phase to 179, 2 sensor to 181, 2 sensor to 183.
constexpr int TemperaturesOffset = 34;
constexpr int PhaseVoltagesOffset = 38;
constexpr int CurrentOffset = 44;
constexpr int FansOffset = 46;
constexpr int OverloadOffset = 48;
constexpr int OutputShortedOffset = 72;
constexpr int FuseMissingOffset = 96;
constexpr int OpenCircuitOffset = 120;
constexpr int TriacShortedOffset = 144;
constexpr int TemperatureWarningOffset = 168;
constexpr int PhaseLossOffset = 170;
constexpr int ModuleNotRespondingOffset = 173;
constexpr int PhaseErrorOffset = 176;
constexpr int ThermistorMissingOffset = 179;
constexpr int ThermistorShortedOffset = 181;
constexpr int ErrorFlagOffset = 183;
// This check and the next fail the build if a field is added or resized without changing the
// protocol's payload sizes.
static_assert(ErrorFlagOffset + 1 == Protocol::DeviceStatusSize, "device status layout");
static_assert(ChannelCount * Protocol::ChannelRecordSize == Protocol::ChannelStatusSize, "channel status layout");

quint8 u8At(const QByteArray &data, int offset)
{
    // An offset outside the data reads as 0. A short payload therefore decodes with its missing
    // fields as zero instead of failing.
    return offset >= 0 && offset < data.size() ? quint8(data.at(offset)) : 0;
}

quint16 u16At(const QByteArray &data, int offset)
{
    // The low byte comes first. For example, the bytes 0x34 0x12 give 0x1234. If only the first
    // byte is present, the high byte reads as 0.
    return quint16(u8At(data, offset) | (u8At(data, offset + 1) << 8));
}

QVector<quint8> u8ListAt(const QByteArray &data, int offset, int count)
{
    // The list always has exactly count entries, however short the data is.
    QVector<quint8> list(count);
    for (int i = 0; i < count; ++i)
        list[i] = u8At(data, offset + i);
    return list;
}

QVector<quint16> u16ListAt(const QByteArray &data, int offset, int count)
{
    QVector<quint16> list(count);
    for (int i = 0; i < count; ++i)
        list[i] = u16At(data, offset + 2 * i);
    return list;
}

// Only the low 8 bits are kept. For example, 300 is written as 44.
void putU8(QByteArray &out, int value)
{
    out.append(char(quint8(value)));
}

// The low byte is written first, matching u16At. Bits above 16 are dropped.
void putU16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Lists are written at their fixed count: missing entries as zero, extra ones dropped.
void putU8List(QByteArray &out, const QVector<quint8> &list, int count)
{
    // QVector::value gives 0 for an index past the end, and this is how the zero padding happens.
    for (int i = 0; i < count; ++i)
        putU8(out, list.value(i));
}

void putU16List(QByteArray &out, const QVector<quint16> &list, int count)
{
    for (int i = 0; i < count; ++i)
        putU16(out, list.value(i));
}

template<typename T>
QJsonArray jsonArray(const QVector<T> &list)
{
    QJsonArray array;
    // Every element becomes a JSON integer, so quint8 and quint16 lists look the same in JSON.
    for (const T v : list)
        array.append(int(v));
    return array;
}

bool flagSet(const QVector<quint8> &flags, int ch)
{
    // An index out of range, or a list shorter than the channel count, reads as "not set" rather
    // than failing.
    return ch >= 0 && ch < flags.size() && flags.at(ch) != 0;
}

} // namespace

// Every channel starts with eight zero input levels, so inputs() has the length the codecs expect.
ChannelInfo::ChannelInfo()
    : m_inputs(InputCount, 0)
{
}

// Every flag list starts at its full length, all zero, so a default StatusErrors reports no
// condition at all.
StatusErrors::StatusErrors()
    : m_overload(ChannelCount, 0)
    , m_outputShorted(ChannelCount, 0)
    , m_fuseMissing(ChannelCount, 0)
    , m_openCircuit(ChannelCount, 0)
    , m_triacShorted(ChannelCount, 0)
    , m_temperatureWarning(SensorCount, 0)
    , m_phaseLoss(PhaseCount, 0)
    , m_moduleNotResponding(ModuleCount, 0)
    , m_phaseError(PhaseCount, 0)
    , m_thermistorMissing(SensorCount, 0)
    , m_thermistorShorted(SensorCount, 0)
{
}

int StatusErrors::channelErrorLevel(int ch) const
{
    // A short outranks everything else. A channel that is both overloaded and triac-shorted gets
    // 2, not 1.
    if (flagSet(m_outputShorted, ch) || flagSet(m_triacShorted, ch))
        return 2;
    if (flagSet(m_fuseMissing, ch) || flagSet(m_overload, ch) || flagSet(m_openCircuit, ch))
        return 1;
    return 0;
}

StatusInfo::StatusInfo()
    : m_channels(ChannelCount)
    , m_temperatures(SensorCount, 0)
    , m_phaseVoltages(PhaseCount, 0)
    , m_fans(FanCount, 0)
{
}

QVector<ChannelInfo> decodeChannelStatus(const QByteArray &payload)
{
    QVector<ChannelInfo> channels(ChannelCount);
    for (int c = 0; c < ChannelCount; ++c) {
        // Record c starts c records into the payload. Its fields take 2+2+1+2+1+8×2 = 24 bytes:
        // output, input value, fuse byte, spare, source and the eight input levels. The spare
        // field is at the odd offset 5.
        const int at = c * Protocol::ChannelRecordSize;
        ChannelInfo &ch = channels[c];
        ch.setOutput(u16At(payload, at));
        ch.setInputValue(u16At(payload, at + 2));
        // Any nonzero byte means the fuse is good. The encoder writes this back as 1, so other
        // nonzero values do not survive a round trip.
        ch.setFuseOk(u8At(payload, at + 4) != 0);
        ch.setSpare(u16At(payload, at + 5));
        ch.setSource(u8At(payload, at + 7));
        ch.setInputs(u16ListAt(payload, at + 8, InputCount));
    }
    return channels;
}

QByteArray encodeChannelStatus(const QVector<ChannelInfo> &channels)
{
    QByteArray out;
    out.reserve(Protocol::ChannelStatusSize);
    for (int c = 0; c < ChannelCount; ++c) {
        // Channels missing from the vector become all-zero records, so the output always holds the
        // full channel count. A zero record decodes with fuseOk false, unlike a default
        // ChannelInfo.
        if (c >= channels.size()) {
            out.append(Protocol::ChannelRecordSize, '\0');
            continue;
        }
        const ChannelInfo &ch = channels.at(c);
        putU16(out, ch.output());
        putU16(out, ch.inputValue());
        putU8(out, ch.fuseOk() ? 1 : 0);
        putU16(out, ch.spare());
        putU8(out, ch.source());
        // The input levels are padded with zeros or cut to eight, to keep the record size fixed.
        putU16List(out, ch.inputs(), InputCount);
    }
    return out;
}

StatusInfo decodeStatus(const QByteArray &channelPayload, const QByteArray &devicePayload)
{
    StatusInfo info;
    // decodeDeviceStatus never touches channels, so the two payloads fill separate parts of the
    // same StatusInfo.
    info.setChannels(decodeChannelStatus(channelPayload));
    decodeDeviceStatus(devicePayload, info);
    return info;
}

void decodeDeviceStatus(const QByteArray &payload, StatusInfo &info)
{
    // The name is the leading text field. QByteArray::left returns only the bytes present when the
    // payload is shorter.
    info.setName(Protocol::decodeTextField(payload.left(Protocol::TextFieldSize)));
    info.setFrequency(u16At(payload, FrequencyOffset));
    info.setTemperatures(u16ListAt(payload, TemperaturesOffset, SensorCount));
    info.setPhaseVoltages(u16ListAt(payload, PhaseVoltagesOffset, PhaseCount));
    info.setCurrent(u16At(payload, CurrentOffset));
    info.setFans(u8ListAt(payload, FansOffset, FanCount));

    // A fresh StatusErrors is filled, so every flag list from an earlier report is replaced.
    StatusErrors errors;
    errors.setOverload(u8ListAt(payload, OverloadOffset, ChannelCount));
    errors.setOutputShorted(u8ListAt(payload, OutputShortedOffset, ChannelCount));
    errors.setFuseMissing(u8ListAt(payload, FuseMissingOffset, ChannelCount));
    errors.setOpenCircuit(u8ListAt(payload, OpenCircuitOffset, ChannelCount));
    errors.setTriacShorted(u8ListAt(payload, TriacShortedOffset, ChannelCount));
    errors.setTemperatureWarning(u8ListAt(payload, TemperatureWarningOffset, SensorCount));
    errors.setPhaseLoss(u8ListAt(payload, PhaseLossOffset, PhaseCount));
    errors.setModuleNotResponding(u8ListAt(payload, ModuleNotRespondingOffset, ModuleCount));
    errors.setPhaseError(u8ListAt(payload, PhaseErrorOffset, PhaseCount));
    errors.setThermistorMissing(u8ListAt(payload, ThermistorMissingOffset, SensorCount));
    errors.setThermistorShorted(u8ListAt(payload, ThermistorShortedOffset, SensorCount));
    errors.setErrorFlag(u8At(payload, ErrorFlagOffset));
    info.setErrors(errors);
}

QByteArray encodeDeviceStatus(const StatusInfo &info)
{
    QByteArray out;
    out.reserve(Protocol::DeviceStatusSize);
    // Fields are appended in sequence while the decoder reads them by offset, so this order must
    // follow the offsets above. The frequency lands at FrequencyOffset only when the encoded text
    // field is exactly TextFieldSize bytes.
    out.append(Protocol::encodeTextField(info.name()));
    putU16(out, info.frequency());
    putU16List(out, info.temperatures(), SensorCount);
    putU16List(out, info.phaseVoltages(), PhaseCount);
    putU16(out, info.current());
    putU8List(out, info.fans(), FanCount);

    const StatusErrors errors = info.errors();
    putU8List(out, errors.overload(), ChannelCount);
    putU8List(out, errors.outputShorted(), ChannelCount);
    putU8List(out, errors.fuseMissing(), ChannelCount);
    putU8List(out, errors.openCircuit(), ChannelCount);
    putU8List(out, errors.triacShorted(), ChannelCount);
    putU8List(out, errors.temperatureWarning(), SensorCount);
    putU8List(out, errors.phaseLoss(), PhaseCount);
    putU8List(out, errors.moduleNotResponding(), ModuleCount);
    putU8List(out, errors.phaseError(), PhaseCount);
    putU8List(out, errors.thermistorMissing(), SensorCount);
    putU8List(out, errors.thermistorShorted(), SensorCount);
    putU8(out, errors.errorFlag());

    // Q_ASSERT is compiled only into debug builds, so release builds return whatever length came
    // out.
    Q_ASSERT(out.size() == Protocol::DeviceStatusSize);
    return out;
}

QJsonObject statusToJson(const StatusInfo &info)
{
    const StatusErrors e = info.errors();
    QJsonObject errors;
    errors.insert(QStringLiteral("overload"), jsonArray(e.overload()));
    errors.insert(QStringLiteral("outputShorted"), jsonArray(e.outputShorted()));
    errors.insert(QStringLiteral("fuseMissing"), jsonArray(e.fuseMissing()));
    errors.insert(QStringLiteral("openCircuit"), jsonArray(e.openCircuit()));
    errors.insert(QStringLiteral("triacShorted"), jsonArray(e.triacShorted()));
    errors.insert(QStringLiteral("temperatureWarning"), jsonArray(e.temperatureWarning()));
    errors.insert(QStringLiteral("phaseLoss"), jsonArray(e.phaseLoss()));
    errors.insert(QStringLiteral("moduleNotResponding"), jsonArray(e.moduleNotResponding()));
    errors.insert(QStringLiteral("phaseError"), jsonArray(e.phaseError()));
    errors.insert(QStringLiteral("thermistorMissing"), jsonArray(e.thermistorMissing()));
    errors.insert(QStringLiteral("thermistorShorted"), jsonArray(e.thermistorShorted()));
    // The error flag is a single integer, unlike the lists above it.
    errors.insert(QStringLiteral("errorFlag"), int(e.errorFlag()));

    QJsonArray channels;
    // Channels appear in index order, so a channel's position in the array is its number counted
    // from 0.
    for (const ChannelInfo &ch : info.channels()) {
        QJsonObject c;
        c.insert(QStringLiteral("output"), int(ch.output()));
        c.insert(QStringLiteral("inputValue"), int(ch.inputValue()));
        c.insert(QStringLiteral("fuseOk"), ch.fuseOk());
        c.insert(QStringLiteral("spare"), int(ch.spare()));
        c.insert(QStringLiteral("source"), int(ch.source()));
        c.insert(QStringLiteral("inputs"), jsonArray(ch.inputs()));
        channels.append(c);
    }

    QJsonObject o;
    o.insert(QStringLiteral("name"), info.name());
    o.insert(QStringLiteral("frequency"), int(info.frequency()));
    o.insert(QStringLiteral("temperatures"), jsonArray(info.temperatures()));
    o.insert(QStringLiteral("phaseVoltages"), jsonArray(info.phaseVoltages()));
    o.insert(QStringLiteral("current"), int(info.current()));
    o.insert(QStringLiteral("fans"), jsonArray(info.fans()));
    o.insert(QStringLiteral("errors"), errors);
    o.insert(QStringLiteral("channels"), channels);
    // The converted measurements are merged last, so any key they share with the raw fields would
    // overwrite the raw value.
    const QJsonObject converted = StatusUnits::convertedJson(info);
    for (auto it = converted.begin(); it != converted.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}
