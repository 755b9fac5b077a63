// SPDX-License-Identifier: GPL-3.0-or-later
// Paints one line of a dimmer's error list: errors red, warnings orange, the rest light grey.
#include "errorviewdelegate.h"

#include <QPainter>

// Both markers are three characters long, so shownText's mid(3) removes exactly the marker, e.g.
// "#E:PHASE 2 LOSS" shows as "PHASE 2 LOSS".
const char ErrorViewDelegate::ErrorMarker[] = "#E:";
const char ErrorViewDelegate::WarningMarker[] = "#W:";
const char ErrorViewDelegate::ErrorColor[] = "#D20C16";
const char ErrorViewDelegate::WarningColor[] = "#FF7E22";
const char ErrorViewDelegate::TextColor[] = "#c8c8c8";

QColor ErrorViewDelegate::colorOf(const QString &line)
{
    // Lines with neither marker, such as the "CHANNEL: n" headers, take the plain text colour.
    if (line.startsWith(QLatin1String(ErrorMarker)))
        return QColor(QLatin1String(ErrorColor));
    if (line.startsWith(QLatin1String(WarningMarker)))
        return QColor(QLatin1String(WarningColor));
    return QColor(QLatin1String(TextColor));
}

QString ErrorViewDelegate::shownText(const QString &line)
{
    if (line.startsWith(QLatin1String(ErrorMarker)) || line.startsWith(QLatin1String(WarningMarker)))
        return line.mid(3);
    return line;
}

void ErrorViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const QString line = index.data(Qt::DisplayRole).toString();
    // The pen is restored afterwards, so the line's colour does not carry over into the view's
    // other painting.
    painter->save();
    painter->setPen(colorOf(line));
    // Only the text is drawn; the base delegate's painting is not called.
    painter->drawText(QRectF(option.rect), shownText(line));
    painter->restore();
}
