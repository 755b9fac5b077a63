// SPDX-License-Identifier: GPL-3.0-or-later
// The measurements of one dimmer over one minute: minimum, mean and maximum of each quantity.
#pragma once

#include "statusinfo.h"

#include <QString>
#include <QStringList>
#include <array>

struct MinuteSample
{
    // The quantities kept, in the units of the status report: tenths of a hertz, volts,
    // tenths of an ampere, tenths of a degree; a fan is 1 while it runs and 0 while it stands.
    enum Quantity { Frequency, Voltage1, Voltage2, Voltage3, Current, Temperature1, Temperature2, Fan1, Fan2 };
    static constexpr int QuantityCount = Fan2 + 1;
    // Column stems of the database ("frequency" gives frequency_min, _mean, _max).
    static const char *const QuantityNames[QuantityCount];
    // The database columns of the values, in the order min, mean, max per quantity.
    static QStringList columnNames();

    QString address;
    qint64 minute = 0;     // minutes since the epoch, UTC
    int count = 0;         // reports taken in
    std::array<double, QuantityCount> min{};
    std::array<double, QuantityCount> mean{};
    std::array<double, QuantityCount> max{};

    // Takes one report into the minute.
    void add(const StatusInfo &info);
    // The quantities of one report.
    static std::array<double, QuantityCount> values(const StatusInfo &info);

private:
    std::array<double, QuantityCount> m_sum{};
};
