// SPDX-License-Identifier: GPL-3.0-or-later
// .cfg940 files with their shared checks.
#include "configfile.h"

#include "configcheck.h"
#include "filesafety.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The window's texts: the command line and the window say the same.
QString windowText(const char *text)
{
    // Uses the "MainWindow" translation context, so these messages share their translations with
    // the window's own texts.
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

// Reads at most ConfigCheck::MaxFileSize bytes, then parses them with DimmerConfig::fromJson. A
// failure fills error and, where known, place or missingKey, and leaves ok false. The warnings are
// set only after a parse has succeeded.
ConfigFile::ReadResult ConfigFile::read(const QString &path, DimmerConfig &config)
{
    ReadResult result;
    QByteArray data;
    switch (FileSafety::readBounded(path, ConfigCheck::MaxFileSize, &data)) {
    case FileSafety::ReadResult::CannotOpen:
        result.error = windowText("There was an error while opening file.");
        return result;
    case FileSafety::ReadResult::TooLarge:
        // The size shown is the file's size on disk, as QFileInfo reports it.
        result.error = ConfigCheck::tooLargeText(QFileInfo(path).size());
        return result;
    case FileSafety::ReadResult::Ok:
        break;
    }
    DimmerConfig::ReadNotes notes;
    // fromJson changes config only when it succeeds, so nothing has to be undone on these early
    // returns.
    if (!config.fromJson(data, result.error, &notes)) {
        // errorOffset stays -1 unless the JSON text itself failed to parse; a missing key leaves
        // it at -1 and sets missingKey instead.
        if (notes.errorOffset >= 0)
            result.place = FileSafety::placeInText(data, notes.errorOffset);
        result.missingKey = notes.missingKey;
        return result;
    }
    if (notes.programCut)
        result.programWarning = programCutText(notes.programStepsInFile);
    if (notes.unfitNumbers > 0) {
        // %n is replaced by unfitNumbers and selects the plural form in the translation.
        result.numbersWarning = tr("%n number(s) in the file did not fit their fields (negative, or above 255 where "
                                   "a field holds 0 to 255) and were read as other values.",
                                   nullptr, notes.unfitNumbers);
    }
    result.ok = true;
    return result;
}

QString ConfigFile::ReadResult::detail(const QString &path) const
{
    QString text = tr("File: %1").arg(QDir::toNativeSeparators(path));
    if (!place.isEmpty())
        text += QLatin1Char('\n') + tr("Place: %1").arg(place);
    if (!missingKey.isEmpty())
        text += QLatin1Char('\n') + tr("Missing key: \"%1\"").arg(missingKey);
    return text;
}

QString ConfigFile::ReadResult::where() const
{
    // A parse place and a missing key come from different failures in fromJson, so read sets at
    // most one of them; the place is tried first.
    if (!place.isEmpty())
        return QStringLiteral("(%1)").arg(place);
    if (!missingKey.isEmpty())
        return QStringLiteral("(%1)").arg(tr("missing key \"%1\"").arg(missingKey));
    return QString();
}

bool ConfigFile::write(const QString &path, const DimmerConfig &config, QString *error)
{
    // Written beside the target and renamed over it at the end, so a failed or
    // interrupted save leaves the previous file as it was.
    QSaveFile file(path);
    if (!FileSafety::openOwnerOnly(file)) {
        *error = windowText("Error while opening file.");
        return false;
    }
    const QByteArray data = config.toJson();
    // A short write and a failed commit are handled alike: cancelWriting drops the temporary file,
    // so the target keeps its earlier content.
    if (file.write(data) != data.size() || !file.commit()) {
        file.cancelWriting();
        *error = windowText("Error while writing file.");
        return false;
    }
    return true;
}

QStringList ConfigFile::problems(const DimmerConfig &config)
{
    return ConfigCheck::outOfRange(config) + ConfigCheck::networkProblemTexts(config);
}

QStringList ConfigFile::readWarnings(const ReadResult &result)
{
    QStringList warnings;
    if (!result.programWarning.isEmpty())
        warnings << result.programWarning;
    if (!result.numbersWarning.isEmpty())
        warnings << result.numbersWarning;
    return warnings;
}

QString ConfigFile::programCutText(int steps)
{
    // Each arg fills the lowest-numbered placeholder still left, so steps goes into %1 and the
    // limit into both %2 places.
    return tr("The program has %1 steps; a dimmer holds %2. Only the first %2 are kept.")
        .arg(steps)
        .arg(ConfigCheck::MaxProgramSteps);
}
