// SPDX-License-Identifier: GPL-3.0-or-later
// Plot of one dimmer curve: output over input with the set points marked.
#pragma once

#include "dimmerconfig.h"

#include <QWidget>

class PlotWidget : public QWidget
{
    Q_OBJECT
public:
    // Plot area inside the widget: left and top edges, and the distances of the right and
    // bottom edges from the widget's right and bottom.
    static constexpr int MarginLeft = 40;
    static constexpr int MarginTop = 5;
    static constexpr int MarginRight = 16;
    static constexpr int MarginBottom = 26;
    static constexpr int MarkerSize = 7;
    static constexpr int LabelPointSize = 8;
    static const char AxisColour[];
    static const char CurveColour[];

    explicit PlotWidget(QWidget *parent = nullptr);

    /// Shows a curve: 256 outputs in tenths of a percent and its set points.
    void setData(const QVector<quint16> &values, const QVector<CurvePoint> &setpoints);
    QVector<quint16> values() const { return m_values; }
    QVector<CurvePoint> setpoints() const { return m_setpoints; }

    /// Where input \a x at output \a tenths lands for a widget of \a size.
    static QPointF plotPoint(const QSize &size, qreal x, qreal tenths);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVector<quint16> m_values;
    QVector<CurvePoint> m_setpoints;
};
