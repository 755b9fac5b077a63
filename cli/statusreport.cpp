// SPDX-License-Identifier: GPL-3.0-or-later
// A dimmer's status report as readable text, with the window's captions and error texts.
#include "statusreport.h"

#include "printable.h"
#include "statusunits.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace {

// The status box's texts, so that both read the same and share their translation.
QString boxText(const char *text)
{
    // When no translation is installed, translate returns the source unchanged, so the "#E:"/"#W:"
    // markers and any "%1" reach the caller and are handled by problem().
    return QCoreApplication::translate("DeviceWidget", text);
}

// Texts of this report that the box does not have.
struct StatusText
{
    // The struct is never instantiated; it only supplies StatusText::tr with its own translation
    // context.
    Q_DECLARE_TR_FUNCTIONS(StatusReport)
};

bool flagged(const QVector<quint8> &flags, int i)
{
    // QVector::value gives 0 for an index past the end, so a flag vector shorter than expected
    // reads as "not flagged".
    return flags.value(i) != 0;
}

// One line of the box's error list. The box marks its source texts "#E:" (error) or "#W:"
// (warning); the level is read from the source so that a translation cannot change it.
StatusReport::Problem problem(const char *source, int number, const QString &where = QString())
{
    QString text = boxText(source);
    // A number of 0 means the text has no "%1"; the channel texts pass 0 and get their place from
    // where instead.
    if (number > 0)
        text = text.arg(number);
    // The marker is stripped from the translated text, and only if it is there; trimmed() then
    // drops the tab after it, e.g. "#E:\tOUTPUT SHORTED" becomes "OUTPUT SHORTED", then "CHANNEL
    // 3: OUTPUT SHORTED".
    if (text.startsWith(QLatin1String("#E:")) || text.startsWith(QLatin1String("#W:")))
        text = text.mid(3);
    text = text.trimmed();
    if (!where.isEmpty())
        text = where + QLatin1String(": ") + text;
    return StatusReport::Problem{qstrncmp(source, "#E:", 3) == 0, text};
}

} // namespace

namespace StatusReport {

QList<Problem> problems(const StatusInfo &info)
{
    const StatusErrors e = info.errors();
    QList<Problem> lines;
    // All 24 channels are checked whatever the dimmer's channel count; a channel past the end of a
    // flag vector is never flagged.
    for (int ch = 0; ch < 24; ++ch) {
        const QString where = StatusText::tr("CHANNEL %1").arg(ch + 1);
        if (flagged(e.outputShorted(), ch))
            lines << problem("#E:\tOUTPUT SHORTED", 0, where);
        if (flagged(e.triacShorted(), ch))
            lines << problem("#E:\tTRIAC SHORTED", 0, where);
        if (flagged(e.overload(), ch))
            lines << problem("#W:\tOVERLOAD", 0, where);
        if (flagged(e.fuseMissing(), ch))
            lines << problem("#W:\tFUSE MISSING", 0, where);
        if (flagged(e.openCircuit(), ch))
            lines << problem("#W:\tOPEN CIRCUT", 0, where);
    }
    for (int i = 0; i < 3; ++i) {
        if (flagged(e.phaseLoss(), i))
            lines << problem("#E:PHASE %1 LOSS", i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        if (flagged(e.phaseError(), i))
            lines << problem("#E:PHASE %1 ERROR 1", i + 1);
    }
    for (int i = 0; i < 2; ++i) {
        if (flagged(e.thermistorMissing(), i))
            lines << problem("#E:TERMISTOR %1 MISSING", i + 1);
    }
    for (int i = 0; i < 2; ++i) {
        if (flagged(e.thermistorShorted(), i))
            lines << problem("#E:TERMISTOR %1 SHORTED", i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        if (flagged(e.moduleNotResponding(), i))
            lines << problem("#E:MODULE %1 NOT RESPONDING", i + 1);
    }
    // The box only colours the temperature; here it needs words.
    for (int i = 0; i < 2; ++i) {
        // This goes around problem() because the box has no text for it, and it is always a
        // warning.
        if (flagged(e.temperatureWarning(), i))
            lines << Problem{false, StatusText::tr("TEMPERATURE %1 HIGH").arg(i + 1)};
    }
    return lines;
}

QString summary(const QHostAddress &address, const StatusInfo &info)
{
    // A missing reading comes from value() as 0 and is formatted like any other.
    const QVector<quint16> temps = info.temperatures();
    const QVector<quint16> volts = info.phaseVoltages();
    const QVector<quint8> fans = info.fans();

    // Caption and value pairs, in the status box's order.
    const QList<QPair<QString, QString>> values{
        {boxText("Frequency:"), StatusUnits::frequencyText(info.frequency())},
        {boxText("Current:"), StatusUnits::currentText(info.current())},
        {boxText("Temp 1:"), StatusUnits::temperatureText(temps.value(0))},
        {boxText("Temp 2:"), StatusUnits::temperatureText(temps.value(1))},
        {boxText("Fan 1:"), StatusUnits::fanText(fans.value(0))},
        {boxText("Fan 2:"), StatusUnits::fanText(fans.value(1))},
        {boxText("Phase 1 voltage:"), StatusUnits::voltageText(volts.value(0))},
        {boxText("Phase 2 voltage:"), StatusUnits::voltageText(volts.value(1))},
        {boxText("Phase 3 voltage:"), StatusUnits::voltageText(volts.value(2))},
    };
    // The widest caption, in characters, sets the column at which every value starts.
    int width = 0;
    for (const auto &v : values)
        width = qMax(width, v.first.size());

    QString text;
    text += QStringLiteral("%1 [%2]\n").arg(Cli::printable(info.name()), QHostAddress(address.toIPv4Address()).toString());
    for (const auto &v : values)
        text += QStringLiteral("  %1 %2\n").arg(v.first, -width).arg(v.second);

    text += StatusText::tr("Channel outputs:") + QLatin1Char('\n');
    const QVector<ChannelInfo> channels = info.channels();
    for (int ch = 0; ch < channels.size(); ++ch) {
        // Together with the leading space of each entry, this gives every row the same two-space
        // indent as the lines above.
        if (ch % ChannelsPerRow == 0)
            text += QLatin1Char(' ');
        // Output is in tenths of a percent: 523 on channel 3 prints as "   3:  52.3%".
        text += QStringLiteral(" %1:%2%").arg(ch + 1, 3).arg(channels.at(ch).output() / 10.0, 6, 'f', 1);
        // A row ends after its eighth channel or after the last one, so a short final row still
        // ends its line; with no channels only the caption is written.
        if (ch % ChannelsPerRow == ChannelsPerRow - 1 || ch == channels.size() - 1)
            text += QLatin1Char('\n');
    }

    const QList<Problem> lines = problems(info);
    // A set error-memory flag with no listed problems still gives the heading, followed by only
    // the memory note.
    if (lines.isEmpty() && info.errors().errorFlag() == 0) {
        text += StatusText::tr("Errors and warnings: none") + QLatin1Char('\n');
    } else {
        text += StatusText::tr("Errors and warnings:") + QLatin1Char('\n');
        const QString error = StatusText::tr("error");
        const QString warning = StatusText::tr("warning");
        // The level column is as wide as the longer of the two translated words, so the texts
        // after it line up.
        const int levelWidth = qMax(error.size(), warning.size());
        for (const Problem &p : lines)
            text += QStringLiteral("  %1  %2\n").arg(p.error ? error : warning, -levelWidth).arg(p.text);
        if (info.errors().errorFlag() != 0)
            text += QStringLiteral("  ") + StatusText::tr("The dimmer reports errors in its memory.") + QLatin1Char('\n');
    }
    return text;
}

} // namespace StatusReport
