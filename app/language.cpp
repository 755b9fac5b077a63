// SPDX-License-Identifier: GPL-3.0-or-later
// The interface language, shared by the window and vl940ctl.
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>

int readLanguage(const QSettings &settings)
{
    return settings.value(QLatin1String(Startup::LanguageKey), Startup::LanguageEnglish).toInt();
}

bool installTranslations(Translators &translators, int language)
{
    bool loaded = false;
    if (language == Startup::LanguagePolish) {
        loaded = translators.own.load(QLatin1String(Startup::PolishCatalogue), QLatin1String(Startup::TranslationsDir));
        translators.qt.load(QLatin1String(Startup::QtPolishCatalogue), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    }
    QCoreApplication::installTranslator(&translators.qt);
    // Installed last, so searched first: the program's own words win over Qt's.
    QCoreApplication::installTranslator(&translators.own);
    return loaded;
}
