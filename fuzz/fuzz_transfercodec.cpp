// SPDX-License-Identifier: GPL-3.0-or-later
// Payloads of configuration transfer from a dimmer: configuration block, scene records,
// program and curves. The first byte chooses the decoder, the rest is the payload.
#include "fuzzcommon.h"
#include "transfercodec.h"

FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray payload = Fuzz::bytes(data + 1, size - 1);
    DimmerConfig config;
    // Modulo 5 spreads the 256 selector values over the five cases; 4, 9, 14 and so on reach the
    // default case, the scene time normalizer, whose minutes are this same byte.
    switch (data[0] % 5) {
    case 0:
        if (decodeConfigBlock(payload, config))
            Fuzz::require(encodeConfigBlock(config).size() == payload.size(), "a block re-encodes to its size");
        break;
    case 1:
        decodeSceneRecords(payload, config);
        Fuzz::require(config.scenes.size() == DimmerConfig::SceneCount, "scene count kept");
        // Offsets step by 13 and run 40 bytes past the end, so decodeSceneRecord also gets offsets
        // at and beyond the payload's end; a 10-byte payload tries offsets 0, 13, 26 and 39.
        for (int offset = 0; offset < payload.size() + 40; offset += 13)
            decodeSceneRecord(payload, offset);
        break;
    case 2: {
        const QVector<quint8> program = decodeProgram(payload);
        Fuzz::require(program.size() <= 255, "a program has at most 255 steps");
        Fuzz::require(encodeProgram(program).size() == 65, "a program re-encodes to 65 bytes");
        break;
    }
    case 3:
        // Every curve index is decoded from the same payload, so each index reads its own position
        // in the same bytes.
        for (int index = 0; index < DimmerConfig::CurveCount; ++index) {
            const CurveConfig curve = decodeCurve(index, payload);
            Fuzz::require(curve.values.size() == DimmerConfig::CurveValueCount
                              && curve.setpoints.size() == DimmerConfig::SetPointCount,
                          "curve counts kept");
        }
        break;
    default: {
        // Minutes are the selector byte itself, so they are 4, 9, 14 and so on; seconds are the
        // first payload byte, or 0 when the input is that one byte.
        quint8 minutes = data[0];
        quint8 seconds = size > 1 ? data[1] : 0;
        // Both values are passed by reference, so the check below looks at the seconds after
        // normalizing.
        normalizeSceneTime(minutes, seconds);
        Fuzz::require(seconds < 60, "seconds below 60");
        break;
    }
    }
    return 0;
}
