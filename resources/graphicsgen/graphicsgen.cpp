// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the bundle images at build time: graphicsgen [-platform offscreen] OUTDIR NAME...
// and the desktop icon: graphicsgen [-platform offscreen] --icon OUTDIR DRAWING ICON SIZE...
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace {

// The style sheet's palette, so the images sit in the dark theme.
const QColor Normal(0xc8, 0xc8, 0xc8);   // BRIGHTEST_GRAY: image at rest
const QColor Pressed(0x52, 0xb1, 0xee);  // BLUE: pressed, active or checked state ("_n")
const QColor Orange(0xff, 0x7e, 0x22);
const QColor OrangeDown(0xc8, 0x5c, 0x12);
const QColor Ink(0x28, 0x28, 0x28);
const QColor Darkest(0x32, 0x32, 0x32);
const QColor Dark(0x5a, 0x5a, 0x5a);
const QColor Bright(0x96, 0x96, 0x96);

using DrawFn = std::function<void(QPainter &, const QColor &)>;

// One catalogue entry. render scales by size / grid, so a drawing designed in grid units fills a
// PNG of any pixel size; "warning" is drawn on a 256 grid into 32 px at a scale of 0.125.
struct Drawing {
    QSize size;      // pixels of the PNG
    QSizeF grid;     // units the drawing is designed in
    QColor colour;   // main colour handed to the drawing
    DrawFn draw;
};

// Round caps and joins, used by most strokes so that line ends and corners stay soft at small
// sizes.
QPen line(const QColor &c, qreal width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Takes the colour by value and returns the changed copy; a is on the 0 to 255 scale.
QColor alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

// The brush is cleared first, so a brush left over from an earlier fill does not fill this
// outline.
void strokePath(QPainter &p, const QPainterPath &path, const QColor &c, qreal width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(line(c, width));
    p.drawPath(path);
}

// No pen is set, so the polygon's edges get no outline and the shape keeps exactly its points.
void fillPolygon(QPainter &p, const QPolygonF &poly, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(poly);
}

// Translating to the centre, rotating, then translating back turns the polygon about centre. With
// y pointing down a positive angle turns clockwise, so 90 turns an up-pointing triangle to point
// right.
QPolygonF rotated(const QPolygonF &poly, const QPointF &centre, qreal degrees)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.translate(-centre.x(), -centre.y());
    return t.map(poly);
}

// Small solid triangles (scroll bar, tree, spin box and combo box arrows), pointing up, then turned.
DrawFn triangle(QSizeF grid, qreal degrees)
{
    // For a 10 × 10 grid the base is 9 and the height 5.22, centred on (5, 5).
    return [grid, degrees](QPainter &p, const QColor &c) {
        const qreal w = grid.width(), h = grid.height();
        const qreal base = qMin(w, h) * 0.9;
        const qreal height = base * 0.58;
        const QPointF mid(w / 2, h / 2);
        QPolygonF tri;
        // Bottom-left, bottom-right, then the apex above mid, since y grows downward.
        tri << QPointF(mid.x() - base / 2, mid.y() + height / 2) << QPointF(mid.x() + base / 2, mid.y() + height / 2)
            << QPointF(mid.x(), mid.y() - height / 2);
        fillPolygon(p, rotated(tri, mid, degrees), c);
    };
}

// Spin box buttons are flat (about 20 x 13 px), so their arrow is wider than high.
DrawFn spinArrow(bool up)
{
    // Fixed points in the 11 × 7 grid the catalogue gives: 9 units wide and 4.8 high, with about
    // one unit of margin.
    return [up](QPainter &p, const QColor &c) {
        QPolygonF tri;
        if (up)
            tri << QPointF(1, 6) << QPointF(10, 6) << QPointF(5.5, 1.2);
        else
            tri << QPointF(1, 1) << QPointF(10, 1) << QPointF(5.5, 5.8);
        fillPolygon(p, tri, c);
    };
}

// A two-segment tick on the 12 grid, stroked rather than filled.
void drawCheck(QPainter &p, const QColor &c)
{
    QPainterPath path;
    path.moveTo(2.2, 6.4);
    path.lineTo(4.9, 9.2);
    path.lineTo(9.9, 2.9);
    strokePath(p, path, c, 2.1);
}

// Two mirrored cubic curves through (2, 12) and (22, 12) form the lid; a ring of radius 4.2 and a
// dot of radius 1.9 form the iris and pupil.
void drawEye(QPainter &p, const QColor &c)
{
    QPainterPath lid;
    lid.moveTo(2, 12);
    lid.cubicTo(6.5, 4.5, 17.5, 4.5, 22, 12);
    lid.cubicTo(17.5, 19.5, 6.5, 19.5, 2, 12);
    strokePath(p, lid, c, 2);
    p.setPen(line(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 4.2, 4.2);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(12, 12), 1.9, 1.9);
}

// Warning sign: rounded triangle with an exclamation mark, on a 256 grid.
void drawWarning(QPainter &p, const QColor &fill, const QColor &mark, const QColor &rim = QColor())
{
    QPolygonF tri;
    tri << QPointF(128, 30) << QPointF(236, 220) << QPointF(20, 220);
    QPainterPath path;
    path.addPolygon(tri);
    path.closeSubpath();
    // Without a rim colour the 28-wide round pen uses the fill colour and only rounds the
    // triangle's corners. warning_dark passes a separate rim to outline a dark triangle.
    p.setPen(QPen(rim.isValid() ? rim : fill, 28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    QPainterPath bar;
    bar.moveTo(114, 92);
    bar.lineTo(142, 92);
    bar.lineTo(136, 168);
    bar.lineTo(120, 168);
    bar.closeSubpath();
    p.drawPath(bar);
    p.setPen(line(mark, 8));
    // The bar is filled, then stroked with an 8-wide round pen, which rounds its corners and
    // widens it slightly.
    p.drawPath(bar);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(128, 194), 15, 15);
}

// Back: a U-turn arrow in a disc, the same weight as the warning sign it alternates with.
void drawBack(QPainter &p, const QColor &disc)
{
    // The disc is drawn before the translate below, so only the hook and head move down by 5.
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QPointF(64, 64), 58, 58);
    p.translate(0, 5); // centres the hook in the disc
    QPainterPath hook;
    hook.moveTo(50, 46);
    hook.lineTo(72, 46);
    // The arc begins at the top of a circle centred on (74, 66) and sweeps 180° clockwise down its
    // right side. The line then runs back left along y = 86, forming a U.
    hook.arcTo(QRectF(54, 46, 40, 40), 90, -180);
    hook.lineTo(46, 86);
    strokePath(p, hook, Ink, 11);
    QPolygonF head;
    head << QPointF(28, 46) << QPointF(54, 26) << QPointF(54, 66);
    // The arrow head is also stroked with a 4-wide round pen, which blunts its points.
    p.setPen(line(Ink, 4));
    p.setBrush(Ink);
    p.drawPolygon(head);
}

// Fill series: ascending bars with a rising arrow, on a 40 x 30 grid.
void drawSequence(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(c, 200));
    // Three bars share the bottom edge y = 26 and grow by 5 units each: 7, 12 and 17 high.
    p.drawRoundedRect(QRectF(7, 19, 6, 7), 1, 1);
    p.drawRoundedRect(QRectF(17, 14, 6, 12), 1, 1);
    p.drawRoundedRect(QRectF(27, 9, 6, 17), 1, 1);
    QPainterPath arrow;
    arrow.moveTo(7, 14);
    arrow.lineTo(28, 4.5);
    strokePath(p, arrow, c, 2);
    QPolygonF head;
    head << QPointF(33, 2.2) << QPointF(25.5, 2.4) << QPointF(28.4, 8.6);
    p.setPen(line(c, 1));
    p.setBrush(c);
    p.drawPolygon(head);
}

// Tool bar images on a 48 grid, drawn with 4-unit strokes (2 px at the usual 24 px icon size).
constexpr qreal ToolStroke = 4;

void drawOpen(QPainter &p, const QColor &c)
{
    // The back of the folder is an open outline. The front flap is a closed polygon, filled at
    // alpha 70 of 255 so the back shows through.
    QPainterPath back;
    back.moveTo(38, 21);
    back.lineTo(38, 15);
    back.lineTo(22, 15);
    back.lineTo(18, 10);
    back.lineTo(7, 10);
    back.lineTo(7, 38);
    strokePath(p, back, c, ToolStroke);
    QPolygonF front;
    front << QPointF(7, 38) << QPointF(14, 22) << QPointF(44, 22) << QPointF(37, 38);
    p.setPen(line(c, ToolStroke));
    p.setBrush(alpha(c, 70));
    p.drawPolygon(front);
}

void drawSave(QPainter &p, const QColor &c)
{
    QPolygonF body;
    // The body's top-right corner is cut from (35, 7) to (41, 13). The rectangles inside are the
    // label and the shutter, and the solid slot sits in the shutter.
    body << QPointF(7, 7) << QPointF(35, 7) << QPointF(41, 13) << QPointF(41, 41) << QPointF(7, 41);
    p.setPen(line(c, ToolStroke));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(body);
    p.setBrush(alpha(c, 70));
    p.drawRect(QRectF(14, 26, 20, 15));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(15, 7, 15, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(24, 9.5, 3, 5));
}

void drawReadFile(QPainter &p, const QColor &c)
{
    QPolygonF page;
    // The page has its top-right corner cut, the fold path draws the turned-down corner, and a
    // downward arrow is drawn inside.
    page << QPointF(10, 5) << QPointF(29, 5) << QPointF(38, 14) << QPointF(38, 43) << QPointF(10, 43);
    p.setPen(line(c, ToolStroke));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(page);
    QPainterPath fold;
    fold.moveTo(29, 5);
    fold.lineTo(29, 14);
    fold.lineTo(38, 14);
    strokePath(p, fold, c, ToolStroke);
    QPainterPath arrow;
    arrow.moveTo(24, 17);
    arrow.lineTo(24, 35);
    arrow.moveTo(17, 28);
    arrow.lineTo(24, 35);
    arrow.lineTo(31, 28);
    strokePath(p, arrow, c, ToolStroke);
}

void drawFullscreen(QPainter &p, const QColor &c)
{
    QPainterPath corner;
    corner.moveTo(6, 17);
    corner.lineTo(6, 6);
    corner.lineTo(17, 6);
    corner.moveTo(7, 7);
    corner.lineTo(18, 18);
    // One corner bracket with an inward stroke is drawn four times, turned by 90° about the centre
    // (24, 24). save and restore keep each turn from adding to the last.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(24, 24);
        p.rotate(90 * i);
        p.translate(-24, -24);
        strokePath(p, corner, c, ToolStroke);
        p.restore();
    }
}

void drawPadlock(QPainter &p, const QColor &c, bool open)
{
    QPainterPath shackle;
    // Open: the arc sweeps from the right side over the top, raised to y = 4, and leaves a short
    // left leg. Closed: it sweeps clockwise from the left over the top and both legs reach the
    // body at y = 22.
    if (open) {
        shackle.moveTo(33, 22);
        shackle.lineTo(33, 13);
        shackle.arcTo(QRectF(15, 4, 18, 18), 0, 180);
        shackle.lineTo(15, 15);
    } else {
        shackle.moveTo(15, 22);
        shackle.lineTo(15, 16);
        shackle.arcTo(QRectF(15, 7, 18, 18), 180, -180);
        shackle.lineTo(33, 22);
    }
    strokePath(p, shackle, c, ToolStroke);
    p.setPen(line(c, ToolStroke));
    p.setBrush(alpha(c, 70));
    // The body is filled translucently under a full stroke; the keyhole is a dot plus a small bar
    // below it.
    p.drawRoundedRect(QRectF(9, 22, 30, 21), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(24, 30.5), 3.2, 3.2);
    p.drawRoundedRect(QRectF(22.6, 31, 2.8, 6.5), 1, 1);
}

void drawSliders(QPainter &p, const QColor &c)
{
    // Three vertical tracks with knobs at different heights. The tracks use a translucent, thicker
    // pen so the solid knobs stand out.
    const qreal xs[3] = {12, 24, 36};
    const qreal knobs[3] = {31, 15, 24};
    for (int i = 0; i < 3; ++i) {
        p.setPen(line(alpha(c, 160), 2.5));
        p.drawLine(QPointF(xs[i], 6), QPointF(xs[i], 42));
        p.setPen(line(c, 2));
        p.setBrush(c);
        p.drawRoundedRect(QRectF(xs[i] - 5, knobs[i] - 3.5, 10, 7), 1.5, 1.5);
    }
}

void drawPicture(QPainter &p, const QColor &c)
{
    p.setPen(line(c, ToolStroke));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5, 9, 38, 30), 3, 3);
    QPolygonF hills;
    // Hills drawn as one filled polygon inside a rounded frame, with the sun as a solid dot.
    hills << QPointF(9, 35) << QPointF(19, 22) << QPointF(26, 30) << QPointF(31, 25) << QPointF(39, 35);
    p.setPen(line(c, 2));
    p.setBrush(alpha(c, 150));
    p.drawPolygon(hills);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(33, 17), 3.5, 3.5);
}

// Navigation buttons of the stage plan, 32 grid, shown at about 16 px.
void drawChevron(QPainter &p, const QColor &c, qreal degrees)
{
    // The rotation about (16, 16) is not restored. That is harmless because render and renderSvg
    // start a fresh painter for every drawing.
    p.translate(16, 16);
    p.rotate(degrees);
    p.translate(-16, -16);
    QPainterPath chevron;
    chevron.moveTo(7, 20.5);
    chevron.lineTo(16, 11.5);
    chevron.lineTo(25, 20.5);
    strokePath(p, chevron, c, 4.5);
}

void drawCentre(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 3.5));
    p.setBrush(Qt::NoBrush);
    // A ring of radius 10 around a dot of radius 4.
    p.drawEllipse(QPointF(16, 16), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(16, 16), 4, 4);
}

void drawMagnifier(QPainter &p, const QColor &c, bool plus)
{
    p.setPen(line(c, 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(13.5, 13.5), 9, 9);
    p.setPen(line(c, 5));
    p.drawLine(QPointF(20.5, 20.5), QPointF(27.5, 27.5));
    p.setPen(line(c, 3));
    // The horizontal bar makes the minus sign. The vertical bar, added only when plus is set,
    // makes it a plus.
    p.drawLine(QPointF(9, 13.5), QPointF(18, 13.5));
    if (plus)
        p.drawLine(QPointF(13.5, 9), QPointF(13.5, 18));
}

QPainterPath textPath(const QString &text, int pixelSize, int weight, qreal spacing = 0)
{
    // The family is asked for by name; if it is missing, QFont's matching picks a substitute and
    // the widths change.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    QPainterPath path;
    // addText puts the baseline at y = 0, so the path lies mostly above the origin.
    path.addText(0, 0, font, text);
    return path;
}

// Places a text path centred horizontally on cx with its baseline at y.
QPainterPath centred(const QPainterPath &path, qreal cx, qreal y)
{
    const QRectF r = path.boundingRect();
    // Only the horizontal position uses the bounding box. y is added directly, which puts the
    // baseline at y.
    return path.translated(cx - r.center().x(), y);
}

// Product emblem: a lamp inside a dimmer level ring, with the model name.
void drawEmblem(QPainter &p, const QColor &)
{
    // The colour argument is ignored; the emblem uses fixed colours.
    const QRectF tile(8, 8, 240, 240);
    QLinearGradient bg(tile.topLeft(), tile.bottomLeft());
    bg.setColorAt(0, QColor(0x4a, 0x4a, 0x4a));
    bg.setColorAt(1, QColor(0x1e, 0x1e, 0x1e));
    p.setPen(QPen(Pressed, 6));
    p.setBrush(bg);
    p.drawRoundedRect(tile, 44, 44);

    const QPointF centre(128, 104);
    const QRectF ring(centre.x() - 66, centre.y() - 66, 132, 132);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Dark, 14, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree. The dark track runs 270° clockwise from 225°, and the
    // blue level covers 190° of it, about 70%.
    p.drawArc(ring, 225 * 16, -270 * 16);
    p.setPen(QPen(Pressed, 14, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(ring, 225 * 16, -190 * 16);

    // The glow fades from partly opaque at the centre to fully transparent at radius 56.
    QRadialGradient glow(centre, 56);
    glow.setColorAt(0, QColor(255, 214, 120, 150));
    glow.setColorAt(1, QColor(255, 214, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, 56, 56);

    QPainterPath bulb;
    bulb.moveTo(114, 128);
    bulb.cubicTo(114, 116, 96, 108, 96, 90);
    bulb.arcTo(QRectF(96, 60, 64, 62), 180, -180);
    bulb.cubicTo(160, 108, 142, 116, 142, 128);
    bulb.closeSubpath();
    QRadialGradient glass(QPointF(122, 84), 40);
    glass.setColorAt(0, QColor(0xff, 0xfb, 0xe8));
    glass.setColorAt(1, QColor(0xff, 0xb8, 0x4a));
    p.setBrush(glass);
    p.setPen(QPen(QColor(0xff, 0xe0, 0xa0), 3));
    p.drawPath(bulb);
    p.setPen(Qt::NoPen);
    // Three bands under the bulb form its screw base.
    p.setBrush(Normal);
    p.drawRoundedRect(QRectF(113, 131, 30, 7), 3, 3);
    p.drawRoundedRect(QRectF(113, 141, 30, 7), 3, 3);
    p.drawRoundedRect(QRectF(119, 151, 18, 6), 3, 3);

    p.setBrush(QColor(0xe6, 0xe6, 0xe6));
    // The model name is centred on the tile's middle, x = 128, with its baseline at 224.
    p.drawPath(centred(textPath(QStringLiteral("VL940"), 48, QFont::Black, 1), 128, 224));
}

// The maker's logo: "TRV" lit by a spotlight cone, over an underline in the accent colour.
void drawLogo(QPainter &p, const QColor &)
{
    // The name is centred on the 320-wide canvas, and r is used below to fit the cone and
    // underline to the letters.
    const QPainterPath name = centred(textPath(QStringLiteral("TRV"), 84, QFont::Black, 6), 160, 80);
    const QRectF r = name.boundingRect();

    // The cone comes from above the right edge and spreads behind the letters.
    const QPointF source(r.right() + 14, 2);
    QPolygonF cone;
    // The cone's base is at y = 92, the same height as the underline.
    cone << source << QPointF(r.left() + 10, 92) << QPointF(r.right() - 30, 92);
    QLinearGradient light(source, QPointF(r.center().x(), 92));
    light.setColorAt(0, alpha(Pressed, 200));
    light.setColorAt(1, alpha(Pressed, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPolygon(cone);
    p.setBrush(Pressed);
    p.drawEllipse(source, 4, 4);

    // A vertical gradient spans just the letters, light at the top fading to Bright at the bottom.
    QLinearGradient shade(0, r.top(), 0, r.bottom());
    shade.setColorAt(0, QColor(0xf4, 0xf4, 0xf4));
    shade.setColorAt(1, Bright);
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(shade);
    p.drawPath(name);

    p.setPen(Qt::NoPen);
    p.setBrush(Pressed);
    // The underline has the name's exact width.
    p.drawRoundedRect(QRectF(r.left(), 92, r.width(), 5), 2.5, 2.5);
    p.setBrush(Normal);
    // The smaller word is centred on the same x = 160 as the name, with its baseline at 119.
    p.drawPath(centred(textPath(QStringLiteral("LIGHTING"), 17, QFont::DemiBold, 7), 160, 119));
}

QMap<QString, Drawing> catalogue()
{
    // Keys are the names given on the command line, and each becomes the output file's base name.
    // insert replaces an existing key, so a repeated name keeps the last drawing.
    QMap<QString, Drawing> c;
    auto add = [&c](const QString &name, QSize size, QSizeF grid, const QColor &colour, DrawFn draw) {
        c.insert(name, Drawing{size, grid, colour, std::move(draw)});
    };
    // Normal and "_n" pair drawn by one function in the rest and pressed colours.
    auto pair = [&add](const QString &name, QSize size, QSizeF grid, const DrawFn &draw) {
        add(name, size, grid, Normal, draw);
        add(name + QLatin1String("_n"), size, grid, Pressed, draw);
    };

    add(QStringLiteral("logo"), {320, 128}, {320, 128}, Normal, drawLogo);
    add(QStringLiteral("vl940"), {256, 256}, {256, 256}, Normal, drawEmblem);

    add(QStringLiteral("check"), {12, 12}, {12, 12}, Pressed, drawCheck);
    // A 180° turn makes the up-pointing triangle point down.
    add(QStringLiteral("combo_box"), {12, 12}, {12, 12}, Normal, triangle({12, 12}, 180));
    pair(QStringLiteral("spin_box_up"), {11, 7}, {11, 7}, spinArrow(true));
    pair(QStringLiteral("spin_box_dn"), {11, 7}, {11, 7}, spinArrow(false));
    add(QStringLiteral("up_arrow"), {10, 10}, {10, 10}, Normal, triangle({10, 10}, 0));
    add(QStringLiteral("down_arrow"), {10, 10}, {10, 10}, Normal, triangle({10, 10}, 180));
    add(QStringLiteral("left_arrow"), {10, 10}, {10, 10}, Normal, triangle({10, 10}, -90));
    add(QStringLiteral("right_arrow"), {10, 10}, {10, 10}, Normal, triangle({10, 10}, 90));

    add(QStringLiteral("warning_256"), {256, 256}, {256, 256}, Orange,
        [](QPainter &p, const QColor &c) { drawWarning(p, c, Ink); });
    // The pressed variant darkens both the fill and the mark.
    add(QStringLiteral("warning_256_n"), {256, 256}, {256, 256}, OrangeDown,
        [](QPainter &p, const QColor &c) { drawWarning(p, c, QColor(0x1a, 0x1a, 0x1a)); });
    add(QStringLiteral("warning"), {32, 32}, {256, 256}, Orange,
        [](QPainter &p, const QColor &c) { drawWarning(p, c, Ink); });
    // Inverted colours: a Darkest triangle with the orange passed as mark and rim.
    add(QStringLiteral("warning_dark"), {32, 32}, {256, 256}, Orange,
        [](QPainter &p, const QColor &c) { drawWarning(p, Darkest, c, c); });
    add(QStringLiteral("back"), {128, 128}, {128, 128}, Normal, drawBack);
    add(QStringLiteral("back_n"), {128, 128}, {128, 128}, Pressed, drawBack);
    pair(QStringLiteral("eye"), {24, 24}, {24, 24}, drawEye);
    pair(QStringLiteral("sequence"), {40, 30}, {40, 30}, drawSequence);

    const QSize tool(48, 48);
    pair(QStringLiteral("open"), tool, tool, drawOpen);
    pair(QStringLiteral("save"), tool, tool, drawSave);
    pair(QStringLiteral("read_file"), tool, tool, drawReadFile);
    pair(QStringLiteral("fullscreen"), tool, tool, drawFullscreen);
    pair(QStringLiteral("lock"), tool, tool, [](QPainter &p, const QColor &c) { drawPadlock(p, c, false); });
    pair(QStringLiteral("unlock"), tool, tool, [](QPainter &p, const QColor &c) { drawPadlock(p, c, true); });
    pair(QStringLiteral("sliders"), tool, tool, drawSliders);
    pair(QStringLiteral("background"), tool, tool, drawPicture);

    const QSize nav(32, 32);
    const struct {
        const char *name;
        qreal degrees;
    } chevrons[] = {{"nav_up", 0}, {"nav_rt", 90}, {"nav_dn", 180}, {"nav_lt", 270}};
    for (const auto &ch : chevrons) {
        // The angle is copied into the lambda's capture, so it stays valid after the loop.
        const qreal degrees = ch.degrees;
        pair(QLatin1String(ch.name), nav, nav, [degrees](QPainter &p, const QColor &c) { drawChevron(p, c, degrees); });
    }
    pair(QStringLiteral("nav_center"), nav, nav, drawCentre);
    pair(QStringLiteral("nav_zoomin"), nav, nav, [](QPainter &p, const QColor &c) { drawMagnifier(p, c, true); });
    pair(QStringLiteral("nav_zoomout"), nav, nav, [](QPainter &p, const QColor &c) { drawMagnifier(p, c, false); });
    return c;
}

QImage render(const Drawing &drawing)
{
    // Painting is done in premultiplied format, and the result is converted to straight ARGB32
    // before saving.
    QImage image(drawing.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so it is cleared to transparent first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // For example, 32 / 256 = 0.125 on each axis. A zero grid size would divide by zero; every
    // catalogue entry gives a non-zero grid.
    p.scale(drawing.size.width() / drawing.grid.width(), drawing.size.height() / drawing.grid.height());
    drawing.draw(p, drawing.colour);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A paint device that writes what is painted on it as SVG paths, so that one drawing gives
// both the PNG images and a scalable icon. It knows what the drawings use: filled and stroked
// paths with solid colours and linear or radial gradients; pictures and text as glyphs are
// not drawn (text is drawn as paths here).
class SvgWriter : public QPaintDevice
{
public:
    // The engine keeps a pointer back to this device.
    explicit SvgWriter(QSize size) : m_size(size), m_engine(this) {}

    // paintEngine is const but drawing changes the engine's buffers, hence the const_cast.
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }

    // Gradients are collected in defs while painting and referenced by id from body, so defs is
    // written first.
    QByteArray document() const
    {
        QByteArray out;
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // width, height and viewBox all equal the grid, so one SVG unit is one drawing unit.
        out += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
                   .arg(m_size.width())
                   .arg(m_size.height())
                   .toUtf8();
        if (!m_engine.defs.isEmpty())
            out += "<defs>\n" + m_engine.defs + "</defs>\n";
        out += m_engine.body;
        out += "</svg>\n";
        return out;
    }

protected:
    // Fixed metrics for a device without a screen: 96 dpi, 32-bit depth and a pixel ratio of 1.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // AllFeatures means QPainter passes gradients and paths straight to this engine instead of
        // emulating them.
        explicit Engine(SvgWriter *device) : QPaintEngine(AllFeatures), m_device(device) {}

        QByteArray defs;
        QByteArray body;

        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        // Pixmaps are dropped and never appear in the SVG.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

        // Only pen, brush and transform are tracked. Any other state, such as clipping or opacity,
        // is not written.
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyPen)
                m_pen = state.pen();
            if (state.state() & DirtyBrush)
                m_brush = state.brush();
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }

        // Polygons become paths. A polyline stays open and gets no fill.
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
        {
            QPainterPath path;
            path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
            path.moveTo(points[0]);
            for (int i = 1; i < count; ++i)
                path.lineTo(points[i]);
            if (mode != PolylineMode)
                path.closeSubpath();
            write(path, mode != PolylineMode);
        }

        // Shapes this engine does not override reach drawPath or drawPolygon through
        // QPaintEngine's defaults.
        void drawPath(const QPainterPath &path) override { write(path, true); }

    private:
        // Up to 6 significant digits, so 0.125 is written as "0.125" and 1/3 as "0.333333".
        static QString number(qreal v) { return QString::number(v, 'g', 6); }

        // Only #rrggbb; a colour's alpha is written separately as an opacity attribute.
        static QString colour(const QColor &c) { return c.name(QColor::HexRgb); }

        QString paint(const QBrush &brush, const char *what)
        {
            // Each result begins with a space, so it can be appended directly to the element.
            const QString attr = QLatin1String(what);
            switch (brush.style()) {
            case Qt::NoBrush:
                return QStringLiteral(" %1=\"none\"").arg(attr);
            case Qt::LinearGradientPattern:
            case Qt::RadialGradientPattern:
                return QStringLiteral(" %1=\"url(#g%2)\"").arg(attr).arg(gradient(*brush.gradient()));
            // Any other brush style is written as a solid colour.
            default:
                break;
            }
            QString out = QStringLiteral(" %1=\"%2\"").arg(attr, colour(brush.color()));
            if (brush.color().alpha() != 255)
                out += QStringLiteral(" %1-opacity=\"%2\"").arg(attr, number(brush.color().alphaF()));
            return out;
        }

        int gradient(const QGradient &g)
        {
            // Every call creates a new id, so a gradient used twice is defined twice.
            const int id = m_gradients++;
            QString d;
            if (g.type() == QGradient::LinearGradient) {
                const auto &l = static_cast<const QLinearGradient &>(g);
                // userSpaceOnUse places the stops in the path's own coordinates, as QPainter does.
                // Spread and coordinate mode are not written.
                d = QStringLiteral("<linearGradient id=\"g%1\" gradientUnits=\"userSpaceOnUse\" x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">\n")
                        .arg(id)
                        .arg(number(l.start().x()), number(l.start().y()), number(l.finalStop().x()), number(l.finalStop().y()));
            } else {
                const auto &r = static_cast<const QRadialGradient &>(g);
                d = QStringLiteral("<radialGradient id=\"g%1\" gradientUnits=\"userSpaceOnUse\" cx=\"%2\" cy=\"%3\" r=\"%4\" fx=\"%5\" fy=\"%6\">\n")
                        .arg(id)
                        .arg(number(r.center().x()), number(r.center().y()), number(r.radius()),
                             number(r.focalPoint().x()), number(r.focalPoint().y()));
            }
            for (const QGradientStop &stop : g.stops()) {
                d += QStringLiteral("  <stop offset=\"%1\" stop-color=\"%2\"").arg(number(stop.first), colour(stop.second));
                if (stop.second.alpha() != 255)
                    d += QStringLiteral(" stop-opacity=\"%1\"").arg(number(stop.second.alphaF()));
                d += QStringLiteral("/>\n");
            }
            d += g.type() == QGradient::LinearGradient ? QStringLiteral("</linearGradient>\n") : QStringLiteral("</radialGradient>\n");
            defs += d.toUtf8();
            return id;
        }

        void write(const QPainterPath &path, bool fill)
        {
            QString d;
            QPointF start;
            for (int i = 0; i < path.elementCount(); ++i) {
                const QPainterPath::Element e = path.elementAt(i);
                // A cubic curve arrives as one CurveTo element followed by two CurveToData
                // elements. The i += 2 below skips those, so the data case is normally never
                // reached.
                switch (e.type) {
                case QPainterPath::MoveToElement:
                    d += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
                    start = e;
                    break;
                case QPainterPath::LineToElement: {
                    // A line back to the start that ends the subpath closes it, so that the
                    // stroke joins there instead of ending in two caps.
                    const bool last = i + 1 == path.elementCount()
                                      || path.elementAt(i + 1).type == QPainterPath::MoveToElement;
                    // closeSubpath ends a subpath with a line back to its start. That line becomes
                    // "Z" so the stroke joins there.
                    if (last && QPointF(e) == start)
                        d += QStringLiteral("Z");
                    else
                        d += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
                    break;
                }
                case QPainterPath::CurveToElement: {
                    const QPainterPath::Element c2 = path.elementAt(i + 1);
                    const QPainterPath::Element to = path.elementAt(i + 2);
                    d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                             .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(to.x), number(to.y));
                    i += 2;
                    break;
                }
                case QPainterPath::CurveToDataElement:
                    break;
                }
            }
            QString element = QStringLiteral("<path d=\"%1\"").arg(d);
            if (!m_transform.isIdentity()) {
                const QTransform &t = m_transform;
                // SVG's matrix order a b c d e f corresponds to m11 m12 m21 m22 dx dy.
                element += QStringLiteral(" transform=\"matrix(%1 %2 %3 %4 %5 %6)\"")
                               .arg(number(t.m11()), number(t.m12()), number(t.m21()), number(t.m22()), number(t.dx()),
                                    number(t.dy()));
            }
            // When fill is false the empty QBrush has no style, which gives fill="none".
            element += paint(fill ? m_brush : QBrush(), "fill");
            if (path.fillRule() == Qt::OddEvenFill)
                element += QStringLiteral(" fill-rule=\"evenodd\"");
            if (m_pen.style() == Qt::NoPen) {
                element += QStringLiteral(" stroke=\"none\"");
            } else {
                element += paint(m_pen.brush(), "stroke");
                // A zero width, Qt's cosmetic pen, is written as 1.
                element += QStringLiteral(" stroke-width=\"%1\"").arg(number(m_pen.widthF() > 0 ? m_pen.widthF() : 1));
                const Qt::PenCapStyle cap = m_pen.capStyle();
                element += QStringLiteral(" stroke-linecap=\"%1\"")
                               .arg(cap == Qt::RoundCap ? QStringLiteral("round")
                                    : cap == Qt::SquareCap ? QStringLiteral("square") : QStringLiteral("butt"));
                const Qt::PenJoinStyle join = m_pen.joinStyle();
                element += QStringLiteral(" stroke-linejoin=\"%1\"")
                               .arg(join == Qt::RoundJoin ? QStringLiteral("round")
                                    : join == Qt::BevelJoin ? QStringLiteral("bevel") : QStringLiteral("miter"));
            }
            element += QStringLiteral("/>\n");
            body += element.toUtf8();
        }

        SvgWriter *m_device;
        QPen m_pen;
        QBrush m_brush;
        QTransform m_transform;
        // Counter that makes every gradient id unique within one document.
        int m_gradients = 0;
    };

    QSize m_size;
    Engine m_engine;
};

QByteArray renderSvg(const Drawing &drawing)
{
    // The device is sized to the grid and no scale is set, so coordinates stay in drawing units.
    SvgWriter svg(drawing.grid.toSize());
    QPainter p(&svg);
    drawing.draw(p, drawing.colour);
    p.end();
    return svg.document();
}

// The desktop icon: ICON.svg and SIZExSIZE/ICON.png in outDir, in the layout of an icon theme.
int writeIcon(const QString &outDir, const Drawing &drawing, const QString &icon, const QStringList &sizes, QTextStream &err)
{
    // The SVG is written first, then one PNG per size. The first failure stops with 1 and leaves
    // files already written in place.
    QFile svg(outDir + QLatin1Char('/') + icon + QLatin1String(".svg"));
    if (!QDir().mkpath(outDir) || !svg.open(QIODevice::WriteOnly) || svg.write(renderSvg(drawing)) < 0) {
        err << "graphicsgen: cannot write " << svg.fileName() << "\n";
        return 1;
    }
    for (const QString &text : sizes) {
        // A size that is not a number becomes 0 and is refused by the size <= 0 check before any
        // folder is made.
        const int size = text.toInt();
        // The copy changes only the pixel size; render's size / grid scale then fits the same
        // drawing to each size.
        Drawing scaled = drawing;
        scaled.size = QSize(size, size);
        const QString dir = outDir + QStringLiteral("/%1x%1").arg(size);
        const QString file = dir + QLatin1Char('/') + icon + QLatin1String(".png");
        if (size <= 0 || !QDir().mkpath(dir) || !render(scaled).save(file, "PNG")) {
            err << "graphicsgen: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // QGuiApplication is needed for fonts and painting, and it removes the options it recognises,
    // such as -platform, from arguments(). Indexes below therefore start at OUTDIR.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Five arguments are the program, --icon, OUTDIR, DRAWING and ICON. With no sizes after them,
    // only the SVG is written.
    if (args.size() >= 5 && args.at(1) == QLatin1String("--icon")) {
        const QMap<QString, Drawing> images = catalogue();
        const auto it = images.constFind(args.at(3));
        if (it == images.constEnd()) {
            err << "graphicsgen: no drawing for \"" << args.at(3) << "\"\n";
            return 1;
        }
        return writeIcon(args.at(2), *it, args.at(4), args.mid(5), err);
    }
    // Fewer than three arguments gives the usage text and exit code 2; other failures give 1.
    if (args.size() < 3) {
        err << "usage: graphicsgen [-platform offscreen] OUTDIR NAME...\n";
        return 2;
    }
    const QString outDir = args.at(1);
    const QMap<QString, Drawing> images = catalogue();
    // Names are handled in order. An unknown name stops the run, and images already written stay.
    for (int i = 2; i < args.size(); ++i) {
        const QString &name = args.at(i);
        const auto it = images.constFind(name);
        if (it == images.constEnd()) {
            err << "graphicsgen: no drawing for \"" << name << "\"\n";
            return 1;
        }
        // OUTDIR is not created on this path, so saving fails if the folder does not exist.
        const QString file = outDir + QLatin1Char('/') + name + QLatin1String(".png");
        if (!render(*it).save(file, "PNG")) {
            err << "graphicsgen: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
