// SPDX-License-Identifier: GPL-3.0-or-later
// Shaping of a user dimmer curve from its twelve set points.
#pragma once

#include "dimmerconfig.h"

namespace CurveShaping {

/// Points the user edits; the thirteenth set point is the end point at input 255.
constexpr int EditablePoints = 12;
constexpr int MaxInput = 255;
/// Output of a full level, in tenths of a percent.
constexpr int MaxOutput = 1000;

/// Index of the last point of the strictly increasing run of X that starts at point 0
/// (0 to 11): the curve follows the points up to there.
int increasingRunEnd(const QVector<CurvePoint> &setpoints);

/// Sets point \a index (0 to 11) to \a point, puts the end point level at point 12's level and
/// recomputes the values along the increasing run: straight segments between the points, then
/// flat at the last point's level up to input 255. Values before point 0's X are kept.
/// Returns false and changes nothing for an index out of range or a curve lacking values or points.
bool setUserPoint(CurveConfig &curve, int index, CurvePoint point);

} // namespace CurveShaping
