// SPDX-License-Identifier: GPL-3.0-or-later
// Field-by-field comparison of two DimmerConfig values, naming every field that differs.
#pragma once

#include "dimmerconfig.h"

#include <QStringList>

namespace ConfigCompare {

// A null address prints as "(null)" rather than through toString, so an unset address is named
// plainly in the difference line.
inline QString text(const QHostAddress &a) { return a.isNull() ? QStringLiteral("(null)") : a.toString(); }
// Quotes make an empty name or stray spaces visible, so "" and " " read apart in a line such as
// name: "" != " ".
inline QString text(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
inline QString text(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
// Numbers and enums with no overload above go through this template and print as their value cast
// to qint64. An unsigned 200 prints as "200", and an enum prints as its underlying number. The
// non-template overloads win for bool, QString and QHostAddress.
template<typename T>
QString text(T v)
{
    return QString::number(qint64(v));
}

// Only operator== is needed, negated here, so T need not offer operator!=. Each differing value
// gives one line, for example "fan.min: 10 != 20".
template<typename T>
void check(QStringList &out, const QString &field, const T &a, const T &b)
{
    if (!(a == b))
        out << QStringLiteral("%1: %2 != %3").arg(field, text(a), text(b));
}

template<typename T>
void checkNumbers(QStringList &out, const QString &field, const QVector<T> &a, const QVector<T> &b)
{
    // Lists of different length give a single size line and no element lines. With lengths 3 and
    // 4, only "reserved: size 3 != 4" appears, since elements past the shorter end have no
    // partner.
    if (a.size() != b.size()) {
        out << QStringLiteral("%1: size %2 != %3").arg(field).arg(a.size()).arg(b.size());
        return;
    }
    // With equal lengths, each differing element is named field[i], for example "programscenes[5]:
    // 7 != 9".
    for (int i = 0; i < a.size(); ++i)
        check(out, QStringLiteral("%1[%2]").arg(field).arg(i), a.at(i), b.at(i));
}

// Compares lists of records with compareOne(out, prefix, a[i], b[i]).
template<typename T, typename F>
void checkRecords(QStringList &out, const QString &field, const QVector<T> &a, const QVector<T> &b, F compareOne)
{
    // A size mismatch stops here before compareOne runs, so a record lambda may rely on both lists
    // having index i.
    if (a.size() != b.size()) {
        out << QStringLiteral("%1: size %2 != %3").arg(field).arg(a.size()).arg(b.size());
        return;
    }
    // The prefix ends in a dot, so compareOne only appends member names, giving "scenes[2].inMin".
    for (int i = 0; i < a.size(); ++i)
        compareOne(out, QStringLiteral("%1[%2].").arg(field).arg(i), a.at(i), b.at(i));
}

} // namespace ConfigCompare

// Every field of a and b that differs, as "field: a-value != b-value" lines; empty when all agree.
// ignoreReservedAndAddress skips the two fields that a configuration file does not carry back.
inline QStringList configDifferences(const DimmerConfig &a, const DimmerConfig &b, bool ignoreReservedAndAddress = false)
{
    using namespace ConfigCompare;
    // Lines come out in the order of the checks below, so a test matching exact text depends on
    // this order.
    QStringList out;
    // With the flag set, address here and reserved further down add no lines, even when they
    // differ.
    if (!ignoreReservedAndAddress)
        check(out, QStringLiteral("address"), a.address, b.address);
    check(out, QStringLiteral("name"), a.name, b.name);
    check(out, QStringLiteral("passwords"), a.passwords, b.passwords);
    check(out, QStringLiteral("admin"), a.admin, b.admin);
    check(out, QStringLiteral("expert"), a.expert, b.expert);
    check(out, QStringLiteral("user"), a.user, b.user);
    if (!ignoreReservedAndAddress)
        checkNumbers(out, QStringLiteral("reserved"), a.reserved, b.reserved);
    check(out, QStringLiteral("ip"), a.ip, b.ip);
    check(out, QStringLiteral("netmask"), a.netmask, b.netmask);
    check(out, QStringLiteral("gateway"), a.gateway, b.gateway);
    check(out, QStringLiteral("fan.mode"), a.fan.mode, b.fan.mode);
    check(out, QStringLiteral("fan.min"), a.fan.min, b.fan.min);
    check(out, QStringLiteral("fan.max"), a.fan.max, b.fan.max);
    // Each scene compares its channel list element by element and then its four time fields. A
    // scene line reads "scenes[0].channels[3]: 10 != 12".
    checkRecords(out, QStringLiteral("scenes"), a.scenes, b.scenes,
                 [](QStringList &o, const QString &p, const SceneConfig &x, const SceneConfig &y) {
                     checkNumbers(o, p + QStringLiteral("channels"), x.channels, y.channels);
                     check(o, p + QStringLiteral("inMin"), x.inMin, y.inMin);
                     check(o, p + QStringLiteral("inSec"), x.inSec, y.inSec);
                     check(o, p + QStringLiteral("durMin"), x.durMin, y.durMin);
                     check(o, p + QStringLiteral("durSec"), x.durSec, y.durSec);
                 });
    check(out, QStringLiteral("lcd.active"), a.lcd.active, b.lcd.active);
    check(out, QStringLiteral("lcd.saverMin"), a.lcd.saverMin, b.lcd.saverMin);
    check(out, QStringLiteral("lcd.screen"), a.lcd.screen, b.lcd.screen);
    checkNumbers(out, QStringLiteral("programscenes"), a.programscenes, b.programscenes);
    check(out, QStringLiteral("nosignalaction"), a.nosignalaction, b.nosignalaction);
    check(out, QStringLiteral("nosignalscene"), a.nosignalscene, b.nosignalscene);
    checkRecords(out, QStringLiteral("artnet"), a.artnet, b.artnet,
                 [](QStringList &o, const QString &p, const UniverseConfig &x, const UniverseConfig &y) {
                     check(o, p + QStringLiteral("subnet"), x.subnet, y.subnet);
                     check(o, p + QStringLiteral("port"), x.port, y.port);
                 });
    // The channel records are compared only when both configurations have the same number of
    // channels. Otherwise the single size line stands for all of them.
    checkRecords(out, QStringLiteral("channels"), a.channels, b.channels,
                 [](QStringList &o, const QString &p, const ChannelConfig &x, const ChannelConfig &y) {
                     check(o, p + QStringLiteral("merge"), x.merge, y.merge);
                     check(o, p + QStringLiteral("curve"), x.curve, y.curve);
                     checkNumbers(o, p + QStringLiteral("offsets"), x.offsets, y.offsets);
                     check(o, p + QStringLiteral("preheat"), x.preheat, y.preheat);
                     check(o, p + QStringLiteral("maxcurrent"), x.maxcurrent, y.maxcurrent);
                     check(o, p + QStringLiteral("maxvoltage"), x.maxvoltage, y.maxvoltage);
                     check(o, p + QStringLiteral("dmxlimit"), x.dmxlimit, y.dmxlimit);
                     check(o, p + QStringLiteral("precision"), x.precision, y.precision);
                 });
    // Both values and setpoints are nested lists inside each curve, and each is checked with its
    // own size rule. A length mismatch in one curve's setpoints still lets its values and the
    // other curves be compared.
    checkRecords(out, QStringLiteral("curves"), a.curves, b.curves,
                 [](QStringList &o, const QString &p, const CurveConfig &x, const CurveConfig &y) {
                     checkNumbers(o, p + QStringLiteral("values"), x.values, y.values);
                     // The prefixes nest, so a setpoint line reads "curves[1].setpoints[0].x: 4 !=
                     // 5".
                     checkRecords(o, p + QStringLiteral("setpoints"), x.setpoints, y.setpoints,
                                  [](QStringList &o2, const QString &p2, const CurvePoint &s, const CurvePoint &t) {
                                      check(o2, p2 + QStringLiteral("x"), s.x, t.x);
                                      check(o2, p2 + QStringLiteral("y"), s.y, t.y);
                                  });
                 });
    return out;
}
