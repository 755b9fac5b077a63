// SPDX-License-Identifier: GPL-3.0-or-later
// .cfg940 text: the reader, the range check, and that what it reads is written and read back alike.
#include "configcheck.h"
#include "dimmerconfig.h"
#include "fuzzcommon.h"

FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DimmerConfig config;
    QString error;
    DimmerConfig::ReadNotes notes;
    if (!config.fromJson(Fuzz::bytes(data, size), error, &notes)) {
        Fuzz::require(!error.isEmpty(), "a failed read says why");
        return 0;
    }
    Fuzz::require(config.channels.size() == DimmerConfig::ChannelCount && config.scenes.size() == DimmerConfig::SceneCount
                      && config.curves.size() == DimmerConfig::CurveCount
                      && config.artnet.size() == DimmerConfig::UniverseCount,
                  "fixed counts kept");
    Fuzz::require(config.programscenes.size() <= ConfigCheck::MaxProgramSteps, "program cut to what a dimmer holds");
    ConfigCheck::fieldList(ConfigCheck::outOfRange(config));
    ConfigCheck::networkProblems(config.ip, config.netmask, config.gateway);

    // What was read survives a save and a second read.
    DimmerConfig again;
    Fuzz::require(again.fromJson(config.toJson(), error), "a written file reads back");
    Fuzz::require(again.toJson() == config.toJson(), "a written file reads back the same");
    return 0;
}
