// SPDX-License-Identifier: GPL-3.0-or-later
// A small rig history written straight into a history file, for the page and vl940ctl tests.
#pragma once

#include "historydatabase.h"
#include "historyevent.h"

#include <QtTest>

namespace HistoryFixture {

// 1'764'999'960'000 is 29'416'666 × 60'000, so offsets that are whole multiples of 60'000 ms land
// on minute starts, and the 3000 ms offset falls three seconds into the first minute.
constexpr qint64 T0 = 1'764'999'960'000;  // the start of a minute

// Fills every field of a HistoryEvent and stamps it at T0 + offsetMs. Subject, number and detail
// default to empty and 0, so each call passes only what its kind uses; event(3000, …) is stamped
// 1'764'999'963'000.
inline HistoryEvent event(qint64 offsetMs, const QString &address, const QString &name, HistoryEvent::Kind kind,
                          const QString &subject = QString(), int number = 0, const QString &detail = QString())
{
    HistoryEvent e;
    e.timeMs = T0 + offsetMs;
    e.address = address;
    e.name = name;
    e.kind = kind;
    e.subject = subject;
    e.number = number;
    e.detail = detail;
    return e;
}

// Two dimmers over ten minutes; names and details that a CSV file must quote.
inline QVector<HistoryEvent> rig()
{
    using K = HistoryEvent::Kind;
    const QString a = QStringLiteral("127.0.0.2"), b = QStringLiteral("127.0.0.3");
    const QString nameA = QStringLiteral("Stage left, \"A\""), nameB = QStringLiteral("FOH");
    // Kept in rising time order from 0 to 600'000 ms. The ConfigSent detail holds a line break,
    // and dimmer b's error 5 goes on at 60 s and off at 303 s, after ErrorsCleared at 300 s.
    return {
        event(0, a, nameA, K::ConnectionOpened),
        event(0, b, nameB, K::ConnectionOpened),
        event(3000, a, nameA, K::ConfigRead, QString(), 0, nameA),
        event(60'000, b, nameB, K::ErrorOn, QStringLiteral("output-shorted"), 5),
        event(120'000, a, nameA, K::WarningOn, QStringLiteral("temperature-warning"), 2),
        event(180'000, b, nameB, K::ConnectionLost, QStringLiteral("timeout")),
        event(190'000, b, nameB, K::ConnectionBack),
        event(240'000, a, nameA, K::FanStopped, QString(), 1),
        event(300'000, b, nameB, K::ErrorsCleared),
        event(303'000, b, nameB, K::ErrorOff, QStringLiteral("output-shorted"), 5),
        event(400'000, a, nameA, K::ConfigSent, QString(), 0, QStringLiteral("Show\nversion 2")),
        event(420'000, b, nameB, K::ConfigFailed, QStringLiteral("send"), 0, QStringLiteral("FOH")),
        event(600'000, a, nameA, K::ConnectionRemoved),
    };
}

// Opens the file read-write and stores the events with the optional minute samples. A failing
// QVERIFY2 marks the test failed but returns from this helper only, so the calling test goes on.
inline void write(const QString &path, const QVector<HistoryEvent> &events, const QVector<MinuteSample> &minutes = {})
{
    HistoryDatabase db;
    QVERIFY2(db.open(path, HistoryDatabase::Mode::ReadWrite), qPrintable(db.errorText()));
    QVERIFY2(db.write(events, minutes), qPrintable(db.errorText()));
}

} // namespace HistoryFixture
