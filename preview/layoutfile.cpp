// SPDX-License-Identifier: GPL-3.0-or-later
// The layout file's reader.
#include "layoutfile.h"

#include "filesafety.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// Returns the member only when it is a JSON number. A missing key, null, string or bool gives the
// fallback, so {"width":"2"} yields a width of 1 in parse.
double numberOr(const QJsonObject &object, const char *key, double fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toDouble() : fallback;
}

// A layout is an object with a "channels" array whose objects each name a dimmer's address;
// the rectangle and picture, where present, have their types. Anything else is some other
// JSON file (a configuration has a "channels" array too), and reading it would empty the plan.
bool isLayout(const QJsonDocument &document)
{
    if (!document.isObject())
        return false;
    const QJsonObject root = document.object();
    const QJsonValue channels = root.value(QLatin1String("channels"));
    if (!channels.isArray())
        return false;
    // Entries that are not objects pass here and parse skips them. An object with no address, or
    // with one that does not parse, gives a null QHostAddress and refuses the whole file.
    for (const QJsonValue &channel : channels.toArray()) {
        if (channel.isObject()
            && QHostAddress(channel.toObject().value(QLatin1String("address")).toString()).isNull())
            return false;
    }
    // A rectangle key may be absent, in which case parse uses its default. When present it must be
    // a number; an explicit null is defined but not a double, so it refuses the file.
    for (const char *key : {"left", "top", "width", "height"}) {
        const QJsonValue v = root.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isDouble())
            return false;
    }
    const QJsonValue background = root.value(QLatin1String("background"));
    return background.isUndefined() || background.isString();
}

} // namespace

LayoutFile::ReadResult LayoutFile::read(const QString &path, Layout *layout)
{
    ReadResult result;
    QByteArray data;
    switch (FileSafety::readBounded(path, MaxFileSize, &data)) {
    case FileSafety::ReadResult::CannotOpen:
        // The window's words for a file that cannot be opened.
        result.error = QCoreApplication::translate("GraphicPreviewView", "There was an error while opening file.");
        return result;
    case FileSafety::ReadResult::TooLarge:
        // MaxFileSize / (1024 * 1024) is 512, so the message reads "at most 512 MB".
        result.error = tr("The file is too large for a layout (at most %1 MB).").arg(MaxFileSize / (1024 * 1024));
        return result;
    case FileSafety::ReadResult::Ok:
        break;
    }
    // Only bytes within the size bound reach parse.
    return parse(data, layout);
}

LayoutFile::ReadResult LayoutFile::parse(const QByteArray &data, Layout *layout)
{
    ReadResult result;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        result.error = error.errorString();
        // The parser's byte offset becomes a "line L, column C" text for the message's details.
        result.place = FileSafety::placeInText(data, error.offset);
        return result;
    }
    // The shape is checked before anything is decoded, so text that is not a layout never reaches
    // the picture decoder or *layout.
    if (!isLayout(document)) {
        result.error = tr("This file is not a layout: it has no list of channels, or values of the wrong kind.");
        return result;
    }
    const QJsonObject root = document.object();

    // Everything is built in a local Layout and moved into *layout only at the end. Every refusal
    // therefore returns with the caller's layout unchanged.
    Layout read;
    // After isLayout the background is absent or a string. An absent one gives empty text, hence
    // empty bytes, and the picture stays null.
    const QByteArray png = QByteArray::fromBase64(root.value(QLatin1String("background")).toString().toLatin1());
    if (!png.isEmpty()) {
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        // readPicture writes its reason into result.place, so error carries the general text and
        // place carries the cause.
        if (!readPicture(&buffer, &read.picture, &result.place)) {
            result.error = tr("The layout's picture can not be used; the plan is kept as it was.");
            return result;
        }
    }
    // The fallbacks 0, 0, 1, 1 match Layout's default rect.
    read.rect = QRectF(numberOr(root, "left", 0), numberOr(root, "top", 0), numberOr(root, "width", 1),
                       numberOr(root, "height", 1));
    const QJsonArray channels = root.value(QLatin1String("channels")).toArray();
    for (const QJsonValue &value : channels) {
        // Something other than an object carries no channel at all.
        if (!value.isObject())
            continue;
        const QJsonObject channel = value.toObject();
        LayoutChannel c;
        c.address = QHostAddress(channel.value(QLatin1String("address")).toString());
        // A missing or non-integer channel becomes 0. A missing label further down becomes an
        // empty string.
        c.channel = channel.value(QLatin1String("channel")).toInt(0);
        c.position = QPointF(numberOr(channel, "x", 0), numberOr(channel, "y", 0));
        c.label = channel.value(QLatin1String("dimmerLabel")).toString();
        read.channels.append(c);
    }
    *layout = std::move(read);
    result.ok = true;
    return result;
}

bool LayoutFile::readPicture(QIODevice *device, QImage *picture, QString *error)
{
    QImageReader reader(device);
    // The size comes from the header: a huge picture is refused before it takes any memory.
    const QSize size = reader.size();
    // The product is taken in qint64 because width × height can exceed int. For example, 50000 ×
    // 50000 is 2.5e9, while 8000 × 7000 = 56e6 is already over the 50e6 limit.
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels) {
        *error = tr("The picture is too large (%1 × %2 pixels; at most %3 megapixels).")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(MaxPicturePixels / 1000000);
        return false;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        *error = tr("The picture can not be read: %1").arg(reader.errorString());
        return false;
    }
    *picture = image;
    return true;
}
