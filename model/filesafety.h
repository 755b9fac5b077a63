// SPDX-License-Identifier: GPL-3.0-or-later
// Reading files of bounded size, telling where in a text a parser stopped, and writing
// files that hold passwords readable by their owner only.
#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace FileSafety {

enum class ReadResult { Ok, CannotOpen, TooLarge };

// Reads the whole file unless it is larger than maxSize bytes, which is refused unread.
ReadResult readBounded(const QString &path, qint64 maxSize, QByteArray *data);

// "line L, column C" of a byte offset into text (both counted from 1), for parse errors.
QString placeInText(const QByteArray &text, int offset);

// Opens file for writing; a file that does not exist yet is made readable and writable by
// its owner only, an existing one keeps its permissions.
bool openOwnerOnly(QSaveFile &file);

} // namespace FileSafety
