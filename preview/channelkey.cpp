// SPDX-License-Identifier: GPL-3.0-or-later
// The key of one dimmer channel on the plan and in the channel list, and its drag data.
#include "channelkey.h"

#include <QMetaType>
#include <QStringList>

namespace Preview {

void registerMetaTypes()
{
    qRegisterMetaType<QHostAddress>("QHostAddress");
    // The names are the spelled-out pair types, so signals and signal spies that write ChannelKey
    // as QPair<QHostAddress,int> can carry it through queued connections.
    qRegisterMetaType<ChannelKey>("QPair<QHostAddress,int>");
    qRegisterMetaType<QList<ChannelKey>>("QList<QPair<QHostAddress,int> >");
}

QHostAddress normalizedAddress(const QHostAddress &address)
{
    return QHostAddress(address.toIPv6Address());
}

ChannelKey channelKey(const QHostAddress &address, int channel)
{
    return ChannelKey(normalizedAddress(address), channel);
}

QString dottedAddress(const QHostAddress &address)
{
    return QHostAddress(address.toIPv4Address()).toString();
}

QByteArray dragText(const ChannelKey &key)
{
    return QStringLiteral("%1 %2").arg(normalizedAddress(key.first).toString()).arg(key.second).toUtf8();
}

bool parseDragText(const QByteArray &text, ChannelKey *key)
{
    const QStringList parts = QString::fromUtf8(text).split(QLatin1Char(' '));
    if (parts.size() != 2)
        return false;
    QHostAddress address;
    if (!address.setAddress(parts.at(0)))
        return false;
    bool ok = false;
    const int channel = parts.at(1).toInt(&ok);
    if (!ok || channel < 0)
        return false;
    *key = channelKey(address, channel);
    return true;
}

} // namespace Preview
