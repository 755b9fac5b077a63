// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the rig history: events by filter, page by page, and a dimmer's minutes.
#include "historyquery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QHostAddress>

#include <algorithm>

namespace {

// The WHERE clause of a filter and its bound values, in order.
QString whereClause(const EventFilter &filter, QVariantList *values)
{
    // Builds the terms and their bound values side by side. Every placeholder appends its value in
    // the same order, and events() adds its cursor values after these.
    QStringList terms;
    // The default extremes mean an open end, so no term is added for them.
    if (filter.sinceMs != std::numeric_limits<qint64>::min()) {
        terms << QStringLiteral("time >= ?");
        values->append(filter.sinceMs);
    }
    if (filter.untilMs != std::numeric_limits<qint64>::max()) {
        terms << QStringLiteral("time < ?");
        values->append(filter.untilMs);
    }
    if (!filter.addresses.isEmpty()) {
        QStringList marks;
        // One placeholder per address, because a single bound value cannot stand for a list.
        for (const QString &address : filter.addresses) {
            marks << QStringLiteral("?");
            values->append(address);
        }
        terms << QStringLiteral("address IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    if (!filter.kindWords.isEmpty()) {
        QStringList marks;
        // The kind column holds names, so the filter words are expanded here into the full names
        // they select. For example, "error" binds error-on and error-off.
        for (int k = 0; k < HistoryEvent::KindCount; ++k) {
            const auto kind = HistoryEvent::Kind(k);
            const bool chosen = std::any_of(filter.kindWords.cbegin(), filter.kindWords.cend(),
                                            [kind](const QString &w) { return HistoryEvent::kindMatches(kind, w); });
            if (chosen) {
                marks << QStringLiteral("?");
                values->append(HistoryEvent::kindName(kind));
            }
        }
        // Words that select no kind select nothing.
        terms << (marks.isEmpty() ? QStringLiteral("0") : QStringLiteral("kind IN (%1)").arg(marks.join(QLatin1Char(','))));
    }
    // Terms are joined with AND. An empty filter adds no WHERE clause at all.
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

void bindAll(QSqlQuery &query, const QVariantList &values)
{
    for (const QVariant &value : values)
        query.addBindValue(value);
}

} // namespace

bool EventFilter::matches(const HistoryEvent &event) const
{
    // The same half-open range as whereClause(): sinceMs is included and untilMs is excluded.
    if (event.timeMs < sinceMs || event.timeMs >= untilMs)
        return false;
    if (!addresses.isEmpty() && !addresses.contains(event.address))
        return false;
    if (kindWords.isEmpty())
        return true;
    // Any one matching kind word is enough, which mirrors the IN list built by whereClause().
    return std::any_of(kindWords.cbegin(), kindWords.cend(),
                       [&event](const QString &w) { return HistoryEvent::kindMatches(event.kind, w); });
}

HistoryQuery::HistoryQuery(const QString &path)
    : m_path(path)
{
}

bool HistoryQuery::failed(const QSqlError &error)
{
    // fail() sets the database's error text, which is copied here so errorText() reports it.
    m_database.fail(error);
    m_errorText = m_database.errorText();
    // Opened afresh at the next call: the file may have been made or mended meanwhile.
    m_database.close();
    return false;
}

bool HistoryQuery::ensureOpen()
{
    if (m_database.isOpen())
        return true;
    // Opened read-only, so queries never create or change the file.
    if (!m_database.open(m_path, HistoryDatabase::Mode::ReadOnly)) {
        m_errorText = m_database.errorText();
        m_database.close();
        return false;
    }
    m_errorText.clear();
    return true;
}

bool HistoryQuery::events(const EventFilter &filter, Order order, int limit, const Cursor *after,
                          QVector<HistoryEvent> *out, QVector<Cursor> *cursors)
{
    out->clear();
    if (cursors)
        cursors->clear();
    if (!ensureOpen())
        return false;
    QVariantList values;
    QString where = whereClause(filter, &values);
    const bool newest = order == Order::NewestFirst;
    // Row-value comparison on (time, id) matches the ORDER BY. Events sharing a millisecond are
    // split by id, so no event repeats or drops between pages.
    if (after) {
        where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        where += newest ? QStringLiteral("(time, id) < (?, ?)") : QStringLiteral("(time, id) > (?, ?)");
        values << after->timeMs << after->id;
    }
    QString sql = QStringLiteral("SELECT id, time, address, name, kind, subject, number, detail FROM events")
                  + where
                  + (newest ? QStringLiteral(" ORDER BY time DESC, id DESC") : QStringLiteral(" ORDER BY time, id"));
    // A limit of 0 or below adds no LIMIT and returns every match.
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    QSqlQuery query(m_database.database());
    query.setForwardOnly(true);
    query.prepare(sql);
    bindAll(query, values);
    if (!query.exec())
        return failed(query.lastError());
    while (query.next()) {
        HistoryEvent e;
        e.timeMs = query.value(1).toLongLong();
        e.address = query.value(2).toString();
        e.name = query.value(3).toString();
        if (!HistoryEvent::kindFromName(query.value(4).toString(), &e.kind))
            continue;  // a kind of a later version
        e.subject = query.value(5).toString();
        e.number = query.value(6).toInt();
        e.detail = query.value(7).toString();
        out->append(e);
        if (cursors)
            cursors->append({e.timeMs, query.value(0).toLongLong()});
    }
    // A stepping error during next() ends the loop like the last row, so it is checked here.
    if (query.lastError().isValid())
        return failed(query.lastError());
    return true;
}

bool HistoryQuery::eachPage(const EventFilter &filter, Order order,
                            const std::function<void(const QVector<HistoryEvent> &)> &take)
{
    Cursor cursor;
    bool first = true;
    // A short page means the end. When the total is a multiple of EachPageSize, one last query
    // returns an empty page and take is not called for it.
    for (;;) {
        QVector<HistoryEvent> page;
        QVector<Cursor> cursors;
        if (!events(filter, order, EachPageSize, first ? nullptr : &cursor, &page, &cursors))
            return false;
        if (!page.isEmpty())
            take(page);
        if (page.size() < EachPageSize)
            return true;
        // A full page always has a cursor per event, so last() is the newest or oldest row seen so
        // far.
        cursor = cursors.last();
        first = false;
    }
}

bool HistoryQuery::countEvents(const EventFilter &filter, int *count)
{
    *count = 0;
    if (!ensureOpen())
        return false;
    QVariantList values;
    QSqlQuery query(m_database.database());
    query.prepare(QStringLiteral("SELECT count(*) FROM events") + whereClause(filter, &values));
    bindAll(query, values);
    // A missing result row counts as a failure too.
    if (!query.exec() || !query.next())
        return failed(query.lastError());
    *count = query.value(0).toInt();
    return true;
}

bool HistoryQuery::samples(const QString &address, qint64 sinceMs, qint64 untilMs, QVector<MinuteSample> *out)
{
    out->clear();
    if (!ensureOpen())
        return false;
    QSqlQuery query(m_database.database());
    query.setForwardOnly(true);
    // The reads below expect columnNames() to give each quantity's min, mean and max columns in
    // turn, starting at column 2.
    query.prepare(QStringLiteral("SELECT minute, count, %1 FROM samples WHERE address = ? AND minute >= ? AND minute < ? "
                                 "ORDER BY minute")
                      .arg(MinuteSample::columnNames().join(QStringLiteral(", "))));
    query.addBindValue(address);
    // Minutes that begin inside the range.
    query.addBindValue(sinceMs <= std::numeric_limits<qint64>::min() / 2 ? std::numeric_limits<qint64>::min()
                                                                          : (sinceMs + 59999) / 60000);
    query.addBindValue(untilMs >= std::numeric_limits<qint64>::max() / 2 ? std::numeric_limits<qint64>::max()
                                                                          : (untilMs + 59999) / 60000);
    if (!query.exec())
        return failed(query.lastError());
    while (query.next()) {
        MinuteSample s;
        s.address = address;
        s.minute = query.value(0).toLongLong();
        s.count = query.value(1).toInt();
        for (int q = 0; q < MinuteSample::QuantityCount; ++q) {
            s.min[q] = query.value(2 + 3 * q).toDouble();
            s.mean[q] = query.value(3 + 3 * q).toDouble();
            s.max[q] = query.value(4 + 3 * q).toDouble();
        }
        out->append(s);
    }
    return true;
}

bool HistoryQuery::dimmers(QVector<QPair<QString, QString>> *out)
{
    out->clear();
    if (!ensureOpen())
        return false;
    QSqlQuery query(m_database.database());
    query.setForwardOnly(true);
    // SQLite takes the bare columns of the row with the max().
    if (!query.exec(QStringLiteral("SELECT address, name, max(time) FROM events GROUP BY address")))
        return failed(query.lastError());
    while (query.next())
        out->append({query.value(0).toString(), query.value(1).toString()});
    std::sort(out->begin(), out->end(), [](const QPair<QString, QString> &a, const QPair<QString, QString> &b) {
        return QHostAddress(a.first).toIPv4Address() < QHostAddress(b.first).toIPv4Address();
    });
    return true;
}
