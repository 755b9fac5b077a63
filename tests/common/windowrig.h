// SPDX-License-Identifier: GPL-3.0-or-later
// The main window against a simulated rig: connecting it without the dialogs, and its
// dimmers named as the window's device choice names them.
#pragma once

#include "channelswidget.h"
#include "mainwindow.h"
#include "simulatedrig.h"

#include <QAction>
#include <QtTest>

namespace WindowRig {

// Discovery alone takes about three seconds; a download about two per dimmer.
constexpr int TimeoutMs = 30000;

inline QAction *action(const MainWindow &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

// The name a simulated dimmer reports.
inline QString dimmerName(const SimulatedRig &rig, int i)
{
    return rig.config(i).name;
}

// The dimmer as the choice of Read and Send offers it.
inline QString entryText(const SimulatedRig &rig, int i)
{
    return dimmerName(rig, i) + QStringLiteral(" (%1)").arg(rig.address(i).toString());
}

// Connects the window to every dimmer of the rig without the dialogs, as the devices
// dialog would, and waits until every status box is there.
inline void connectDirectly(MainWindow &w, const SimulatedRig &rig, bool configs = false)
{
    QList<QPair<DeviceInfo, QString>> pairs;
    for (int i = 0; i < rig.count(); ++i) {
        DeviceInfo d;
        d.name = dimmerName(rig, i);
        d.address = rig.address(i);
        pairs << qMakePair(d, QString());
    }
    emit w.connectTo(pairs, configs);
    QTRY_COMPARE_WITH_TIMEOUT(w.channelsWidget()->connectedDevices().size(), rig.count(), TimeoutMs);
}

} // namespace WindowRig
