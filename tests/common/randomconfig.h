// SPDX-License-Identifier: GPL-3.0-or-later
// A configuration with every field randomised within the ranges the editor offers.
#pragma once

#include "dimmerconfig.h"

#include <QRandomGenerator>

// Predefined curves keep their generated set points (a dimmer never sends them back);
// passwords have 1 to 4 digits without leading zeros, as they come back from a dimmer.
inline DimmerConfig randomConfig(QRandomGenerator &rng)
{
    // Inclusive on both ends: QRandomGenerator::bounded excludes its upper bound, hence high + 1,
    // so number(1, 3) yields 1, 2 or 3.
    auto number = [&rng](int low, int high) { return int(rng.bounded(low, high + 1)); };
    // A value from 0 to high. The default 255 spans the whole quint8, and byte(15) gives 0 to 15.
    auto byte = [&](int high = 255) { return quint8(number(0, high)); };
    // Any 32-bit value, so netmask and gateway are random addresses rather than well-formed masks
    // or routes.
    auto address = [&] { return QHostAddress(rng.generate()); };
    auto password = [&] { return QString::number(number(1, 9999)); };

    DimmerConfig c;
    c.name.clear();
    // 0 to 32 characters from 0x21 to 0x7E, printable ASCII without the space, so an empty name is
    // tried too.
    for (int i = number(0, 32); i > 0; --i)
        c.name.append(QChar(number(0x21, 0x7E)));
    c.ip = address();
    c.address = c.ip;
    c.netmask = address();
    c.gateway = address();
    c.passwords = rng.bounded(2);
    c.admin = password();
    c.expert = password();
    c.user = password();
    c.fan = FanConfig{quint8(number(1, 3)), byte(40), quint8(number(30, 65))};
    c.lcd.active = rng.bounded(2);
    c.lcd.saverMin = quint8(number(1, 100));
    const LcdConfig::ResumeScreen screens[] = {LcdConfig::Start, LcdConfig::Info, LcdConfig::Login,
                                               LcdConfig::Settings, LcdConfig::Menu, LcdConfig::Programming};
    // bounded(6) gives 0 to 5, one index per entry of screens.
    c.lcd.screen = screens[rng.bounded(6)];
    c.nosignalaction = byte(5);
    c.nosignalscene = quint8(number(1, 128));
    for (UniverseConfig &u : c.artnet)
        u = UniverseConfig{byte(15), byte(15)};
    for (ChannelConfig &ch : c.channels) {
        ch.merge = ChannelConfig::Merge(number(0, 16));
        ch.curve = ChannelConfig::CurveType(number(0, 9));
        for (quint16 &offset : ch.offsets)
            offset = quint16(number(1, 512));
        ch.preheat = ChannelConfig::Preheat(number(0, 9));
        ch.maxcurrent = quint8(number(1, 16));
        ch.maxvoltage = quint8(number(30, 100));
        ch.dmxlimit = byte();
        ch.precision = byte(1);
    }
    for (SceneConfig &s : c.scenes) {
        for (quint8 &level : s.channels)
            level = byte();
        s.inMin = byte(99);
        s.inSec = byte(59);
        s.durMin = byte(99);
        s.durSec = byte(59);
    }
    c.programscenes.clear();
    // Between 1 and 64 program steps, each from 0 to 127.
    for (int i = number(1, 64); i > 0; --i)
        c.programscenes.append(byte(127));
    // Every curve gets random values from 0 to 1000; only curves from index PredefinedCurveCount
    // on get random set points of 0–255 by 0–100.
    for (int i = 0; i < c.curves.size(); ++i) {
        for (quint16 &v : c.curves[i].values)
            v = quint16(number(0, 1000));
        if (i >= DimmerConfig::PredefinedCurveCount) {
            for (CurvePoint &p : c.curves[i].setpoints)
                p = CurvePoint{quint16(number(0, 255)), quint16(number(0, 100))};
        }
    }
    return c;
}
