// SPDX-License-Identifier: GPL-3.0-or-later
// Replies on the device connection: the acknowledgement and data reply checks, the frame
// length and the text fields.
#include "fuzzcommon.h"
#include "protocol.h"

FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray reply = Fuzz::bytes(data + 1, size - 1);
    Protocol::isAcceptedAck(reply);
    QByteArray payload;
    if (Protocol::checkDataReply(reply, data[0], &payload))
        Fuzz::require(payload.size() == reply.size() - Protocol::HeaderSize, "the payload is the reply after its header");
    else
        Fuzz::require(payload.isEmpty(), "a refused reply leaves no payload");
    Protocol::frameLength(reply);
    Protocol::decodeTextField(reply);
    Protocol::encodeTextField(QString::fromLatin1(reply));
    Packet login;
    Protocol::encodeLogin(QString::fromLatin1(reply.left(16)), &login);
    return 0;
}
