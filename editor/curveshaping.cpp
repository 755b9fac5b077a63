// SPDX-License-Identifier: GPL-3.0-or-later
// Shaping of a user dimmer curve from its twelve set points.
#include "curveshaping.h"

#include <QtGlobal>

namespace CurveShaping {

namespace {

// Points read from a file may lie outside what the editor offers; keep the table in range.
quint16 output(int tenths)
{
    return quint16(qBound(0, tenths, MaxOutput));
}

} // namespace

int increasingRunEnd(const QVector<CurvePoint> &setpoints)
{
    const int count = qMin(int(setpoints.size()), EditablePoints);
    int k = 0;
    while (k + 1 < count && setpoints.at(k + 1).x > setpoints.at(k).x)
        ++k;
    return k;
}

bool setUserPoint(CurveConfig &curve, int index, CurvePoint point)
{
    if (index < 0 || index >= EditablePoints || curve.values.size() < DimmerConfig::CurveValueCount
        || curve.setpoints.size() < DimmerConfig::SetPointCount)
        return false;

    curve.setpoints[index] = point;
    curve.setpoints[EditablePoints] = CurvePoint{ MaxInput, curve.setpoints.at(EditablePoints - 1).y };

    int xs[EditablePoints];
    int ys[EditablePoints];
    for (int i = 0; i < EditablePoints; ++i) {
        xs[i] = curve.setpoints.at(i).x;
        ys[i] = curve.setpoints.at(i).y;
    }

    const int k = increasingRunEnd(curve.setpoints);
    int last = EditablePoints - 1;
    if (k < EditablePoints - 1) {
        // The run ended early: the curve goes flat from point k to the end.
        xs[k + 1] = MaxInput;
        ys[k + 1] = ys[k];
        last = k + 1;
    }

    for (int j = 1; j <= last; ++j) {
        const int x0 = xs[j - 1];
        const int y0 = ys[j - 1];
        const int x1 = xs[j];
        const int y1 = ys[j];
        if (x1 == x0) {
            // Only a run ending at 255 makes this: the segment is a single input.
            if (x1 <= MaxInput)
                curve.values[x1] = output(y1 * 10);
            continue;
        }
        for (int x = x0; x <= qMin(x1, MaxInput); ++x)
            curve.values[x] = output(y0 * 10 + ((x - x0) * (y1 - y0) * 10) / (x1 - x0));
    }

    if (k == EditablePoints - 1) {
        for (int x = xs[k] + 1; x <= MaxInput; ++x)
            curve.values[x] = output(ys[k] * 10);
    }
    return true;
}

} // namespace CurveShaping
