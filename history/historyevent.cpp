// SPDX-License-Identifier: GPL-3.0-or-later
// One entry of the rig history: what happened to which dimmer, and when.
#include "historyevent.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonValue>

namespace HistoryFlags {
// The subject is the string that find() compares against a stored event's subject. The text is
// translated in detailText(), where %1 becomes the event's number.
const Flag Flags[11] = {
    {"output-shorted", true, QT_TRANSLATE_NOOP("HistoryEvent", "Channel %1 output shorted")},
    {"triac-shorted", true, QT_TRANSLATE_NOOP("HistoryEvent", "Channel %1 triac shorted")},
    {"overload", false, QT_TRANSLATE_NOOP("HistoryEvent", "Channel %1 overload")},
    {"fuse-missing", false, QT_TRANSLATE_NOOP("HistoryEvent", "Channel %1 fuse missing")},
    {"open-circuit", false, QT_TRANSLATE_NOOP("HistoryEvent", "Channel %1 open circuit")},
    {"temperature-warning", false, QT_TRANSLATE_NOOP("HistoryEvent", "Temperature %1 too high")},
    {"phase-loss", true, QT_TRANSLATE_NOOP("HistoryEvent", "Phase %1 loss")},
    {"phase-error", true, QT_TRANSLATE_NOOP("HistoryEvent", "Phase %1 error")},
    {"thermistor-missing", true, QT_TRANSLATE_NOOP("HistoryEvent", "Thermistor %1 missing")},
    {"thermistor-shorted", true, QT_TRANSLATE_NOOP("HistoryEvent", "Thermistor %1 shorted")},
    {"module-not-responding", true, QT_TRANSLATE_NOOP("HistoryEvent", "Module %1 not responding")},
};

// Linear, case-sensitive scan over all eleven flags. A null result makes detailText() show the
// stored subject unchanged.
const Flag *find(const QString &subject)
{
    for (const Flag &flag : Flags) {
        if (subject == QLatin1String(flag.subject))
            return &flag;
    }
    return nullptr;
}
} // namespace HistoryFlags

namespace {

// The name is the text stored in and exported from the file. The text is the untranslated label
// that kindText() hands to tr().
struct KindInfo
{
    const char *name;
    const char *group;  // the filter word for related kinds; empty: the kind stands alone
    const char *text;
};

// Indexed by int(Kind), so each row must sit at its enum position. Sizing by KindCount makes an
// extra row fail to compile. Every lookup here assumes a full row for each kind.
const KindInfo Kinds[HistoryEvent::KindCount] = {
    {"error-on", "error", QT_TRANSLATE_NOOP("HistoryEvent", "Error")},
    {"error-off", "error", QT_TRANSLATE_NOOP("HistoryEvent", "Error gone")},
    {"warning-on", "warning", QT_TRANSLATE_NOOP("HistoryEvent", "Warning")},
    {"warning-off", "warning", QT_TRANSLATE_NOOP("HistoryEvent", "Warning gone")},
    {"fan-stopped", "fan", QT_TRANSLATE_NOOP("HistoryEvent", "Fan stopped")},
    {"fan-running", "fan", QT_TRANSLATE_NOOP("HistoryEvent", "Fan running")},
    {"connection-opened", "connection", QT_TRANSLATE_NOOP("HistoryEvent", "Connected")},
    {"connection-lost", "connection", QT_TRANSLATE_NOOP("HistoryEvent", "Connection lost")},
    {"connection-back", "connection", QT_TRANSLATE_NOOP("HistoryEvent", "Connection back")},
    {"connection-removed", "connection", QT_TRANSLATE_NOOP("HistoryEvent", "Removed")},
    {"errors-cleared", "", QT_TRANSLATE_NOOP("HistoryEvent", "Errors cleared")},
    {"config-read", "config", QT_TRANSLATE_NOOP("HistoryEvent", "Configuration read")},
    {"config-sent", "config", QT_TRANSLATE_NOOP("HistoryEvent", "Configuration sent")},
    {"config-failed", "config", QT_TRANSLATE_NOOP("HistoryEvent", "Transfer failed")},
};

// Subjects of lost connections, after the socket error that ended them.
struct SubjectText
{
    const char *subject;
    const char *text;
};
// Consulted only for ConnectionLost events. A subject not listed here is shown as stored.
const SubjectText OtherSubjects[] = {
    {"timeout", QT_TRANSLATE_NOOP("HistoryEvent", "no answer")},
    {"refused", QT_TRANSLATE_NOOP("HistoryEvent", "connection refused")},
    {"closed", QT_TRANSLATE_NOOP("HistoryEvent", "closed by the dimmer")},
    {"network", QT_TRANSLATE_NOOP("HistoryEvent", "network error")},
    {"error", QT_TRANSLATE_NOOP("HistoryEvent", "connection error")},
};

// Quotes only fields that hold a comma, quote, CR or LF, doubling inner quotes; for example, say
// "hi", then becomes "say ""hi"", then" wrapped in quotes.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

bool HistoryEvent::operator==(const HistoryEvent &other) const
{
    // Compares every stored field, including detail.
    return timeMs == other.timeMs && address == other.address && name == other.name && kind == other.kind
           && subject == other.subject && number == other.number && detail == other.detail;
}

QString HistoryEvent::kindName(Kind kind)
{
    return QLatin1String(Kinds[int(kind)].name);
}

// Leaves *kind untouched when no kind has this exact name.
bool HistoryEvent::kindFromName(const QString &name, Kind *kind)
{
    for (int i = 0; i < KindCount; ++i) {
        if (name == QLatin1String(Kinds[i].name)) {
            *kind = Kind(i);
            return true;
        }
    }
    return false;
}

QStringList HistoryEvent::kindNames()
{
    QStringList names;
    // In enum order, since the loop walks Kinds by position.
    for (const KindInfo &info : Kinds)
        names << QLatin1String(info.name);
    return names;
}

bool HistoryEvent::kindMatches(Kind kind, const QString &word)
{
    const KindInfo &info = Kinds[int(kind)];
    // The *info.group test keeps an empty group from matching, so an empty word never selects
    // errors-cleared. For example, "config" matches config-read, config-sent and config-failed,
    // while errors-cleared matches only its full name.
    return word == QLatin1String(info.name) || (*info.group && word == QLatin1String(info.group));
}

bool HistoryEvent::isKindWord(const QString &word)
{
    // True when the word is a full kind name or any non-empty group name.
    for (int i = 0; i < KindCount; ++i) {
        if (kindMatches(Kind(i), word))
            return true;
    }
    return false;
}

QString HistoryEvent::kindText(Kind kind)
{
    return tr(Kinds[int(kind)].text);
}

QString HistoryEvent::detailText() const
{
    switch (kind) {
    case Kind::ErrorOn:
    case Kind::ErrorOff:
    case Kind::WarningOn:
    case Kind::WarningOff:
        // For example, subject "output-shorted" with number 5 gives "Channel 5 output shorted". An
        // unknown flag subject is shown raw.
        if (const HistoryFlags::Flag *flag = HistoryFlags::find(subject))
            return tr(flag->text).arg(number);
        return subject;
    case Kind::FanStopped:
    case Kind::FanRunning:
        return tr("Fan %1").arg(number);
    case Kind::ConnectionLost:
        for (const SubjectText &s : OtherSubjects) {
            if (subject == QLatin1String(s.subject))
                return tr(s.text);
        }
        return subject;
    case Kind::ErrorsCleared:
        // Any non-empty subject, not only one particular word, yields the note that the dimmer did
        // not confirm.
        return subject.isEmpty() ? QString() : tr("the dimmer did not confirm it");
    case Kind::ConfigFailed:
        // Only the exact subject "send" counts as sending; every other subject reads as "reading".
        if (subject == QLatin1String("send"))
            return detail.isEmpty() ? tr("sending") : tr("sending %1").arg(detail);
        return tr("reading");
    case Kind::ConfigRead:
    case Kind::ConfigSent:
        return detail;
    case Kind::ConnectionOpened:
    case Kind::ConnectionBack:
    case Kind::ConnectionRemoved:
        // These kinds carry no detail, so description() shows the kind text alone.
        break;
    }
    return QString();
}

QString HistoryEvent::description() const
{
    const QString what = detailText();
    // For example, "Error: Channel 5 output shorted", or just "Connected" when detailText() is
    // empty.
    return what.isEmpty() ? kindText(kind) : tr("%1: %2").arg(kindText(kind), what);
}

QStringList HistoryEvent::exportColumns()
{
    // Must stay in the same order as exportValues(), because toJson() pairs the two lists by
    // index.
    return {QStringLiteral("time"),    QStringLiteral("address"), QStringLiteral("name"),
            QStringLiteral("kind"),    QStringLiteral("subject"), QStringLiteral("number"),
            QStringLiteral("detail"),  QStringLiteral("description")};
}

QVariantList HistoryEvent::exportValues() const
{
    // Always UTC with milliseconds; for example, timeMs 0 becomes 1970-01-01T00:00:00.000Z.
    const QString time = QDateTime::fromMSecsSinceEpoch(timeMs, Qt::UTC).toString(Qt::ISODateWithMs);
    // A number of 0 or below becomes a null variant. It is an empty CSV field and a JSON null, not
    // 0.
    return {time, address, name, kindName(kind), subject, number > 0 ? QVariant(number) : QVariant(),
            detail, description()};
}

QJsonObject HistoryEvent::toJson() const
{
    QJsonObject object;
    const QStringList columns = exportColumns();
    const QVariantList values = exportValues();
    for (int i = 0; i < columns.size(); ++i)
        object.insert(columns.at(i), values.at(i).isNull() ? QJsonValue() : QJsonValue::fromVariant(values.at(i)));
    return object;
}

QByteArray HistoryEvent::csvHeader()
{
    // Lines end in CRLF, the same as toCsvLine().
    return exportColumns().join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QByteArray HistoryEvent::toCsvLine() const
{
    QStringList fields;
    for (const QVariant &value : exportValues())
        fields << csvField(value.toString());
    return fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QString HistoryEvent::addressKey(const QHostAddress &address)
{
    return QHostAddress(address.toIPv4Address()).toString();
}
