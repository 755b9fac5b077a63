// SPDX-License-Identifier: GPL-3.0-or-later
// One channel of a connected dimmer: its number, its output bar coloured by error level, and a tool tip.
#include "channelwidget.h"
#include "ui_channelwidget.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTimer>

const char ChannelWidget::WarningChunkStyle[] = "QProgressBar::chunk{background: orange;}";
const char ChannelWidget::WarningEmptyStyle[] =
    "QProgressBar{background: orange;}QProgressBar::chunk{background: orange;}";
const char ChannelWidget::ErrorChunkStyle[] = "QProgressBar::chunk{background: #D20C16;}";
const char ChannelWidget::ErrorEmptyStyle[] =
    "QProgressBar{background: #D20C16;}QProgressBar::chunk{background: #D20C16;}";

ChannelWidget::ChannelWidget(int channel, QWidget *parent)
    : QWidget(parent)
    , m_channel(channel)
    , ui(new Ui::ChannelWidget)
{
    ui->setupUi(this);
    // The application style sheet paints this widget's background.
    setAttribute(Qt::WA_StyledBackground);
    // Channels are counted from 0 but shown from 1: channel 0 is labelled "1".
    ui->lName->setText(QString::number(channel + 1));
    ui->pBValue->setFormat(tr("%p%"));
    // Both child widgets pass their tool tip events through eventFilter, which shows the text
    // built from the last report.
    ui->lName->installEventFilter(this);
    ui->pBValue->installEventFilter(this);
}

ChannelWidget::~ChannelWidget()
{
    delete ui;
}

QString ChannelWidget::sourceName(int source)
{
    // QT_TRANSLATE_NOOP only marks the names for translation; they are translated in the same
    // "QObject" context when returned below.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("QObject", "DMX1"),    QT_TRANSLATE_NOOP("QObject", "DMX2"),
        QT_TRANSLATE_NOOP("QObject", "Artnet1"), QT_TRANSLATE_NOOP("QObject", "Artnet2"),
        QT_TRANSLATE_NOOP("QObject", "Artnet3"), QT_TRANSLATE_NOOP("QObject", "Analog"),
        QT_TRANSLATE_NOOP("QObject", "Always on"), QT_TRANSLATE_NOOP("QObject", "No signal"),
        QT_TRANSLATE_NOOP("QObject", "Total"),
    };
    // The array index is the source value: 0 is DMX1 and 8 is Total, while 9 or -1 come back as
    // "9" or "-1".
    if (source >= 0 && source < int(sizeof(names) / sizeof(names[0])))
        return QCoreApplication::translate("QObject", names[source]);
    return QString::number(source);
}

QString ChannelWidget::toolTipFor(const ChannelInfo &info)
{
    QString text;
    // The output is divided by ten to give a percentage: 537 shows as 53.7%.
    text += tr("Channel output:\t%1%\n").arg(info.output() / 10.0, 0, 'g', 6);
    text += tr("Input value:\t\t%1\n").arg(info.inputValue());
    text += tr("Fuse:\t\t\t%1\n").arg(info.fuseOk() ? tr("OK") : tr("NO"));
    text += tr("Merge mode:\t%1\n").arg(sourceName(info.source()));

    // The two DMX lines, then the Art-Net universes; analog, always-on, no-signal and total are
    // left out. A report with fewer inputs lists only those it has.
    const QVector<quint16> inputs = info.inputs();
    for (int i = 0; i < 2 && i < inputs.size(); ++i)
        text += tr("%1: \t\t\t%2\n").arg(sourceName(i)).arg(inputs.at(i));
    // With eight inputs i runs from 2 to 4, listing the three Art-Net universes; the last three
    // inputs are never listed, and fewer than six inputs list none here.
    for (int i = 2; i < inputs.size() - 3; ++i)
        text += tr("%1: \t\t%2\n").arg(sourceName(i)).arg(inputs.at(i));

    // Every line ends in a newline, so the last one is chopped to leave no empty line at the
    // bottom of the tip.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

void ChannelWidget::setChannelInfo(const ChannelInfo &info)
{
    // The bar value set here is what setErrorLevel later reads to choose between the empty and the
    // chunk style.
    ui->pBValue->setValue(info.output());
    m_info = info;
    // The tool tip is only marked stale; toolTipText rebuilds it the next time it is asked for.
    m_toolTipDirty = true;
}

QString ChannelWidget::toolTipText() const
{
    // Built when asked for: every poll brings a report for every channel of every dimmer, and
    // a tool tip is looked at once in a while.
    if (m_toolTipDirty) {
        m_toolTipText = toolTipFor(m_info);
        m_toolTipDirty = false;
    }
    return m_toolTipText;
}

bool ChannelWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && (watched == ui->lName || watched == ui->pBValue)) {
        const QString text = toolTipText();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, static_cast<QWidget *>(watched));
        // Returning true keeps the child widgets from handling the tool tip themselves; an empty
        // text hides any tip already shown.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ChannelWidget::setErrorLevel(uchar lvl)
{
    // An unchanged level returns early, so a report that repeats the level does not set the style
    // sheet again.
    if (lvl == m_errorLevel)
        return;
    m_errorLevel = lvl;

    // Whether the bar counts as empty is judged by its value at the moment the level changes.
    const bool empty = ui->pBValue->value() == 0;
    switch (lvl) {
    case 0:
        // Level 0 removes the bar's own sheet, giving it back to the application style; levels
        // above 2 only record the level and keep the current sheet.
        ui->pBValue->setStyleSheet(QString());
        break;
    case 1:
        ui->pBValue->setStyleSheet(QLatin1String(empty ? WarningEmptyStyle : WarningChunkStyle));
        break;
    case 2:
        ui->pBValue->setStyleSheet(QLatin1String(empty ? ErrorEmptyStyle : ErrorChunkStyle));
        break;
    default:
        break;
    }
}

void ChannelWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // The tool tip is queued, so it is shown after the press has been fully handled.
    QTimer::singleShot(0, this, &ChannelWidget::showToolTip);
}

void ChannelWidget::showToolTip()
{
    // A click shows the tip at the widget's top-left corner, not at the mouse.
    QToolTip::showText(mapToGlobal(QPoint(0, 0)), toolTipText(), this);
}
