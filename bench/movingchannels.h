// SPDX-License-Identifier: GPL-3.0-or-later
// Channel records for the display benchmarks: every level moves from one poll to the next,
// the worst case for bars, squares and tool tips.
#pragma once

#include "statusinfo.h"

#include <QVector>

// The channels of report n of a dimmer.
inline QVector<ChannelInfo> movingChannels(int dimmer, int n)
{
    QVector<ChannelInfo> channels = StatusInfo().channels();
    for (int ch = 0; ch < channels.size(); ++ch) {
        channels[ch].setOutput(quint16((n * 37 + ch * 41 + dimmer) % 1001));
        channels[ch].setInputValue(quint16((n + ch) % 256));
        channels[ch].setSource(quint8(ch % 5));
        channels[ch].setInputs({quint16(n % 256), 0, quint16(ch), 0, 0, 0, 0, 0});
    }
    return channels;
}
