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

namespace Protocol {

// Byte form of a frame: little-endian header, the length field set to the true size.
QByteArray encodeFrame(const Packet &packet);

// An acknowledgement is exactly 4 bytes: code 1, a status other than refused, length 4.
bool isAcceptedAck(const QByteArray &reply);

// A data reply repeats the request's code, is not refused and is as long as its
// length field says. On success *payload holds the bytes after the header (maybe
// none); otherwise it is left empty.
bool checkDataReply(const QByteArray &reply, int code, QByteArray *payload);

// The length field of the frame starting the buffer, or 0 while the header is incomplete.
int frameLength(const QByteArray &buffer);

// How much of the reply to a request with `code` must be there before it can be judged:
// the header, then the whole frame its length field announces. A refusal, or a reply to
// something else, is judged on its header alone.
int replyBytesNeeded(const QByteArray &reply, int code);

// Fixed 32-byte Latin-1 text fields: NUL-padded, cut at 32 bytes; characters
// outside Latin-1 become '?'. Reading stops at the first NUL.
QByteArray encodeTextField(const QString &text);
QString decodeTextField(const QByteArray &field);

// Builds the login command from the password text, a decimal number of which the
// low 16 bits are sent. False (packet untouched) when the text is not all digits.
bool encodeLogin(const QString &password, Packet *packet);

// The two blocking exchanges. Each writes one frame, but only on a connected socket and
// after dropping whatever an earlier exchange left unread, then reads one reply, which
// may come in pieces but must be complete within ReplyTimeoutMs. Bytes already there
// beyond the reply make it fail. No state is kept between calls.

// Writes a command frame and reads its acknowledgement; true only if it was accepted.
bool sendCommand(QTcpSocket *socket, const Packet &packet);

// Writes a request frame and reads the data reply; on success `out` holds its payload.
// `out` is cleared first and stays empty on failure.
bool request(QTcpSocket *socket, const Packet &packet, QByteArray &out);

// Sends the login command; false without writing anything when the password is not a number.
bool login(QTcpSocket *socket, const QString &password);

// The steps the exchanges are made of, for a caller that waits on its event loop instead.

// Everything that has reached the connection and not been read, taken without waiting.
QByteArray takeArrived(QTcpSocket *socket);

// Drops what an earlier exchange left unread, then hands one frame to the socket without
// waiting for it to be written. False, and nothing written, when the socket is not connected.
bool startFrame(QTcpSocket *socket, const Packet &packet);

} // namespace Protocol
