// SPDX-License-Identifier: GPL-3.0-or-later
// Datagrams on the discovery port: answers of dimmers and search requests.
#include "discovery.h"
#include "fuzzcommon.h"

FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray datagram = Fuzz::bytes(data, size);
    Discovery::isValidRequest(datagram);
    Discovery::checksum(datagram);
    DeviceInfo info;
    if (Discovery::decodeAnswer(datagram, QHostAddress(QStringLiteral("127.0.0.2")), &info))
        Fuzz::require(Discovery::encodeAnswer(info).size() == Discovery::AnswerSize, "an answer re-encodes to its size");
    return 0;
}
