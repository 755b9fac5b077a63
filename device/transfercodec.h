// SPDX-License-Identifier: GPL-3.0-or-later
// Binary payloads of configuration transfer: configuration block, scenes, program, curves.
#pragma once

#include "dimmerconfig.h"

#include <QByteArray>
#include <QList>
#include <QVector>

// All functions are pure: they build or read payloads and never touch a socket, so the
// tool (download/upload) and the dimmer simulator (replies/stores) share one encoding.

// The 524-byte configuration block. Universes go port before subnet, the fan max before
// min, passwords admin, user, expert as 16-bit numbers; the reserved bytes are always zeros.
QByteArray encodeConfigBlock(const DimmerConfig &config);

// Reads a configuration block into config. A payload that is not exactly 524 bytes is
// refused (false) and config is left untouched. The ip is stored into ip and address.
bool decodeConfigBlock(const QByteArray &payload, DimmerConfig &config);

// One 28-byte scene record (24 levels, inMin, inSec, durMin, durSec), times normalised.
QByteArray encodeSceneRecord(const SceneConfig &scene);
// The scene record at offset of data; bytes missing at the end read as zero.
SceneConfig decodeSceneRecord(const QByteArray &data, int offset = 0);

// The upload payloads of the scene blocks, in order: the index of the block's first scene
// as one byte, then 32 records (897 bytes each; four blocks for 128 scenes). The reply to
// a scene-block request is the same payload without its index byte.
QList<QByteArray> encodeSceneBlocks(const DimmerConfig &config);

// Replaces all scenes of config with the records of buffer, the four downloaded block
// replies joined; bytes missing at the end read as zero.
void decodeSceneRecords(const QByteArray &buffer, DimmerConfig &config);

// Makes a scene time survive its trip as a time of day: seconds above 59 are carried into
// the minutes, and a total beyond 255 minutes 59 seconds is held at that maximum.
void normalizeSceneTime(quint8 &minutes, quint8 &seconds);

// The 65-byte program payload: the step count, then 64 slots of scene index + 1, zeros
// after the last step. A program longer than 64 steps is cut to its first 64.
QByteArray encodeProgram(const QVector<quint8> &programscenes);

// Reads a program payload: the step count, then that many scene numbers, each minus 1
// (so 0 becomes 255). Serves the download reply and the 65-byte upload alike. When the
// payload holds fewer steps than its count, only the steps present are returned.
QVector<quint8> decodeProgram(const QByteArray &payload);

// The 565-byte curve upload: the index byte, the 256 values, the 13 set-point x values,
// the 13 set-point y values (shorter lists are padded with zeros, longer ones cut).
// The reply to a curve request is the same payload without its index byte.
QByteArray encodeCurve(int index, const CurveConfig &curve);

// Builds curve index from a 564-byte reply: generateCurve(index) with its values replaced
// and, for the user curves 5 to 9 only, its set points replaced. Values whose bytes are
// missing from a short reply keep the generated ones.
CurveConfig decodeCurve(int index, const QByteArray &reply);
