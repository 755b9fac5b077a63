// SPDX-License-Identifier: GPL-3.0-or-later
// A status report's measurements in their units.
#include "statusunits.h"

#include "statusinfo.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The status box owns these texts and their translation.
QString boxText(const char *text)
{
    // The texts are translated under the "DeviceWidget" context, the same context that the
    // QT_TRANSLATE_NOOP markers below register them in.
    return QCoreApplication::translate("DeviceWidget", text);
}

QString oneDecimal(const char *format, double value)
{
    // The value is formatted with one decimal place and no padding. For example, 500 tenths
    // becomes 50.0, and "%1 Hz" becomes "50.0 Hz".
    return boxText(format).arg(value, 0, 'f', 1);
}

} // namespace

namespace StatusUnits {

double frequencyHz(quint16 tenths)
{
    return tenths / 10.0;
}

double currentA(quint16 tenths)
{
    return tenths / 10.0;
}

double temperatureC(quint16 tenths)
{
    return tenths / 10.0;
}

int voltageV(quint16 volts)
{
    // Voltages already arrive in whole volts, so they pass through unchanged, as an integer.
    return volts;
}

QString frequencyText(quint16 tenths)
{
    return oneDecimal(QT_TRANSLATE_NOOP("DeviceWidget", "%1 Hz"), frequencyHz(tenths));
}

QString currentText(quint16 tenths)
{
    return oneDecimal(QT_TRANSLATE_NOOP("DeviceWidget", "%1 A"), currentA(tenths));
}

QString temperatureText(quint16 tenths)
{
    return oneDecimal(QT_TRANSLATE_NOOP("DeviceWidget", "%1°C"), temperatureC(tenths));
}

QString voltageText(quint16 volts)
{
    return boxText(QT_TRANSLATE_NOOP("DeviceWidget", "%1 V")).arg(voltageV(volts));
}

QString fanText(quint8 fan)
{
    // Only a value of exactly 1 shows as ON. Zero, 2 or any other value shows as OFF.
    return fan == 1 ? boxText(QT_TRANSLATE_NOOP("DeviceWidget", "ON")) : boxText(QT_TRANSLATE_NOOP("DeviceWidget", "OFF"));
}

QJsonObject convertedJson(const StatusInfo &info)
{
    // Tenth-based measurements go into JSON as doubles and voltages as integers. Both arrays keep
    // the sensor and phase order of the report.
    QJsonArray temperatures;
    for (const quint16 t : info.temperatures())
        temperatures.append(temperatureC(t));
    QJsonArray voltages;
    for (const quint16 v : info.phaseVoltages())
        voltages.append(voltageV(v));
    QJsonObject o;
    o.insert(QStringLiteral("frequencyHz"), frequencyHz(info.frequency()));
    o.insert(QStringLiteral("currentA"), currentA(info.current()));
    o.insert(QStringLiteral("temperaturesC"), temperatures);
    o.insert(QStringLiteral("phaseVoltagesV"), voltages);
    return o;
}

} // namespace StatusUnits
