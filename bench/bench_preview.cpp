// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one poll of 100 dimmers in the UI thread: the plan with all 2400 channels placed, the channel list, the whole Summary tab.
#include "channelswidget.h"
#include "connectionmanager.h"
#include "dimmerschannelslistwidget.h"
#include "graphicpreviewview.h"
#include "graphicpreviewwidget.h"
#include "movingchannels.h"
#include "numbereddimmers.h"
#include "resources.h"
#include "startup.h"
#include "stylesheet.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int Dimmers = 100;
constexpr int Channels = 24;
constexpr int Polls = 200;

// The protected slots, reached as the connection manager reaches them.
class Plan : public GraphicPreviewView
{
public:
    using GraphicPreviewView::GraphicPreviewView;
    using GraphicPreviewView::deviceInfo;
    using GraphicPreviewView::devicesFound;
};

class List : public DimmersChannelsListWidget
{
public:
    using DimmersChannelsListWidget::deviceInfo;
    using DimmersChannelsListWidget::devicesFound;
};

// Report number n of a dimmer: every level moves every poll, a warning or an error comes and goes.
StatusInfo report(int dimmer, int n)
{
    StatusInfo info;
    info.setName(QStringLiteral("Dimmer %1").arg(dimmer + 1));
    info.setChannels(movingChannels(dimmer, n));
    StatusErrors errors;
    QVector<quint8> overload(Channels, 0), shorted(Channels, 0);
    if ((n + dimmer) % 4 == 0)
        overload[dimmer % Channels] = 1;
    if ((n + dimmer) % 7 == 0)
        shorted[(dimmer + 5) % Channels] = 1;
    errors.setOverload(overload);
    errors.setOutputShorted(shorted);
    errors.setErrorFlag(overload.contains(1) || shorted.contains(1));
    info.setErrors(errors);
    return info;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures
{
    double inSlots;
    double withPaint;
    double cpuWithPaint;  // this thread's CPU time: other load on the machine does not count
};

double cpuMicros()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// Runs Polls polls through apply(address, report), timing the slots alone and with the
// layout and repaint that the event loop does next.
Figures measure(QApplication &app, const QList<DeviceInfo> &devs, const QVector<QVector<StatusInfo>> &polls,
                const std::function<void(const QHostAddress &, const StatusInfo &)> &apply)
{
    std::vector<double> slotsOnly, withEvents, cpu;
    for (int n = 0; n < Polls; ++n) {
        const QVector<StatusInfo> &poll = polls.at(n % polls.size());
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuMicros();
        for (int d = 0; d < Dimmers; ++d)
            apply(devs.at(d).address, poll.at(d));
        slotsOnly.push_back(timer.nsecsElapsed() / 1000.0);
        app.processEvents();
        withEvents.push_back(timer.nsecsElapsed() / 1000.0);
        cpu.push_back(cpuMicros() - cpuStart);
    }
    return {median(slotsOnly), median(withEvents), median(cpu)};
}

QString us(double v)
{
    return QString::number(v, 'f', 0) + QStringLiteral(" us");
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    initResources();
    QApplication app(argc, argv);
    ConnectionManager *manager = ConnectionManager::instance();
    QTextStream out(stdout);
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat);
    PreviewEnvironment env;
    env.settings = &settings;

    const QList<DeviceInfo> devs = numberedDimmers(Dimmers);
    QVector<QVector<StatusInfo>> moving, steady;
    for (int n = 0; n < 8; ++n) {
        QVector<StatusInfo> poll;
        for (int d = 0; d < Dimmers; ++d)
            poll << report(d, n);
        moving << poll;
    }
    steady << moving.first();

    const auto placeAll = [&](GraphicPreviewView *view) {
        for (int d = 0; d < Dimmers; ++d)
            for (int ch = 0; ch < Channels; ++ch)
                view->addChannelItem(devs.at(d).address, ch, QPointF((d % 10) * 0.17 + (ch % 6) * 0.025,
                                                                     (d / 10) * 0.1 + (ch / 6) * 0.022));
    };

    out << "poll of " << Dimmers << " dimmers, " << Dimmers * Channels << " channels on the plan; median of "
        << Polls << " polls; budget 16000 us per poll\n";

    // The plan alone.
    {
        Plan view(nullptr, env);
        view.resize(1280, 800);
        view.show();
        QElapsedTimer build;
        build.start();
        view.devicesFound(devs);
        placeAll(&view);
        app.processEvents();
        out << "plan: " << Dimmers * Channels << " items placed in " << build.elapsed() << " ms\n";

        const Figures m = measure(app, devs, moving, [&](const QHostAddress &a, const StatusInfo &i) {
            view.deviceInfo(a, i);
        });
        out << "plan, every level moving: " << us(m.inSlots) << " per poll in the slots, " << us(m.withPaint)
            << " with repaint (" << QString::number(m.inSlots / (Dimmers * Channels), 'f', 2)
            << " us per channel; CPU time " << us(m.cpuWithPaint) << ")\n";
        const Figures s = measure(app, devs, steady, [&](const QHostAddress &a, const StatusInfo &i) {
            view.deviceInfo(a, i);
        });
        out << "plan, unchanged reports: " << us(s.inSlots) << " per poll in the slots, " << us(s.withPaint)
            << " with repaint\n";
    }

    // The list alone.
    {
        List list;
        list.resize(300, 800);
        list.show();
        list.devicesFound(devs);
        app.processEvents();
        const Figures m = measure(app, devs, moving, [&](const QHostAddress &a, const StatusInfo &i) {
            list.deviceInfo(a, i);
        });
        out << "channel list: " << us(m.inSlots) << " per poll in the slots, " << us(m.withPaint)
            << " with repaint\n";
    }

    // The whole Summary tab fed through the connection manager's signals, as in the program:
    // first as the other lines (the platform's style), then with the tool's style and style sheet.
    const auto summaryTab = [&](const QString &look) {
        GraphicPreviewWidget tab(nullptr, env);
        tab.resize(1400, 900);
        tab.show();
        emit manager->createInfoWidgets(devs);
        tab.channelsWidget()->createDeviceWidgets(devs);
        placeAll(tab.view());
        app.processEvents();
        const auto viaManager = [&](const QHostAddress &a, const StatusInfo &i) { emit manager->deviceStatus(a, i); };

        const Figures sliders = measure(app, devs, moving, viaManager);
        tab.graphicViewAction()->trigger();
        app.processEvents();
        const Figures graphic = measure(app, devs, moving, viaManager);
        const auto line = [&](const char *page, const Figures &f) {
            out << "Summary tab (status panel + plan + list" << look << "), " << page << " page shown: "
                << us(f.inSlots) << " per poll in the slots, " << us(f.withPaint) << " with repaint (CPU time "
                << us(f.cpuWithPaint) << "); " << QString::number(16000.0 / f.withPaint, 'f', 1) << "x headroom\n";
        };
        line("Sliders", sliders);
        line("Graphic view", graphic);
        // The boxes and squares are gone before the next tab announces the same dimmers.
        emit manager->createInfoWidgets({});
    };
    summaryTab(QString());
    setApplicationStyle();
    app.setStyleSheet(loadStyleSheet(QLatin1String(Startup::StyleSheetPath)));
    summaryTab(QStringLiteral(", the tool's style sheet"));
    return 0;
}
