// SPDX-License-Identifier: GPL-3.0-or-later
// The status box of one connected dimmer: channel bars, measurements, errors and connection state.
#include "devicewidget.h"
#include "ui_devicewidget.h"

#include "channelwidget.h"
#include "connectionmanager.h"
#include "errorviewdelegate.h"
#include "statusunits.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <QToolButton>

const char DeviceWidget::BoxStyle[] =
    "QGroupBox{border: 2px solid #52B1EE; background: #323232;}"
    "QGroupBox[alarmBorder=\"true\"]{border: 2px solid #D20C16; background: #323232;}"
    // The pages lie under the title; painted like other pages they would hide its lower half.
    "QWidget#channelsPage, QWidget#infoPage, QScrollArea#channelsScroll, QWidget#channelsStrip"
    "{background: transparent;}"
    // Channel numbers dark on the blue indicators, like the text of the bars.
    "QLabel#lName{color: #000000;}"
    // Red lines on the grey of other lists can hardly be read.
    "QListView#lVErrors{background-color: #282828;}";
const char DeviceWidget::AlarmProperty[] = "alarmBorder";
const char *const DeviceWidget::LevelStyles[3] = {
    "color: #c8c8c8;",
    "color: #FF7E22;",
    "color: #D20C16;",
};

namespace {

const char BackProperty[] = "asBack";

// The indicators' strip: as tall as the indicators, plus the scroll bar when they do not fit.
class IndicatorScroll : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override { return QSize(widget() ? widget()->sizeHint().width() : 0, stripHeight()); }
    QSize minimumSizeHint() const override { return QSize(0, stripHeight()); }

protected:
    // The wheel scrolls the panel, not the strip: only a sideways turn moves the indicators.
    void wheelEvent(QWheelEvent *event) override
    {
        if (qAbs(event->angleDelta().x()) > qAbs(event->angleDelta().y()))
            QScrollArea::wheelEvent(event);
        else
            event->ignore();
    }

    void resizeEvent(QResizeEvent *event) override
    {
        const bool needed = needsBar();
        QScrollArea::resizeEvent(event);
        if (needed != m_barShown) {
            m_barShown = needed;
            updateGeometry();
        }
    }

private:
    bool needsBar() const { return widget() && widget()->minimumSizeHint().width() > width(); }
    int stripHeight() const
    {
        const int strip = widget() ? widget()->sizeHint().height() : 0;
        return strip + (m_barShown ? horizontalScrollBar()->sizeHint().height() : 0);
    }

    bool m_barShown = false;
};

bool flagAt(const QVector<quint8> &flags, int i)
{
    return i < flags.size() && flags.at(i) != 0;
}

} // namespace

DeviceWidget::DeviceWidget(const DeviceInfo &dev, QWidget *parent)
    : QGroupBox(parent)
    , ui(new Ui::DeviceWidget)
    , m_device(dev)
    , m_blinkTimer(new QTimer(this))
    , m_errorModel(new QStringListModel(this))
    , m_historyLink(new QToolButton(this))
{
    // Set before the children exist, so that they are polished only once.
    setStyleSheet(QLatin1String(BoxStyle));
    ui->setupUi(this);
    ui->pBError->hide();
    ui->pBRemoveDevice->hide();

    ui->lVErrors->setModel(m_errorModel);
    ui->lVErrors->setItemDelegate(new ErrorViewDelegate(ui->lVErrors));

    m_blinkTimer->setInterval(BlinkIntervalMs);
    connect(ui->pBError, &QPushButton::released, this, &DeviceWidget::changeShownInformation);
    connect(m_blinkTimer, &QTimer::timeout, this, &DeviceWidget::changeBoxBorder);
    connect(ui->pBClearErrors, &QPushButton::released, this, &DeviceWidget::clearErrors);
    connect(ui->pBRemoveDevice, &QPushButton::released, this, &DeviceWidget::removeThisWidget);
    connect(this, &DeviceWidget::clearErrorsInfo, ConnectionManager::instance(), &ConnectionManager::clearErrors);

    // Outside the layouts, in the empty left end of the title row (always in view, also when
    // the box is wider than the panel): the box keeps its layout.
    m_historyLink->setObjectName(QStringLiteral("tBHistory"));
    m_historyLink->setText(tr("History"));
    m_historyLink->setToolTip(tr("Show this dimmer's events and trends"));
    m_historyLink->setAutoRaise(true);
    m_historyLink->setCursor(Qt::PointingHandCursor);
    connect(m_historyLink, &QToolButton::clicked, this,
            [this] { emit historyRequested(m_device.address, m_device.name); });

    setTitleText(dev.name);
    QFont boxFont = QApplication::font();
    boxFont.setPointSize(TitlePointSize);
    setFont(boxFont);
    m_historyLink->setFont(QApplication::font());
    m_historyLink->adjustSize();
    m_historyLink->move(8, 3);

    // Value labels of a fixed size, wide enough for any value: a label whose size may change
    // makes the whole panel lay out its boxes again at every report.
    // Each as wide as its own widest value, no wider: the box must fit a 900 pixel window.
    const struct
    {
        QLabel *label;
        QStringList widest;
    } values[] = {
        {ui->lFrequency, {StatusUnits::frequencyText(0xFFFF)}}, {ui->lCurrent, {StatusUnits::currentText(0xFFFF)}},
        {ui->lTemp1, {StatusUnits::temperatureText(0xFFFF)}},   {ui->lTemp2, {StatusUnits::temperatureText(0xFFFF)}},
        {ui->lFan1, {StatusUnits::fanText(0), StatusUnits::fanText(1)}},     {ui->lFan2, {StatusUnits::fanText(0), StatusUnits::fanText(1)}},
        {ui->lPV1, {StatusUnits::voltageText(0xFFFF)}},         {ui->lPV2, {StatusUnits::voltageText(0xFFFF)}},
        {ui->lPV3, {StatusUnits::voltageText(0xFFFF)}},
    };
    for (const auto &value : values) {
        QLabel *label = value.label;
        label->ensurePolished();
        int width = label->minimumWidth();
        for (const QString &text : value.widest)
            width = qMax(width, label->fontMetrics().horizontalAdvance(text) + 2 * label->margin() + 4);
        label->setFixedSize(width, label->sizeHint().height());
    }

    // The indicators scroll on their own when the box is narrower than they are, so that the
    // box fits a narrow window with its information button and REMOVE in sight.
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("channelsStrip"));
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(ui->channelsLayout->spacing());
    // A bogus discovery answer may claim thousands of channels; the status reports carry 24.
    const int count = qBound(0, dev.channelCount, int(MaxChannels));
    for (int i = 0; i < count; ++i) {
        auto *channel = new ChannelWidget(i, strip);
        stripLayout->addWidget(channel);
        m_channelWidgets.append(channel);
    }
    auto *scroll = new IndicatorScroll(ui->channelsPage);
    scroll->setObjectName(QStringLiteral("channelsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setWidget(strip);
    scroll->viewport()->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    ui->channelsLayout->addWidget(scroll);
}

DeviceWidget::~DeviceWidget()
{
    delete ui;
}

QStringList DeviceWidget::errorLines() const
{
    showPending();
    return m_errorModel->stringList();
}

bool DeviceWidget::isBlinking() const
{
    showPending();
    return m_blinkTimer->isActive();
}

bool DeviceWidget::hasAlarmBorder() const
{
    showPending();
    return property(AlarmProperty).toBool();
}

QList<ChannelWidget *> DeviceWidget::channelWidgets() const
{
    showPending();
    return m_channelWidgets;
}

void DeviceWidget::setStatus(const StatusInfo &info)
{
    // A progress bar repaints at once at every new value, and every part that changes asks for
    // its own repaint, each costing a walk over all the boxes of the panel. So the box takes the
    // report with updates off and is then repainted once, and only while some of it is in view;
    // followIfInView() repaints it when it comes into view.
    setUpdatesEnabled(false);
    m_errorCount = 0;
    m_reconnecting = false;
    setTitleText(info.name());
    m_device.name = info.name();
    m_pending = info;
    m_hasPending = true;
    // A poll brings a report for every box, and most are out of sight on a large rig: only
    // those in view, or in a window not on screen at all, take theirs in at once.
    if (!window()->isVisible() || !visibleRegion().isEmpty())
        showPending();
    followIfInView();
}

void DeviceWidget::showPending() const
{
    if (!m_hasPending)
        return;
    auto *self = const_cast<DeviceWidget *>(this);
    self->m_hasPending = false;
    self->showStatus(m_pending);
}

void DeviceWidget::followIfInView()
{
    if ((m_hasPending || !updatesEnabled()) && !visibleRegion().isEmpty()) {
        showPending();
        setUpdatesEnabled(true);
    }
}

void DeviceWidget::moveEvent(QMoveEvent *event)
{
    QGroupBox::moveEvent(event);
    followIfInView();
}

void DeviceWidget::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    followIfInView();
}

void DeviceWidget::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    // Shown with its parents: whether it is in view is known once they are all shown.
    QTimer::singleShot(0, this, &DeviceWidget::followIfInView);
}

void DeviceWidget::showStatus(const StatusInfo &info)
{
    const StatusErrors errors = info.errors();
    const bool alarm = errors.errorFlag() != 0;

    // Back from the connection-error state: its text and button go with it.
    ui->pBRemoveDevice->hide();
    ui->lDeviceInfo->hide();
    if (ui->stackedWidget->currentWidget() == ui->channelsPage && ui->pBError->property(BackProperty).toBool())
        setBackProperty(false);
    m_errorCount = 0;
    m_reconnecting = false;

    if (!(m_infoByUser && alarm)) {
        if (ui->stackedWidget->currentWidget() != ui->channelsPage)
            ui->stackedWidget->setCurrentWidget(ui->channelsPage);
        if (ui->pBError->property(BackProperty).toBool())
            setBackProperty(false);
        m_infoByUser = false;
    }

    const QVector<ChannelInfo> channels = info.channels();
    for (int i = 0; i < channels.size() && i < m_channelWidgets.size(); ++i) {
        m_channelWidgets.at(i)->setChannelInfo(channels.at(i));
        m_channelWidgets.at(i)->setErrorLevel(uchar(errors.channelErrorLevel(i)));
    }

    setTitleText(info.name());
    if (info.name() != m_device.name)
        m_device.name = info.name();

    if (alarm) {
        ui->pBClearErrors->show();
        ui->pBError->show();
        ui->lVErrors->show();
        if (!m_blinkTimer->isActive())
            m_blinkTimer->start(BlinkIntervalMs);
    } else {
        m_blinkTimer->stop();
        m_borderRed = false;
        setAlarmBorder(false);
        ui->pBError->hide();
        ui->pBClearErrors->hide();
    }

    const QVector<quint16> volts = info.phaseVoltages();
    const QVector<quint16> temps = info.temperatures();
    const QVector<quint8> fans = info.fans();
    QLabel *const voltLabels[] = {ui->lPV1, ui->lPV2, ui->lPV3};
    QLabel *const tempLabels[] = {ui->lTemp1, ui->lTemp2};
    QLabel *const fanLabels[] = {ui->lFan1, ui->lFan2};
    for (int i = 0; i < 3; ++i)
        voltLabels[i]->setText(StatusUnits::voltageText(volts.value(i)));
    ui->lFrequency->setText(StatusUnits::frequencyText(info.frequency()));
    ui->lCurrent->setText(StatusUnits::currentText(info.current()));
    for (int i = 0; i < 2; ++i) {
        tempLabels[i]->setText(StatusUnits::temperatureText(temps.value(i)));
        fanLabels[i]->setText(StatusUnits::fanText(fans.value(i)));
    }

    for (int i = 0; i < 2; ++i) {
        int level = 0;
        if (flagAt(errors.thermistorMissing(), i) || flagAt(errors.thermistorShorted(), i))
            level = 2;
        else if (flagAt(errors.temperatureWarning(), i))
            level = 1;
        setLevel(tempLabels[i], level);
    }
    for (int i = 0; i < 3; ++i) {
        const bool bad = flagAt(errors.phaseLoss(), i) || flagAt(errors.phaseError(), i);
        setLevel(voltLabels[i], bad ? 2 : 0);
    }

    ui->fInfo->show();

    const QStringList lines = errorList(errors);
    if (lines != m_errorModel->stringList())
        m_errorModel->setStringList(lines);
}

QStringList DeviceWidget::errorList(const StatusErrors &errors)
{
    QStringList lines;
    const QVector<quint8> outputShorted = errors.outputShorted();
    const QVector<quint8> triacShorted = errors.triacShorted();
    const QVector<quint8> overload = errors.overload();
    const QVector<quint8> fuseMissing = errors.fuseMissing();
    const QVector<quint8> openCircuit = errors.openCircuit();
    for (int ch = 0; ch < MaxChannels; ++ch) {
        QStringList group;
        if (flagAt(outputShorted, ch))
            group << tr("#E:\tOUTPUT SHORTED");
        if (flagAt(triacShorted, ch))
            group << tr("#E:\tTRIAC SHORTED");
        if (flagAt(overload, ch))
            group << tr("#W:\tOVERLOAD");
        if (flagAt(fuseMissing, ch))
            group << tr("#W:\tFUSE MISSING");
        if (flagAt(openCircuit, ch))
            group << tr("#W:\tOPEN CIRCUT");
        if (!group.isEmpty()) {
            lines << tr("CHANNEL: %1").arg(ch + 1);
            lines << group;
        }
    }

    const QVector<quint8> phaseLoss = errors.phaseLoss();
    for (int i = 0; i < phaseLoss.size(); ++i)
        if (phaseLoss.at(i))
            lines << tr("#E:PHASE %1 LOSS").arg(i + 1);
    const QVector<quint8> phaseError = errors.phaseError();
    for (int i = 0; i < phaseError.size(); ++i)
        if (phaseError.at(i))
            lines << tr("#E:PHASE %1 ERROR 1").arg(i + 1);
    const QVector<quint8> thermistorMissing = errors.thermistorMissing();
    for (int i = 0; i < thermistorMissing.size(); ++i)
        if (thermistorMissing.at(i))
            lines << tr("#E:TERMISTOR %1 MISSING").arg(i + 1);
    const QVector<quint8> thermistorShorted = errors.thermistorShorted();
    for (int i = 0; i < thermistorShorted.size(); ++i)
        if (thermistorShorted.at(i))
            lines << tr("#E:TERMISTOR %1 SHORTED").arg(i + 1);
    const QVector<quint8> moduleNotResponding = errors.moduleNotResponding();
    for (int i = 0; i < moduleNotResponding.size(); ++i)
        if (moduleNotResponding.at(i))
            lines << tr("#E:MODULE %1 NOT RESPONDING").arg(i + 1);
    return lines;
}

void DeviceWidget::setConnectionError(QAbstractSocket::SocketError error)
{
    // The report before the error shows first, as it came first.
    showPending();
    if (m_errorCount >= MaxConnectionErrors) {
        emit connectionLost(m_device.address);
        return;
    }
    ++m_errorCount;

    ui->stackedWidget->setCurrentWidget(ui->infoPage);
    ui->lDeviceInfo->show();
    ui->pBRemoveDevice->show();
    ui->lVErrors->hide();
    ui->pBClearErrors->hide();
    ui->fInfo->hide();

    // These errors start a new connection, which goes on until a good status: the box keeps
    // saying so over the errors of the attempts.
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::NetworkError:
        m_reconnecting = true;
        break;
    default:
        break;
    }
    const QString reconnecting = m_reconnecting ? QLatin1Char('\n') + tr("TRYING TO RECONNECT") : QString();
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        ui->lDeviceInfo->setText(tr("CONNECTION REFUESD\n%1").arg(m_errorCount) + reconnecting);
        break;
    case QAbstractSocket::RemoteHostClosedError:
        ui->lDeviceInfo->setText(tr("REMOTE HOST CLOSED CONNECTION.\nTRYING TO RECONNECT"));
        break;
    case QAbstractSocket::SocketTimeoutError:
        ui->lDeviceInfo->setText(tr("TIMEOUT\n%1").arg(m_errorCount) + reconnecting);
        break;
    case QAbstractSocket::NetworkError:
        ui->lDeviceInfo->setText(tr("NETWORK ERROR\n%1").arg(m_errorCount) + reconnecting);
        break;
    default:
        break;
    }
}

void DeviceWidget::changeShownInformation()
{
    showPending();
    if (ui->stackedWidget->currentWidget() == ui->channelsPage) {
        ui->stackedWidget->setCurrentWidget(ui->infoPage);
        ui->lDeviceInfo->hide();
        setBackProperty(true);
        m_infoByUser = true;
    } else {
        setBackProperty(false);
        ui->stackedWidget->setCurrentWidget(ui->channelsPage);
        m_infoByUser = false;
    }
}

void DeviceWidget::changeBoxBorder()
{
    setAlarmBorder(!m_borderRed);
    m_borderRed = !m_borderRed;
}

void DeviceWidget::clearErrors()
{
    emit clearErrorsInfo(m_device.address);
}

void DeviceWidget::removeThisWidget()
{
    emit removeConnection(m_device.address);
}

void DeviceWidget::setBackProperty(bool asBack)
{
    ui->pBError->setProperty(BackProperty, asBack);
    // A dynamic property only changes the style sheet's choice after a new polish.
    ui->pBError->style()->unpolish(ui->pBError);
    ui->pBError->style()->polish(ui->pBError);
    ui->pBError->update();
}

void DeviceWidget::setAlarmBorder(bool alarm)
{
    if (hasAlarmBorder() == alarm)
        return;
    setProperty(AlarmProperty, alarm);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void DeviceWidget::setTitleText(const QString &name)
{
    // The title takes '&' as a shortcut marker; a dimmer name shows as typed.
    QString text = name;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (title() != text)
        setTitle(text);
}

void DeviceWidget::setLevel(QLabel *label, int level)
{
    const QString sheet = QLatin1String(LevelStyles[qBound(0, level, 2)]);
    if (label->styleSheet() != sheet)
        label->setStyleSheet(sheet);
}
