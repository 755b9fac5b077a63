// SPDX-License-Identifier: GPL-3.0-or-later
// Backup files of a whole rig: one file per dimmer, named after the dimmer, never replacing
// another file.
#pragma once

#include "dimmerconfig.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QString>

class RigBackup
{
    Q_DECLARE_TR_FUNCTIONS(RigBackup)
public:
    // Longest part of a file name taken from a dimmer's name.
    static constexpr int MaxNameLength = 32;
    // Names tried after the first one is taken: NAME-...-2.cfg940 up to this number.
    static constexpr int MaxAttempts = 1000;

    // A dimmer's name made fit to be part of a file name, whatever the dimmer sent: letters,
    // digits and - _ . + ( ) stay, anything else (path separators, control characters,
    // spaces, characters file systems refuse) becomes _; no leading dot; at most
    // MaxNameLength characters; "dimmer" when nothing is left.
    static QString safeName(const QString &name);

    // "NAME-ADDRESS-YYYYMMDD-HHMMSS.cfg940", the time in local time.
    static QString fileName(const QString &name, const QHostAddress &address, const QDateTime &time);

    // Writes config into folder under fileName or, when that is taken, under the same name
    // with -2, -3 ... before the extension: an existing file is never replaced. The file is
    // readable by its owner only (it holds passwords) and appears whole or not at all.
    // On success *path is the file written; on failure *error says why.
    static bool writeNew(const QString &folder, const QString &fileName, const DimmerConfig &config, QString *path,
                         QString *error);
};
