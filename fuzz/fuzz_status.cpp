// SPDX-License-Identifier: GPL-3.0-or-later
// Status replies of a dimmer: the channel status and the device status decoders. The first
// byte chooses the decoder.
#include "fuzzcommon.h"
#include "statusinfo.h"

FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray payload = Fuzz::bytes(data + 1, size - 1);
    StatusInfo info;
    if (data[0] & 1) {
        const QVector<ChannelInfo> channels = decodeChannelStatus(payload);
        Fuzz::require(channels.size() == 24, "24 channels");
        info.setChannels(channels);
    } else {
        decodeDeviceStatus(payload, info);
        for (int ch = -1; ch <= 25; ++ch)
            info.errors().channelErrorLevel(ch);
    }
    statusToJson(info);
    return 0;
}
