// SPDX-License-Identifier: GPL-3.0-or-later
// The complete configuration of one VL940 dimmer, as the tool holds it.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

// One editable point of a curve: input level 0..255, output in whole percent 0..100.
struct CurvePoint
{
    quint16 x = 0;
    quint16 y = 0;

    bool operator==(const CurvePoint &o) const { return x == o.x && y == o.y; }
    bool operator!=(const CurvePoint &o) const { return !(*this == o); }
};

// One dimmer curve: 256 outputs in tenths of a percent and 13 set points.
struct CurveConfig
{
    QVector<quint16> values;
    QVector<CurvePoint> setpoints;

    bool operator==(const CurveConfig &o) const { return values == o.values && setpoints == o.setpoints; }
    bool operator!=(const CurveConfig &o) const { return !(*this == o); }
};

// One scene: 24 levels and its fade-in and duration times as minutes and seconds.
struct SceneConfig
{
    QVector<quint8> channels = QVector<quint8>(24, 0);
    quint8 inMin = 0;
    quint8 inSec = 0;
    quint8 durMin = 0;
    quint8 durSec = 0;

    bool operator==(const SceneConfig &o) const
    {
        return channels == o.channels && inMin == o.inMin && inSec == o.inSec && durMin == o.durMin
               && durSec == o.durSec;
    }
    bool operator!=(const SceneConfig &o) const { return !(*this == o); }
};

// One Art-Net universe assignment.
struct UniverseConfig
{
    quint8 subnet = 0;
    quint8 port = 0;

    bool operator==(const UniverseConfig &o) const { return subnet == o.subnet && port == o.port; }
    bool operator!=(const UniverseConfig &o) const { return !(*this == o); }
};

// Fan regulation: mode is the editor's list index plus one (1 on, 2 hysteresis, 3 proportional).
struct FanConfig
{
    quint8 mode = 3;
    quint8 min = 30;
    quint8 max = 60;

    bool operator==(const FanConfig &o) const { return mode == o.mode && min == o.min && max == o.max; }
    bool operator!=(const FanConfig &o) const { return !(*this == o); }
};

// Display settings.
class LcdConfig
{
    Q_GADGET
public:
    enum ResumeScreen : qint32 { Start = 0, Info = 2, Login = 3, Settings = 8, Menu = 9, Programming = 21 };
    Q_ENUM(ResumeScreen)

    bool active = false;
    quint8 saverMin = 5;
    ResumeScreen screen = Start;

    // Key name -> value of every ResumeScreen, ordered by key name.
    static QMap<QString, int> resumeScreenMap();

    bool operator==(const LcdConfig &o) const
    {
        return active == o.active && saverMin == o.saverMin && screen == o.screen;
    }
    bool operator!=(const LcdConfig &o) const { return !(*this == o); }
};

// Patch and parameters of one output channel.
// The enumerations have a fixed 32-bit type: files and dimmers may carry any value in them.
class ChannelConfig
{
    Q_GADGET
public:
    enum InputSource : qint32 { DMX1 = 0, DMX2 = 1, Artnet1 = 2, Artnet2 = 3, Artnet3 = 4, Analog = 5, AlwaysOn = 6, Nosignal = 7, Total = 8 };
    Q_ENUM(InputSource)

    enum Merge : qint32 {
        MERGE_LAST = 0,
        MERGE_HIGH = 1,
        MERGE_ALWAYS_ON = 2,
        MERGE_DMX1 = 3,
        MERGE_DMX2 = 4,
        MERGE_UNIVERSA = 5,
        MERGE_UNIVERSB = 6,
        MERGE_UNIVERSC = 7,
        MERGE_ANALOG = 8,
        MERGE_ISA = 9,
        MERGE_ISB = 10,
        MERGE_ISA_SMOOTH = 11,
        MERGE_ISB_SMOOTH = 12,
        MERGE_DMX1_UNIVERSEA = 13,
        MERGE_DMX1_UNIVERSEA_SMOOTH = 14,
        MERGE_UNIVERSEA_DMX1 = 15,
        MERGE_UNIVERSEA_DMX1_SMOOTH = 16
    };
    Q_ENUM(Merge)

    enum CurveType : qint32 {
        CurveLogarythmic = 0,
        CurveLinear = 1,
        CurveExponential = 2,
        CurveOnOff = 3,
        CurveReversed = 4,
        CurveUser1 = 5,
        CurveUser2 = 6,
        CurveUser3 = 7,
        CurveUser4 = 8,
        CurveUser5 = 9
    };
    Q_ENUM(CurveType)

    enum Preheat : qint32 {
        PreheatL1 = 0,
        PreheatL2 = 1,
        PreheatL3 = 2,
        PreheatL4 = 3,
        PreheatL5 = 4,
        PreheatL6 = 5,
        PrehaetL7 = 6,
        PreheatL8 = 7,
        PreheatL9 = 8,
        PreheatL10 = 9
    };
    Q_ENUM(Preheat)

    // Inputs that carry an address: DMX1 .. Analog.
    static constexpr int OffsetCount = 6;

    Merge merge = MERGE_DMX1;
    CurveType curve = CurveLinear;
    QVector<quint16> offsets = QVector<quint16>(OffsetCount, 0);
    Preheat preheat = PreheatL1;
    quint8 maxcurrent = 16;
    quint8 maxvoltage = 100;
    quint8 dmxlimit = 255;
    quint8 precision = 0;

    bool operator==(const ChannelConfig &o) const
    {
        return merge == o.merge && curve == o.curve && offsets == o.offsets && preheat == o.preheat
               && maxcurrent == o.maxcurrent && maxvoltage == o.maxvoltage && dmxlimit == o.dmxlimit
               && precision == o.precision;
    }
    bool operator!=(const ChannelConfig &o) const { return !(*this == o); }
};

// A plain value: copies are independent. Equality compares name, address and ip only,
// because that is how the configuration list finds the entry a configuration replaces.
class DimmerConfig
{
public:
    static constexpr int ChannelCount = 24;
    static constexpr int UniverseCount = 3;
    static constexpr int CurveCount = 10;
    static constexpr int CurveValueCount = 256;
    static constexpr int SetPointCount = 13;
    static constexpr int SceneCount = 128;
    static constexpr int ReservedCount = 3;
    static constexpr int PredefinedCurveCount = 5;

    // The "drivertype" of every configuration file.
    static constexpr char DriverType[] = "VL940";
    // Passwords of a configuration made without a dimmer.
    static constexpr char DefaultAdminPassword[] = "1940";
    static constexpr char DefaultExpertPassword[] = "2940";
    static constexpr char DefaultUserPassword[] = "3940";

    DimmerConfig();

    QHostAddress address;
    QString name;
    bool passwords = false;
    QString admin;
    QString expert;
    QString user;
    QVector<quint8> reserved;
    QHostAddress ip;
    QHostAddress netmask;
    QHostAddress gateway;
    FanConfig fan;
    QVector<SceneConfig> scenes;
    LcdConfig lcd;
    QVector<quint8> programscenes;
    quint8 nosignalaction = 1;
    quint8 nosignalscene = 1;
    QVector<UniverseConfig> artnet;
    QVector<ChannelConfig> channels;
    QVector<CurveConfig> curves;

    // What fromJson found beyond its result, for messages that say where.
    struct ReadNotes
    {
        int errorOffset = -1;      // byte offset of a parse error
        QString missingKey;        // the first required key that is missing
        int programStepsInFile = 0;  // steps of "programscenes" before any were cut
        bool programCut = false;   // the program had more steps than a dimmer holds
        int unfitNumbers = 0;      // numbers too large or negative for their field, kept as their low bits
    };

    // The configuration file text (indented JSON).
    QByteArray toJson() const;
    // Reads configuration file text into this object. On failure returns false,
    // sets error to a translated message and leaves the object unchanged.
    // Text larger than ConfigCheck::MaxFileSize is refused unparsed; a program longer
    // than the dimmer holds is cut to its first steps (notes->programCut).
    bool fromJson(const QByteArray &data, QString &error, ReadNotes *notes = nullptr);

    // Equality of list entries: same name, address and ip (see sameContent for all fields).
    bool operator==(const DimmerConfig &o) const;
    bool operator!=(const DimmerConfig &o) const { return !(*this == o); }
    // True when every field is equal.
    bool sameContent(const DimmerConfig &o) const;

    // Replaces the levels and times of scene index; an index out of range is ignored.
    void setScene(int index, const SceneConfig &scene);

    // The default curve for a curve index; indices above 4 are linear user curves.
    static CurveConfig generateCurve(int index);

    // A scene time as "hhmmss" text; empty when the seconds are not below 60.
    static QString timeText(quint8 minutes, quint8 seconds);
    // Reads "hhmmss" text into minutes and seconds; anything but six digits
    // forming a valid time of day reads as zero time.
    static void parseTimeText(const QString &text, quint8 &minutes, quint8 &seconds);
};

Q_DECLARE_METATYPE(DimmerConfig)
