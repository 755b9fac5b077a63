// SPDX-License-Identifier: GPL-3.0-or-later
// The History page's event table: events of a filter, newest first, read from the file a page
// at a time as the table scrolls, with the recorder's new events put on top as they come.
#include "historyeventmodel.h"

#include <QColor>
#include <QDateTime>

HistoryEventModel::HistoryEventModel(HistoryQuery *query, QObject *parent)
    : QAbstractTableModel(parent)
    , m_query(query)
{
}

bool HistoryEventModel::setFilter(const EventFilter &filter)
{
    // Everything is replaced inside one reset; any failure, or a result with no cursors, leaves
    // the table empty with m_atEnd true so no fetch follows.
    beginResetModel();
    m_filter = filter;
    m_events.clear();
    m_atEnd = true;
    m_total = 0;
    QVector<HistoryQuery::Cursor> cursors;
    const bool ok = m_query->countEvents(filter, &m_total)
                    && m_query->events(filter, HistoryQuery::Order::NewestFirst, PageSize, nullptr, &m_events, &cursors);
    m_errorText = ok ? QString() : m_query->errorText();
    if (ok && !cursors.isEmpty()) {
        m_cursor = cursors.last();
        // A full page of PageSize rows means more may follow; a shorter one means the file holds
        // no more.
        m_atEnd = m_events.size() < PageSize;
    } else {
        m_events.clear();
        m_total = 0;
    }
    endResetModel();
    return ok;
}

void HistoryEventModel::addLiveEvents(const QVector<HistoryEvent> &events)
{
    QVector<HistoryEvent> chosen;
    // Walks the batch from its newest event, so chosen ends up newest first like the table.
    for (int i = events.size() - 1; i >= 0; --i) {
        const HistoryEvent &e = events.at(i);
        if (!m_filter.matches(e))
            continue;
        // The file may have been read after this batch was stored: then it is shown already.
        bool shown = false;
        // Rows are newest first, so the scan stops at the first row older than the event; only
        // rows at or after its time can already hold it.
        for (int row = 0; row < m_events.size() && m_events.at(row).timeMs >= e.timeMs && !shown; ++row)
            shown = m_events.at(row) == e;
        if (!shown)
            chosen.append(e);
    }
    if (chosen.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 0, chosen.size() - 1);
    // The new events become rows 0 to n-1; m_cursor stays as it was, since the file's pages
    // continue below the old bottom row.
    m_events = chosen + m_events;
    m_total += chosen.size();
    endInsertRows();
}

int HistoryEventModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_events.size();
}

int HistoryEventModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QColor HistoryEventModel::kindColour(HistoryEvent::Kind kind)
{
    // Errors, lost connections and failed transfers are red; warnings and stopped fans orange;
    // opened, returning and configuration events blue; every other kind grey.
    switch (kind) {
    case HistoryEvent::Kind::ErrorOn:
    case HistoryEvent::Kind::ConnectionLost:
    case HistoryEvent::Kind::ConfigFailed:
        return QColor(0xD2, 0x0C, 0x16);
    case HistoryEvent::Kind::WarningOn:
    case HistoryEvent::Kind::FanStopped:
        return QColor(0xFF, 0x7E, 0x22);
    case HistoryEvent::Kind::ConnectionOpened:
    case HistoryEvent::Kind::ConnectionBack:
    case HistoryEvent::Kind::ConfigRead:
    case HistoryEvent::Kind::ConfigSent:
        return QColor(0x52, 0xB1, 0xEE);
    default:
        return QColor(0xc8, 0xc8, 0xc8);
    }
}

QVariant HistoryEventModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_events.size())
        return QVariant();
    const HistoryEvent &e = m_events.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case TimeColumn:
            // The time is shown in local time.
            return QDateTime::fromMSecsSinceEpoch(e.timeMs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        case DimmerColumn:
            return e.name.isEmpty() ? e.address : QStringLiteral("%1 (%2)").arg(e.name, e.address);
        case KindColumn:
            return HistoryEvent::kindText(e.kind);
        case DetailColumn:
            return e.detailText();
        default:
            break;
        }
    } else if (role == Qt::ForegroundRole && index.column() == KindColumn) {
        return kindColour(e.kind);
    }
    return QVariant();
}

QVariant HistoryEventModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case TimeColumn:
        return tr("Time");
    case DimmerColumn:
        return tr("Dimmer");
    case KindColumn:
        return tr("Event");
    case DetailColumn:
        return tr("Detail");
    default:
        return QVariant();
    }
}

bool HistoryEventModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void HistoryEventModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    QVector<HistoryEvent> more;
    QVector<HistoryQuery::Cursor> cursors;
    // Continues from m_cursor; a failed read ends fetching so the view does not retry on every
    // scroll.
    if (!m_query->events(m_filter, HistoryQuery::Order::NewestFirst, PageSize, &m_cursor, &more, &cursors)) {
        m_errorText = m_query->errorText();
        m_atEnd = true;
        return;
    }
    // A short page ends the list; an empty one leaves the cursor unchanged.
    m_atEnd = more.size() < PageSize;
    if (more.isEmpty())
        return;
    m_cursor = cursors.last();
    beginInsertRows(QModelIndex(), m_events.size(), m_events.size() + more.size() - 1);
    m_events += more;
    endInsertRows();
}
