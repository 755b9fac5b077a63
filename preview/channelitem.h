// SPDX-License-Identifier: GPL-3.0-or-later
// One channel square on the stage plan: its key, its three texts and its full dimmer label.
#pragma once

#include "channelkey.h"
#include "statusinfo.h"

#include <QColor>
#include <QFont>
#include <QGraphicsRectItem>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QString>

// Laid-out texts, their pictures and the fonts shared by the squares of one plan: numbers,
// levels and labels repeat across squares and polls, so each is laid out and drawn once.
// Owned by the plan, outliving no application object.
class ChannelTextCache
{
public:
    // Room around a text in its picture for glyphs that reach beyond their advance.
    static constexpr int PictureMargin = 3;
    // Pictures kept of one kind of text at most; numbers and levels are far fewer, labels
    // as many as dimmer names seen, which a long session may change again and again.
    static constexpr int MaxPictures = 5000;

    ChannelTextCache();
    const QFont &font(int n) const { return m_fonts[n]; }
    QStaticText text(int n, const QString &text);
    // Text n drawn in colour on a transparent ground at (PictureMargin, PictureMargin), at the
    // device pixel ratio dpr.
    QPixmap picture(int n, const QStaticText &text, const QColor &colour, qreal dpr);

private:
    QFont m_fonts[3];
    QHash<QString, QStaticText> m_laidOut[3];
    // Per kind of text: the pictures by colour and text, all at one device pixel ratio.
    struct Pictures
    {
        qreal dpr = 0;
        int count = 0;
        QHash<QRgb, QHash<QString, QPixmap>> byColour;
    };
    Pictures m_pictures[3];
};

// The square paints its three texts itself: with 2400 squares on a plan that changes every
// poll, text items with documents of their own cost far more than a poll may take.
class ChannelItem : public QGraphicsRectItem
{
public:
    enum { Type = UserType + 940 };
    enum Text { LabelText = 0, NumberText = 1, LevelText = 2 };
    static constexpr int TextCount = 3;
    static constexpr double Size = 47.0;
    // Texts are laid out as in a text box of the square's width with this inner margin.
    static constexpr double TextMargin = 4.0;
    // Share of the square's width that a shortened label may fill.
    static constexpr double LabelFill = 0.85;
    static constexpr double OutlineWidth = 3.0;
    // The dashed frame of a selected square lies this far outside its outline.
    static constexpr double SelectionGap = 2.0;

    ChannelItem(const ChannelKey &key, ChannelTextCache *cache);

    int type() const override { return Type; }
    // Room for the selection frame around the outline.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    ChannelKey key() const { return m_key; }
    // The text shown as text n; the label shortened to fit.
    QString text(int n) const { return m_texts[n].text(); }
    // Top of text n's box and its font (application font at a pixel size).
    static double textTop(int n);
    static QFont textFont(int n);

    // The full label as last given; the item shows it shortened to fit its width.
    QString label() const { return m_label; }
    void setLabel(const QString &label);
    // The label part that fits: characters are dropped from the end until it is narrower
    // than LabelFill of the square's width in font.
    static QString shortenedLabel(QString label, const QFont &font);

    // Level text: the output in percent, or nothing.
    void setLevelText(const QString &text);
    QColor textColour() const { return m_textColour; }
    void setTextColour(const QColor &colour);
    void setColours(const QColor &fill, const QColor &outline);

    // The last channel report shown and its fault flags: an unchanged report costs nothing,
    // and the tool tip is built from them only when it is asked for. hasReport is false in
    // the No data state.
    bool hasReport = false;
    ChannelInfo shownInfo;
    unsigned shownFlags = 0;

private:
    void setText(int n, const QString &text);

    ChannelKey m_key;
    ChannelTextCache *m_cache;
    QStaticText m_texts[TextCount];
    // The texts' pictures in the text colour, taken from the cache when first drawn.
    QPixmap m_pictures[TextCount];
    QString m_label;
    QColor m_textColour = Qt::black;
};
