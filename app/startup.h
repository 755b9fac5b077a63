// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up steps of the program, one function each so that tests can run them.
#pragma once

#include "language.h"

#include <QtGlobal>

class QMessageLogContext;
class QString;

namespace Startup {
constexpr char StyleSheetPath[] = ":/style.qss";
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

