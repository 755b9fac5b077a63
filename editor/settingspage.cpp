// SPDX-License-Identifier: GPL-3.0-or-later
// The "Settings" editor page: dimmer curves and the dimmer-wide settings.
#include "settingspage.h"

#include "configcheck.h"

#include "curveshaping.h"
#include "ui_settingspage.h"
#include "widgetsignalblocker.h"

#include <QMessageBox>
#include <QSignalBlocker>

namespace {

struct UniverseRow {
    QSpinBox *subnet;
    QSpinBox *port;
    QLabel *label;
};

// Universe 0 is row A and universe 1 is row B; any other number gives row C.
UniverseRow universeRow(const Ui::SettingsPage *ui, int universe)
{
    switch (universe) {
    case 0:
        return { ui->sBUniASubnet, ui->sBUniAPort, ui->lUniA };
    case 1:
        return { ui->sBUniBSubnet, ui->sBUniBPort, ui->lUniB };
    default:
        return { ui->sBUniCSubnet, ui->sBUniCPort, ui->lUniC };
    }
}

QString universeText(int subnet, int port)
{
    // The shown universe number counts from 1 over 16 ports for each subnet: subnet 1, port 2
    // shows "(19)".
    return QStringLiteral("(%1)").arg(subnet * 16 + port + 1);
}

constexpr int CurveListItemGap = 12;
// Room the list view keeps below its last row before it wraps to the next column.
constexpr int CurveListSlack = 4;

// Text that is not a number gives 0; "0123" gives 123.
int passwordNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

SettingsPage::SettingsPage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SettingsPage)
{
    ui->setupUi(this);
    // The ranges set in the form, kept before limitFanRanges narrows them, so fillSettings can put
    // them back.
    m_minFanTop = ui->sBMinFan->maximum();
    m_maxFanBottom = ui->sBMaxFan->minimum();

    // The curve types in two columns of five, predefined beside user curves, all in sight.
    QListWidget *types = ui->lWCurveType;
    types->ensurePolished();
    int columnWidth = 0;
    // The widest item sets the column width, so every curve name fits in both columns.
    for (int row = 0; row < types->count(); ++row)
        columnWidth = qMax(columnWidth, types->sizeHintForIndex(types->model()->index(row, 0)).width());
    const QSize cell(columnWidth + CurveListItemGap, types->sizeHintForRow(0));
    // Rows for two columns, rounded up: 9 curves would give 5 rows, and so would 10.
    const int rows = (DimmerConfig::CurveCount + 1) / 2;
    const int frame = 2 * types->frameWidth();
    types->setGridSize(cell);
    // Two cells wide and `rows` cells tall, plus both frame edges and the slack, so no item wraps
    // out of sight.
    types->setFixedSize(2 * cell.width() + frame, rows * cell.height() + frame + CurveListSlack);
    // Rows follow the curve indexes, so the row of ChannelConfig::CurveLinear is that curve.
    types->setCurrentRow(ChannelConfig::CurveLinear);
    // Point N sits at index N - 1, the same index its set point has.
    for (int i = 1; i <= CurveShaping::EditablePoints; ++i)
        ui->cBPoint->addItem(tr("Point %1").arg(i));
    // The names come in the order of the map's keys, which QMap sorts by text.
    ui->cBStartScreen->addItems(LcdConfig::resumeScreenMap().keys());
    ui->sBAdminPass->setValue(passwordNumber(QLatin1String(DimmerConfig::DefaultAdminPassword)));
    ui->sBExpertPass->setValue(passwordNumber(QLatin1String(DimmerConfig::DefaultExpertPassword)));
    ui->sBUserPass->setValue(passwordNumber(QLatin1String(DimmerConfig::DefaultUserPassword)));
    // The scene number shows only while the no-signal action is the scene action.
    ui->sBNoSignalScene->hide();

    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);

    connect(ui->lWCurveType, &QListWidget::currentRowChanged, this, &SettingsPage::curveTypeChanged);
    connect(ui->cBPoint, indexChanged, this, &SettingsPage::currentPointChanged);
    connect(ui->pBSetPoint, &QPushButton::released, this, &SettingsPage::setUserPoint);
    connect(ui->pBCopyCurve, &QPushButton::released, this, &SettingsPage::copyCurve);
    connect(ui->pBPasteCurve, &QPushButton::released, this, &SettingsPage::pasteCurve);

    connect(ui->lEIp, &QLineEdit::editingFinished, this, &SettingsPage::setIp);
    connect(ui->lEMask, &QLineEdit::editingFinished, this, &SettingsPage::setNetmask);
    connect(ui->lEGateway, &QLineEdit::editingFinished, this, &SettingsPage::setGateway);
    connect(ui->sBUniASubnet, valueChanged, this, &SettingsPage::uniASubnetChanged);
    connect(ui->sBUniAPort, valueChanged, this, &SettingsPage::uniAPortChanged);
    connect(ui->sBUniBSubnet, valueChanged, this, &SettingsPage::uniBSubnetChanged);
    connect(ui->sBUniBPort, valueChanged, this, &SettingsPage::uniBPortChanged);
    connect(ui->sBUniCSubnet, valueChanged, this, &SettingsPage::uniCSubnetChanged);
    connect(ui->sBUniCPort, valueChanged, this, &SettingsPage::uniCPortChanged);
    connect(ui->cBFanMode, indexChanged, this, &SettingsPage::fanModeChanged);
    connect(ui->sBMinFan, valueChanged, this, &SettingsPage::minFanChanged);
    connect(ui->sBMaxFan, valueChanged, this, &SettingsPage::maxFanChanged);
    connect(ui->cBScreenSaver, &QCheckBox::toggled, this, &SettingsPage::setScreenSaverEnabled);
    connect(ui->sBSaverMin, valueChanged, this, &SettingsPage::setSaverMin);
    connect(ui->cBStartScreen, &QComboBox::currentTextChanged, this, &SettingsPage::setStartScreen);
    connect(ui->cBUsePasswords, &QCheckBox::toggled, this, &SettingsPage::usePasswords);
    // The number, not the typed text: "0123" while typing must be stored as "123".
    connect(ui->sBAdminPass, valueChanged, this, [this](int v) { setAdminPass(QString::number(v)); });
    connect(ui->sBExpertPass, valueChanged, this, [this](int v) { setExpertPass(QString::number(v)); });
    connect(ui->sBUserPass, valueChanged, this, [this](int v) { setUserPass(QString::number(v)); });
    connect(ui->cBNoSignal, indexChanged, this, &SettingsPage::setNoSignalAction);
    connect(ui->sBNoSignalScene, valueChanged, this, &SettingsPage::setNoSignalScene);
}

SettingsPage::~SettingsPage()
{
    delete ui;
}

void SettingsPage::setConfigAccess(ConfigAccess access)
{
    m_config = std::move(access);
}

QString SettingsPage::listText(const DimmerConfig &config)
{
    return config.name + QStringLiteral(" [%1]").arg(config.address.toString());
}

bool SettingsPage::parseAddress(const QString &text, QHostAddress &address)
{
    // Spaces around the typed address are accepted.
    return ConfigCheck::parseDottedAddress(text.trimmed(), &address);
}

DimmerConfig *SettingsPage::config() const
{
    return m_config ? m_config() : nullptr;
}

CurveConfig *SettingsPage::currentCurve() const
{
    DimmerConfig *c = config();
    const int row = ui->lWCurveType->currentRow();
    if (!c || row < 0 || row >= c->curves.size())
        return nullptr;
    return &c->curves[row];
}

bool SettingsPage::isUserCurveRow() const
{
    const int row = ui->lWCurveType->currentRow();
    // Rows from PredefinedCurveCount up to, but not including, CurveCount are user curves; all
    // other rows are predefined.
    return row >= DimmerConfig::PredefinedCurveCount && row < DimmerConfig::CurveCount;
}

void SettingsPage::updateCurveEditorEnabled()
{
    const bool user = isUserCurveRow();
    // Paste is offered once there is something to paste.
    ui->pBPasteCurve->setEnabled(user && m_curveCopied);
    ui->cBPoint->setEnabled(user);
    ui->sBPointX->setEnabled(user && ui->cBPoint->currentIndex() != 0);
    ui->sBPointY->setEnabled(user);
    ui->pBSetPoint->setEnabled(user);
}

void SettingsPage::fillSettings()
{
    // With the page's signals blocked, setting the widgets writes nothing into the configuration.
    // It also means setCurrentRow does not reach curveTypeChanged, so the next lines do that work
    // by hand.
    const WidgetSignalBlocker block(this);
    const DimmerConfig *c = config();
    // With no configuration the widgets keep what they showed.
    if (!c)
        return;

    ui->lWCurveType->setCurrentRow(ChannelConfig::CurveLinear);
    ui->cBPoint->setCurrentIndex(0);
    updateCurveEditorEnabled();
    currentPointChanged(0);

    ui->lEIp->setText(c->ip.toString());
    ui->lEMask->setText(c->netmask.toString());
    ui->lEGateway->setText(c->gateway.toString());

    // The fan mode is stored from 1 and the combo counts from 0; a stored 0 gives index -1, which
    // leaves no entry chosen.
    ui->cBFanMode->setCurrentIndex(c->fan.mode - 1);
    // The full ranges first, so that the stored values show as they are.
    ui->sBMinFan->setMaximum(m_minFanTop);
    ui->sBMaxFan->setMinimum(m_maxFanBottom);
    ui->sBMinFan->setValue(c->fan.min);
    ui->sBMaxFan->setValue(c->fan.max);
    // A pair the wrong way round keeps the full ranges, so both boxes show what is stored.
    if (c->fan.min <= c->fan.max)
        limitFanRanges();

    ui->cBUsePasswords->setChecked(c->passwords);
    ui->sBAdminPass->setEnabled(c->passwords);
    ui->sBExpertPass->setEnabled(c->passwords);
    ui->sBUserPass->setEnabled(c->passwords);
    // A stored password that is not a number shows as 0.
    ui->sBAdminPass->setValue(passwordNumber(c->admin));
    ui->sBExpertPass->setValue(passwordNumber(c->expert));
    ui->sBUserPass->setValue(passwordNumber(c->user));

    for (int u = 0; u < DimmerConfig::UniverseCount && u < c->artnet.size(); ++u) {
        const UniverseRow row = universeRow(ui, u);
        row.port->setValue(c->artnet.at(u).port);
        row.subnet->setValue(c->artnet.at(u).subnet);
        // With signals blocked, setUniverse does not run, so the label is set here.
        row.label->setText(universeText(c->artnet.at(u).subnet, c->artnet.at(u).port));
    }

    ui->cBScreenSaver->setChecked(c->lcd.active);
    ui->sBSaverMin->setEnabled(c->lcd.active);
    ui->cBStartScreen->setEnabled(c->lcd.active);
    ui->sBSaverMin->setValue(c->lcd.saverMin);
    const QMap<QString, int> screens = LcdConfig::resumeScreenMap();
    // Finds the name whose value matches the stored screen. If none matches, the combo keeps its
    // entry.
    for (auto it = screens.cbegin(); it != screens.cend(); ++it) {
        if (it.value() == c->lcd.screen) {
            ui->cBStartScreen->setCurrentText(it.key());
            break;
        }
    }

    ui->cBNoSignal->setCurrentIndex(c->nosignalaction);
    ui->sBNoSignalScene->setValue(c->nosignalscene);
    ui->sBNoSignalScene->setVisible(c->nosignalaction == NoSignalSceneAction);
}

void SettingsPage::curveTypeChanged(int)
{
    updateCurveEditorEnabled();
    // Changing the curve goes back to point 1. When point 1 is already chosen, setCurrentIndex(0)
    // would emit nothing, so the point is shown directly; otherwise the index change calls
    // currentPointChanged.
    if (ui->cBPoint->currentIndex() == 0)
        currentPointChanged(0);
    else
        ui->cBPoint->setCurrentIndex(0);
}

void SettingsPage::currentPointChanged(int _index)
{
    // Point 1 always starts the curve at its own input: its X is not edited.
    ui->sBPointX->setEnabled(_index != 0 && isUserCurveRow());
    const CurveConfig *curve = currentCurve();
    if (!curve)
        return;
    // An index with no set point leaves the boxes as they were; the plot below is redrawn either
    // way.
    if (_index >= 0 && _index < curve->setpoints.size()) {
        const QSignalBlocker blockX(ui->sBPointX);
        const QSignalBlocker blockY(ui->sBPointY);
        ui->sBPointX->setValue(curve->setpoints.at(_index).x);
        ui->sBPointY->setValue(curve->setpoints.at(_index).y);
    }
    ui->wPlot->setData(curve->values, curve->setpoints);
}

void SettingsPage::setUserPoint()
{
    CurveConfig *curve = currentCurve();
    // The predefined curves follow their formulas; only user curves take points.
    if (!curve || !isUserCurveRow())
        return;
    const int index = ui->cBPoint->currentIndex();
    // For point 1 the X box is disabled but still holds the X that was loaded, so that X is kept.
    const CurvePoint point{ quint16(ui->sBPointX->value()), quint16(ui->sBPointY->value()) };
    // The result is not checked: the plot is redrawn from the curve as it stands.
    CurveShaping::setUserPoint(*curve, index, point);
    currentPointChanged(index);
}

void SettingsPage::copyCurve()
{
    const CurveConfig *curve = currentCurve();
    if (!curve)
        return;
    // Any curve can be copied, predefined ones included; pasteCurve writes only onto user curves.
    m_copiedCurve = *curve;
    m_curveCopied = true;
    updateCurveEditorEnabled();
}

void SettingsPage::pasteCurve()
{
    CurveConfig *curve = currentCurve();
    if (!curve || !m_curveCopied || !isUserCurveRow())
        return;
    *curve = m_copiedCurve;
    currentPointChanged(ui->cBPoint->currentIndex());
}

// Returns true only when the stored field changed. A refused or unchanged address returns false,
// which leaves listTextChanged unsent in setIp.
bool SettingsPage::takeAddress(QLineEdit *edit, QHostAddress DimmerConfig::*field)
{
    DimmerConfig *c = config();
    if (!c)
        return false;
    // Leaving the field without typing in it is no edit, even when the file left it blank.
    if (!edit->isModified())
        return false;
    const QString typed = edit->text();
    // Put the stored address back before the message box takes the focus: losing the
    // focus finishes the edit once more, and then finds nothing to do.
    auto refuse = [&](const QString &message) {
        {
            const QSignalBlocker block(edit);
            edit->setText((c->*field).toString());
            edit->setModified(false);
        }
        QMessageBox::warning(this, tr("Network settings"), message);
        return false;
    };
    QHostAddress address;
    if (!parseAddress(typed, address)) {
        return refuse(tr("\"%1\" is not a valid IPv4 address.\n"
                         "Enter four numbers from 0 to 255 separated by dots, for example 2.0.0.2.")
                          .arg(typed));
    }
    // The settings as they would be after this edit; only what concerns this field refuses
    // it, so that a fault elsewhere does not lock the field.
    DimmerConfig next = *c;
    next.*field = address;
    // Each field maps to its own problem flag; any field other than ip or netmask counts as the
    // gateway.
    const int thisField = field == &DimmerConfig::ip        ? ConfigCheck::NetworkProblem::Ip
                          : field == &DimmerConfig::netmask ? ConfigCheck::NetworkProblem::Netmask
                                                            : ConfigCheck::NetworkProblem::Gateway;
    for (const ConfigCheck::NetworkProblem &problem : ConfigCheck::networkProblems(next.ip, next.netmask, next.gateway)) {
        // fields is a set of flags, so a problem that involves several fields refuses an edit of
        // any of them.
        if (problem.fields & thisField)
            return refuse(problem.text);
    }
    // Once accepted, the text counts as unmodified, so leaving the field again checks nothing.
    edit->setModified(false);
    if (address == c->*field)
        return false;
    c->*field = address;
    return true;
}

void SettingsPage::setIp()
{
    if (!takeAddress(ui->lEIp, &DimmerConfig::ip))
        return;
    DimmerConfig *c = config();
    // The list shows the dimmer's address, which follows its IP; the new text reaches the list
    // through listTextChanged.
    c->address = c->ip;
    emit listTextChanged(listText(*c));
}

void SettingsPage::setNetmask()
{
    takeAddress(ui->lEMask, &DimmerConfig::netmask);
}

void SettingsPage::setGateway()
{
    takeAddress(ui->lEGateway, &DimmerConfig::gateway);
}

void SettingsPage::showUniverse(int universe)
{
    const UniverseRow row = universeRow(ui, universe);
    // The label is worked out from the boxes, not from the configuration, so it is right before
    // anything is stored.
    row.label->setText(universeText(row.subnet->value(), row.port->value()));
}

void SettingsPage::setUniverse(int universe)
{
    // The label follows the boxes even when no configuration is selected.
    showUniverse(universe);
    DimmerConfig *c = config();
    if (!c || universe >= c->artnet.size())
        return;
    const UniverseRow row = universeRow(ui, universe);
    // Subnet and port are written together from the boxes, whichever of the two changed.
    c->artnet[universe] = UniverseConfig{ quint8(row.subnet->value()), quint8(row.port->value()) };
}

// Each of these slots ignores the new value and rereads both boxes of its universe.
void SettingsPage::uniASubnetChanged(int) { setUniverse(0); }
void SettingsPage::uniAPortChanged(int) { setUniverse(0); }
void SettingsPage::uniBSubnetChanged(int) { setUniverse(1); }
void SettingsPage::uniBPortChanged(int) { setUniverse(1); }
void SettingsPage::uniCSubnetChanged(int) { setUniverse(2); }
void SettingsPage::uniCPortChanged(int) { setUniverse(2); }

void SettingsPage::fanModeChanged(int _mode)
{
    DimmerConfig *c = config();
    // Index -1, meaning no entry chosen, writes nothing; index 0 stores mode 1.
    if (c && _mode >= 0)
        c->fan.mode = quint8(_mode + 1);
}

void SettingsPage::minFanChanged(int _value)
{
    if (DimmerConfig *c = config())
        c->fan.min = quint8(_value);
    // Example: min 30, max 80. Raising min to 50 leaves the max box unable to go below 50.
    limitFanRanges();
}

void SettingsPage::maxFanChanged(int _value)
{
    if (DimmerConfig *c = config())
        c->fan.max = quint8(_value);
    limitFanRanges();
}

void SettingsPage::limitFanRanges()
{
    // Min never above Max: each box stops at the other's value. A stored pair the wrong way
    // round is put right by the first change, each box writing what it then shows.
    ui->sBMinFan->setMaximum(qMin(m_minFanTop, ui->sBMaxFan->value()));
    // A reversed pair such as min 90, max 40: moving max to 41 sets the min box's maximum to 41.
    // That clamps min to 41, whose change signal then stores 41.
    ui->sBMaxFan->setMinimum(qMax(m_maxFanBottom, ui->sBMinFan->value()));
}

void SettingsPage::setScreenSaverEnabled(bool _enabled)
{
    ui->sBSaverMin->setEnabled(_enabled);
    ui->cBStartScreen->setEnabled(_enabled);
    if (DimmerConfig *c = config())
        c->lcd.active = _enabled;
}

void SettingsPage::setSaverMin(int _minutes)
{
    if (DimmerConfig *c = config())
        c->lcd.saverMin = quint8(_minutes);
}

void SettingsPage::setStartScreen(QString screen)
{
    if (DimmerConfig *c = config())
        c->lcd.screen = LcdConfig::ResumeScreen(LcdConfig::resumeScreenMap().value(screen, LcdConfig::Start));
}

void SettingsPage::usePasswords(bool _usePass)
{
    ui->sBAdminPass->setEnabled(_usePass);
    ui->sBExpertPass->setEnabled(_usePass);
    ui->sBUserPass->setEnabled(_usePass);
    if (DimmerConfig *c = config())
        c->passwords = _usePass;
}

void SettingsPage::setAdminPass(QString _pass)
{
    if (DimmerConfig *c = config())
        c->admin = _pass;
}

void SettingsPage::setExpertPass(QString _pass)
{
    if (DimmerConfig *c = config())
        c->expert = _pass;
}

void SettingsPage::setUserPass(QString _pass)
{
    if (DimmerConfig *c = config())
        c->user = _pass;
}

void SettingsPage::setNoSignalAction(int _index)
{
    // The box's visibility goes by the entry's translated text, while the configuration stores the
    // index.
    ui->sBNoSignalScene->setVisible(ui->cBNoSignal->currentText() == tr("SCENE"));
    DimmerConfig *c = config();
    if (c && _index >= 0)
        c->nosignalaction = quint8(_index);
}

void SettingsPage::setNoSignalScene(int _index)
{
    if (DimmerConfig *c = config())
        c->nosignalscene = quint8(_index);
}
