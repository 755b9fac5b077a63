// SPDX-License-Identifier: GPL-3.0-or-later
// The VL940 TCP request/reply protocol: frames, the command set, and the two exchanges.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QTcpSocket;

namespace Protocol {

constexpr quint16 DevicePort = 6666;
constexpr quint16 DiscoveryPort = 6667;

// Operation byte sent by the tool, and the refusal status sent back by a dimmer.
constexpr quint8 OpWrite = 2;
constexpr quint8 OpRead = 3;
constexpr quint8 StatusRefused = 1;

constexpr int HeaderSize = 4;
constexpr int AckSize = 4;

// Time limits of one exchange.
constexpr int WriteTimeoutMs = 600;
constexpr int ReplyTimeoutMs = 1000;

enum Code : quint8 {
    CodeAck = 1,
    CodeLogin = 3,
    CodeConfig = 4,
    CodeScenes = 5,
    CodeProgram = 6,
    CodeCurve = 7,
    CodeDescription = 8,
    CodeDeviceStatus = 9,
    CodeChannelStatus = 10,
    CodeClearErrors = 12
};

// Payload sizes of the command set.
constexpr int ConfigBlockSize = 524;
constexpr int SceneRecordSize = 28;
constexpr int ScenesPerBlock = 32;
constexpr int SceneBlockReplySize = SceneRecordSize * ScenesPerBlock;   // 896
constexpr int SceneBlockUploadSize = SceneBlockReplySize + 1;          // 897
constexpr int ProgramSlots = 64;
constexpr int ProgramUploadSize = ProgramSlots + 1;                      // 65
constexpr int CurveReplySize = (256 + 13 + 13) * 2;                      // 564
constexpr int CurveUploadSize = CurveReplySize + 1;                      // 565
constexpr int TextFieldSize = 32;
constexpr int DeviceStatusSize = 184;
constexpr int ChannelRecordSize = 24;
constexpr int ChannelStatusSize = ChannelRecordSize * 24;                // 576

} // namespace Protocol

// The in-memory form of one frame handed to sendCommand and request.
struct Packet
{
    int code = 0;
    int operation = 0;
    quint16 length = 0;  // overwritten with the true frame length when written
    QByteArray data;
};
