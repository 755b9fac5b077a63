// SPDX-License-Identifier: GPL-3.0-or-later
// One channel square on the stage plan: its key, its three texts and its full dimmer label.
#include "channelitem.h"

#include <QApplication>
#include <QPaintDevice>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

struct TextPlace
{
    double top;
    int pixelSize;
};
constexpr TextPlace Places[ChannelItem::TextCount] = {{-23.5, 8}, {-13.5, 12}, {1.5, 12}};

} // namespace

ChannelTextCache::ChannelTextCache()
{
    for (int n = 0; n < ChannelItem::TextCount; ++n)
        m_fonts[n] = ChannelItem::textFont(n);
}

QStaticText ChannelTextCache::text(int n, const QString &text)
{
    QHash<QString, QStaticText> &laidOut = m_laidOut[n];
    auto it = laidOut.find(text);
    if (it == laidOut.end()) {
        QStaticText fresh(text);
        // Plain text: labels come from the dimmers and are shown as typed, never as markup.
        fresh.setTextFormat(Qt::PlainText);
        fresh.setPerformanceHint(QStaticText::AggressiveCaching);
        fresh.prepare(QTransform(), m_fonts[n]);
        // Labels are many and change rarely: they are not kept.
        if (n == ChannelItem::LabelText)
            return fresh;
        it = laidOut.insert(text, fresh);
    }
    return it.value();
}

QPixmap ChannelTextCache::picture(int n, const QStaticText &text, const QColor &colour, qreal dpr)
{
    Pictures &pictures = m_pictures[n];
    if (pictures.dpr != dpr || pictures.count >= MaxPictures) {
        pictures.byColour.clear();
        pictures.count = 0;
        pictures.dpr = dpr;
    }
    QHash<QString, QPixmap> &ofColour = pictures.byColour[colour.rgba()];
    const auto kept = ofColour.constFind(text.text());
    if (kept != ofColour.cend())
        return kept.value();

    const QSizeF size = text.size();
    const QSize logical(int(std::ceil(size.width())) + 2 * PictureMargin,
                        int(std::ceil(size.height())) + 2 * PictureMargin);
    QPixmap picture(logical * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(colour);
    painter.setFont(m_fonts[n]);
    painter.drawStaticText(QPointF(PictureMargin, PictureMargin), text);
    painter.end();
    ofColour.insert(text.text(), picture);
    ++pictures.count;
    return picture;
}

ChannelItem::ChannelItem(const ChannelKey &key, ChannelTextCache *cache)
    : QGraphicsRectItem(-Size / 2, -Size / 2, Size, Size)
    , m_key(key)
    , m_cache(cache)
{
    setText(NumberText, QString::number(key.second + 1));
}

double ChannelItem::textTop(int n)
{
    return Places[n].top;
}

QFont ChannelItem::textFont(int n)
{
    QFont font = QApplication::font();
    font.setPixelSize(Places[n].pixelSize);
    return font;
}

QString ChannelItem::shortenedLabel(QString label, const QFont &font)
{
    const QFontMetricsF metrics(font);
    while (!label.isEmpty() && metrics.horizontalAdvance(label) >= LabelFill * Size)
        label.chop(1);
    return label;
}

void ChannelItem::setText(int n, const QString &text)
{
    if (m_texts[n].text() == text)
        return;
    m_texts[n] = m_cache->text(n, text);
    m_pictures[n] = QPixmap();
    update();
}

void ChannelItem::setLabel(const QString &label)
{
    m_label = label;
    setText(LabelText, shortenedLabel(label, m_cache->font(LabelText)));
}

void ChannelItem::setLevelText(const QString &text)
{
    setText(LevelText, text);
}

void ChannelItem::setTextColour(const QColor &colour)
{
    if (colour == m_textColour)
        return;
    m_textColour = colour;
    for (QPixmap &picture : m_pictures)
        picture = QPixmap();
    update();
}

void ChannelItem::setColours(const QColor &fill, const QColor &outline)
{
    setBrush(fill);
    setPen(QPen(outline, OutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

QRectF ChannelItem::boundingRect() const
{
    const double pad = OutlineWidth / 2 + SelectionGap + 1;
    return rect().adjusted(-pad, -pad, pad, pad);
}

void ChannelItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(widget)
    // Outline and fill as a 3 pixel square-cap, miter-join pen over the filled square would
    // draw them, but as two fills: stroking thousands of squares per repaint is slow.
    const double half = OutlineWidth / 2;
    const QRectF square = rect();
    painter->fillRect(square.adjusted(-half, -half, half, half), pen().color());
    painter->fillRect(square.adjusted(half, half, -half, -half), brush());

    if (option->state & QStyle::State_Selected) {
        const double gap = half + SelectionGap;
        const QRectF frame = square.adjusted(-gap, -gap, gap, gap);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Qt::black, 0, Qt::SolidLine));
        painter->drawRect(frame);
        painter->setPen(QPen(Qt::white, 0, Qt::DashLine));
        painter->drawRect(frame);
    }

    // Drawn as they are, without a turn or a scale (always, on the plan), the texts are
    // pictures laid at whole device pixels: a few thousand squares each drawing three texts
    // glyph by glyph cost more than a poll may take.
    const QTransform &transform = painter->worldTransform();
    const bool pictures = transform.type() <= QTransform::TxTranslate;
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (!pictures)
        painter->setPen(m_textColour);
    for (int n = 0; n < TextCount; ++n) {
        const QStaticText &text = m_texts[n];
        if (text.text().isEmpty())
            continue;
        // Centred on the square, the first line where a text box at this top would put it.
        const QPointF origin(-text.size().width() / 2, Places[n].top + TextMargin);
        if (pictures) {
            const QPointF device = origin + QPointF(transform.dx(), transform.dy());
            const QPointF snapped(std::round(device.x() * dpr) / dpr, std::round(device.y() * dpr) / dpr);
            const double margin = ChannelTextCache::PictureMargin;
            QPixmap &picture = m_pictures[n];
            if (picture.isNull() || picture.devicePixelRatio() != dpr)
                picture = m_cache->picture(n, text, m_textColour, dpr);
            painter->drawPixmap(snapped - QPointF(transform.dx() + margin, transform.dy() + margin), picture);
        } else {
            painter->setFont(m_cache->font(n));
            painter->drawStaticText(origin, text);
        }
    }
}
