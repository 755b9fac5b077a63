// SPDX-License-Identifier: GPL-3.0-or-later
// The key of one dimmer channel on the plan and in the channel list, and its drag data.
#pragma once

#include "discovery.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

// Normalised dimmer address (IPv4-mapped IPv6) and channel index from 0.
using ChannelKey = QPair<QHostAddress, int>;

namespace Preview {

// MIME format of a channel dragged from the list onto the plan.
constexpr char DragFormat[] = "DimmerChannelData";

// Plan colours shared by the plan and the list.
constexpr unsigned PlacedColour = 0x43B325;    // placed channel; outline of a normal item
constexpr unsigned UnplacedColour = 0xBD1F11;  // channel not on the plan; outline of an error item

// Registers ChannelKey and lists of them for signal spies and queued connections.
void registerMetaTypes();

// The form every key holds: an IPv4 address becomes its IPv4-mapped IPv6 address, so the
// same dimmer reported as 192.168.0.50 or read as ::ffff:192.168.0.50 finds the same item.
QHostAddress normalizedAddress(const QHostAddress &address);
ChannelKey channelKey(const QHostAddress &address, int channel);

// The dotted IPv4 text that the user sees.
QString dottedAddress(const QHostAddress &address);

// "<normalised address> <channel index>" as UTF-8, the drag text of one channel.
QByteArray dragText(const ChannelKey &key);
// Reads a drag text; false (key untouched) unless it is exactly an address and a channel
// index >= 0 separated by one space.
bool parseDragText(const QByteArray &text, ChannelKey *key);

} // namespace Preview
