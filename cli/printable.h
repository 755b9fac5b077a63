// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a dimmer made safe to print on a terminal.
#pragma once

#include <QString>

namespace Cli {

// Control characters escaped as \t, \n, \r or \xHH (and the backslash doubled), so that a
// name or label from a dimmer can neither break a line format nor steer the terminal.
QString printable(const QString &text);

// Whether text holds a control character (names and labels must not).
bool hasControlCharacters(const QString &text);

} // namespace Cli
