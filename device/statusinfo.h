// SPDX-License-Identifier: GPL-3.0-or-later
// One live status report of a dimmer, its channels and error flags, and their payload codecs.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVector>

// Status of one output channel.
class ChannelInfo
{
public:
    ChannelInfo();

    quint16 output() const { return m_output; }
    void setOutput(quint16 output) { m_output = output; }
    quint16 inputValue() const { return m_inputValue; }
    void setInputValue(quint16 inputValue) { m_inputValue = inputValue; }
    bool fuseOk() const { return m_fuseOk; }
    void setFuseOk(bool fuseOk) { m_fuseOk = fuseOk; }
    quint16 spare() const { return m_spare; }
    void setSpare(quint16 spare) { m_spare = spare; }
    quint8 source() const { return m_source; }
    void setSource(quint8 source) { m_source = source; }
    QVector<quint16> inputs() const { return m_inputs; }
    void setInputs(const QVector<quint16> &inputs) { m_inputs = inputs; }

private:
    quint16 m_output = 0;        // tenths of a percent
    quint16 m_inputValue = 0;
    bool m_fuseOk = true;
    quint16 m_spare = 0;
    quint8 m_source = 0;         // ChannelConfig::InputSource value
    QVector<quint16> m_inputs;   // level per input source 0..7
};

// Error and warning flags of one dimmer; nonzero means the condition is present.
class StatusErrors
{
public:
    StatusErrors();

    QVector<quint8> overload() const { return m_overload; }
    void setOverload(const QVector<quint8> &overload) { m_overload = overload; }
    QVector<quint8> outputShorted() const { return m_outputShorted; }
    void setOutputShorted(const QVector<quint8> &outputShorted) { m_outputShorted = outputShorted; }
    QVector<quint8> fuseMissing() const { return m_fuseMissing; }
    void setFuseMissing(const QVector<quint8> &fuseMissing) { m_fuseMissing = fuseMissing; }
    QVector<quint8> openCircuit() const { return m_openCircuit; }
    void setOpenCircuit(const QVector<quint8> &openCircuit) { m_openCircuit = openCircuit; }
    QVector<quint8> triacShorted() const { return m_triacShorted; }
    void setTriacShorted(const QVector<quint8> &triacShorted) { m_triacShorted = triacShorted; }
    QVector<quint8> temperatureWarning() const { return m_temperatureWarning; }
    void setTemperatureWarning(const QVector<quint8> &temperatureWarning) { m_temperatureWarning = temperatureWarning; }
    QVector<quint8> phaseLoss() const { return m_phaseLoss; }
    void setPhaseLoss(const QVector<quint8> &phaseLoss) { m_phaseLoss = phaseLoss; }
    QVector<quint8> moduleNotResponding() const { return m_moduleNotResponding; }
    void setModuleNotResponding(const QVector<quint8> &moduleNotResponding) { m_moduleNotResponding = moduleNotResponding; }
    QVector<quint8> phaseError() const { return m_phaseError; }
    void setPhaseError(const QVector<quint8> &phaseError) { m_phaseError = phaseError; }
    QVector<quint8> thermistorMissing() const { return m_thermistorMissing; }
    void setThermistorMissing(const QVector<quint8> &thermistorMissing) { m_thermistorMissing = thermistorMissing; }
    QVector<quint8> thermistorShorted() const { return m_thermistorShorted; }
    void setThermistorShorted(const QVector<quint8> &thermistorShorted) { m_thermistorShorted = thermistorShorted; }
    quint8 errorFlag() const { return m_errorFlag; }
    void setErrorFlag(quint8 errorFlag) { m_errorFlag = errorFlag; }

    // 2 when channel ch (from 0) has a shorted output or triac, 1 when it only has a
    // missing fuse, an overload or an open circuit, 0 otherwise or for an index out of range.
    int channelErrorLevel(int ch) const;

private:
    QVector<quint8> m_overload;
    QVector<quint8> m_outputShorted;
    QVector<quint8> m_fuseMissing;
    QVector<quint8> m_openCircuit;
    QVector<quint8> m_triacShorted;
    QVector<quint8> m_temperatureWarning;
    QVector<quint8> m_phaseLoss;
    QVector<quint8> m_moduleNotResponding;
    QVector<quint8> m_phaseError;
    QVector<quint8> m_thermistorMissing;
    QVector<quint8> m_thermistorShorted;
    quint8 m_errorFlag = 0;
};

// One status report of one dimmer; a snapshot copied across threads.
class StatusInfo
{
public:
    StatusInfo();

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QVector<ChannelInfo> channels() const { return m_channels; }
    void setChannels(const QVector<ChannelInfo> &channels) { m_channels = channels; }
    quint16 frequency() const { return m_frequency; }
    void setFrequency(quint16 frequency) { m_frequency = frequency; }
    QVector<quint16> temperatures() const { return m_temperatures; }
    void setTemperatures(const QVector<quint16> &temperatures) { m_temperatures = temperatures; }
    QVector<quint16> phaseVoltages() const { return m_phaseVoltages; }
    void setPhaseVoltages(const QVector<quint16> &phaseVoltages) { m_phaseVoltages = phaseVoltages; }
    quint16 current() const { return m_current; }
    void setCurrent(quint16 current) { m_current = current; }
    QVector<quint8> fans() const { return m_fans; }
    void setFans(const QVector<quint8> &fans) { m_fans = fans; }
    StatusErrors errors() const { return m_errors; }
    void setErrors(const StatusErrors &errors) { m_errors = errors; }

private:
    QString m_name;
    QVector<ChannelInfo> m_channels;
    quint16 m_frequency = 0;         // tenths of a hertz
    QVector<quint16> m_temperatures; // tenths of a degree Celsius
    QVector<quint16> m_phaseVoltages;
    quint16 m_current = 0;           // tenths of an ampere
    QVector<quint8> m_fans;          // 1 = running
    StatusErrors m_errors;
};

Q_DECLARE_METATYPE(StatusInfo)

// The 24 channel records of a channel status reply; bytes missing at the end read as zero.
QVector<ChannelInfo> decodeChannelStatus(const QByteArray &payload);
// The 576-byte channel status reply (missing channels as zero records, extra ones dropped).
QByteArray encodeChannelStatus(const QVector<ChannelInfo> &channels);

// Reads a device status payload into every field of info except channels. Fields whose
// bytes are missing from a short payload become zero; a short name ends where the bytes end.
void decodeDeviceStatus(const QByteArray &payload, StatusInfo &info);
// The 184-byte device status reply of info.
QByteArray encodeDeviceStatus(const StatusInfo &info);

// One status report from the payloads of a poll's two replies, channel status and device status.
StatusInfo decodeStatus(const QByteArray &channelPayload, const QByteArray &devicePayload);

// The report as JSON, for the command-line tool: the raw values, and the measurements in
// their units as the window shows them (frequencyHz, currentA, temperaturesC, phaseVoltagesV).
QJsonObject statusToJson(const StatusInfo &info);
