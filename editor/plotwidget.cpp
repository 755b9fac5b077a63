// SPDX-License-Identifier: GPL-3.0-or-later
// Plot of one dimmer curve: output over input with the set points marked.
#include "plotwidget.h"

#include "curveshaping.h"

#include <QPainter>
#include <QPainterPath>

const char PlotWidget::AxisColour[] = "#c8c8c8";
const char PlotWidget::CurveColour[] = "#D20C16";

namespace {

// Tick marks reach TickHalf pixels to each side of their axis, and grid lines stop GridGap pixels
// short of the axes. Each axis is cut into Divisions parts, so the output labels step by 25 %.
constexpr int TickHalf = 3;
constexpr int GridGap = 7;
constexpr int Divisions = 4;

// The rectangle between the four margins. For a 300 by 200 widget it runs from (40, 5) to (284,
// 174), which makes it 245 wide and 170 high, because QRect counts both corner points.
QRect plotRect(const QSize &size)
{
    return QRect(QPoint(PlotWidget::MarginLeft, PlotWidget::MarginTop),
                 QPoint(size.width() - PlotWidget::MarginRight, size.height() - PlotWidget::MarginBottom));
}

} // namespace

PlotWidget::PlotWidget(QWidget *parent)
    : QWidget(parent)
{
    // The axis labels sit in the margins of the plot area and must fit there.
    QFont labels = font();
    labels.setPointSize(LabelPointSize);
    setFont(labels);
    // Until setData is called, the plot shows the curve that DimmerConfig::generateCurve gives for
    // ChannelConfig::CurveLinear.
    const CurveConfig linear = DimmerConfig::generateCurve(ChannelConfig::CurveLinear);
    m_values = linear.values;
    m_setpoints = linear.setpoints;
}

void PlotWidget::setData(const QVector<quint16> &values, const QVector<CurvePoint> &setpoints)
{
    // The sizes are not checked: paintEvent draws at most 256 values and marks only the set points
    // it finds.
    m_values = values;
    m_setpoints = setpoints;
    update();
}

QPointF PlotWidget::plotPoint(const QSize &size, qreal x, qreal tenths)
{
    const QRect r = plotRect(size);
    // Input 0 to 255 spreads over the width and output 0 to 1000 tenths over the height. With the
    // 245 by 170 rectangle above, input 255 lands at x 285, output 1000 lands at y 5, and output 0
    // lands at y 175.
    const qreal sx = qreal(r.width()) / CurveShaping::MaxInput;
    const qreal sy = qreal(r.height()) / CurveShaping::MaxOutput;
    return QPointF(r.left() + x * sx, r.height() - tenths * sy + r.top());
}

void PlotWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // High-quality antialiasing is what plain antialiasing does since Qt 5.14.
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    const QRect r = plotRect(size());
    const int left = r.left();
    const int top = r.top();
    const int right = r.right();
    const int bottom = r.bottom();

    QPen axisPen{ QColor(QLatin1String(AxisColour)) };
    p.setPen(axisPen);
    p.drawLine(left, top, left, bottom);
    p.drawLine(left, bottom, right, bottom);

    const int yStep = (bottom - top) / Divisions;
    for (int k = 0; k <= Divisions; ++k) {
        // The text baseline sits 5 pixels below each division line, so k = 0 writes "100%" at the
        // top and k = 4 writes "0%" at the bottom.
        const int y = top + qRound(k * (bottom - top) / qreal(Divisions)) + 5;
        p.drawText(QPoint(0, y), QString::number(100 - 25 * k) + QLatin1Char('%'));
    }
    // Ticks go at the top three divisions only; the bottom division is the input axis itself.
    for (int k = 0; k < Divisions; ++k)
        p.drawLine(left - TickHalf, top + k * yStep, left + TickHalf, top + k * yStep);

    axisPen.setStyle(Qt::DashLine);
    p.setPen(axisPen);
    const int xStep = (right - left) / Divisions;
    // The labels count from the right edge leftwards in steps of xStep, so i = 0 marks 255 at the
    // right. The left end has no label.
    static const char *const xLabels[Divisions] = { "255", "191", "127", "63" };
    for (int i = 0; i < Divisions; ++i) {
        const int y = top + i * yStep;
        p.drawLine(left + GridGap, y, right, y);
        const int x = right - i * xStep;
        p.drawLine(x, bottom - GridGap, x, top);
        p.drawLine(x, bottom + TickHalf, x, bottom - TickHalf);
        // A box 29 pixels wide and 14 high, centred under the tick.
        p.drawText(QRect(QPoint(x - 14, bottom + 3), QPoint(x + 15, bottom + 17)), Qt::AlignCenter,
                   QLatin1String(xLabels[i]));
    }

    // Fewer than 256 values draw a shorter curve; with no values only the axes and grid are drawn.
    const int count = qMin(int(m_values.size()), CurveShaping::MaxInput + 1);
    if (count == 0)
        return;

    p.save();
    QPen curvePen{ QColor(QLatin1String(CurveColour)) };
    curvePen.setWidth(2);
    p.setPen(curvePen);
    p.setBrush(Qt::NoBrush);

    QPainterPath path(plotPoint(size(), 0, m_values.at(0)));
    for (int i = 1; i < count; ++i)
        path.lineTo(plotPoint(size(), i, m_values.at(i)));
    p.drawPath(path);

    // A filled square in the curve colour, with a circle drawn over it by the 2 pixel curve pen.
    const auto marker = [&](const QPointF &centre) {
        const qreal half = MarkerSize / 2.0;
        const QRectF box(centre.x() - half, centre.y() - half, MarkerSize, MarkerSize);
        p.fillRect(box, QColor(QLatin1String(CurveColour)));
        p.drawEllipse(box);
    };
    // Every point of the increasing run, the twelfth included: the curve follows them all.
    const int runEnd = CurveShaping::increasingRunEnd(m_setpoints);
    for (int i = 0; i <= runEnd && i < m_setpoints.size(); ++i)
        marker(plotPoint(size(), m_setpoints.at(i).x, m_setpoints.at(i).y * 10));
    // The end point is marked at input 255 at its computed output, and only when all 256 values
    // are present.
    if (count == CurveShaping::MaxInput + 1)
        marker(plotPoint(size(), CurveShaping::MaxInput, m_values.at(CurveShaping::MaxInput)));
    p.restore();
}
