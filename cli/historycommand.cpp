// SPDX-License-Identifier: GPL-3.0-or-later
// vl940ctl history: the events the window recorded, read from its history file.
#include "commandline.h"
#include "printable.h"

#include "historyquery.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

// "2026-03-14", "2026-03-14 21:40", "2026-03-14T21:40:05Z" (local time unless a zone is given),
// or a time ago: "30m", "2h", "7d". Returns false for anything else.
bool parseTime(const QString &text, qint64 nowMs, qint64 *ms)
{
    // A relative time is one to six digits followed by one unit letter. For example, "90m" gives
    // now minus 90 × 60000 = 5,400,000 ms.
    static const QRegularExpression ago(QStringLiteral("^([0-9]{1,6})([smhd])$"));
    const QRegularExpressionMatch m = ago.match(text);
    if (m.hasMatch()) {
        // Any letter other than s, m or h can only be d here, since the pattern admits nothing
        // else.
        const qint64 unit = m.captured(2) == QLatin1String("s")   ? 1000
                            : m.captured(2) == QLatin1String("m") ? 60000
                            : m.captured(2) == QLatin1String("h") ? 3600000
                                                                  : 86400000;
        *ms = nowMs - m.captured(1).toLongLong() * unit;
        return true;
    }
    QString iso = text.trimmed();
    // Turning the space into a T lets a date and time written with a space parse as ISO.
    iso.replace(QLatin1Char(' '), QLatin1Char('T'));
    // Without a zone suffix the time is read as local time; with one, that zone is used.
    QDateTime time = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!time.isValid()) {
        // When no time is given, the start of that day in local time is used.
        const QDate date = QDate::fromString(iso, Qt::ISODate);
        if (!date.isValid())
            return false;
        time = date.startOfDay();
    }
    *ms = time.toMSecsSinceEpoch();
    return true;
}

} // namespace

int CommandLine::historyCommand(const Command &command, const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption since(QStringLiteral("since"), tr("Only events from TIME on: a date, a date and time "
                                                               "(local unless a zone is given), or a time ago "
                                                               "such as 30m, 2h or 7d."),
                                   QStringLiteral("TIME"));
    const QCommandLineOption until(QStringLiteral("until"), tr("Only events before TIME."), QStringLiteral("TIME"));
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  tr("Only events of KIND (repeatable, or separated by commas): %1, or a group: "
                                     "error, warning, fan, connection, config.")
                                      .arg(HistoryEvent::kindNames().join(QStringLiteral(", "))),
                                  QStringLiteral("KIND"));
    const QCommandLineOption json = jsonOption();
    const QCommandLineOption csv(QStringLiteral("csv"), tr("Print CSV, as the window's export writes it."));
    parser.addOptions({since, until, kind, json, csv});
    parser.addPositionalArgument(QStringLiteral("ADDRESS"), tr("IPv4 address of a dimmer."), QStringLiteral("[ADDRESS...]"));
    int code = Cli::ExitOk;
    if (!parse(parser, command, args, &code))
        return code;
    if (parser.isSet(json) && parser.isSet(csv))
        return usageError(command, tr("Give either --json or --csv."));

    EventFilter filter;
    for (const QString &text : parser.positionalArguments()) {
        QHostAddress address;
        // addressArgument sets the exit code and reports the problem when the text is not an
        // address.
        if (!addressArgument(command, text, &address, &code))
            return code;
        // Addresses are kept in dotted form, so they match the event addresses as text.
        filter.addresses << dotted(address);
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // --since and --until are both measured from the same "now", so "2h" means the same instant in
    // both.
    if (parser.isSet(since) && !parseTime(parser.value(since), now, &filter.sinceMs))
        return usageError(command, tr("\"%1\" is not a time.").arg(parser.value(since)));
    if (parser.isSet(until) && !parseTime(parser.value(until), now, &filter.untilMs))
        return usageError(command, tr("\"%1\" is not a time.").arg(parser.value(until)));
    for (const QString &value : parser.values(kind)) {
        // Each value may hold several kinds separated by commas. Empty parts are skipped, and each
        // word is trimmed and checked; the first unknown word is a usage error.
        for (const QString &word : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!HistoryEvent::isKindWord(word.trimmed()))
                return usageError(command, tr("\"%1\" is not a kind of event.").arg(word));
            filter.kindWords << word.trimmed();
        }
    }

    HistoryQuery query;
    // A history that cannot be opened fails before anything is printed.
    if (!query.ensureOpen()) {
        err(query.errorText() + QLatin1Char('\n'));
        return Cli::ExitFailure;
    }
    if (parser.isSet(csv))
        outBytes(HistoryEvent::csvHeader());
    bool any = false;
    // Pages come oldest first, and each page is written as one chunk, so output streams without
    // holding every event.
    const bool ok = query.eachPage(filter, HistoryQuery::Order::OldestFirst, [&](const QVector<HistoryEvent> &events) {
        QByteArray chunk;
        for (const HistoryEvent &e : events) {
            if (parser.isSet(json)) {
                // The JSON array is built as it goes: the first event opens it with "[", and each
                // later event is preceded by a comma.
                chunk += (any ? ",\n  " : "[\n  ") + QJsonDocument(e.toJson()).toJson(QJsonDocument::Compact);
            } else if (parser.isSet(csv)) {
                chunk += e.toCsvLine();
            } else {
                // Times are printed in local time.
                const QString time = QDateTime::fromMSecsSinceEpoch(e.timeMs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                chunk += QStringLiteral("%1\t%2\t%3\t%4\n")
                             .arg(time, e.address, Cli::printable(e.name), Cli::printable(e.description()))
                             .toLocal8Bit();
            }
            any = true;
        }
        outBytes(chunk);
    });
    if (!ok) {
        // A failure after some events closes the opened array, so the partial output stays valid
        // JSON before the error is printed.
        if (parser.isSet(json) && any)
            outBytes("\n]\n");
        err(query.errorText() + QLatin1Char('\n'));
        return Cli::ExitFailure;
    }
    if (parser.isSet(json))
        outBytes(any ? "\n]\n" : "[]\n");
    return Cli::ExitOk;
}
