// SPDX-License-Identifier: GPL-3.0-or-later
// The trend plot of one dimmer: mean lines with min-max bands, and its events marked along the
// top of the plot, each with its text as a tool tip.
#pragma once

#include "historyevent.h"
#include "historytrendmodel.h"

#include <QMultiMap>
#include <QtCharts/QChartView>

class HistoryTrendView : public QtCharts::QChartView
{
    Q_OBJECT
public:
    explicit HistoryTrendView(QWidget *parent = nullptr);

    // Draws the lines of a group between the two times (milliseconds, UTC) with the events.
    void showTrend(const QVector<TrendLine> &lines, HistoryTrendModel::Group group,
                   const QVector<HistoryEvent> &events, qint64 sinceMs, qint64 untilMs);
    // An empty plot with a text in place of the title.
    void showMessage(const QString &text);

    int markedEvents() const { return m_marks.size(); }
    // The tool tip of the events marked nearest to a time.
    QString markText(qint64 timeMs) const;

private:
    void clear();

    QMultiMap<qint64, QString> m_marks;
};
