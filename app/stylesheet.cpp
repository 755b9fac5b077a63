// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the application style sheet and resolves its colour placeholders.
#include "stylesheet.h"

#include <QFile>

namespace {

struct Placeholder {
    const char *name;
    const char *colour;
};

// Replaced in this order.
const Placeholder Placeholders[] = {
    {"BLUE", "#52B1EE"},
    {"DARKEST_GRAY", "#323232"},
    {"DARK_GRAY", "#5a5a5a"},
    {"BRIGHT_GRAY", "#969696"},
    {"BRIGHTEST_GRAY", "#c8c8c8"},
    {"ORANGE", "#FF7E22"},
};

} // namespace

QString loadStyleSheet(const QString &path)
{
    QByteArray content;
    QFile file(path);
    // A file that cannot be opened leaves content empty, so the result is an empty sheet.
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();

    // Bytes from the first zero onward are dropped; content without a zero byte is kept whole.
    const int end = content.indexOf('\0');
    if (end >= 0)
        content.truncate(end);

    QString sheet = QString::fromLatin1(content);
    // Every upper-case occurrence is replaced, even one inside a longer word.
    for (const Placeholder &p : Placeholders)
        sheet.replace(QLatin1String(p.name), QLatin1String(p.colour), Qt::CaseSensitive);
    return sheet;
}
