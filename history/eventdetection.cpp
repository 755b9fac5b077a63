// SPDX-License-Identifier: GPL-3.0-or-later
// Which history events lie between two successive observations of one dimmer.
#include "eventdetection.h"

namespace {

using Getter = QVector<quint8> (StatusErrors::*)() const;

// The flag lists of HistoryFlags::Flags, in the same order.
const Getter FlagLists[11] = {
    &StatusErrors::outputShorted, &StatusErrors::triacShorted, &StatusErrors::overload,
    &StatusErrors::fuseMissing,   &StatusErrors::openCircuit,  &StatusErrors::temperatureWarning,
    &StatusErrors::phaseLoss,     &StatusErrors::phaseError,   &StatusErrors::thermistorMissing,
    &StatusErrors::thermistorShorted, &StatusErrors::moduleNotResponding,
};
// Lists 0 to 4 of FlagLists are compared channel by channel, interleaved; the later ones are
// compared list by list, so the order of FlagLists decides both the grouping and the event order.
constexpr int ChannelFlagCount = 5;  // the first five lists are per channel

// An index past the end of a list counts as a clear flag, so lists of different lengths compare as
// if the shorter were padded with zeros.
bool flagAt(const QVector<quint8> &flags, int i)
{
    return i < flags.size() && flags.at(i) != 0;
}

// Appends an event only when the flag at i differs between the two lists;
// HistoryFlags::Flags[flagIndex].error picks the error or the warning kinds, and the event number
// is i + 1.
void compareFlag(const QVector<quint8> &before, const QVector<quint8> &after, int flagIndex, int i,
                 QVector<DetectedEvent> *events)
{
    const bool was = flagAt(before, i);
    const bool is = flagAt(after, i);
    if (was == is)
        return;
    const HistoryFlags::Flag &flag = HistoryFlags::Flags[flagIndex];
    HistoryEvent::Kind kind;
    if (flag.error)
        kind = is ? HistoryEvent::Kind::ErrorOn : HistoryEvent::Kind::ErrorOff;
    else
        kind = is ? HistoryEvent::Kind::WarningOn : HistoryEvent::Kind::WarningOff;
    events->append({kind, QLatin1String(flag.subject), i + 1});
}

// Only the value 1 means running; any other value, or a missing entry, counts as stopped.
bool fanRunning(const QVector<quint8> &fans, int i)
{
    return i < fans.size() && fans.at(i) == 1;
}

} // namespace

DimmerSnapshot DimmerSnapshot::withReport(const StatusInfo &info) const
{
    DimmerSnapshot next = *this;
    next.link = Link::Online;
    next.hasReport = true;
    next.report = info;
    // A report ends a loss, so the loss reason is dropped; the next loss sets a new one.
    next.lostSubject.clear();
    return next;
}

DimmerSnapshot DimmerSnapshot::withConnectionError(QAbstractSocket::SocketError error) const
{
    DimmerSnapshot next = *this;
    // Only the first error after the link was online or unknown sets the reason; later errors
    // while lost keep it, and the last report is kept too.
    if (link != Link::Lost)
        next.lostSubject = ::lostSubject(error);
    next.link = Link::Lost;
    return next;
}

QString lostSubject(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("timeout");
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("refused");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("closed");
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("network");
    default:
        return QStringLiteral("error");
    }
}

QVector<DetectedEvent> detectEvents(const DimmerSnapshot &previous, const DimmerSnapshot &current)
{
    using Link = DimmerSnapshot::Link;
    QVector<DetectedEvent> events;
    // While lost, only the change into the lost state yields an event, and flags are not compared;
    // on return, the report kept from before the loss is compared with the new one.
    if (current.link == Link::Lost) {
        if (previous.link != Link::Lost)
            events.append({HistoryEvent::Kind::ConnectionLost, current.lostSubject, 0});
        return events;
    }
    // An unknown link, or an online link without a report yet, yields no events.
    if (current.link != Link::Online || !current.hasReport)
        return events;
    // Coming back is listed before any flag or fan change found in the same report.
    if (previous.link == Link::Lost)
        events.append({HistoryEvent::Kind::ConnectionBack, QString(), 0});

    // Before the first report nothing was flagged and the fans ran.
    const StatusInfo before = previous.hasReport ? previous.report : StatusInfo();
    const StatusErrors was = before.errors();
    const StatusErrors is = current.report.errors();

    QVector<QVector<quint8>> wasLists, isLists;
    for (Getter getter : FlagLists) {
        wasLists.append((was.*getter)());
        isLists.append((is.*getter)());
    }
    // channels is the longest of the five per-channel lists before and after; lists of 24 and 0
    // entries give 24 channels.
    int channels = 0;
    for (int f = 0; f < ChannelFlagCount; ++f)
        channels = qMax(channels, qMax(wasLists.at(f).size(), isLists.at(f).size()));
    for (int ch = 0; ch < channels; ++ch) {
        for (int f = 0; f < ChannelFlagCount; ++f)
            compareFlag(wasLists.at(f), isLists.at(f), f, ch, &events);
    }
    // The remaining six lists are each compared over their own longest length, one list after the
    // other.
    for (int f = ChannelFlagCount; f < 11; ++f) {
        const int count = qMax(wasLists.at(f).size(), isLists.at(f).size());
        for (int i = 0; i < count; ++i)
            compareFlag(wasLists.at(f), isLists.at(f), f, i, &events);
    }

    // Without an earlier report, two running fans are assumed: a first report with fan 1 at 0
    // yields FanStopped 1, and a third fan reported as 1 yields FanRunning 3.
    const QVector<quint8> fansBefore = previous.hasReport ? before.fans() : QVector<quint8>{1, 1};
    const QVector<quint8> fansNow = current.report.fans();
    const int fans = qMax(fansBefore.size(), fansNow.size());
    for (int i = 0; i < fans; ++i) {
        const bool was = fanRunning(fansBefore, i);
        const bool is = fanRunning(fansNow, i);
        if (was != is)
            events.append({is ? HistoryEvent::Kind::FanRunning : HistoryEvent::Kind::FanStopped, QString(), i + 1});
    }
    return events;
}
