// SPDX-License-Identifier: GPL-3.0-or-later
// The trend plot of one dimmer: mean lines with min-max bands, and its events marked along the
// top of the plot, each with its text as a tool tip.
#include "historytrendview.h"

#include "historyeventmodel.h"

#include <QCursor>
#include <QDateTime>
#include <QSet>
#include <QToolTip>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <cmath>

using namespace QtCharts;

namespace {

// Draws one dimmer's trend. clear() empties the chart. showTrend() then sets a date-time x axis
// over the range and a value y axis titled with the group and unit. For every run of every line it
// adds an area series between max and min, under a mean line. Events in the range become square
// scatter marks in a lane near the top, one series per kind colour. Their times and texts go into
// m_marks, from which markText builds the hover tool tip of the nearest mark. showMessage leaves
// an empty plot with only a title.
const QColor LineColours[3] = {QColor(0x52, 0xB1, 0xEE), QColor(0xFF, 0x7E, 0x22), QColor(0x7B, 0xC9, 0x6F)};
const QColor Background(0x32, 0x32, 0x32);
const QColor Text(0xc8, 0xc8, 0xc8);
const QColor Grid(0x5a, 0x5a, 0x5a);

QLineSeries *lineOf(const QVector<QPointF> &points, QObject *parent)
{
    auto *series = new QLineSeries(parent);
    series->replace(points);
    return series;
}

} // namespace

// The view takes ownership of the chart it is given here.
HistoryTrendView::HistoryTrendView(QWidget *parent)
    : QChartView(new QChart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Background);
    chart()->setBackgroundBrush(Background);
    chart()->setBackgroundRoundness(0);
    chart()->setPlotAreaBackgroundVisible(false);
    chart()->setTitleBrush(Text);
    chart()->legend()->setLabelColor(Text);
    chart()->legend()->setAlignment(Qt::AlignTop);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    setMinimumHeight(200);
}

void HistoryTrendView::clear()
{
    // removeAllSeries deletes the series, and with them the hover connections of the marks;
    // removed axes come back to the caller, hence the delete.
    chart()->removeAllSeries();
    for (QAbstractAxis *axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
    // Emptied together with the series, so tool tips and markedEvents never reach an earlier
    // plot's events.
    m_marks.clear();
    chart()->setTitle(QString());
}

void HistoryTrendView::showMessage(const QString &text)
{
    clear();
    chart()->setTitle(text);
}

QString HistoryTrendView::markText(qint64 timeMs) const
{
    if (m_marks.isEmpty())
        return QString();
    auto it = m_marks.lowerBound(timeMs);
    // With marks at 1000 and 2000 ms, 1400 gives 1000 and 1600 gives 2000, and a tie at 1500 keeps
    // the later mark.
    if (it == m_marks.end() || (it != m_marks.begin() && timeMs - std::prev(it).key() < it.key() - timeMs))
        it = std::prev(it);
    // Every text at that exact time, one per line, since several events may share a millisecond.
    return m_marks.values(it.key()).join(QLatin1Char('\n'));
}

void HistoryTrendView::showTrend(const QVector<TrendLine> &lines, HistoryTrendModel::Group group,
                                 const QVector<HistoryEvent> &events, qint64 sinceMs, qint64 untilMs)
{
    clear();
    auto *xAxis = new QDateTimeAxis;
    const qint64 span = untilMs - sinceMs;
    xAxis->setFormat(span > 24 * 3600 * 1000LL ? QStringLiteral("dd.MM hh:mm")
                     : span < 10 * 60 * 1000LL ? QStringLiteral("hh:mm:ss")
                                                : QStringLiteral("hh:mm"));
    xAxis->setRange(QDateTime::fromMSecsSinceEpoch(sinceMs), QDateTime::fromMSecsSinceEpoch(untilMs));
    xAxis->setTickCount(7);
    auto *yAxis = new QValueAxis;
    yAxis->setTitleText(HistoryTrendModel::groupText(group) + QStringLiteral(" [%1]").arg(HistoryTrendModel::unit(group)));
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(xAxis), static_cast<QAbstractAxis *>(yAxis)}) {
        axis->setLabelsColor(Text);
        axis->setTitleBrush(Text);
        axis->setGridLineColor(Grid);
        axis->setLinePenColor(Grid);
    }
    chart()->addAxis(xAxis, Qt::AlignBottom);
    chart()->addAxis(yAxis, Qt::AlignLeft);

    // If no point comes, low stays above high, which the test after the loop catches.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (int i = 0; i < lines.size(); ++i) {
        const TrendLine &line = lines.at(i);
        const QColor colour = LineColours[i % 3];
        QColor band = colour;
        band.setAlpha(60);
        for (int run = 0; run < line.mean.size(); ++run) {
            for (const QPointF &p : line.min.at(run))
                low = qMin(low, p.y());
            for (const QPointF &p : line.max.at(run))
                high = qMax(high, p.y());
            // One area series and one mean series per run, so a gap in the data stays empty on the
            // plot.
            auto *area = new QAreaSeries(lineOf(line.max.at(run), chart()), lineOf(line.min.at(run), chart()));
            area->setColor(band);
            area->setBorderColor(Qt::transparent);
            auto *mean = lineOf(line.mean.at(run), chart());
            mean->setColor(colour);
            mean->setName(line.label);
            chart()->addSeries(area);
            chart()->addSeries(mean);
            for (QAbstractSeries *s : {static_cast<QAbstractSeries *>(area), static_cast<QAbstractSeries *>(mean)}) {
                s->attachAxis(xAxis);
                s->attachAxis(yAxis);
            }
        }
    }
    if (low > high) {
        low = 0;
        high = 1;
        chart()->setTitle(tr("No measurements in this range."));
    }
    // Room above the lines for the lane of event marks; no negative values below a line at zero.
    const double pad = qMax(1.0, (high - low) * 0.1);
    const double bottom = low >= 0 && low - pad < 0 ? 0.0 : low - pad;
    yAxis->setRange(std::floor(bottom), std::ceil(high + 2 * pad));
    yAxis->applyNiceNumbers();

    // Events sit along the top of the plot, in the colours of the event table.
    QHash<QRgb, QScatterSeries *> marks;
    // Taken after applyNiceNumbers, which may widen the range: an axis of 0 to 50 puts the marks
    // at 48.
    const double y = yAxis->max() - (yAxis->max() - yAxis->min()) * 0.04;
    for (const HistoryEvent &e : events) {
        // Events outside the range are neither drawn nor kept, so markedEvents counts only the
        // marks shown.
        if (e.timeMs < sinceMs || e.timeMs > untilMs)
            continue;
        const QColor colour = HistoryEventModel::kindColour(e.kind);
        // A reference into the hash, so a newly made series is stored under its colour in place.
        QScatterSeries *&series = marks[colour.rgb()];
        if (!series) {
            series = new QScatterSeries(chart());
            series->setColor(colour);
            series->setBorderColor(Background);
            series->setMarkerSize(11);
            series->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
            // The hovered point's x is the event time, which markText maps back to the texts at or
            // nearest that time.
            connect(series, &QScatterSeries::hovered, this, [this](const QPointF &point, bool state) {
                if (state)
                    QToolTip::showText(QCursor::pos(), markText(qint64(point.x())), this);
                else
                    QToolTip::hideText();
            });
        }
        series->append(double(e.timeMs), y);
        m_marks.insert(e.timeMs, QDateTime::fromMSecsSinceEpoch(e.timeMs).toString(QStringLiteral("hh:mm:ss "))
                                     + e.description());
    }
    for (QScatterSeries *series : qAsConst(marks)) {
        chart()->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    // Only the mean lines have a name in the legend.
    for (QLegendMarker *marker : chart()->legend()->markers())
        marker->setVisible(!marker->label().isEmpty());
    // Each run of a line adds a legend entry; keep the first per name.
    QSet<QString> named;
    // The first visible marker of each name stays; unnamed ones, already hidden above, only enter
    // the set.
    for (QLegendMarker *marker : chart()->legend()->markers()) {
        if (marker->isVisible() && named.contains(marker->label()))
            marker->setVisible(false);
        named.insert(marker->label());
    }
}
