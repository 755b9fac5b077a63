// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a dimmer made safe to print on a terminal.
#include "printable.h"

namespace Cli {

namespace {

bool isControl(QChar c)
{
    // C0, DEL and C1 (0x80-0x9F: a Latin-1 name may hold the 8-bit CSI).
    return c.category() == QChar::Other_Control;
}

} // namespace

QString printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (isControl(c))
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (isControl(c))
            return true;
    }
    return false;
}

} // namespace Cli
