// SPDX-License-Identifier: GPL-3.0-or-later
// Level control of one channel of a scene: channel label, vertical slider and spin box.
#include "sliderwidget.h"

#include "ui_sliderwidget.h"

#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>

namespace {

constexpr int ShadowAlpha = 170;

} // namespace

SliderWidget::SliderWidget(int channel, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SliderWidget)
    , m_channel(channel)
{
    ui->setupUi(this);
    ui->lChannel->setText(QString::number(channel + 1));
    ui->lChannel->installEventFilter(this);
    // The fader is the up/down control; the spin box's own buttons would leave no room for "255".
    ui->sBValue->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui->sBValue->setStyleSheet(QStringLiteral("QSpinBox { padding-left: 0px; padding-right: 0px; }"));
    connect(ui->vSValue, &QSlider::valueChanged, this, &SliderWidget::sliderChanged);
    connect(ui->sBValue, QOverload<int>::of(&QSpinBox::valueChanged), this, &SliderWidget::spinBoxChanged);
}

SliderWidget::~SliderWidget()
{
    delete ui;
}

int SliderWidget::value() const
{
    return ui->sBValue->value();
}

void SliderWidget::setValue(int val)
{
    {
        const QSignalBlocker blockSpin(ui->sBValue);
        const QSignalBlocker blockSlider(ui->vSValue);
        ui->sBValue->setValue(val);
        ui->vSValue->setValue(val);
    }
    showLevel(val);
}

void SliderWidget::sliderChanged(int val)
{
    {
        const QSignalBlocker block(ui->sBValue);
        ui->sBValue->setValue(val);
    }
    showLevel(val);
    emit valueChanged(m_channel, val);
}

void SliderWidget::spinBoxChanged(int val)
{
    showLevel(val);
    {
        const QSignalBlocker block(ui->vSValue);
        ui->vSValue->setValue(val);
    }
    emit valueChanged(m_channel, val);
}

bool SliderWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The label's background already shows the level's grey; blue text on a mid grey is hard to
    // read, so the number gets a dark shadow (the style sheet cannot draw one).
    if (watched != ui->lChannel || event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    QPainter painter(ui->lChannel);
    const QRect r = ui->lChannel->contentsRect();
    painter.setPen(QColor(0, 0, 0, ShadowAlpha));
    painter.drawText(r.translated(1, 1), int(ui->lChannel->alignment()), ui->lChannel->text());
    painter.setPen(ui->lChannel->palette().color(QPalette::WindowText));
    painter.drawText(r, int(ui->lChannel->alignment()), ui->lChannel->text());
    return true;
}

void SliderWidget::showLevel(int val)
{
    // The label takes the grey of the level, like a lamp at that level.
    ui->lChannel->setStyleSheet(
        QStringLiteral("background-color: rgb(%1,%1,%1);color: #52B1EE;").arg(val));
}
