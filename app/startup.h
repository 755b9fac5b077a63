// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up steps of the program, one function each so that tests can run them.
#pragma once

#include <QtGlobal>

class QMessageLogContext;
class QSettings;
class QString;
class QTranslator;

namespace Startup {
/// Settings key of the interface language, read once at start-up.
constexpr char LanguageKey[] = "Language";
constexpr int LanguageEnglish = 0;
constexpr int LanguagePolish = 1;

constexpr char StyleSheetPath[] = ":/style.qss";
constexpr char TranslationsDir[] = ":/translations";
constexpr char PolishCatalogue[] = "polish.qm";
constexpr char StyleName[] = "Fusion";
constexpr char LocaleCodec[] = "latin2";
} // namespace Startup

/// Message handler of the whole process: the program writes no log, so it drops everything.
void discardMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

/// Application and organisation names, domain and version; they also place the settings store.
void setApplicationIdentity();

/// The "Fusion" widget style, on which the style sheet is drawn.
void setApplicationStyle();

/// Makes Latin-2 the codec for locale text, unless the system codec is UTF-8 (see the .cpp).
void setLocaleCodec();

/// The stored interface language; English when nothing is stored.
int readLanguage(const QSettings &settings);

/// Loads the Polish catalogue into \a translator when \a language is Polish and installs the
/// translator in either case (an empty one changes nothing). Returns whether a catalogue loaded.
bool installTranslation(QTranslator &translator, int language);
