// SPDX-License-Identifier: GPL-3.0-or-later
// Paints one line of a dimmer's error list: errors red, warnings orange, the rest light grey.
#pragma once

#include <QStyledItemDelegate>

class ErrorViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Markers in front of a line: drawn in their colour, the marker itself not shown.
    static const char ErrorMarker[];
    static const char WarningMarker[];
    static const char ErrorColor[];
    static const char WarningColor[];
    static const char TextColor[];

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The colour and the shown text of one line.
    static QColor colorOf(const QString &line);
    static QString shownText(const QString &line);
};
