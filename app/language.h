// SPDX-License-Identifier: GPL-3.0-or-later
// The interface language, shared by the window and vl940ctl (Qt Core only).
#pragma once

#include <QTranslator>

class QSettings;

namespace Startup {
/// Settings key of the interface language, read once at start-up.
constexpr char LanguageKey[] = "Language";
constexpr int LanguageEnglish = 0;
constexpr int LanguagePolish = 1;

constexpr char TranslationsDir[] = ":/translations";
constexpr char PolishCatalogue[] = "polish.qm";
/// Qt's own Polish texts (buttons of questions, file dialogs, option headings), installed by
/// Debian's qttranslations5-l10n into Qt's translations folder.
constexpr char QtPolishCatalogue[] = "qtbase_pl.qm";
} // namespace Startup

/// The stored interface language; English when nothing is stored.
int readLanguage(const QSettings &settings);

/// The program's own catalogue and Qt's, installed together so that one language reaches
/// every text on the screen.
struct Translators
{
    QTranslator own;
    QTranslator qt;
};

/// Loads both Polish catalogues when \a language is Polish and installs both translators in
/// either case (an empty one changes nothing). Returns whether the program's catalogue loaded;
/// a missing Qt catalogue leaves only Qt's own texts in English.
bool installTranslations(Translators &translators, int language);
