// SPDX-License-Identifier: GPL-3.0-or-later
// A status report's measurements in their units: the numbers and the texts that the status
// box shows, shared with vl940ctl so that both always read the same.
#pragma once

#include <QString>
#include <QtGlobal>

class QJsonObject;
class StatusInfo;

namespace StatusUnits {

// Raw values carry tenths of a hertz, an ampere and a degree Celsius; voltages whole volts.
double frequencyHz(quint16 tenths);
double currentA(quint16 tenths);
double temperatureC(quint16 tenths);
int voltageV(quint16 volts);

// The box's texts ("50.0 Hz", "3.2 A", "31.0°C", "230 V", "ON"), translated with the box.
QString frequencyText(quint16 tenths);
QString currentText(quint16 tenths);
QString temperatureText(quint16 tenths);
QString voltageText(quint16 volts);
QString fanText(quint8 fan);

// frequencyHz, currentA, temperaturesC and phaseVoltagesV of a report, each to one decimal
// as the box shows it (voltages whole).
QJsonObject convertedJson(const StatusInfo &info);

} // namespace StatusUnits
