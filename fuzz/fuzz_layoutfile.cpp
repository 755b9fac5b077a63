// SPDX-License-Identifier: GPL-3.0-or-later
// .lay940 text: the layout reader with its picture decoding and size limit.
#include "fuzzcommon.h"
#include "layoutfile.h"

FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Layout layout;
    const LayoutFile::ReadResult read = LayoutFile::parse(Fuzz::bytes(data, size), &layout);
    if (!read.ok) {
        Fuzz::require(!read.error.isEmpty(), "a failed read says why");
        return 0;
    }
    Fuzz::require(qint64(layout.picture.width()) * layout.picture.height() <= LayoutFile::MaxPicturePixels,
                  "no picture above the limit");
    return 0;
}
