// SPDX-License-Identifier: GPL-3.0-or-later
// The measurements of one dimmer over one minute: minimum, mean and maximum of each quantity.
#include "minutesample.h"

// The order must follow the Quantity enum, because columnNames and the value arrays are indexed by
// it.
const char *const MinuteSample::QuantityNames[QuantityCount] = {
    "frequency", "voltage1", "voltage2", "voltage3", "current", "temperature1", "temperature2", "fan1", "fan2",
};

QStringList MinuteSample::columnNames()
{
    QStringList columns;
    // Gives QuantityCount × 3 names in the order frequency_min, frequency_mean, frequency_max,
    // voltage1_min and so on.
    for (const char *name : QuantityNames) {
        for (const char *suffix : {"_min", "_mean", "_max"})
            columns << QLatin1String(name) + QLatin1String(suffix);
    }
    return columns;
}

namespace {

template<typename T>
double at(const QVector<T> &list, int i)
{
    // An index past the list's end yields 0, so a report with fewer phases or sensors stores zeros
    // for the rest.
    return i < list.size() ? double(list.at(i)) : 0.0;
}

} // namespace

std::array<double, MinuteSample::QuantityCount> MinuteSample::values(const StatusInfo &info)
{
    const QVector<quint16> volts = info.phaseVoltages();
    const QVector<quint16> temps = info.temperatures();
    const QVector<quint8> fans = info.fans();
    // A fan counts 1.0 only when its byte is exactly 1; any other value, or a missing fan, gives
    // 0.0.
    return {double(info.frequency()),
            at(volts, 0), at(volts, 1), at(volts, 2),
            double(info.current()),
            at(temps, 0), at(temps, 1),
            fans.size() > 0 && fans.at(0) == 1 ? 1.0 : 0.0,
            fans.size() > 1 && fans.at(1) == 1 ? 1.0 : 0.0};
}

void MinuteSample::add(const StatusInfo &info)
{
    const auto v = values(info);
    for (int q = 0; q < QuantityCount; ++q) {
        // The first report sets min and max directly; mean is recomputed from the running sum on
        // each report, so voltages 230 then 232 give a mean of 231.
        if (count == 0 || v[q] < min[q])
            min[q] = v[q];
        if (count == 0 || v[q] > max[q])
            max[q] = v[q];
        m_sum[q] += v[q];
    }
    ++count;
    for (int q = 0; q < QuantityCount; ++q)
        mean[q] = m_sum[q] / count;
}
