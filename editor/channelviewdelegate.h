// SPDX-License-Identifier: GPL-3.0-or-later
// Paints a cell of the scene preview: channel number at the top, level large below it.
#pragma once

#include <QStyledItemDelegate>

class ChannelViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    /// Item data roles of a preview cell.
    static constexpr int ChannelRole = Qt::UserRole + 10;
    static constexpr int LevelRole = Qt::UserRole + 11;
    static const char TextColour[];
    static constexpr int ShadowAlpha = 170;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
