// SPDX-License-Identifier: GPL-3.0-or-later
// Paints a cell of the scene preview: channel number at the top, level large below it.
#include "channelviewdelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

const char ChannelViewDelegate::TextColour[] = "#52B1EE";

namespace {

constexpr int ChannelPointSize = 10;
constexpr int LevelPointSize = 22;
constexpr int TopGap = 5;
constexpr int BandGap = 2;

// Blue text on a mid-grey cell is hard to read; a dark shadow keeps it legible at every level.
void drawShadowedText(QPainter *painter, const QRect &rect, int flags, const QString &text)
{
    const QPen pen = painter->pen();
    painter->setPen(QColor(0, 0, 0, ChannelViewDelegate::ShadowAlpha));
    painter->drawText(rect.translated(1, 1), flags, text);
    painter->setPen(pen);
    painter->drawText(rect, flags, text);
}

} // namespace

void ChannelViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);

    painter->save();
    painter->setPen(QColor(QLatin1String(TextColour)));

    QFont channelFont = QApplication::font();
    channelFont.setPointSize(ChannelPointSize);
    const QRect band(option.rect.left(), option.rect.top() + TopGap, option.rect.width(),
                     QFontMetrics(channelFont).height());
    painter->setFont(channelFont);
    drawShadowedText(painter, band, Qt::AlignTop | Qt::AlignHCenter, index.data(ChannelRole).toString());

    QFont levelFont = QApplication::font();
    levelFont.setWeight(QFont::Bold);
    levelFont.setPointSize(LevelPointSize);
    const QRect rest(QPoint(option.rect.left(), band.bottom() + 1 + BandGap), option.rect.bottomRight());
    painter->setFont(levelFont);
    drawShadowedText(painter, rest, Qt::AlignCenter, index.data(LevelRole).toString());

    painter->restore();
}
