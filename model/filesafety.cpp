// SPDX-License-Identifier: GPL-3.0-or-later
// Bounded reads, parse-error places, owner-only files.
#include "filesafety.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileSafety {

ReadResult readBounded(const QString &path, qint64 maxSize, QByteArray *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::CannotOpen;
    // size() is 0 for pipes and some special files: read at most one byte past the limit.
    if (file.size() > maxSize)
        return ReadResult::TooLarge;
    *data = file.read(maxSize + 1);
    if (data->size() > maxSize) {
        data->clear();
        return ReadResult::TooLarge;
    }
    return ReadResult::Ok;
}

QString placeInText(const QByteArray &text, int offset)
{
    offset = qBound(0, offset, int(text.size()));
    const int lineStart = text.lastIndexOf('\n', offset - 1) + 1;
    const int line = text.left(offset).count('\n') + 1;
    // Columns count characters, not bytes: a name with accents before the fault must not shift it.
    const int column = QString::fromUtf8(text.mid(lineStart, offset - lineStart)).size() + 1;
    return QCoreApplication::translate("FileSafety", "line %1, column %2").arg(line).arg(column);
}

bool openOwnerOnly(QSaveFile &file)
{
    const bool existed = QFileInfo::exists(file.fileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile gives the replaced file's permissions to the new one by itself.
    if (!existed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace FileSafety
