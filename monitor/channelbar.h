// SPDX-License-Identifier: GPL-3.0-or-later
// The output bar of a channel indicator: a progress bar that paints what its style paints, fast.
#pragma once

#include <QProgressBar>
#include <QString>

class QStyleOptionProgressBar;

// The style's own drawing of a vertical bar turns every fill and border by a quarter turn,
// which costs as much as the rest of a status box together, and a poll redraws every bar in
// view. So the bar asks the style once for two pictures of itself, empty and full, without
// text, and draws the full one cut at its level over the empty one, then the style's text.
// The pictures are shared by all bars that look alike (same size, style sheets and font).
class ChannelBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit ChannelBar(QWidget *parent = nullptr);

    // The part of the contents that the chunk fills at the bar's value, as the style sheet
    // engine lays it out: from the bottom up (the top down when inverted) for a vertical bar.
    static QRect chunkRect(const QRect &contents, const QStyleOptionProgressBar &option);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // What makes two bars look alike, besides their value and text.
    QString lookKey();

    QString m_look;
};
