// SPDX-License-Identifier: GPL-3.0-or-later
// The rig the display benchmarks announce: dimmers named "Dimmer 1" on, at 10.0.0.1 on.
#pragma once

#include "discovery.h"

#include <QList>

inline QList<DeviceInfo> numberedDimmers(int count)
{
    QList<DeviceInfo> devs;
    for (int d = 0; d < count; ++d) {
        DeviceInfo dev;
        dev.name = QStringLiteral("Dimmer %1").arg(d + 1);
        dev.address = QHostAddress(quint32(0x0A000001 + d));
        devs << dev;
    }
    return devs;
}
