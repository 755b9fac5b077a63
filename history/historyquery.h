// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the rig history: events by filter, page by page, and a dimmer's minutes.
#pragma once

#include "historydatabase.h"
#include "historyevent.h"
#include "minutesample.h"

#include <QPair>
#include <QSqlError>
#include <QStringList>
#include <QVector>

#include <functional>
#include <limits>

// Which events to show. Empty lists select everything.
struct EventFilter
{
    QStringList addresses;  // dotted IPv4
    QStringList kindWords;  // as HistoryEvent::kindMatches
    qint64 sinceMs = std::numeric_limits<qint64>::min();  // from this time on
    qint64 untilMs = std::numeric_limits<qint64>::max();  // before this time

    bool matches(const HistoryEvent &event) const;
};

// A read-only view of the history file, for the History page and vl940ctl.
class HistoryQuery
{
public:
    enum class Order { NewestFirst, OldestFirst };
    // Where a page of events left off: the last event's time and row.
    struct Cursor
    {
        qint64 timeMs = 0;
        qint64 id = 0;
    };

    explicit HistoryQuery(const QString &path = HistoryDatabase::defaultPath());

    // Opens the file on first use and again after a failure; false with errorText() set.
    bool ensureOpen();
    QString errorText() const { return m_errorText; }

    // Events matching the filter, at most limit of them (0: all), after the cursor if given.
    // Returns false on a failure of the file.
    bool events(const EventFilter &filter, Order order, int limit, const Cursor *after,
                QVector<HistoryEvent> *out, QVector<Cursor> *cursors = nullptr);
    bool countEvents(const EventFilter &filter, int *count);
    // Hands every event of the filter to take, a page at a time, so that any number of them
    // can be written out. Returns false on a failure of the file (pages taken so far stay).
    bool eachPage(const EventFilter &filter, Order order, const std::function<void(const QVector<HistoryEvent> &)> &take);
    static constexpr int EachPageSize = 5000;
    // One dimmer's minutes in [sinceMs, untilMs), oldest first.
    bool samples(const QString &address, qint64 sinceMs, qint64 untilMs, QVector<MinuteSample> *out);
    // Every dimmer that has events, with the latest name it had, sorted by address.
    bool dimmers(QVector<QPair<QString, QString>> *out);

private:
    bool failed(const QSqlError &error);

    QString m_path;
    HistoryDatabase m_database;
    QString m_errorText;
};
