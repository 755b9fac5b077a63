// SPDX-License-Identifier: GPL-3.0-or-later
// What a dimmer can hold: range check, network check, field names.
#include "configcheck.h"

#include <utility>

namespace {

// Named by ChannelConfig input offset index, one name per offset. QT_TRANSLATE_NOOP only marks
// each string for extraction, and channelAddress translates it with tr() when it builds a field
// name.
const char *const InputNames[ChannelConfig::OffsetCount] = {
    QT_TRANSLATE_NOOP("ConfigFieldNames", "DMX1"),     QT_TRANSLATE_NOOP("ConfigFieldNames", "DMX2"),
    QT_TRANSLATE_NOOP("ConfigFieldNames", "ArtNet 1"), QT_TRANSLATE_NOOP("ConfigFieldNames", "ArtNet 2"),
    QT_TRANSLATE_NOOP("ConfigFieldNames", "ArtNet 3"), QT_TRANSLATE_NOOP("ConfigFieldNames", "Analog"),
};

// One name per curve index. curveName translates the entry, and an index outside the table is
// shown as its number.
const char *const CurveNames[DimmerConfig::CurveCount] = {
    QT_TRANSLATE_NOOP("ConfigFieldNames", "Logarithmic"), QT_TRANSLATE_NOOP("ConfigFieldNames", "Linear"),
    QT_TRANSLATE_NOOP("ConfigFieldNames", "Exponential"), QT_TRANSLATE_NOOP("ConfigFieldNames", "ON - OFF"),
    QT_TRANSLATE_NOOP("ConfigFieldNames", "Reversed"),    QT_TRANSLATE_NOOP("ConfigFieldNames", "User1"),
    QT_TRANSLATE_NOOP("ConfigFieldNames", "User2"),       QT_TRANSLATE_NOOP("ConfigFieldNames", "User3"),
    QT_TRANSLATE_NOOP("ConfigFieldNames", "User4"),       QT_TRANSLATE_NOOP("ConfigFieldNames", "User5"),
};

// The items of the pages' lists, in list order and in the contexts of the forms that show
// them, so that both say the same in every language.
const char *const PreheatTexts[] = {
    QT_TRANSLATE_NOOP("ChannelsPage", "OFF"),     QT_TRANSLATE_NOOP("ChannelsPage", "Level 1"),
    QT_TRANSLATE_NOOP("ChannelsPage", "Level 2"), QT_TRANSLATE_NOOP("ChannelsPage", "Level 3"),
    QT_TRANSLATE_NOOP("ChannelsPage", "Level 4"), QT_TRANSLATE_NOOP("ChannelsPage", "Level 5"),
    QT_TRANSLATE_NOOP("ChannelsPage", "Level 6"), QT_TRANSLATE_NOOP("ChannelsPage", "Level 7"),
    QT_TRANSLATE_NOOP("ChannelsPage", "Level 8"), QT_TRANSLATE_NOOP("ChannelsPage", "Level 9"),
};
// Fan modes start at 1 (FanModeMin), so fanModeText looks up mode - 1. For example, mode 2 reads
// the second item.
const char *const FanModeTexts[] = {
    QT_TRANSLATE_NOOP("SettingsPage", "ON"),
    QT_TRANSLATE_NOOP("SettingsPage", "HYSTYSTERESIS"),
    QT_TRANSLATE_NOOP("SettingsPage", "PROPORTIONAL"),
};
// Indexed directly by the no-signal action, 0 to NoSignalActionMax (5), which gives six items.
const char *const NoSignalTexts[] = {
    QT_TRANSLATE_NOOP("SettingsPage", "ON"),   QT_TRANSLATE_NOOP("SettingsPage", "OFF"),
    QT_TRANSLATE_NOOP("SettingsPage", "SLOW TURN OFF"), QT_TRANSLATE_NOOP("SettingsPage", "HOLD"),
    QT_TRANSLATE_NOOP("SettingsPage", "SCENE"), QT_TRANSLATE_NOOP("SettingsPage", "PROGRAM"),
};
// The merge list is built through the translation system each time, in the context the
// channel page has always used for it.
const std::pair<const char *, int> MergeTexts[] = {
    {QT_TRANSLATE_NOOP("QObject", "LAST"), ChannelConfig::MERGE_LAST},
    {QT_TRANSLATE_NOOP("QObject", "HIGH"), ChannelConfig::MERGE_HIGH},
    {QT_TRANSLATE_NOOP("QObject", "ALWAYS ON"), ChannelConfig::MERGE_ALWAYS_ON},
    {QT_TRANSLATE_NOOP("QObject", "DMX1"), ChannelConfig::MERGE_DMX1},
    {QT_TRANSLATE_NOOP("QObject", "DMX2"), ChannelConfig::MERGE_DMX2},
    {QT_TRANSLATE_NOOP("QObject", "UNIVERSE 1"), ChannelConfig::MERGE_UNIVERSA},
    {QT_TRANSLATE_NOOP("QObject", "UNIVERSE 2"), ChannelConfig::MERGE_UNIVERSB},
    {QT_TRANSLATE_NOOP("QObject", "UNIVERSE 3"), ChannelConfig::MERGE_UNIVERSC},
    {QT_TRANSLATE_NOOP("QObject", "is DMX1/DMX2"), ChannelConfig::MERGE_ISA},
    {QT_TRANSLATE_NOOP("QObject", "is DMX2/DMX1"), ChannelConfig::MERGE_ISB},
    {QT_TRANSLATE_NOOP("QObject", "is DMX1/DMX2 CAPTURE"), ChannelConfig::MERGE_ISA_SMOOTH},
    {QT_TRANSLATE_NOOP("QObject", "is DMX2/DMX1 CAPTURE"), ChannelConfig::MERGE_ISB_SMOOTH},
    {QT_TRANSLATE_NOOP("QObject", "is DMX1/UNVRS 1"), ChannelConfig::MERGE_DMX1_UNIVERSEA},
    {QT_TRANSLATE_NOOP("QObject", "is DMX1/UNVRS1 CAPT."), ChannelConfig::MERGE_DMX1_UNIVERSEA_SMOOTH},
    {QT_TRANSLATE_NOOP("QObject", "is UNVRS 1/DMX1"), ChannelConfig::MERGE_UNIVERSEA_DMX1},
    {QT_TRANSLATE_NOOP("QObject", "is UNVRS 1/DMX1 CAPT."), ChannelConfig::MERGE_UNIVERSEA_DMX1_SMOOTH},
};

// The item of a list at index, translated in context; empty outside the list.
template<std::size_t N>
QString listText(const char *context, const char *const (&texts)[N], int index)
{
    // N is deduced from the array, so the bound always matches the table's real size. Any index
    // from N upward, or below 0, gives an empty string instead of reading past the array.
    return index >= 0 && index < int(N) ? QCoreApplication::translate(context, texts[index]) : QString();
}

// The ranges of the editor pages, which are what the dimmer takes.
constexpr int MergeMax = ChannelConfig::MERGE_UNIVERSEA_DMX1_SMOOTH;
// Ranges are inclusive at both ends, as inRange checks them. The enum-based maxima take their
// numbers from the enum declarations.
constexpr int CurveMax = ChannelConfig::CurveUser5;
constexpr int PreheatMax = ChannelConfig::PreheatL10;
constexpr int AddressMin = 1, AddressMax = 512;
constexpr int CurrentMin = 1, CurrentMax = 16;
constexpr int VoltageMin = 30, VoltageMax = 100;
constexpr int SecondsMax = 59;
constexpr int CurveOutputMax = 1000;
constexpr int PointXMax = 255, PointYMax = 100;
constexpr int UniverseFieldMax = 15;
constexpr int FanModeMin = 1, FanModeMax = 3;
constexpr int FanMinMax = 40;
constexpr int FanMaxMin = 30, FanMaxMax = 65;
constexpr int SaverMin = 1, SaverMax = 100;
constexpr int NoSignalActionMax = 5;
constexpr int NoSignalSceneMin = 1;
// Compared as a host-order 32-bit value. Any ip or gateway at or above this one is refused, and
// that covers 255.255.255.255.
constexpr quint32 ReservedFrom = 0xE0000000u;  // 224.0.0.0: multicast, then reserved

// Translates in the "ConfigCheck" context. Call sites wrap their literals in QT_TRANSLATE_NOOP
// with the same context so the strings are extracted.
QString checkText(const char *text)
{
    return QCoreApplication::translate("ConfigCheck", text);
}

bool inRange(int value, int min, int max)
{
    return value >= min && value <= max;
}

// Turns a host-order value such as 0xC0A80114 back into dotted text for the messages.
QString dotted(quint32 address)
{
    return QHostAddress(address).toString();
}

// A null address is reported as not ok directly, so networkProblems can say the field is missing
// rather than malformed.
quint32 ipv4(const QHostAddress &address, bool *ok)
{
    if (address.isNull()) {
        *ok = false;
        return 0;
    }
    return address.toIPv4Address(ok);
}

bool isContiguousMask(quint32 mask)
{
    // Ones then zeros: the inverted mask plus one is a power of two.
    const quint32 hostBits = ~mask;
    return mask != 0 && (hostBits & (hostBits + 1)) == 0;
}

// Counts the leading ones, so 0xFFFFFF00 gives 24. The n < 32 bound stops the loop at 32 for an
// all-ones mask before the shift count reaches 32.
int prefixLength(quint32 mask)
{
    int n = 0;
    while (n < 32 && (mask & (0x80000000u >> n)))
        ++n;
    return n;
}

} // namespace

// Each name labels one line of the out-of-range list. outOfRange passes channel, scene, step and
// universe numbers counted from 1.
QString ConfigFieldNames::channelMerge(int channel) { return tr("Channel %1: Merge").arg(channel); }
QString ConfigFieldNames::channelCurve(int channel) { return tr("Channel %1: Curve").arg(channel); }
// An input outside InputNames is named by its plain number rather than indexing past the table.
QString ConfigFieldNames::channelAddress(int channel, int input)
{
    const QString source = input >= 0 && input < ChannelConfig::OffsetCount ? tr(InputNames[input]) : QString::number(input);
    return tr("Channel %1: %2 address").arg(channel).arg(source);
}
QString ConfigFieldNames::channelPreheat(int channel) { return tr("Channel %1: Preheat").arg(channel); }
QString ConfigFieldNames::channelMaxCurrent(int channel) { return tr("Channel %1: Max current").arg(channel); }
QString ConfigFieldNames::channelMaxVoltage(int channel) { return tr("Channel %1: Max voltage").arg(channel); }
QString ConfigFieldNames::channelDmxLimit(int channel) { return tr("Channel %1: DMX limit").arg(channel); }
QString ConfigFieldNames::channelPrecision(int channel) { return tr("Channel %1: Double precision").arg(channel); }
QString ConfigFieldNames::sceneLevel(int scene, int channel) { return tr("Scene %1: channel %2").arg(scene).arg(channel); }
QString ConfigFieldNames::sceneFadeIn(int scene) { return tr("Scene %1: fade-in time").arg(scene); }
QString ConfigFieldNames::sceneDuration(int scene) { return tr("Scene %1: duration time").arg(scene); }
QString ConfigFieldNames::programStep(int step) { return tr("Program step %1").arg(step); }
// Used by curveValue and curvePoint, so an unknown curve still gets a readable label.
QString ConfigFieldNames::curveName(int curveIndex)
{
    return curveIndex >= 0 && curveIndex < DimmerConfig::CurveCount ? tr(CurveNames[curveIndex])
                                                                     : QString::number(curveIndex);
}
QString ConfigFieldNames::curveValue(int curveIndex, int level)
{
    return tr("Curve %1: output at level %2").arg(curveName(curveIndex)).arg(level);
}
QString ConfigFieldNames::curvePoint(int curveIndex, int point)
{
    return tr("Curve %1: point %2").arg(curveName(curveIndex)).arg(point);
}
QString ConfigFieldNames::universeSubnet(int universe) { return tr("Art-Net universe %1: subnet").arg(universe); }
QString ConfigFieldNames::universePort(int universe) { return tr("Art-Net universe %1: port").arg(universe); }
QString ConfigFieldNames::fanMode() { return tr("Fan: mode"); }
QString ConfigFieldNames::fanMin() { return tr("Fan: min"); }
QString ConfigFieldNames::fanMax() { return tr("Fan: max"); }
QString ConfigFieldNames::screenSaver() { return tr("LCD display: screensaver"); }
QString ConfigFieldNames::screenSaverMinutes() { return tr("LCD display: screensaver minutes"); }
QString ConfigFieldNames::startScreen() { return tr("LCD display: start screen"); }
QString ConfigFieldNames::noSignalAction() { return tr("No signal: action"); }
QString ConfigFieldNames::noSignalScene() { return tr("No signal: scene"); }
QString ConfigFieldNames::usePasswords() { return tr("Passwords: use passwords"); }
QString ConfigFieldNames::adminPassword() { return tr("Passwords: administrator"); }
QString ConfigFieldNames::expertPassword() { return tr("Passwords: expert"); }
QString ConfigFieldNames::userPassword() { return tr("Passwords: user"); }
QString ConfigFieldNames::ip() { return tr("IP"); }
QString ConfigFieldNames::netmask() { return tr("Mask"); }
QString ConfigFieldNames::gateway() { return tr("Gateway"); }
QString ConfigFieldNames::name() { return tr("Name"); }

// Maps translated text back to its merge value and is rebuilt on each call, so it follows the
// current language. If two texts translated alike, the later entry in MergeTexts would replace the
// earlier one in the map.
QMap<QString, int> ConfigFieldNames::mergeTextMap()
{
    QMap<QString, int> map;
    for (const auto &entry : MergeTexts)
        map.insert(QCoreApplication::translate("QObject", entry.first), entry.second);
    return map;
}

// Searches linearly by value. A merge value absent from MergeTexts gives an empty string.
QString ConfigFieldNames::mergeText(int merge)
{
    for (const auto &entry : MergeTexts) {
        if (entry.second == merge)
            return QCoreApplication::translate("QObject", entry.first);
    }
    return QString();
}

// The index is the preheat value itself; a value outside PreheatTexts gives an empty string
// through listText.
QString ConfigFieldNames::preheatText(int preheat) { return listText("ChannelsPage", PreheatTexts, preheat); }
// Shifts the 1-based fan mode to a 0-based list index. Mode 0 becomes -1 and comes back empty.
QString ConfigFieldNames::fanModeText(int mode) { return listText("SettingsPage", FanModeTexts, mode - 1); }
QString ConfigFieldNames::noSignalActionText(int action) { return listText("SettingsPage", NoSignalTexts, action); }

// sceneIndex counts from 0, so index 0 is shown as "Scene 1".
QString ConfigFieldNames::programStepText(int sceneIndex)
{
    return QCoreApplication::translate("MainWindow", "Scene %1").arg(sceneIndex + 1);
}

namespace ConfigCheck {

bool parseDottedAddress(const QString &text, QHostAddress *address)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 value = 0;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar ch : part) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return false;
        }
        const uint octet = part.toUInt();
        if (octet > 255)
            return false;
        value = (value << 8) | octet;
    }
    *address = QHostAddress(value);
    return true;
}

// Rounds up to whole megabytes, so 1 byte shows as 1 MB and 1048577 bytes as 2 MB.
QString tooLargeText(qint64 bytes)
{
    const auto mb = [](qint64 n) { return (n + 1024 * 1024 - 1) / (1024 * 1024); };
    return QCoreApplication::translate("ConfigCheck", "The file is too large for a configuration (%1 MB; at most %2 MB).")
        .arg(mb(bytes))
        .arg(mb(MaxFileSize));
}

// Accepts 1 to 5 decimal digits with a value up to 0xFFFF. "65535" and "00000" pass, while
// "65536", "" and "-1" fail.
bool isValidPassword(const QString &text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return text.toInt() <= 0xFFFF;
}

// Returns a translated name for each value the dimmer cannot hold, in the order channels, scenes,
// program steps, curves, Art-Net universes, fan, display, no-signal and passwords. An empty list
// means every checked value fits. Loop counts come from the list sizes, not from fixed counts.
QStringList outOfRange(const DimmerConfig &c)
{
    using Names = ConfigFieldNames;
    QStringList fields;
    for (int i = 0; i < c.channels.size(); ++i) {
        const ChannelConfig &ch = c.channels.at(i);
        const int n = i + 1;
        if (!inRange(ch.merge, 0, MergeMax))
            fields << Names::channelMerge(n);
        if (!inRange(ch.curve, 0, CurveMax))
            fields << Names::channelCurve(n);
        for (int input = 0; input < ch.offsets.size(); ++input) {
            if (!inRange(ch.offsets.at(input), AddressMin, AddressMax))
                fields << Names::channelAddress(n, input);
        }
        if (!inRange(ch.preheat, 0, PreheatMax))
            fields << Names::channelPreheat(n);
        if (!inRange(ch.maxcurrent, CurrentMin, CurrentMax))
            fields << Names::channelMaxCurrent(n);
        if (!inRange(ch.maxvoltage, VoltageMin, VoltageMax))
            fields << Names::channelMaxVoltage(n);
        // Only values above 1 are flagged.
        if (ch.precision > 1)
            fields << Names::channelPrecision(n);
    }
    for (int s = 0; s < c.scenes.size(); ++s) {
        const SceneConfig &scene = c.scenes.at(s);
        // Only the upper limit of 59 is tested for the scene times.
        if (scene.inSec > SecondsMax)
            fields << Names::sceneFadeIn(s + 1);
        if (scene.durSec > SecondsMax)
            fields << Names::sceneDuration(s + 1);
    }
    for (int step = 0; step < c.programscenes.size(); ++step) {
        // A step holds a 0-based scene index and must be below SceneCount. The no-signal scene
        // further down is 1-based and may equal SceneCount.
        if (c.programscenes.at(step) >= DimmerConfig::SceneCount)
            fields << Names::programStep(step + 1);
    }
    for (int k = 0; k < c.curves.size(); ++k) {
        const CurveConfig &curve = c.curves.at(k);
        for (int x = 0; x < curve.values.size(); ++x) {
            // The level passed to curveValue is the 0-based value index, while curve points below
            // are numbered from 1.
            if (curve.values.at(x) > CurveOutputMax)
                fields << Names::curveValue(k, x);
        }
        for (int p = 0; p < curve.setpoints.size(); ++p) {
            const CurvePoint &point = curve.setpoints.at(p);
            if (point.x > PointXMax || point.y > PointYMax)
                fields << Names::curvePoint(k, p + 1);
        }
    }
    for (int u = 0; u < c.artnet.size(); ++u) {
        if (c.artnet.at(u).subnet > UniverseFieldMax)
            fields << Names::universeSubnet(u + 1);
        if (c.artnet.at(u).port > UniverseFieldMax)
            fields << Names::universePort(u + 1);
    }
    if (!inRange(c.fan.mode, FanModeMin, FanModeMax))
        fields << Names::fanMode();
    if (c.fan.min > FanMinMax)
        fields << Names::fanMin();
    if (!inRange(c.fan.max, FanMaxMin, FanMaxMax))
        fields << Names::fanMax();
    if (!inRange(c.lcd.saverMin, SaverMin, SaverMax))
        fields << Names::screenSaverMinutes();
    // The start screen is valid only if it is one of the values of resumeScreenMap.
    if (!LcdConfig::resumeScreenMap().values().contains(int(c.lcd.screen)))
        fields << Names::startScreen();
    if (c.nosignalaction > NoSignalActionMax)
        fields << Names::noSignalAction();
    if (!inRange(c.nosignalscene, NoSignalSceneMin, DimmerConfig::SceneCount))
        fields << Names::noSignalScene();
    if (!isValidPassword(c.admin))
        fields << Names::adminPassword();
    if (!isValidPassword(c.expert))
        fields << Names::expertPassword();
    if (!isValidPassword(c.user))
        fields << Names::userPassword();
    return fields;
}

// Shows at most ListedFields names, one per line. The rest are summed up as "and %n more", with
// the count fields.size() - ListedFields going through the plural form.
QString fieldList(const QStringList &fields)
{
    QStringList shown = fields.mid(0, ListedFields);
    if (fields.size() > ListedFields)
        shown << QCoreApplication::translate("ConfigCheck", "and %n more", nullptr, int(fields.size() - ListedFields));
    return shown.join(QLatin1Char('\n'));
}

// Each problem carries flags naming the fields it concerns. Checks run in the order ip, mask,
// subnet position, gateway, so the returned list follows that order.
QList<NetworkProblem> networkProblems(const QHostAddress &ip, const QHostAddress &netmask, const QHostAddress &gateway)
{
    QList<NetworkProblem> problems;
    bool ipOk = false;
    const quint32 ipValue = ipv4(ip, &ipOk);
    bool maskOk = false;
    const quint32 maskValue = ipv4(netmask, &maskOk);

    const bool ipUsable = ipOk && ipValue != 0 && ipValue < ReservedFrom;
    if (!ipUsable) {
        problems.append({NetworkProblem::Ip,
                         ipOk ? checkText(QT_TRANSLATE_NOOP("ConfigCheck", "IP %1 can not be a dimmer's address: 0.0.0.0, 255.255.255.255, multicast and "
                                   "reserved addresses (224.0.0.0 and up) are not."))
                                    .arg(dotted(ipValue))
                              : checkText(QT_TRANSLATE_NOOP("ConfigCheck", "The IP is missing."))});
    }
    const bool maskUsable = maskOk && isContiguousMask(maskValue);
    // A mask that is missing or is not ones followed by zeros makes the subnet checks below
    // impossible, so they are skipped.
    if (!maskUsable) {
        problems.append({NetworkProblem::Netmask,
                         maskOk ? checkText(QT_TRANSLATE_NOOP("ConfigCheck", "Mask %1 is not a network mask: it must be a run of ones followed by zeros, "
                                     "such as 255.255.255.0."))
                                      .arg(dotted(maskValue))
                                : checkText(QT_TRANSLATE_NOOP("ConfigCheck", "The mask is missing."))});
    }
    if (ipUsable && maskUsable) {
        const quint32 network = ipValue & maskValue;
        const QString subnet = QStringLiteral("%1/%2").arg(dotted(network)).arg(prefixLength(maskValue));
        if (ipValue == network) {
            problems.append({NetworkProblem::Ip | NetworkProblem::Netmask,
                             checkText(QT_TRANSLATE_NOOP("ConfigCheck", "IP %1 is the network address of its subnet %2: a dimmer there can not be reached."))
                                 .arg(dotted(ipValue), subnet)});
        } else if (ipValue == (network | ~maskValue)) {
            problems.append({NetworkProblem::Ip | NetworkProblem::Netmask,
                             checkText(QT_TRANSLATE_NOOP("ConfigCheck", "IP %1 is the broadcast address of its subnet %2: a dimmer there can not be reached."))
                                 .arg(dotted(ipValue), subnet)});
        }
    }
    bool gatewayOk = false;
    const quint32 gatewayValue = ipv4(gateway, &gatewayOk);
    if (gatewayOk && gatewayValue >= ReservedFrom) {
        problems.append({NetworkProblem::Gateway,
                         checkText(QT_TRANSLATE_NOOP("ConfigCheck", "Gateway %1 can not be a gateway: broadcast, multicast and reserved addresses are not."))
                             .arg(dotted(gatewayValue))});
    }
    return problems;
}

// Keeps only the messages, in networkProblems' order, and drops the field flags.
QStringList networkProblemTexts(const DimmerConfig &config)
{
    QStringList texts;
    for (const NetworkProblem &p : networkProblems(config.ip, config.netmask, config.gateway))
        texts << p.text;
    return texts;
}

} // namespace ConfigCheck
