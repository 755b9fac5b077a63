// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of showing live status in the UI thread: one report on one status box, one poll of 100 dimmers.
#include "channelswidget.h"
#include "connectionmanager.h"
#include "devicewidget.h"
#include "movingchannels.h"
#include "numbereddimmers.h"
#include "resources.h"
#include "stylesheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStyleFactory>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// Number of status boxes in the panel and of reports in each poll; the per-dimmer figure printed
// below is the poll's median divided by it.
constexpr int Dimmers = 100;
// Count of setStatus calls timed on the single box with no event processing between them; the
// total is divided by it, so 40,000,000 ns over 2000 calls prints 20.0 us per report.
constexpr int Reports = 2000;
// Whole-panel polls measured; each figure printed is a median over them, so a few slow polls do
// not shift it.
constexpr int Polls = 50;
// Used both for the border-blink loop and for the loop that repaints after every report, and as
// the divisor of each.
constexpr int Blinks = 200;

// Report number n of a dimmer. Every level moves at every poll (the worst case for the bars
// and tool tips); every tenth dimmer reports an overloaded channel and its alarm throughout.
StatusInfo report(int dimmer, int n)
{
    StatusInfo info;
    info.setName(QStringLiteral("Dimmer %1").arg(dimmer + 1));
    info.setChannels(movingChannels(dimmer, n));
    // Frequency, temperature, voltage and current cycle with n (n % 3 gives 499, 500, 501), so
    // consecutive reports differ in every measurement, not only in the channels.
    info.setFrequency(quint16(499 + n % 3));
    info.setTemperatures({quint16(300 + n % 20), 310});
    info.setPhaseVoltages({230, quint16(228 + n % 4), 231});
    info.setCurrent(quint16(100 + n % 50));
    info.setFans({1, 1});
    if (dimmer % 10 == 0) {
        StatusErrors errors;
        QVector<quint8> overload(24, 0);
        // The overloaded channel follows the dimmer's number: dimmer 30 flags channel index 6,
        // dimmer 0 index 0.
        overload[dimmer % 24] = 1;
        errors.setOverload(overload);
        errors.setErrorFlag(1);
        info.setErrors(errors);
    }
    return info;
}

// CPU time of this thread in microseconds: other work on the machine does not count.
double cpuMicros()
{
    // Thread CPU clock, converted to microseconds: seconds times 1e6 plus nanoseconds divided by
    // 1e3.
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

double median(std::vector<double> v)
{
    // The vector is taken by value, so sorting leaves the caller's samples untouched; for 50
    // samples index 25 is returned, the upper of the two middle values.
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is constructed, because the platform plugin is chosen then; widgets
    // are laid out and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Resources are registered before the style sheet is loaded from its ":/" path, which it reads
    // from them.
    initResources();
    // Fusion style and the tool's style sheet are applied before any widget exists, so every
    // timing below includes styled painting.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setStyleSheet(loadStyleSheet(QStringLiteral(":/style.qss")));
    ConnectionManager::instance();
    QTextStream out(stdout);

    DeviceInfo first;
    first.name = QStringLiteral("Dimmer 1");
    first.address = QHostAddress(QStringLiteral("10.0.0.1"));

    // One status box.
    {
        DeviceWidget box(first);
        box.resize(1100, 320);
        box.show();
        QVector<StatusInfo> reports;
        // Sixteen reports are built in advance and cycled with n % 16, so the timed loops measure
        // setStatus and not the building of reports.
        for (int n = 0; n < 16; ++n)
            reports << report(1, n);
        // One status and one round of events before timing, so the box's first layout and paint
        // fall outside every measurement.
        box.setStatus(reports.first());
        app.processEvents();

        QElapsedTimer timer;
        timer.start();
        for (int n = 0; n < Reports; ++n)
            box.setStatus(reports.at(n % reports.size()));
        const double perReport = timer.nsecsElapsed() / 1000.0 / Reports;

        timer.start();
        for (int n = 0; n < Blinks; ++n)
            QMetaObject::invokeMethod(&box, "changeBoxBorder");
        const double perBlink = timer.nsecsElapsed() / 1000.0 / Blinks;

        timer.start();
        const double cpuStart = cpuMicros();
        for (int n = 0; n < Blinks; ++n) {
            box.setStatus(reports.at(n % reports.size()));
            // Events processed after each report, so the repaint that the report triggers is
            // inside this timing and its CPU time.
            app.processEvents();
        }
        const double perPainted = timer.nsecsElapsed() / 1000.0 / Blinks;
        const double cpuPainted = (cpuMicros() - cpuStart) / Blinks;

        out << "status box, setStatus with 24 channels: " << QString::number(perReport, 'f', 1)
            << " us per report; " << QString::number(perPainted, 'f', 0) << " us with its repaint (CPU time "
            << QString::number(cpuPainted, 'f', 0) << " us); border blink " << QString::number(perBlink, 'f', 1)
            << " us\n";
    }

    // The whole panel, every dimmer reporting once per poll.
    {
        ChannelsWidget panel;
        panel.resize(1280, 900);
        panel.show();
        const QList<DeviceInfo> devs = numberedDimmers(Dimmers);
        QElapsedTimer build;
        build.start();
        panel.createDeviceWidgets(devs);
        // Processing events inside the build timing makes the printed build time include the
        // panel's first layout and paint.
        app.processEvents();
        out << "panel with " << Dimmers << " boxes built in " << build.elapsed() << " ms\n";

        QVector<QVector<StatusInfo>> polls;
        // Eight prepared polls, cycled with n % 8 over the 50 measured polls.
        for (int n = 0; n < 8; ++n) {
            QVector<StatusInfo> poll;
            for (int d = 0; d < Dimmers; ++d)
                poll << report(d, n);
            polls << poll;
        }

        std::vector<double> inSlots, withEvents, cpuSlots, cpuAll;
        for (int n = 0; n < Polls; ++n) {
            const QVector<StatusInfo> &poll = polls.at(n % polls.size());
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = cpuMicros();
            for (int d = 0; d < Dimmers; ++d)
                panel.deviceInfo(devs.at(d).address, poll.at(d));
            // Taken before processEvents, so this sample is the slots' cost alone and withEvents
            // adds layout and repaint to it.
            inSlots.push_back(timer.nsecsElapsed() / 1000.0);
            cpuSlots.push_back(cpuMicros() - cpuStart);
            // Layout and repaint of the boxes in view, as the event loop does next.
            app.processEvents();
            withEvents.push_back(timer.nsecsElapsed() / 1000.0);
            cpuAll.push_back(cpuMicros() - cpuStart);
        }
        const double poll = median(inSlots);
        const double pollAll = median(withEvents);
        // The last figure is how many whole polls would fit in 16000 us: a median of 4000 us with
        // repaint prints 4.00.
        out << "panel, poll of " << Dimmers << " dimmers (median of " << Polls << "): "
            << QString::number(poll, 'f', 0) << " us in the slots (" << QString::number(poll / Dimmers, 'f', 1)
            << " us per dimmer), " << QString::number(pollAll, 'f', 0) << " us with layout and repaint; CPU time "
            << QString::number(median(cpuSlots), 'f', 0) << " and " << QString::number(median(cpuAll), 'f', 0)
            << " us; 16000 us budget / whole poll = " << QString::number(16000.0 / pollAll, 'f', 2) << "\n";
    }
    return 0;
}
