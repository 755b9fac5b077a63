// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the application style sheet and resolves its colour placeholders.
#pragma once

#include <QString>

/// Reads the style sheet at \a path (a file or ":/" resource) up to its first zero byte as
/// Latin-1 text and replaces the colour placeholders (BLUE, DARKEST_GRAY, DARK_GRAY,
/// BRIGHT_GRAY, BRIGHTEST_GRAY, ORANGE; upper case only) by their colours.
/// A file that cannot be read gives an empty text.
QString loadStyleSheet(const QString &path);
