// SPDX-License-Identifier: GPL-3.0-or-later
// The differences between two configurations, field by field, grouped as the editor pages
// group them and worded as the pages word them.
#pragma once

#include "dimmerconfig.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// One field that differs. Passwords are secret: their values are never given, only that
// they changed.
struct ConfigDifference
{
    QString key;       // untranslated and stable, for scripts: "channel.5.maxVoltage"
    QString field;     // ConfigFieldNames' words: "Channel 5: Max voltage"
    QString oldValue;  // in the pages' words: "100%"; empty for a secret
    QString newValue;
    bool secret = false;

    bool operator==(const ConfigDifference &o) const
    {
        return key == o.key && field == o.field && oldValue == o.oldValue && newValue == o.newValue
               && secret == o.secret;
    }
};

// The differences of one part of a configuration: the settings, one channel, one scene,
// the program, one curve, the passwords or the name.
struct ConfigDifferenceGroup
{
    enum Kind { Settings, Channel, Scene, Program, Curve, Passwords, Name };

    Kind kind = Settings;
    int number = 0;  // channel or scene counted from 1; curve index 0..9; 0 for the others
    QString key;     // untranslated: "settings", "channel.5", "curve.User1" ...
    QString title;   // "Network and settings", "Channel 5", "Curve User1" ...
    QList<ConfigDifference> differences;
};

class ConfigDiff
{
    Q_DECLARE_TR_FUNCTIONS(ConfigDiff)
public:
    // What changes from before to after, in this order of groups: network and settings,
    // the channels, the scenes, the program, the curves, the passwords, the name. Groups
    // without differences are left out, so equal configurations give an empty list.
    // Compared is what a dimmer holds: not the address the tool reaches it at, nor the
    // reserved bytes it never lets the user edit. Passwords compare as the numbers a
    // dimmer stores ("0940" and "940" are the same).
    static QList<ConfigDifferenceGroup> compare(const DimmerConfig &before, const DimmerConfig &after);

    // The number of differences of all groups.
    static int count(const QList<ConfigDifferenceGroup> &groups);
    // "Channel 5 (2)": a group's title with its number of differences.
    static QString groupText(const ConfigDifferenceGroup &group);

    // "No differences"; "changed" for a secret; "(none)" for a program step that one side
    // lacks or an address that is missing.
    static QString noDifferencesText();
    static QString changedText();
    static QString noneText();
};
