// SPDX-License-Identifier: GPL-3.0-or-later
// The layout file's reader: bytes to a layout, every check made before the plan is touched.
// Widgets-free, so that it can be fuzzed and tested on bytes alone.
#pragma once

#include <QCoreApplication>
#include <QHostAddress>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QIODevice;

// One placed channel as the file gives it.
struct LayoutChannel
{
    QHostAddress address;
    int channel = 0;
    QPointF position;
    QString label;
};

// What a layout file holds; the picture is decoded.
struct Layout
{
    QRectF rect{0, 0, 1, 1};
    QImage picture;
    QList<LayoutChannel> channels;
};

class LayoutFile
{
    Q_DECLARE_TR_FUNCTIONS(LayoutFile)
public:
    // A stage picture larger than this takes gigabytes and freezes the window: refused.
    static constexpr qint64 MaxPicturePixels = 50 * 1000 * 1000;
    // A layout is its picture as Base64 PNG and a little JSON; 50 megapixels fit well below.
    static constexpr qint64 MaxFileSize = 512 * 1024 * 1024;

    struct ReadResult
    {
        bool ok = false;
        QString error;  // the message's main text
        QString place;  // "line L, column C" of a parse error, or why the picture failed
    };

    // Reads and checks a whole layout file.
    static ReadResult read(const QString &path, Layout *layout);
    // Checks and decodes layout text. Refused: text that is not JSON; JSON that is not a
    // layout (no "channels" array, a rectangle or picture of the wrong type); a picture
    // that cannot be decoded or is larger than MaxPicturePixels.
    static ReadResult parse(const QByteArray &data, Layout *layout);

    // Decodes a picture from device, refusing one above MaxPicturePixels before it is
    // decoded. False with a message in error when it is too large or no picture.
    static bool readPicture(QIODevice *device, QImage *picture, QString *error);
};
