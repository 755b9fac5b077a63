// SPDX-License-Identifier: GPL-3.0-or-later
// The differences between two configurations, in the editor pages' groups and words.
#include "configdiff.h"

#include "configcheck.h"

#include <QPair>

#include <algorithm>
#include <utility>

namespace {

using Names = ConfigFieldNames;
using Group = ConfigDifferenceGroup;

// Untranslated names for keys; the same order as the enumerations they stand for.
const char *const InputKeys[ChannelConfig::OffsetCount] = {"DMX1", "DMX2", "ArtNet1", "ArtNet2", "ArtNet3", "Analog"};
const char *const CurveKeys[DimmerConfig::CurveCount] = {"Logarithmic", "Linear", "Exponential", "OnOff", "Reversed",
                                                         "User1", "User2", "User3", "User4", "User5"};

// Picks the untranslated name at index from a fixed table whose size N the template deduces, or
// the decimal number for an index outside it: with the six InputKeys, index 2 gives "ArtNet1" and
// index 6 gives "6", so a key stays unique even for an entry the tables do not name.
template<std::size_t N>
QString keyName(const char *const (&names)[N], int index)
{
    return index >= 0 && index < int(N) ? QLatin1String(names[index]) : QString::number(index);
}

// A list's word for a value, or the bare number for one that no list offers.
QString orNumber(const QString &text, int value)
{
    return text.isEmpty() ? QString::number(value) : text;
}

QString numberText(int value)
{
    return QString::number(value);
}

// Only 0 and 1 have words; any other stored value shows as its number, so an unexpected flag still
// shows up as a difference that can be read.
QString onOffText(int value)
{
    switch (value) {
    case 0: return ConfigDiff::tr("off");
    case 1: return ConfigDiff::tr("on");
    default: return QString::number(value);
    }
}

// An address that is not IPv4, such as a null QHostAddress, is worded "(none)"; an IPv4 address is
// rebuilt from its 32-bit value, so the text is always the dotted form.
QString addressText(const QHostAddress &address)
{
    bool isIPv4 = false;
    const quint32 value = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(value).toString() : ConfigDiff::noneText();
}

// Scene times as the minutes and seconds they are: "75:30".
QString timeText(int minutes, int seconds)
{
    // Each part is padded with zeros to at least two digits but never cut: 5 and 7 give "05:07",
    // 105 and 0 give "105:00".
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}

QString percentText(int value)
{
    return ConfigDiff::tr("%1%").arg(value);
}

// Curve outputs are tenths of a percent.
QString outputText(int tenths)
{
    // Always one decimal: 995 gives "99.5%", 1000 gives "100.0%".
    return ConfigDiff::tr("%1%").arg(tenths / 10.0, 0, 'f', 1);
}

QString pointText(const CurvePoint &point)
{
    return ConfigDiff::tr("X %1, Y %2%").arg(point.x).arg(point.y);
}

QString startScreenText(int screen)
{
    // Looks up the text whose value is screen; QMap::key gives an empty string when no text has
    // that value, so orNumber then shows the number.
    return orNumber(LcdConfig::resumeScreenMap().key(screen), screen);
}

// Passwords travel as numbers: two texts of the same number are the same password.
bool samePassword(const QString &a, const QString &b)
{
    // The numeric comparison is used only when both texts are valid passwords, so "0940" and "940"
    // match; if either text is not one, the two must be exactly equal.
    if (ConfigCheck::isValidPassword(a) && ConfigCheck::isValidPassword(b))
        return a.toUInt() == b.toUInt();
    return a == b;
}

// Collects the differences of one group; adds the group only when it has any.
class GroupBuilder
{
public:
    // A group's kind, number, key and title are set here once; only its differences grow
    // afterwards.
    GroupBuilder(Group::Kind kind, int number, QString key, QString title)
    {
        m_group.kind = kind;
        m_group.number = number;
        m_group.key = std::move(key);
        m_group.title = std::move(title);
    }

    // Compares two values, worded by text when they differ.
    template<typename T, typename Text>
    void compare(const QString &key, const QString &field, const T &before, const T &after, Text text)
    {
        // Only operator== is needed on T; text is called only for values that differ, and the same
        // function words both sides.
        if (!(before == after))
            m_group.differences.append(ConfigDifference{key, field, text(before), text(after), false});
    }

    // The old value stays empty and the new one is "changed", with secret set, so no password text
    // leaves this class.
    void secret(const QString &key, const QString &field, bool changed)
    {
        if (changed)
            m_group.differences.append(ConfigDifference{key, field, QString(), ConfigDiff::changedText(), true});
    }

    void addTo(QList<Group> &groups)
    {
        // Appends a copy, and only when something differs; this is why equal configurations give
        // an empty list.
        if (!m_group.differences.isEmpty())
            groups.append(m_group);
    }

private:
    Group m_group;
};

void compareSettings(const DimmerConfig &a, const DimmerConfig &b, QList<Group> &groups)
{
    GroupBuilder g(Group::Settings, 0, QStringLiteral("settings"), ConfigDiff::tr("Network and settings"));
    g.compare(QStringLiteral("network.ip"), Names::ip(), a.ip, b.ip, addressText);
    g.compare(QStringLiteral("network.netmask"), Names::netmask(), a.netmask, b.netmask, addressText);
    g.compare(QStringLiteral("network.gateway"), Names::gateway(), a.gateway, b.gateway, addressText);
    // Lists of different lengths are walked up to the longer one; value() gives a default
    // UniverseConfig past the end, so an extra universe shows as differences from the defaults,
    // and one equal to the defaults shows nothing. Channels, scenes, curves, inputs and levels
    // below work the same way.
    const int universes = std::max(a.artnet.size(), b.artnet.size());
    for (int u = 0; u < universes; ++u) {
        const UniverseConfig x = a.artnet.value(u), y = b.artnet.value(u);
        // Keys and names count from 1: universe index 0 gives "artnet.1.subnet" and
        // "artnet.1.port".
        const QString key = QStringLiteral("artnet.%1.").arg(u + 1);
        // The casts to int make both values the int that numberText takes, whatever type the
        // fields have.
        g.compare(key + QLatin1String("subnet"), Names::universeSubnet(u + 1), int(x.subnet), int(y.subnet), numberText);
        g.compare(key + QLatin1String("port"), Names::universePort(u + 1), int(x.port), int(y.port), numberText);
    }
    g.compare(QStringLiteral("fan.mode"), Names::fanMode(), int(a.fan.mode), int(b.fan.mode),
              [](int mode) { return orNumber(Names::fanModeText(mode), mode); });
    g.compare(QStringLiteral("fan.min"), Names::fanMin(), int(a.fan.min), int(b.fan.min), numberText);
    g.compare(QStringLiteral("fan.max"), Names::fanMax(), int(a.fan.max), int(b.fan.max), numberText);
    // The screensaver field is the lcd active flag, worded on or off.
    g.compare(QStringLiteral("lcd.screensaver"), Names::screenSaver(), int(a.lcd.active), int(b.lcd.active), onOffText);
    g.compare(QStringLiteral("lcd.screensaverMinutes"), Names::screenSaverMinutes(), int(a.lcd.saverMin),
              int(b.lcd.saverMin), [](int minutes) { return ConfigDiff::tr("%1 min").arg(minutes); });
    g.compare(QStringLiteral("lcd.startScreen"), Names::startScreen(), int(a.lcd.screen), int(b.lcd.screen),
              startScreenText);
    g.compare(QStringLiteral("noSignal.action"), Names::noSignalAction(), int(a.nosignalaction), int(b.nosignalaction),
              [](int action) { return orNumber(Names::noSignalActionText(action), action); });
    g.compare(QStringLiteral("noSignal.scene"), Names::noSignalScene(), int(a.nosignalscene), int(b.nosignalscene),
              numberText);
    g.addTo(groups);
}

void compareChannels(const DimmerConfig &a, const DimmerConfig &b, QList<Group> &groups)
{
    const int count = std::max(a.channels.size(), b.channels.size());
    for (int i = 0; i < count; ++i) {
        const ChannelConfig x = a.channels.value(i), y = b.channels.value(i);
        const int n = i + 1;
        const QString key = QStringLiteral("channel.%1.").arg(n);
        // The group key has no trailing dot ("channel.5"), while the field keys built from key do
        // ("channel.5.merge").
        GroupBuilder g(Group::Channel, n, QStringLiteral("channel.%1").arg(n), ConfigDiff::tr("Channel %1").arg(n));
        g.compare(key + QLatin1String("merge"), Names::channelMerge(n), int(x.merge), int(y.merge),
                  [](int merge) { return orNumber(Names::mergeText(merge), merge); });
        g.compare(key + QLatin1String("curve"), Names::channelCurve(n), int(x.curve), int(y.curve), Names::curveName);
        const int inputs = std::max(x.offsets.size(), y.offsets.size());
        for (int input = 0; input < inputs; ++input) {
            // The input's key name comes from InputKeys: input 0 of channel 5 gives
            // "channel.5.address.DMX1".
            g.compare(key + QLatin1String("address.") + keyName(InputKeys, input), Names::channelAddress(n, input),
                      int(x.offsets.value(input)), int(y.offsets.value(input)), numberText);
        }
        g.compare(key + QLatin1String("preheat"), Names::channelPreheat(n), int(x.preheat), int(y.preheat),
                  [](int preheat) { return orNumber(Names::preheatText(preheat), preheat); });
        g.compare(key + QLatin1String("maxCurrent"), Names::channelMaxCurrent(n), int(x.maxcurrent), int(y.maxcurrent),
                  [](int amperes) { return ConfigDiff::tr("%1 A").arg(amperes); });
        g.compare(key + QLatin1String("maxVoltage"), Names::channelMaxVoltage(n), int(x.maxvoltage), int(y.maxvoltage),
                  percentText);
        g.compare(key + QLatin1String("dmxLimit"), Names::channelDmxLimit(n), int(x.dmxlimit), int(y.dmxlimit),
                  numberText);
        g.compare(key + QLatin1String("doublePrecision"), Names::channelPrecision(n), int(x.precision),
                  int(y.precision), onOffText);
        g.addTo(groups);
    }
}

void compareScenes(const DimmerConfig &a, const DimmerConfig &b, QList<Group> &groups)
{
    const int count = std::max(a.scenes.size(), b.scenes.size());
    for (int s = 0; s < count; ++s) {
        const SceneConfig x = a.scenes.value(s), y = b.scenes.value(s);
        const int n = s + 1;
        const QString key = QStringLiteral("scene.%1.").arg(n);
        GroupBuilder g(Group::Scene, n, QStringLiteral("scene.%1").arg(n), ConfigDiff::tr("Scene %1").arg(n));
        const int levels = std::max(x.channels.size(), y.channels.size());
        for (int c = 0; c < levels; ++c) {
            // One difference per channel level: "scene.3.channel.12" for scene 3, channel 12.
            g.compare(key + QStringLiteral("channel.%1").arg(c + 1), Names::sceneLevel(n, c + 1),
                      int(x.channels.value(c)), int(y.channels.value(c)), numberText);
        }
        using Time = QPair<int, int>;
        // Minutes and seconds are compared together as a pair, so a change to either gives a
        // single difference: 1:30 against 1:45 reads "01:30" to "01:45". Because the parts are
        // compared separately, 0:90 and 1:30 count as different.
        const auto time = [](const Time &t) { return timeText(t.first, t.second); };
        g.compare(key + QLatin1String("fadeIn"), Names::sceneFadeIn(n), Time(x.inMin, x.inSec), Time(y.inMin, y.inSec),
                  time);
        g.compare(key + QLatin1String("duration"), Names::sceneDuration(n), Time(x.durMin, x.durSec),
                  Time(y.durMin, y.durSec), time);
        g.addTo(groups);
    }
}

void compareProgram(const DimmerConfig &a, const DimmerConfig &b, QList<Group> &groups)
{
    GroupBuilder g(Group::Program, 0, QStringLiteral("program"), ConfigDiff::tr("Program"));
    // A step that one side lacks is -1: "(none)".
    const auto step = [](int sceneIndex) {
        return sceneIndex < 0 ? ConfigDiff::noneText() : Names::programStepText(sceneIndex);
    };
    const int count = std::max(a.programscenes.size(), b.programscenes.size());
    for (int i = 0; i < count; ++i) {
        // -1 rather than value()'s 0 for a missing step, because index 0 is a real step, "Scene
        // 1".
        const int x = i < a.programscenes.size() ? a.programscenes.at(i) : -1;
        const int y = i < b.programscenes.size() ? b.programscenes.at(i) : -1;
        g.compare(QStringLiteral("program.step.%1").arg(i + 1), Names::programStep(i + 1), x, y, step);
    }
    g.addTo(groups);
}

void compareCurves(const DimmerConfig &a, const DimmerConfig &b, QList<Group> &groups)
{
    const int count = std::max(a.curves.size(), b.curves.size());
    for (int k = 0; k < count; ++k) {
        const CurveConfig x = a.curves.value(k), y = b.curves.value(k);
        // Curves are keyed by name rather than by number: index 5 gives "curve.User1".
        const QString groupKey = QStringLiteral("curve.") + keyName(CurveKeys, k);
        // The group number is the curve index from 0, unlike channels and scenes, which count from
        // 1.
        GroupBuilder g(Group::Curve, k, groupKey, ConfigDiff::tr("Curve %1").arg(Names::curveName(k)));
        // The set points first: they are what the user shaped; the outputs follow from them.
        const int points = std::max(x.setpoints.size(), y.setpoints.size());
        for (int p = 0; p < points; ++p) {
            g.compare(groupKey + QStringLiteral(".point.%1").arg(p + 1), Names::curvePoint(k, p + 1),
                      x.setpoints.value(p), y.setpoints.value(p), pointText);
        }
        const int values = std::max(x.values.size(), y.values.size());
        for (int level = 0; level < values; ++level) {
            // Output keys count levels from 0, as they are stored ("curve.Linear.output.0"), while
            // set points above count from 1.
            g.compare(groupKey + QStringLiteral(".output.%1").arg(level), Names::curveValue(k, level),
                      int(x.values.value(level)), int(y.values.value(level)), outputText);
        }
        g.addTo(groups);
    }
}

void comparePasswords(const DimmerConfig &a, const DimmerConfig &b, QList<Group> &groups)
{
    GroupBuilder g(Group::Passwords, 0, QStringLiteral("passwords"), ConfigDiff::tr("Passwords"));
    // Whether passwords are asked for is no secret; the passwords are.
    g.compare(QStringLiteral("passwords.use"), Names::usePasswords(), int(a.passwords), int(b.passwords), onOffText);
    // Only whether each password changed is recorded, through samePassword, never its value.
    g.secret(QStringLiteral("passwords.administrator"), Names::adminPassword(), !samePassword(a.admin, b.admin));
    g.secret(QStringLiteral("passwords.expert"), Names::expertPassword(), !samePassword(a.expert, b.expert));
    g.secret(QStringLiteral("passwords.user"), Names::userPassword(), !samePassword(a.user, b.user));
    g.addTo(groups);
}

void compareName(const DimmerConfig &a, const DimmerConfig &b, QList<Group> &groups)
{
    GroupBuilder g(Group::Name, 0, QStringLiteral("name"), ConfigDiff::tr("Name"));
    // The name is compared and shown as it is, with no trimming or case folding.
    g.compare(QStringLiteral("name"), Names::name(), a.name, b.name, [](const QString &name) { return name; });
    g.addTo(groups);
}

} // namespace

QList<ConfigDifferenceGroup> ConfigDiff::compare(const DimmerConfig &before, const DimmerConfig &after)
{
    QList<Group> groups;
    // The order of these calls is the order of the groups in the result; each call only appends.
    compareSettings(before, after, groups);
    compareChannels(before, after, groups);
    compareScenes(before, after, groups);
    compareProgram(before, after, groups);
    compareCurves(before, after, groups);
    comparePasswords(before, after, groups);
    compareName(before, after, groups);
    return groups;
}

int ConfigDiff::count(const QList<ConfigDifferenceGroup> &groups)
{
    // Empty groups are not expected here, since compare drops them; an empty list gives 0.
    int n = 0;
    for (const Group &group : groups)
        n += group.differences.size();
    return n;
}

QString ConfigDiff::groupText(const ConfigDifferenceGroup &group)
{
    // Both parts go into one arg call, so a title that itself contains "%1" is not substituted a
    // second time.
    return QStringLiteral("%1 (%2)").arg(group.title, QString::number(group.differences.size()));
}

QString ConfigDiff::noDifferencesText()
{
    return tr("No differences");
}

// Used by GroupBuilder::secret as the new value of every changed password.
QString ConfigDiff::changedText()
{
    return tr("changed");
}

QString ConfigDiff::noneText()
{
    return tr("(none)");
}
