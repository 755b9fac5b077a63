// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing .cfg940 files with the checks every reader of them shares: the size
// limit, where a parse failed, a program cut to what a dimmer holds, values out of range.
#pragma once

#include "dimmerconfig.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class ConfigFile
{
    Q_DECLARE_TR_FUNCTIONS(ConfigFile)
public:
    struct ReadResult
    {
        bool ok = false;
        QString error;          // the message's main text
        QString place;          // "line L, column C" of a parse error
        QString missingKey;     // the required key that is missing
        QString programWarning; // set when the program was cut to its first steps
        QString numbersWarning; // set when numbers did not fit their fields

        // For a message box's details: the file and, where known, the place of the fault.
        QString detail(const QString &path) const;
        // For one line after the error: "(line 3, column 7)", "(missing key "fancfg")" or empty.
        QString where() const;
    };

    // Reads path into config, in place (Load reads into the selected configuration, Open
    // into a default one); on failure config is left as it was.
    static ReadResult read(const QString &path, DimmerConfig &config);

    // Writes config; a new file is readable by its owner only, for it holds passwords.
    // On failure returns false and sets error to the window's text.
    static bool write(const QString &path, const DimmerConfig &config, QString *error);

    // Everything in config that a dimmer cannot take: fields out of range, then the
    // problems of its network settings. Empty when it can be sent.
    static QStringList problems(const DimmerConfig &config);

    // "The program has N steps ..." for a program cut on reading.
    static QString programCutText(int steps);
    // What was changed on reading, one text per change (program cut, numbers that did not fit).
    static QStringList readWarnings(const ReadResult &result);
};
