// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the demo's stage plan: a drawn stage as background and channels of the simulated
// rig on its trusses, and makes it the last layout of the given settings file.
//
//     vl940-demo-layout LAYOUT_FILE SETTINGS_FILE [FIRST_ADDRESS]
#include "graphicpreviewview.h"
#include "previewenvironment.h"

#include <QApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSettings>

#include <cstdio>

namespace {

constexpr int PictureWidth = 1600;
constexpr int PictureHeight = 900;

QPixmap stagePicture()
{
    QPixmap picture(PictureWidth, PictureHeight);
    picture.fill(QColor(QStringLiteral("#1e1e1e")));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // Stage floor seen from above, apron towards the audience at the bottom.
    QPainterPath floor;
    floor.moveTo(180, 90);
    floor.lineTo(1420, 90);
    floor.lineTo(1420, 640);
    floor.quadTo(800, 740, 180, 640);
    floor.closeSubpath();
    QLinearGradient wood(0, 90, 0, 700);
    wood.setColorAt(0, QColor(QStringLiteral("#3a3128")));
    wood.setColorAt(1, QColor(QStringLiteral("#4a3d30")));
    p.fillPath(floor, wood);
    p.setPen(QPen(QColor(QStringLiteral("#8a7a66")), 3));
    p.drawPath(floor);

    // Trusses: back, mid, front; booms at the sides.
    p.setPen(QPen(QColor(QStringLiteral("#9aa4ad")), 2));
    for (int y : {170, 330, 500}) {
        p.drawRect(QRectF(220, y - 9, 1160, 18));
        for (int x = 220; x < 1380; x += 18)
            p.drawLine(QPointF(x, y - 9), QPointF(x + 18, y + 9));
    }
    for (int x : {110, 1490}) {
        p.drawRect(QRectF(x - 10, 150, 20, 420));
        for (int y = 150; y < 570; y += 20)
            p.drawLine(QPointF(x - 10, y), QPointF(x + 10, y + 20));
    }

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(QStringLiteral("#8a7a66")));
    p.drawText(QRectF(0, 600, PictureWidth, 50), Qt::AlignCenter, QStringLiteral("STAGE"));
    p.setPen(QColor(QStringLiteral("#5a5a5a")));
    p.drawText(QRectF(0, 800, PictureWidth, 60), Qt::AlignCenter, QStringLiteral("AUDIENCE"));
    font.setPixelSize(18);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(QStringLiteral("#9aa4ad")));
    p.drawText(QPointF(230, 150), QStringLiteral("BACK TRUSS"));
    p.drawText(QPointF(230, 310), QStringLiteral("MID TRUSS"));
    p.drawText(QPointF(230, 480), QStringLiteral("FRONT TRUSS"));
    return picture;
}

// A position on the picture in plan units, where the picture's height is 1.
QPointF planPoint(double x, double y)
{
    return QPointF(x / PictureHeight, y / PictureHeight);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: vl940-demo-layout LAYOUT_FILE SETTINGS_FILE [FIRST_ADDRESS]\n");
        return 2;
    }
    const QString layoutFile = args.at(1);
    QSettings settings(args.at(2), QSettings::IniFormat);
    const quint32 first = QHostAddress(args.value(3, QStringLiteral("127.0.0.2"))).toIPv4Address();

    PreviewEnvironment env;
    env.settings = &settings;
    env.saveFileName = [layoutFile](QWidget *, const QString &, const QString &, const QString &) { return layoutFile; };
    env.question = [](QWidget *, const QString &, const QString &) { return true; };
    bool failed = false;
    env.failure = [&failed](QWidget *, const QString &, const QString &text, const QString &) {
        std::fprintf(stderr, "vl940-demo-layout: %s\n", qPrintable(text));
        failed = true;
    };
    GraphicPreviewView view(nullptr, env);
    view.resize(1200, 675);

    const QPixmap picture = stagePicture();
    view.setBackgroundSource(picture);
    view.setRect(QRectF(0, 0, double(PictureWidth) / PictureHeight, 1));

    auto dimmer = [first](int i) { return QHostAddress(first + quint32(i)); };
    // Dimmer 1 on the front truss, dimmer 2 on the mid truss, dimmer 3 (the one that
    // reports faults on channels 5 and 12) on the back truss, dimmer 4 on the booms.
    for (int ch = 0; ch < 12; ++ch)
        view.addChannelItem(dimmer(0), ch, planPoint(290 + ch * 92, 545));
    for (int ch = 0; ch < 12; ++ch)
        view.addChannelItem(dimmer(1), ch, planPoint(290 + ch * 92, 375));
    for (int ch = 0; ch < 12; ++ch)
        view.addChannelItem(dimmer(2), ch, planPoint(290 + ch * 92, 215));
    for (int ch = 0; ch < 8; ++ch)
        view.addChannelItem(dimmer(3), ch, planPoint(ch < 4 ? 110 : 1490, 200 + (ch % 4) * 100));

    view.saveLayout();
    if (failed)
        return 1;
    std::printf("Stage plan written to %s\n", qPrintable(layoutFile));
    return 0;
}
