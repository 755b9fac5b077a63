// SPDX-License-Identifier: GPL-3.0-or-later
// What a trend plot shows: per quantity of a group its mean line and min-max band over time,
// in the units of the status box, thinned to a drawable number of points, split at gaps.
#pragma once

#include "minutesample.h"

#include <QCoreApplication>
#include <QPointF>
#include <QString>
#include <QVector>

struct TrendLine
{
    QString label;                 // "Phase 1", "Sensor 2", ...
    int quantity = 0;              // MinuteSample::Quantity
    // Runs of adjacent minutes; x in milliseconds since the epoch, y in the group's unit.
    QVector<QVector<QPointF>> mean, min, max;
};

class HistoryTrendModel
{
    Q_DECLARE_TR_FUNCTIONS(HistoryTrendModel)
public:
    enum class Group { Temperatures, Voltages, Current, Frequency };
    static constexpr int GroupCount = 4;
    // At most this many points per line; longer ranges are merged into wider steps.
    static constexpr int MaxPoints = 1500;
    // A step without reports (the dimmer was away a whole minute or more) breaks a line.
    static constexpr int GapSteps = 1;

    static QString groupText(Group group);
    // The unit shown on the axis: "°C", "V", "A", "Hz".
    static QString unit(Group group);
    static QVector<int> quantities(Group group);

    // Minutes merged into steps of `stepMinutes` (count-weighted means, extreme mins and maxes).
    static QVector<MinuteSample> thin(const QVector<MinuteSample> &minutes, int stepMinutes);
    static QVector<TrendLine> lines(const QVector<MinuteSample> &minutes, Group group);
};
