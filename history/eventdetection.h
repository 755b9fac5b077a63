// SPDX-License-Identifier: GPL-3.0-or-later
// Which history events lie between two successive observations of one dimmer.
#pragma once

#include "historyevent.h"
#include "statusinfo.h"

#include <QAbstractSocket>
#include <QVector>

// What is known of one dimmer after an observation: whether it answers, and its last report.
struct DimmerSnapshot
{
    enum class Link { Unknown, Online, Lost };

    Link link = Link::Unknown;
    bool hasReport = false;
    StatusInfo report;      // the latest report; kept while the link is lost
    QString lostSubject;    // why the link was lost (HistoryEvent subject)

    // The snapshot after a status report, and after a connection error.
    DimmerSnapshot withReport(const StatusInfo &info) const;
    DimmerSnapshot withConnectionError(QAbstractSocket::SocketError error) const;
};

// One detected change; the recorder adds time, address and name.
struct DetectedEvent
{
    HistoryEvent::Kind kind;
    QString subject;
    int number = 0;

    bool operator==(const DetectedEvent &other) const
    {
        return kind == other.kind && subject == other.subject && number == other.number;
    }
};

// The events between two observations, in the order the status box lists things: the link
// first, then per channel its flags, then phases, sensors, modules, and the fans. Before the
// first report every flag counts as clear and every fan as running.
QVector<DetectedEvent> detectEvents(const DimmerSnapshot &previous, const DimmerSnapshot &current);

// The subject of a lost connection for a socket error ("timeout", "closed", ...).
QString lostSubject(QAbstractSocket::SocketError error);
