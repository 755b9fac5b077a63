// SPDX-License-Identifier: GPL-3.0-or-later
// One entry of the rig history: what happened to which dimmer, and when.
#pragma once

#include <QCoreApplication>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QHostAddress;

struct HistoryEvent
{
    Q_DECLARE_TR_FUNCTIONS(HistoryEvent)
public:
    // Stored by name (kindName), so the order may change but a name never does.
    enum class Kind {
        ErrorOn,            // an error flag appeared (subject, number)
        ErrorOff,           // an error flag cleared
        WarningOn,          // a warning flag appeared
        WarningOff,         // a warning flag cleared
        FanStopped,         // number: the fan
        FanRunning,
        ConnectionOpened,   // the dimmer was connected
        ConnectionLost,     // subject: what the socket reported
        ConnectionBack,     // a status came again after a loss
        ConnectionRemoved,  // the connection was dropped
        ErrorsCleared,      // the user cleared the error memory; subject "refused" when not acknowledged
        ConfigRead,         // detail: the configuration's name
        ConfigSent,         // detail: the entry's name
        ConfigFailed,       // subject "read" or "send"; detail: the entry's name when sending
    };
    static constexpr int KindCount = int(Kind::ConfigFailed) + 1;

    qint64 timeMs = 0;      // UTC, milliseconds since the epoch
    QString address;        // dotted IPv4
    QString name;           // the dimmer's name at that time
    Kind kind = Kind::ErrorOn;
    QString subject;        // flag name, socket error, transfer direction; empty when none
    int number = 0;         // channel, phase, sensor, fan or module from 1; 0 when none
    QString detail;

    bool operator==(const HistoryEvent &other) const;

    static QString kindName(Kind kind);
    // False for a name that is no kind.
    static bool kindFromName(const QString &name, Kind *kind);
    static QStringList kindNames();
    // Whether a kind filter word selects the kind: its full name, or its group ("error"
    // selects error-on and error-off, "config" the three transfers; errors-cleared has none).
    static bool kindMatches(Kind kind, const QString &word);
    static bool isKindWord(const QString &word);

    // Translated texts for people: the kind ("Error", "Connection lost") and what it concerns
    // ("Channel 5 output shorted", "Fan 2", the configuration's name).
    static QString kindText(Kind kind);
    QString detailText() const;
    QString description() const;

    // The fields of an export, in column order; CSV and JSON are made from these alike.
    static QStringList exportColumns();
    QVariantList exportValues() const;
    QJsonObject toJson() const;
    static QByteArray csvHeader();
    QByteArray toCsvLine() const;

    // The dotted text under which a dimmer's history is kept.
    static QString addressKey(const QHostAddress &address);
};

Q_DECLARE_METATYPE(HistoryEvent)
Q_DECLARE_METATYPE(QVector<HistoryEvent>)

// Subjects of the flag events: the status flags as the status box lists them.
namespace HistoryFlags {
struct Flag
{
    const char *subject;
    bool error;    // error (true) or warning
    const char *text;  // translatable, %1 the number
};
// In the order the status box lists them per channel, then phases, sensors and modules.
extern const Flag Flags[11];
const Flag *find(const QString &subject);
} // namespace HistoryFlags
