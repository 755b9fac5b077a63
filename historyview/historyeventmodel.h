// SPDX-License-Identifier: GPL-3.0-or-later
// The History page's event table: events of a filter, newest first, read from the file a page
// at a time as the table scrolls, with the recorder's new events put on top as they come.
#pragma once

#include "historyquery.h"

#include <QAbstractTableModel>
#include <QVector>

class HistoryEventModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { TimeColumn, DimmerColumn, KindColumn, DetailColumn, ColumnCount };
    static constexpr int PageSize = 500;

    explicit HistoryEventModel(HistoryQuery *query, QObject *parent = nullptr);

    // Reads the first page of the filter's events; false when the file failed (see errorText).
    bool setFilter(const EventFilter &filter);
    EventFilter filter() const { return m_filter; }
    QString errorText() const { return m_errorText; }
    // Number of events of the filter in the file when it was set, plus those added since.
    int totalCount() const { return m_total; }
    const HistoryEvent &event(int row) const { return m_events.at(row); }

    // New events from the recorder, oldest first; those the filter selects go on top.
    void addLiveEvents(const QVector<HistoryEvent> &events);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The colours of the kinds: errors red, warnings and stopped fans orange, the rest grey.
    static QColor kindColour(HistoryEvent::Kind kind);

private:
    HistoryQuery *m_query;
    EventFilter m_filter;
    QVector<HistoryEvent> m_events;
    HistoryQuery::Cursor m_cursor;  // where the file's next page starts
    bool m_atEnd = true;
    int m_total = 0;
    QString m_errorText;
};
