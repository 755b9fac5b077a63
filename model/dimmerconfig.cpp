// SPDX-License-Identifier: GPL-3.0-or-later
// DimmerConfig defaults, default curves and the .cfg940 reader and writer.
#include "dimmerconfig.h"

#include "configcheck.h"
#include "version.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMetaEnum>
#include <QTime>

#include <cmath>
#include <limits>
#include <type_traits>
#include <iterator>

namespace {

// Registered during static initialisation, so DimmerConfig can be held in a QVariant or passed
// through queued connections under this name.
[[maybe_unused]] const int dimmerConfigMetaType = qRegisterMetaType<DimmerConfig>("DimmerConfig");

// Input levels at which a curve gets a set point (the last one twice).
constexpr int SetPointPositions[] = { 0, 23, 46, 69, 92, 115, 139, 162, 185, 208, 231, 255 };

// Uses the "DimmerConfig" context, the same one that the QT_TRANSLATE_NOOP markers in fromJson
// use.
QString configText(const char *text)
{
    return QCoreApplication::translate("DimmerConfig", text);
}

// Configuration addresses are IPv4; an IPv4-mapped IPv6 address is written in dotted form too.
QString addressText(const QHostAddress &address)
{
    // A null address is written as empty text, which addressFromText reads back as a null address.
    if (address.isNull())
        return QString();
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}

QHostAddress addressFromText(const QJsonValue &value)
{
    // Text that does not parse gives a null address. An IPv6 address that is not IPv4-mapped fails
    // toIPv4Address and is also read as null.
    const QHostAddress parsed(value.toString());
    bool isIPv4 = false;
    const quint32 ipv4 = parsed.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4) : QHostAddress();
}

// The low 32 bits of a whole number, two's complement for negative ones.
quint32 lowBits(double whole)
{
    // NaN and infinities have no low bits and read as 0.
    if (!std::isfinite(whole))
        return 0;
    // fmod keeps the sign of its first argument, so a negative rest is lifted into 0..2^32-1: for
    // -1 the rest is -1, and adding 4294967296 gives 4294967295.
    double rest = std::fmod(whole, 4294967296.0);
    if (rest < 0)
        rest += 4294967296.0;
    // The rest now lies in [0, 2^32), so the conversion to quint32 is always in range.
    return static_cast<quint32>(rest);
}

// Numbers of the file read by this thread's current fromJson that did not fit their field
// (a max voltage of 356 is kept as 100): counted so that the reader can say so.
thread_local int unfitNumbers = 0;

// The range a field of type T holds: unsigned 8 or 16 bits, or a 32-bit enumeration.
template<typename T>
bool fits(double d)
{
    // An enumeration field is 32-bit signed, so any value from -2^31 to 2^31-1 fits. A quint8
    // field takes 0..255, and a quint16 field takes 0..65535.
    if constexpr (std::is_enum_v<T>)
        return d >= -2147483648.0 && d <= 2147483647.0;
    else
        return d >= 0 && d <= double(std::numeric_limits<T>::max());
}

// Missing members, other types and fractions read as 0; whole numbers keep their low bits.
template<typename T>
T number(const QJsonValue &value)
{
    // A missing member, a string, a bool, an array or an object reads as 0 and is not counted as
    // unfit.
    if (!value.isDouble())
        return T(0);
    const double d = value.toDouble();
    // A fraction such as 2.5 also reads as 0 without being counted.
    if (d != std::trunc(d))
        return T(0);
    // Counted, but still converted below, so the field always gets a value.
    if (!fits<T>(d))
        ++unfitNumbers;
    // Keeps the low bits: 356 for a quint8 becomes 356 - 256 = 100, and -1 for a quint8 becomes
    // 255.
    return static_cast<T>(static_cast<qint32>(lowBits(d)));
}

// Values are written as ints so that they appear as JSON numbers.
QJsonArray numberArray(const QVector<quint8> &list)
{
    QJsonArray array;
    for (const quint8 v : list)
        array.append(int(v));
    return array;
}

QJsonArray numberArray(const QVector<quint16> &list)
{
    QJsonArray array;
    for (const quint16 v : list)
        array.append(int(v));
    return array;
}

// Fills list from the front with the array's entries, at most as many as the list holds.
template<typename T>
void takeNumbers(QVector<T> &list, const QJsonArray &array)
{
    // Extra array entries are ignored. When the array is short, the list's remaining entries keep
    // the values they held before the call.
    const int count = qMin(list.size(), array.size());
    for (int i = 0; i < count; ++i)
        list[i] = number<T>(array.at(i));
}

QJsonObject channelObject(const ChannelConfig &channel)
{
    QJsonObject o;
    o.insert(QStringLiteral("curve"), int(channel.curve));
    o.insert(QStringLiteral("dmxlimit"), int(channel.dmxlimit));
    o.insert(QStringLiteral("maxcurrent"), int(channel.maxcurrent));
    o.insert(QStringLiteral("maxvoltage"), int(channel.maxvoltage));
    o.insert(QStringLiteral("merge"), int(channel.merge));
    o.insert(QStringLiteral("offsets"), numberArray(channel.offsets));
    o.insert(QStringLiteral("precision"), int(channel.precision));
    o.insert(QStringLiteral("preheat"), int(channel.preheat));
    return o;
}

// Each member is read with number(), so a missing member gives 0, not the ChannelConfig default.
// For example, a channel without "maxvoltage" reads 0, not 100.
ChannelConfig channelFromObject(const QJsonObject &o)
{
    ChannelConfig channel;
    channel.merge = number<ChannelConfig::Merge>(o.value(QLatin1String("merge")));
    channel.curve = number<ChannelConfig::CurveType>(o.value(QLatin1String("curve")));
    // The offsets start as six zeros, so offsets missing from the file read as 0. The DimmerConfig
    // constructor, by contrast, sets them to the channel number.
    channel.offsets = QVector<quint16>(ChannelConfig::OffsetCount, 0);
    takeNumbers(channel.offsets, o.value(QLatin1String("offsets")).toArray());
    channel.preheat = number<ChannelConfig::Preheat>(o.value(QLatin1String("preheat")));
    channel.maxcurrent = number<quint8>(o.value(QLatin1String("maxcurrent")));
    channel.maxvoltage = number<quint8>(o.value(QLatin1String("maxvoltage")));
    channel.dmxlimit = number<quint8>(o.value(QLatin1String("dmxlimit")));
    channel.precision = number<quint8>(o.value(QLatin1String("precision")));
    return channel;
}

QJsonObject curveObject(const CurveConfig &curve)
{
    QJsonArray setpoints;
    for (const CurvePoint &p : curve.setpoints)
        setpoints.append(QJsonObject{ { QStringLiteral("x"), int(p.x) }, { QStringLiteral("y"), int(p.y) } });
    QJsonObject o;
    o.insert(QStringLiteral("setpoints"), setpoints);
    o.insert(QStringLiteral("values"), numberArray(curve.values));
    return o;
}

CurveConfig curveFromObject(int index, const QJsonObject &o)
{
    // Starts from the default curve of this slot. Values or set points that the file lacks keep
    // their generated defaults, while present entries that are not whole numbers read as 0.
    CurveConfig curve = DimmerConfig::generateCurve(index);
    takeNumbers(curve.values, o.value(QLatin1String("values")).toArray());
    const QJsonArray setpoints = o.value(QLatin1String("setpoints")).toArray();
    // Reads at most SetPointCount points; extra points in the file are ignored.
    const int count = qMin(curve.setpoints.size(), setpoints.size());
    for (int i = 0; i < count; ++i) {
        // An entry that is not an object gives an empty object, so that point reads as x 0, y 0.
        const QJsonObject p = setpoints.at(i).toObject();
        curve.setpoints[i].x = number<quint16>(p.value(QLatin1String("x")));
        curve.setpoints[i].y = number<quint16>(p.value(QLatin1String("y")));
    }
    return curve;
}

QJsonObject sceneObject(const SceneConfig &scene)
{
    QJsonObject o;
    o.insert(QStringLiteral("channels"), numberArray(scene.channels));
    o.insert(QStringLiteral("durtime"), DimmerConfig::timeText(scene.durMin, scene.durSec));
    o.insert(QStringLiteral("intime"), DimmerConfig::timeText(scene.inMin, scene.inSec));
    return o;
}

SceneConfig sceneFromObject(const QJsonObject &o)
{
    SceneConfig scene;
    // The 24 levels start at zero. A missing or malformed time text reads as zero time through
    // parseTimeText.
    scene.channels = QVector<quint8>(DimmerConfig::ChannelCount, 0);
    takeNumbers(scene.channels, o.value(QLatin1String("channels")).toArray());
    DimmerConfig::parseTimeText(o.value(QLatin1String("intime")).toString(), scene.inMin, scene.inSec);
    DimmerConfig::parseTimeText(o.value(QLatin1String("durtime")).toString(), scene.durMin, scene.durSec);
    return scene;
}

} // namespace

// Built from the Q_ENUM metadata, so a new ResumeScreen value appears here without further change.
// QMap orders the entries by key name.
QMap<QString, int> LcdConfig::resumeScreenMap()
{
    const QMetaEnum meta = QMetaEnum::fromType<ResumeScreen>();
    QMap<QString, int> map;
    for (int i = 0; i < meta.keyCount(); ++i)
        map.insert(QString::fromLatin1(meta.key(i)), meta.value(i));
    return map;
}

DimmerConfig::DimmerConfig()
{
    // Defaults for a configuration made without a dimmer. The address starts as localhost,
    // separate from the ip below.
    address = QHostAddress(QHostAddress::LocalHost);
    name = QStringLiteral("Vl940 dimmer");
    passwords = false;
    admin = QString::fromLatin1(DefaultAdminPassword);
    expert = QString::fromLatin1(DefaultExpertPassword);
    user = QString::fromLatin1(DefaultUserPassword);
    ip = QHostAddress(QStringLiteral("2.0.0.2"));
    netmask = QHostAddress(QStringLiteral("255.0.0.0"));
    gateway = QHostAddress(QStringLiteral("2.0.0.1"));
    nosignalscene = 1;

    // All 128 scenes start with 24 zero levels and zero times.
    scenes = QVector<SceneConfig>(SceneCount, SceneConfig());
    nosignalaction = 1;

    artnet.reserve(UniverseCount);
    for (int port = 0; port < UniverseCount; ++port) {
        UniverseConfig universe;
        universe.subnet = 0;
        // Universe n gets port n (0, 1, 2) on subnet 0.
        universe.port = quint8(port);
        artnet.append(universe);
    }

    channels.reserve(ChannelCount);
    for (int n = 1; n <= ChannelCount; ++n) {
        ChannelConfig channel;
        channel.merge = ChannelConfig::MERGE_DMX1;
        channel.curve = ChannelConfig::CurveLinear;
        // Every input offset of channel n starts at n, so channels 1..24 are patched one to one.
        channel.offsets = QVector<quint16>(ChannelConfig::OffsetCount, quint16(n));
        channel.preheat = ChannelConfig::PreheatL1;
        channel.maxcurrent = 16;
        channel.maxvoltage = 100;
        channel.dmxlimit = 255;
        channel.precision = 0;
        channels.append(channel);
    }

    curves.reserve(CurveCount);
    for (int i = 0; i < CurveCount; ++i)
        curves.append(generateCurve(i));

    reserved = QVector<quint8>(ReservedCount, 0);
    // The program starts as a single step holding scene 0.
    programscenes = { 0 };
}

bool DimmerConfig::operator==(const DimmerConfig &o) const
{
    // Only name, address and ip are compared, so two configurations with different channels can
    // still compare equal; sameContent compares every field.
    return name == o.name && address == o.address && ip == o.ip;
}

bool DimmerConfig::sameContent(const DimmerConfig &o) const
{
    return address == o.address && name == o.name && passwords == o.passwords && admin == o.admin
           && expert == o.expert && user == o.user && reserved == o.reserved && ip == o.ip && netmask == o.netmask
           && gateway == o.gateway && fan == o.fan && scenes == o.scenes && lcd == o.lcd
           && programscenes == o.programscenes && nosignalaction == o.nosignalaction
           && nosignalscene == o.nosignalscene && artnet == o.artnet && channels == o.channels && curves == o.curves;
}

void DimmerConfig::setScene(int index, const SceneConfig &scene)
{
    // Negative or too-large indices leave every scene unchanged.
    if (index < 0 || index >= scenes.size())
        return;
    SceneConfig &target = scenes[index];
    // The level list keeps its 24 entries whatever the caller passes.
    target.channels = scene.channels;
    // resize pads a short level list with zeros and cuts a long one to 24.
    target.channels.resize(ChannelCount);
    target.inMin = scene.inMin;
    target.inSec = scene.inSec;
    target.durMin = scene.durMin;
    target.durSec = scene.durSec;
}

// Computes 256 outputs in tenths of a percent, 0..1000, using integer arithmetic. Each output at
// one of the 12 listed positions also becomes a set point of whole percent, and a 13th point at
// 255 is appended after the loop. The largest product, 255*255*1000 = 65025000, fits in an int.
CurveConfig DimmerConfig::generateCurve(int index)
{
    CurveConfig curve;
    curve.values.reserve(CurveValueCount);
    curve.setpoints.reserve(SetPointCount);
    int v = 0;
    const int *nextPoint = std::begin(SetPointPositions);
    for (int x = 0; x < CurveValueCount; ++x) {
        switch (index) {
        case ChannelConfig::CurveLogarythmic: {
            const int d = 255 - x;
            // Uses d = 255 - x. At x = 127, d = 128: 16384000 / 65025 = 251, then 128 * 251 / 255
            // = 125, so v = 1000 - 125 = 875. The result runs from 0 at x = 0 to 1000 at x = 255.
            v = 1000 - (d * ((d * d * 1000) / 65025)) / 255;
            break;
        }
        case ChannelConfig::CurveExponential:
            // At x = 128: 16384000 / 65025 = 251, then 251 * 128 / 255 = 125, so v = 125. At x =
            // 255, v = 1000.
            v = (((x * x * 1000) / 65025) * x) / 255;
            break;
        case ChannelConfig::CurveOnOff:
            // Off up to 127 and full from 128.
            v = x <= 127 ? 0 : 1000;
            break;
        case ChannelConfig::CurveReversed:
            // Runs from 1000 at x = 0 down to 0 at x = 255.
            v = 1000 - (x * 1000) / 255;
            break;
        default: // linear, and every user curve
            // At x = 128, 128000 / 255 = 501, which gives a set point of y = 50.
            v = (x * 1000) / 255;
            break;
        }
        curve.values.append(quint16(v));
        // The end check stops the pointer at the end of the positions, so it is never read past
        // them.
        if (nextPoint != std::end(SetPointPositions) && x == *nextPoint) {
            curve.setpoints.append(CurvePoint{ quint16(x), quint16(v / 10) });
            ++nextPoint;
        }
    }
    // After the loop, v holds the output at x = 255. The last position is therefore stored twice,
    // which makes up SetPointCount.
    curve.setpoints.append(CurvePoint{ 255, quint16(v / 10) });
    return curve;
}

QString DimmerConfig::timeText(quint8 minutes, quint8 seconds)
{
    // An invalid time of day (seconds above 59) gives empty text.
    return QTime(minutes / 60, minutes % 60, seconds).toString(QStringLiteral("hhmmss"));
}

void DimmerConfig::parseTimeText(const QString &text, quint8 &minutes, quint8 &seconds)
{
    int h = 0;
    int m = 0;
    int s = 0;
    // Only exactly six ASCII digits are parsed; any other text leaves zero time.
    bool digits = text.size() == 6;
    for (int i = 0; digits && i < text.size(); ++i)
        digits = text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
    if (digits) {
        h = text.midRef(0, 2).toInt();
        m = text.midRef(2, 2).toInt();
        s = text.midRef(4, 2).toInt();
        // Digits that form no valid time of day, such as "006000", also read as zero time.
        if (!QTime::isValid(h, m, s))
            h = m = s = 0;
    }
    // Hours are folded back into minutes, so "012005" gives 80 minutes and 5 seconds.
    minutes = quint8(h * 60 + m);
    seconds = quint8(s);
}

QByteArray DimmerConfig::toJson() const
{
    QJsonObject root;
    root.insert(QStringLiteral("address"), addressText(address));
    root.insert(QStringLiteral("admin"), admin);

    QJsonArray artnetArray;
    for (const UniverseConfig &u : artnet)
        artnetArray.append(QJsonObject{ { QStringLiteral("port"), int(u.port) }, { QStringLiteral("subnet"), int(u.subnet) } });
    root.insert(QStringLiteral("artnet"), artnetArray);

    QJsonArray channelArray;
    for (const ChannelConfig &channel : channels)
        channelArray.append(channelObject(channel));
    root.insert(QStringLiteral("channels"), channelArray);

    QJsonArray curveArray;
    for (const CurveConfig &curve : curves)
        curveArray.append(curveObject(curve));
    root.insert(QStringLiteral("curves"), curveArray);

    // Written so that fromJson's drivertype check accepts the file when it is read back.
    root.insert(QStringLiteral("drivertype"), QLatin1String(DriverType));
    root.insert(QStringLiteral("expert"), expert);
    root.insert(QStringLiteral("fancfg"), QJsonObject{ { QStringLiteral("max"), int(fan.max) },
                                                      { QStringLiteral("min"), int(fan.min) },
                                                      { QStringLiteral("mode"), int(fan.mode) } });
    root.insert(QStringLiteral("gateway"), addressText(gateway));
    root.insert(QStringLiteral("ip"), addressText(ip));
    root.insert(QStringLiteral("lcdcfg"), QJsonObject{ { QStringLiteral("active"), lcd.active },
                                                      { QStringLiteral("saverMin"), int(lcd.saverMin) },
                                                      { QStringLiteral("screen"), int(lcd.screen) } });
    root.insert(QStringLiteral("name"), name);
    root.insert(QStringLiteral("netmask"), addressText(netmask));
    root.insert(QStringLiteral("nosignalaction"), int(nosignalaction));
    root.insert(QStringLiteral("nosignalscene"), int(nosignalscene));
    root.insert(QStringLiteral("passwords"), passwords);
    root.insert(QStringLiteral("programscenes"), numberArray(programscenes));

    QJsonArray sceneArray;
    for (const SceneConfig &scene : scenes)
        sceneArray.append(sceneObject(scene));
    root.insert(QStringLiteral("scenes"), sceneArray);

    root.insert(QStringLiteral("user"), user);
    // Written as a number, which fromJson compares by its whole part. A version text that is not a
    // number gives 0.
    root.insert(QStringLiteral("version"), QString::fromLatin1(Version::ApplicationVersion).toDouble());

    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool DimmerConfig::fromJson(const QByteArray &data, QString &error, ReadNotes *notes)
{
    // With no notes from the caller, a local one is used, so the code below can write to notes
    // unconditionally.
    ReadNotes ownNotes;
    if (!notes)
        notes = &ownNotes;
    *notes = ReadNotes();
    // Parsing a huge document takes minutes and gigabytes; no configuration is that large.
    if (data.size() > ConfigCheck::MaxFileSize) {
        // The size limit is checked here as well, so it holds for any caller of fromJson, not only
        // ConfigFile::read.
        error = ConfigCheck::tooLargeText(data.size());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = parseError.errorString();
        // The offset is a byte position in data, which ConfigFile turns into a line and column.
        notes->errorOffset = parseError.offset;
        return false;
    }
    if (document.isNull()) {
        error = configText(QT_TRANSLATE_NOOP("DimmerConfig", "Empty config file"));
        return false;
    }

    // A top-level array is not null, but its object() is empty, so it fails at the first required
    // key.
    const QJsonObject root = document.object();
    static const char *const requiredKeys[] = { "curves",  "artnet",    "channels", "programscenes",  "lcdcfg",
                                                "fancfg",  "nosignalscene", "nosignalaction", "user", "expert",
                                                "admin",   "passwords", "gateway",  "netmask",        "ip",
                                                "address", "name",      "version",  "drivertype" };
    // Keys are checked in list order and the first missing one is reported. "scenes" is not
    // required; without it, the scenes keep this object's values.
    for (const char *key : requiredKeys) {
        if (!root.contains(QLatin1String(key))) {
            notes->missingKey = QLatin1String(key);
            error = configText(QT_TRANSLATE_NOOP("DimmerConfig", "Missing config section."));
            return false;
        }
    }

    const QJsonValue driverType = root.value(QLatin1String("drivertype"));
    // The value must be a string equal to DriverType; a number or any other text is refused.
    if (!driverType.isString() || driverType.toString() != QLatin1String(DriverType)) {
        error = configText(QT_TRANSLATE_NOOP("DimmerConfig", "No dimmer config"));
        return false;
    }

    // Files of the same major version are read; toDouble gives 0 for a non-number.
    const double fileVersion = root.value(QLatin1String("version")).toDouble();
    const double ownVersion = QString::fromLatin1(Version::ApplicationVersion).toDouble();
    // Only the whole part is compared: files from 1.2 and 1.7 are both read by a 1.x program, but
    // a 2.0 file is refused.
    if (std::floor(fileVersion) != std::floor(ownVersion)) {
        error = configText(QT_TRANSLATE_NOOP("DimmerConfig", "Different version of config file"));
        return false;
    }

    // Built on a copy so that the object changes only as a whole.
    DimmerConfig c = *this;
    // The counter is reset before the first number() call. Because it is thread_local, reads on
    // other threads do not add to it.
    unfitNumbers = 0;
    c.name = root.value(QLatin1String("name")).toString();
    c.address = addressFromText(root.value(QLatin1String("address")));
    c.ip = addressFromText(root.value(QLatin1String("ip")));
    // The address used for the dimmer follows the ip from the file.
    c.address = c.ip;
    c.netmask = addressFromText(root.value(QLatin1String("netmask")));
    c.gateway = addressFromText(root.value(QLatin1String("gateway")));

    // toBool gives false for a non-bool value, and toString gives empty text for a non-string.
    c.passwords = root.value(QLatin1String("passwords")).toBool();
    c.admin = root.value(QLatin1String("admin")).toString();
    c.expert = root.value(QLatin1String("expert")).toString();
    c.user = root.value(QLatin1String("user")).toString();

    c.nosignalaction = number<quint8>(root.value(QLatin1String("nosignalaction")));
    c.nosignalscene = number<quint8>(root.value(QLatin1String("nosignalscene")));

    const QJsonObject fanObject = root.value(QLatin1String("fancfg")).toObject();
    c.fan.mode = number<quint8>(fanObject.value(QLatin1String("mode")));
    c.fan.min = number<quint8>(fanObject.value(QLatin1String("min")));
    c.fan.max = number<quint8>(fanObject.value(QLatin1String("max")));
    const QJsonObject lcdObject = root.value(QLatin1String("lcdcfg")).toObject();
    c.lcd.active = lcdObject.value(QLatin1String("active")).toBool();
    c.lcd.saverMin = number<quint8>(lcdObject.value(QLatin1String("saverMin")));
    // Any 32-bit value is accepted here, not only the named ResumeScreen values.
    c.lcd.screen = number<LcdConfig::ResumeScreen>(lcdObject.value(QLatin1String("screen")));

    const QJsonArray programArray = root.value(QLatin1String("programscenes")).toArray();
    // The dimmer and the editor hold a fixed number of steps; the rest would vanish unseen.
    notes->programStepsInFile = programArray.size();
    notes->programCut = programArray.size() > ConfigCheck::MaxProgramSteps;
    // Only the first MaxProgramSteps steps are kept. programStepsInFile keeps the full count for
    // the warning text.
    const int steps = qMin(int(programArray.size()), ConfigCheck::MaxProgramSteps);
    c.programscenes.clear();
    c.programscenes.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        // Program steps are rounded, not refused when fractional: 2.6 becomes 3, and a non-number
        // reads as 0. Values outside 0..255 are counted, and their low bits are kept, so -1
        // becomes 255.
        const double step = std::round(programArray.at(i).toDouble());
        if (!fits<quint8>(step))
            ++unfitNumbers;
        c.programscenes.append(quint8(lowBits(step)));
    }

    const QJsonArray channelArray = root.value(QLatin1String("channels")).toArray();
    // Channels beyond the file's array keep the copy's values, and extra file entries are ignored.
    // The same holds for artnet, curves and scenes below.
    for (int i = 0; i < qMin(int(c.channels.size()), int(channelArray.size())); ++i)
        c.channels[i] = channelFromObject(channelArray.at(i).toObject());

    const QJsonArray artnetArray = root.value(QLatin1String("artnet")).toArray();
    for (int j = 0; j < qMin(int(c.artnet.size()), int(artnetArray.size())); ++j) {
        const QJsonObject o = artnetArray.at(j).toObject();
        c.artnet[j].subnet = number<quint8>(o.value(QLatin1String("subnet")));
        c.artnet[j].port = number<quint8>(o.value(QLatin1String("port")));
    }

    const QJsonArray curveArray = root.value(QLatin1String("curves")).toArray();
    // The slot index is passed so that values the file lacks default to this slot's own generated
    // curve.
    for (int k = 0; k < qMin(int(c.curves.size()), int(curveArray.size())); ++k)
        c.curves[k] = curveFromObject(k, curveArray.at(k).toObject());

    const QJsonArray sceneArray = root.value(QLatin1String("scenes")).toArray();
    // A missing "scenes" gives an empty array, so no scene is replaced.
    for (int s = 0; s < qMin(int(c.scenes.size()), int(sceneArray.size())); ++s)
        c.scenes[s] = sceneFromObject(sceneArray.at(s).toObject());

    // The count is copied into notes before this object is replaced and before any later read can
    // reset it.
    notes->unfitNumbers = unfitNumbers;
    *this = std::move(c);
    return true;
}
