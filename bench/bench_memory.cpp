// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory of the whole window with 100 dimmers connected, 2400 channels on the stage
// plan and every status box and square showing reports. Opens no socket: the dimmers are
// announced and their reports delivered through the connection manager's signals.
#include "channelswidget.h"
#include "connectionmanager.h"
#include "graphicpreviewview.h"
#include "graphicpreviewwidget.h"
#include "mainwindow.h"
#include "movingchannels.h"
#include "numbereddimmers.h"
#include "resources.h"
#include "startup.h"
#include "stylesheet.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int Dimmers = 100;
constexpr int Channels = 24;
constexpr int Polls = 20;
constexpr double LimitMB = 200.0;

// VmRSS of this process in megabytes (1 MB = 1024 KiB), or -1.
double residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files of /proc have no size: read to the end, not while not at it.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

StatusInfo report(int dimmer, int n)
{
    StatusInfo info;
    info.setName(QStringLiteral("Dimmer %1").arg(dimmer + 1));
    info.setChannels(movingChannels(dimmer, n));
    info.setFrequency(500);
    info.setTemperatures({300, 310});
    info.setPhaseVoltages({230, 229, 231});
    info.setCurrent(120);
    info.setFans({1, 1});
    return info;
}

} // namespace

int main(int argc, char *argv[])
{
    // Settings, history and layout go to a folder of the benchmark's own.
    QTemporaryDir home;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.filePath(QString::fromLatin1(variable)).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    initResources();
    QApplication app(argc, argv);
    qInstallMessageHandler(discardMessage);
    setApplicationIdentity();
    setApplicationStyle();
    app.setStyleSheet(loadStyleSheet(QLatin1String(Startup::StyleSheetPath)));
    QTextStream out(stdout);
    const double before = residentMB();

    MainWindow window;
    window.resize(1400, 900);
    window.show();
    window.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(0);
    app.processEvents();
    const double empty = residentMB();

    ConnectionManager *manager = ConnectionManager::instance();
    const QList<DeviceInfo> devs = numberedDimmers(Dimmers);
    emit manager->createInfoWidgets(devs);
    GraphicPreviewView *plan = window.previewWidget()->view();
    for (int d = 0; d < Dimmers; ++d) {
        for (int ch = 0; ch < Channels; ++ch)
            plan->addChannelItem(devs.at(d).address, ch,
                                 QPointF((d % 10) * 0.1 + (ch % 6) * 0.015, (d / 10) * 0.1 + (ch / 6) * 0.02));
    }
    // Both pages shown, every box and square past a few reports.
    for (int n = 0; n < Polls; ++n) {
        if (n == Polls / 2)
            window.previewWidget()->graphicViewAction()->trigger();
        for (int d = 0; d < Dimmers; ++d)
            emit manager->deviceStatus(devs.at(d).address, report(d, n));
        app.processEvents();
    }
    const double full = residentMB();

    out << "resident memory: " << QString::number(before, 'f', 1) << " MB before the window, "
        << QString::number(empty, 'f', 1) << " MB with it shown, " << QString::number(full, 'f', 1) << " MB with "
        << Dimmers << " dimmers connected and " << Dimmers * Channels << " channels on the plan (limit "
        << QString::number(LimitMB, 'f', 0) << " MB)\n";
    out.flush();
    return full > 0 && full < LimitMB ? 0 : 1;
}
