// SPDX-License-Identifier: GPL-3.0-or-later
// The curve plot painted at a fixed size: the curve, its markers and the axes at known pixels.
#include "curveshaping.h"
#include "plotwidget.h"

#include <QImage>
#include <QTest>

class tst_PlotWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linearCurve();
    void markersFollowTheRun();

private:
    QImage paint(const CurveConfig &curve);
    static bool isCurveRed(QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; }
    static bool isBackground(QRgb c) { return c == Background.rgb(); }
    // True when any pixel within radius of p is curve-red.
    static bool redNear(const QImage &img, QPointF p, int radius = 1);

    static const QColor Background;
    static const QSize Size;
};

const QColor tst_PlotWidget::Background(0x32, 0x32, 0x32);
const QSize tst_PlotWidget::Size(400, 231);

void tst_PlotWidget::initTestCase()
{
    // Plot geometry at this size: left 40, top 5, right 384, bottom 205.
    QCOMPARE(PlotWidget::plotPoint(Size, 0, 1000), QPointF(40, 5));
    QCOMPARE(PlotWidget::plotPoint(Size, 255, 0), QPointF(385, 206));
}

QImage tst_PlotWidget::paint(const CurveConfig &curve)
{
    PlotWidget plot;
    plot.resize(Size);
    plot.setData(curve.values, curve.setpoints);
    QImage img(Size, QImage::Format_RGB32);
    img.fill(Background);
    plot.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

bool tst_PlotWidget::redNear(const QImage &img, QPointF p, int radius)
{
    const QPoint c = p.toPoint();
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (img.valid(c + QPoint(dx, dy)) && isCurveRed(img.pixel(c + QPoint(dx, dy))))
                return true;
    return false;
}

void tst_PlotWidget::linearCurve()
{
    const CurveConfig linear = DimmerConfig::generateCurve(ChannelConfig::CurveLinear);
    const QImage img = paint(linear);

    // On the curve, between markers.
    for (int x : { 10, 60, 128, 200 })
        QVERIFY2(redNear(img, PlotWidget::plotPoint(Size, x, linear.values.at(x))), qPrintable(QString::number(x)));
    // Marker centres are filled.
    for (int i : { 1, 5, 10 }) {
        const CurvePoint p = linear.setpoints.at(i);
        QVERIFY(isCurveRed(img.pixel(PlotWidget::plotPoint(Size, p.x, p.y * 10).toPoint())));
    }
    // Far from the curve: the upper left of the plot area and the lower right stay empty.
    QVERIFY(!redNear(img, PlotWidget::plotPoint(Size, 30, 800), 3));
    QVERIFY(!redNear(img, PlotWidget::plotPoint(Size, 220, 150), 3));
    // The Y axis: a grey line (antialiased over two pixel columns) at the left of the plot area.
    const QColor axis(img.pixel(40, 100));
    QVERIFY2(axis.red() == axis.green() && axis.green() == axis.blue() && axis.red() > Background.red() + 40,
             qPrintable(axis.name()));
    QVERIFY(isBackground(img.pixel(20, 150)));
}

void tst_PlotWidget::markersFollowTheRun()
{
    // Point 5 moved left of point 4: the run ends at point 4 and point 5 gets no marker.
    CurveConfig curve = DimmerConfig::generateCurve(ChannelConfig::CurveUser1);
    QVERIFY(CurveShaping::setUserPoint(curve, 4, CurvePoint{ 30, 80 }));
    const QImage img = paint(curve);

    QVERIFY(isCurveRed(img.pixel(PlotWidget::plotPoint(Size, 69, 270).toPoint())));
    QVERIFY(!redNear(img, PlotWidget::plotPoint(Size, 30, 800), 2));
    // Flat after the run, with the end marker at input 255.
    QVERIFY(redNear(img, PlotWidget::plotPoint(Size, 160, 270)));
    QVERIFY(isCurveRed(img.pixel(PlotWidget::plotPoint(Size, 255, 270).toPoint() - QPoint(1, 0))));
    QVERIFY(!redNear(img, PlotWidget::plotPoint(Size, 255, 1000), 3));
}

QTEST_MAIN(tst_PlotWidget)
#include "tst_plotwidget.moc"
