// SPDX-License-Identifier: GPL-3.0-or-later
// A dimmer's status report as readable text, with the window's captions and error texts.
#pragma once

#include "statusinfo.h"

#include <QString>
#include <QStringList>

class QHostAddress;

namespace StatusReport {

constexpr int ChannelsPerRow = 8;

struct Problem
{
    bool error;    // false: a warning
    QString text;  // with its channel, phase, sensor or module, e.g. "CHANNEL 3: OUTPUT SHORTED"
};

// Every error and warning the report carries, channels first.
QList<Problem> problems(const StatusInfo &info);

// Name, measurements, channel output levels in percent, and the problems.
QString summary(const QHostAddress &address, const StatusInfo &info);

} // namespace StatusReport
