// SPDX-License-Identifier: GPL-3.0-or-later
// The output bar of a channel indicator: a progress bar that paints what its style paints, fast.
#include "channelbar.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionProgressBar>

namespace {

// A picture of the bar without its text, at the value given.
QPixmap picture(QWidget *bar, QStyleOptionProgressBar option, int value, qreal dpr)
{
    // The option is a copy, so setting the value and hiding the text here leave the caller's
    // option as it was; the text is drawn afresh over the pictures at each paint.
    option.progress = value;
    option.textVisible = false;
    // The pixmap is sized in device pixels: a 20x100 bar at ratio 2 gets 40x200 pixels, and
    // setting the ratio lets the style paint in the bar's own coordinates.
    QPixmap pixmap(bar->size() * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // A transparent start lets whatever the style leaves unpainted, such as rounded corners, show
    // the widget behind it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    bar->style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, bar);
    return pixmap;
}

} // namespace

ChannelBar::ChannelBar(QWidget *parent)
    : QProgressBar(parent)
{
}

QRect ChannelBar::chunkRect(const QRect &contents, const QStyleOptionProgressBar &option)
{
    // A bar without State_Horizontal is vertical, and fills from its end (the bottom) just as a
    // right-to-left horizontal bar fills from the right; an inverted appearance turns either way
    // round.
    const bool vertical = !(option.state & QStyle::State_Horizontal);
    bool fromEnd = vertical || option.direction == Qt::RightToLeft;
    if (option.invertedAppearance)
        fromEnd = !fromEnd;
    // The range is taken in 64 bits so that maximum minus minimum cannot overflow an int, and an
    // empty range gives ratio 0, so no chunk.
    const qint64 steps = qint64(option.maximum) - option.minimum;
    const double ratio = steps > 0 ? double(qint64(option.progress) - option.minimum) / double(steps) : 0.0;
    const int length = vertical ? contents.height() : contents.width();
    // For example, contents 100 high, range 0 to 1000 and value 250 give ratio 0.25 and fill 25;
    // qBound keeps values outside the range within the contents.
    const int fill = qBound(0, int(length * ratio), length);
    if (vertical) {
        // QRect's bottom() is top + height - 1, so bottom() + 1 - fill puts the chunk's last row
        // on the contents' last row.
        return fromEnd ? QRect(contents.left(), contents.bottom() + 1 - fill, contents.width(), fill)
                       : QRect(contents.left(), contents.top(), contents.width(), fill);
    }
    return fromEnd ? QRect(contents.right() + 1 - fill, contents.top(), fill, contents.height())
                   : QRect(contents.left(), contents.top(), fill, contents.height());
}

QString ChannelBar::lookKey()
{
    // The key is built once and kept until changeEvent or event clears it.
    if (m_look.isEmpty()) {
        // Every style sheet that reaches the bar, its own first.
        QString sheets;
        for (const QWidget *w = this; w; w = w->parentWidget())
            sheets += w->styleSheet() + QChar(0);
        if (qApp)
            sheets += qApp->styleSheet();
        QString colours;
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::Highlight,
                                               QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                               QPalette::HighlightedText, QPalette::Dark, QPalette::Light}) {
            colours += QString::number(palette().color(QPalette::Active, role).rgba(), 16) + QLatin1Char(',');
            colours += QString::number(palette().color(QPalette::Disabled, role).rgba(), 16) + QLatin1Char(',');
        }
        // The sheets go into the key as two hashes with different seeds, so two different sets of
        // sheets share a key only if both hashes clash; the style class, the font and the palette
        // colours, active and disabled, follow in full.
        m_look = QStringLiteral("vl940-bar/%1-%2/%3/%4/%5")
                     .arg(qHash(sheets, 0u))
                     .arg(qHash(sheets, 0x9e3779b9u))
                     .arg(QLatin1String(style()->metaObject()->className()), font().key(), colours);
    }
    return m_look;
}

void ChannelBar::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
        // Clearing the key makes the next paint look up pictures for the new look; pictures under
        // the old key are left to the cache.
        m_look.clear();
        break;
    default:
        break;
    }
    QProgressBar::changeEvent(event);
}

bool ChannelBar::event(QEvent *event)
{
    // A style sheet set on the bar or above it, or a new parent, changes how it looks.
    if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange)
        m_look.clear();
    // The base class still handles every event, including the ones that cleared the key.
    return QProgressBar::event(event);
}

void ChannelBar::paintEvent(QPaintEvent *event)
{
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    // A busy bar moves by itself: the style draws it.
    if (option.minimum == option.maximum) {
        QProgressBar::paintEvent(event);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // Besides the look, the key holds everything in the option that changes the pictures but not
    // the value: size, pixel ratio, enabled and orientation state, inversion, direction and
    // bottomToTop.
    const QString key = lookKey()
        + QStringLiteral("/%1x%2@%3/%4%5%6%7/")
              .arg(width())
              .arg(height())
              .arg(dpr)
              .arg(int(option.state & (QStyle::State_Enabled | QStyle::State_Horizontal)))
              .arg(int(option.invertedAppearance))
              .arg(int(option.direction))
              .arg(option.bottomToTop);
    QPixmap empty, full;
    // The cache may drop either picture on its own, so both are drawn again unless both are found.
    if (!QPixmapCache::find(key + QLatin1Char('0'), &empty) || !QPixmapCache::find(key + QLatin1Char('1'), &full)) {
        empty = picture(this, option, option.minimum, dpr);
        full = picture(this, option, option.maximum, dpr);
        QPixmapCache::insert(key + QLatin1Char('0'), empty);
        QPixmapCache::insert(key + QLatin1Char('1'), full);
    }

    QPainter painter(this);
    // The empty picture covers the whole bar; the full one is then copied only over the chunk.
    painter.drawPixmap(0, 0, empty);
    const QRect chunk = chunkRect(style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this), option);
    if (!chunk.isEmpty()) {
        // The source rectangle is in the full picture's device pixels: chunk (2, 50, 16, 25) at
        // ratio 2 becomes (4, 100, 32, 50).
        const QRectF source(chunk.x() * dpr, chunk.y() * dpr, chunk.width() * dpr, chunk.height() * dpr);
        painter.drawPixmap(QRectF(chunk), full, source);
    }
    // The text comes last, on top of both pictures, in the label rectangle the style gives.
    if (option.textVisible) {
        QStyleOptionProgressBar label = option;
        label.rect = style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, this);
        style()->drawControl(QStyle::CE_ProgressBarLabel, &label, &painter, this);
    }
}
