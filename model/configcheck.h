// SPDX-License-Identifier: GPL-3.0-or-later
// What a dimmer can hold: the range check of a configuration, the check of its network
// settings, and the names of its fields in the words of the editor pages.
#pragma once

#include "dimmerconfig.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QMap>
#include <QString>
#include <QStringList>

// Field names as the editor pages show them ("Channel 5: Max voltage", "Scene 12: fade-in
// time", "Art-Net universe 2: subnet"). Every message and comparison that names a field of
// a configuration takes its name from here, so that they all say the same.
class ConfigFieldNames
{
    Q_DECLARE_TR_FUNCTIONS(ConfigFieldNames)
public:
    // channel and the other numbers count from 1, as the pages show them.
    static QString channelMerge(int channel);
    static QString channelCurve(int channel);
    static QString channelAddress(int channel, int input);  // input: ChannelConfig::InputSource 0..5
    static QString channelPreheat(int channel);
    static QString channelMaxCurrent(int channel);
    static QString channelMaxVoltage(int channel);
    static QString channelDmxLimit(int channel);
    static QString channelPrecision(int channel);
    static QString sceneLevel(int scene, int channel);
    static QString sceneFadeIn(int scene);
    static QString sceneDuration(int scene);
    static QString programStep(int step);
    static QString curveValue(int curveIndex, int level);   // curveIndex: CurveType 0..9
    static QString curvePoint(int curveIndex, int point);
    static QString universeSubnet(int universe);
    static QString universePort(int universe);
    static QString fanMode();
    static QString fanMin();
    static QString fanMax();
    static QString screenSaver();
    static QString screenSaverMinutes();
    static QString startScreen();
    static QString noSignalAction();
    static QString noSignalScene();
    static QString usePasswords();
    static QString adminPassword();
    static QString expertPassword();
    static QString userPassword();
    static QString ip();
    static QString netmask();
    static QString gateway();
    static QString name();

    // The curve's name in the curve list ("Linear", "User1" ...).
    static QString curveName(int curveIndex);

    // Values in the words of the pages' lists; empty for a value no list offers.
    // The merge list: text -> ChannelConfig::Merge value, ordered by text.
    static QMap<QString, int> mergeTextMap();
    static QString mergeText(int merge);
    static QString preheatText(int preheat);
    static QString fanModeText(int mode);  // FanConfig::mode 1..3
    static QString noSignalActionText(int action);
    // A program step as the program list shows it: "Scene 5" for scene index 4.
    static QString programStepText(int sceneIndex);
};

namespace ConfigCheck {

// A real configuration file is tens of kilobytes; anything far larger is refused unread.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;
// Steps of a program that the dimmer and the editor hold.
constexpr int MaxProgramSteps = 64;
// Fields named in a message before "and N more".
constexpr int ListedFields = 10;

// "The file is too large for a configuration ..." for a file or text of that many bytes.
QString tooLargeText(qint64 bytes);

// The fields of config whose values a dimmer cannot hold, named by ConfigFieldNames, in the
// order of the pages. Network settings are checked by networkProblems.
QStringList outOfRange(const DimmerConfig &config);

// The first ListedFields names, one per line, then "and N more".
QString fieldList(const QStringList &fields);

// Whether text is a password a dimmer takes: a decimal number from 0 to 65535.
bool isValidPassword(const QString &text);

// Reads four decimal numbers 0 to 255 separated by dots, nothing else (no spaces, no
// shortened forms such as 10.1); false and address untouched otherwise.
bool parseDottedAddress(const QString &text, QHostAddress *address);

// One reason why network settings would lose the dimmer.
struct NetworkProblem
{
    enum Field { Ip = 1, Netmask = 2, Gateway = 4 };
    int fields = 0;  // the Field flags the problem concerns
    QString text;
};

// Why ip, netmask and gateway together cannot be a dimmer's network settings; empty when
// they can. Refused: an ip of 0.0.0.0, 255.255.255.255, multicast or reserved (224.0.0.0
// and up); a mask that is not a run of ones; an ip that is the network or broadcast address
// of its own subnet; a gateway that is broadcast, multicast or reserved. A gateway of
// 0.0.0.0 means none.
QList<NetworkProblem> networkProblems(const QHostAddress &ip, const QHostAddress &netmask,
                                      const QHostAddress &gateway);
// The problems of config's own settings as texts.
QStringList networkProblemTexts(const DimmerConfig &config);

} // namespace ConfigCheck
