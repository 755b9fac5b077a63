// SPDX-License-Identifier: GPL-3.0-or-later
// Backup files of a whole rig.
#include "rigbackup.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

constexpr char Extension[] = ".cfg940";
constexpr char FallbackName[] = "dimmer";

bool keptInName(QChar c)
{
    static const QString allowed = QStringLiteral("-_.+()");
    return c.isLetterOrNumber() || allowed.contains(c);
}

} // namespace

QString RigBackup::safeName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe.append(keptInName(c) ? c : QLatin1Char('_'));
    // A leading dot hides the file; "." and ".." are no names at all.
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    safe.truncate(MaxNameLength);
    return safe.isEmpty() ? QLatin1String(FallbackName) : safe;
}

QString RigBackup::fileName(const QString &name, const QHostAddress &address, const QDateTime &time)
{
    return QStringLiteral("%1-%2-%3%4")
        .arg(safeName(name), QHostAddress(address.toIPv4Address()).toString(),
             time.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss")), QLatin1String(Extension));
}

bool RigBackup::writeNew(const QString &folder, const QString &fileName, const DimmerConfig &config, QString *path,
                         QString *error)
{
    const QDir dir(folder);
    // Written whole beside its place first (a temporary file is its owner's only), then
    // given its name by a rename that never replaces a file.
    QTemporaryFile file(dir.filePath(QStringLiteral(".vl940-backup-XXXXXX")));
    const QByteArray data = config.toJson();
    if (!file.open()) {
        *error = tr("Can not write into the folder %1: %2").arg(QDir::toNativeSeparators(folder), file.errorString());
        return false;
    }
    if (file.write(data) != data.size() || !file.flush()) {
        *error = tr("Can not write the file: %1").arg(file.errorString());
        return false;
    }
    file.close();

    QString base = fileName;
    if (base.endsWith(QLatin1String(Extension)))
        base.chop(int(qstrlen(Extension)));
    for (int n = 1; n <= MaxAttempts; ++n) {
        const QString candidate =
            dir.filePath(n == 1 ? base + QLatin1String(Extension) : QStringLiteral("%1-%2%3").arg(base, QString::number(n), QLatin1String(Extension)));
        if (QFileInfo::exists(candidate))
            continue;
        if (file.rename(candidate)) {
            file.setAutoRemove(false);
            *path = candidate;
            return true;
        }
        // Taken in the meantime: try the next name; anything else is a failure.
        if (!QFileInfo::exists(candidate)) {
            *error = tr("Can not write the file %1.").arg(QDir::toNativeSeparators(candidate));
            return false;
        }
    }
    *error = tr("Too many files named %1 in the folder.").arg(base + QLatin1String(Extension));
    return false;
}
