// SPDX-License-Identifier: GPL-3.0-or-later
// What a trend plot shows: per quantity of a group its mean line and min-max band over time,
// in the units of the status box, thinned to a drawable number of points, split at gaps.
#include "historytrendmodel.h"

#include <QMap>

// Turns a dimmer's minute samples into plot lines. lines() picks a step width that keeps each line
// within MaxPoints points and merges minutes into steps of that width with thin(). For each
// quantity that quantities() gives for the group, it then builds runs of mean, min and max points
// scaled into the group's unit. A new run begins where consecutive steps lie more than GapSteps
// steps apart, so the plot breaks there rather than bridging missing time.
QString HistoryTrendModel::groupText(Group group)
{
    switch (group) {
    case Group::Temperatures:
        return tr("Temperatures");
    case Group::Voltages:
        return tr("Phase voltages");
    case Group::Current:
        return tr("Current");
    case Group::Frequency:
        return tr("Frequency");
    }
    return QString();
}

QString HistoryTrendModel::unit(Group group)
{
    switch (group) {
    case Group::Temperatures:
        return QStringLiteral("\u00B0C");
    case Group::Voltages:
        return QStringLiteral("V");
    case Group::Current:
        return QStringLiteral("A");
    case Group::Frequency:
        return QStringLiteral("Hz");
    }
    return QString();
}

QVector<int> HistoryTrendModel::quantities(Group group)
{
    switch (group) {
    case Group::Temperatures:
        return {MinuteSample::Temperature1, MinuteSample::Temperature2};
    case Group::Voltages:
        return {MinuteSample::Voltage1, MinuteSample::Voltage2, MinuteSample::Voltage3};
    case Group::Current:
        return {MinuteSample::Current};
    case Group::Frequency:
        return {MinuteSample::Frequency};
    }
    return {};
}

QVector<MinuteSample> HistoryTrendModel::thin(const QVector<MinuteSample> &minutes, int stepMinutes)
{
    // A step of one minute or less returns the samples as they are, which also keeps the modulo
    // below off zero.
    if (stepMinutes <= 1)
        return minutes;
    QMap<qint64, MinuteSample> steps;
    for (const MinuteSample &m : minutes) {
        // Floors to the step even below zero, where % alone goes negative: with step 5, minute 12
        // gives 10 and minute -3 gives -5.
        const qint64 step = m.minute - (m.minute % stepMinutes + stepMinutes) % stepMinutes;
        auto it = steps.find(step);
        if (it == steps.end()) {
            MinuteSample first = m;
            first.minute = step;
            steps.insert(step, first);
            continue;
        }
        MinuteSample &s = *it;
        const int total = s.count + m.count;
        for (int q = 0; q < MinuteSample::QuantityCount; ++q) {
            s.min[q] = qMin(s.min[q], m.min[q]);
            s.max[q] = qMax(s.max[q], m.max[q]);
            // Mean 20 over 3 reports and mean 26 over 1 give 86 / 4 = 21.5; with no reports on
            // either side the mean stays as it was.
            s.mean[q] = total > 0 ? (s.mean[q] * s.count + m.mean[q] * m.count) / total : s.mean[q];
        }
        s.count = total;
    }
    return steps.values().toVector();
}

QVector<TrendLine> HistoryTrendModel::lines(const QVector<MinuteSample> &minutes, Group group)
{
    int step = 1;
    if (!minutes.isEmpty()) {
        const qint64 span = minutes.last().minute - minutes.first().minute + 1;
        // Ceiling division: a span of 1500 minutes keeps step 1, 1501 gives step 2, and a week of
        // 10080 gives step 7.
        step = int(qMax<qint64>(1, (span + MaxPoints - 1) / MaxPoints));
    }
    const QVector<MinuteSample> points = thin(minutes, step);
    // Tenths of a degree, an ampere and a hertz; volts as they are.
    const double scale = group == Group::Voltages ? 1.0 : 0.1;

    QVector<TrendLine> out;
    const QVector<int> qs = quantities(group);
    for (int i = 0; i < qs.size(); ++i) {
        TrendLine line;
        line.quantity = qs.at(i);
        if (group == Group::Temperatures)
            line.label = tr("Sensor %1").arg(i + 1);
        else if (group == Group::Voltages)
            line.label = tr("Phase %1").arg(i + 1);
        else
            line.label = groupText(group);
        qint64 previous = 0;
        for (int p = 0; p < points.size(); ++p) {
            const MinuteSample &m = points.at(p);
            // With step 2, points at minutes 10 and 12 share a run, while points at 10 and 14
            // start a new one.
            if (p == 0 || m.minute - previous > qint64(GapSteps) * step) {
                line.mean.append(QVector<QPointF>());
                line.min.append(QVector<QPointF>());
                line.max.append(QVector<QPointF>());
            }
            previous = m.minute;
            // A point in the middle of its step.
            const double x = double(m.minute * 60000 + qint64(step) * 30000);
            line.mean.last().append({x, m.mean[line.quantity] * scale});
            line.min.last().append({x, m.min[line.quantity] * scale});
            line.max.last().append({x, m.max[line.quantity] * scale});
        }
        out.append(line);
    }
    return out;
}
