// SPDX-License-Identifier: GPL-3.0-or-later
// The "Programming" editor page: scene levels and times, and the program of scenes.
#include "programmingpage.h"

#include "channelviewdelegate.h"
#include "configcheck.h"
#include "sliderwidget.h"
#include "ui_programmingpage.h"
#include "widgetsignalblocker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputDialog>
#include <QMap>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>

namespace {

const char PreviewTextColour[] = "#52B1EE";
// Pixels a list view in wrapping mode keeps free below the items before it shows a scroll bar.
constexpr int FitSlack = 2;

// Scenes store whole minutes up to 255, so the minutes are split into hours and minutes: 75
// minutes and 30 seconds show as 01:15:30.
QTime sceneTime(quint8 minutes, quint8 seconds)
{
    return QTime(minutes / 60, minutes % 60, seconds);
}

} // namespace

ProgrammingPage::ProgrammingPage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ProgrammingPage)
    , m_preview(new QStandardItemModel(PreviewRows, PreviewColumns, this))
{
    ui->setupUi(this);

    for (int channel = 0; channel < DimmerConfig::ChannelCount; ++channel) {
        // One fader per channel. Each fader knows its channel number, which reaches
        // setChannelValue along with the level.
        auto *slider = new SliderWidget(channel, ui->lWSceneChannels);
        auto *item = new QListWidgetItem(ui->lWSceneChannels);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // A first size only; fitSliders replaces it once the viewport gets its real size.
        item->setSizeHint(QSize(qMin(slider->sizeHint().width(), slider->maximumWidth()), MinSliderItemHeight));
        ui->lWSceneChannels->setItemWidget(item, slider);
        connect(slider, &SliderWidget::valueChanged, this, &ProgrammingPage::setChannelValue);
        m_sliders.append(slider);
    }

    // The faders are fitted to the viewport, so the filter watches the viewport's resizes rather
    // than the list's.
    ui->lWSceneChannels->viewport()->installEventFilter(this);

    // The 24 cells are filled row by row: with 4 columns, i = 5 lands in row 1, column 1 and
    // carries channel number 6. Each cell starts at level 0 on black, which stays until a step is
    // previewed.
    for (int i = 0; i < PreviewRows * PreviewColumns; ++i) {
        auto *item = new QStandardItem;
        item->setEditable(false);
        item->setData(i + 1, ChannelViewDelegate::ChannelRole);
        item->setData(0, ChannelViewDelegate::LevelRole);
        item->setBackground(QBrush(Qt::black));
        item->setForeground(QBrush(QColor(QLatin1String(PreviewTextColour))));
        item->setTextAlignment(Qt::AlignCenter);
        m_preview->setItem(i / PreviewColumns, i % PreviewColumns, item);
    }
    ui->tVChannelsView->setModel(m_preview);
    ui->tVChannelsView->setItemDelegate(new ChannelViewDelegate(ui->tVChannelsView));
    ui->tVChannelsView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tVChannelsView->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // Index 0 of the combo box is the scene page; any other index is the program page.
    connect(ui->cBCurEditedObject, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ProgrammingPage::editedObjectChanged);
    connect(ui->sBCurrEditedScene, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ProgrammingPage::setEditedScene);
    connect(ui->pBCopyScn, &QPushButton::released, this, &ProgrammingPage::copyScene);
    connect(ui->pBPasteScn, &QPushButton::released, this, &ProgrammingPage::pasteScene);
    connect(ui->tEScFadeIn, &QTimeEdit::timeChanged, this, &ProgrammingPage::setSceneFadeIn);
    connect(ui->tEScDuration, &QTimeEdit::timeChanged, this, &ProgrammingPage::setSceneDuration);
    connect(ui->pBAddStep, &QPushButton::released, this, &ProgrammingPage::addProgramStep);
    connect(ui->pBDelStep, &QPushButton::released, this, &ProgrammingPage::delProgramStep);
    connect(ui->pBStepUp, &QPushButton::released, this, &ProgrammingPage::moveStepUp);
    connect(ui->pBStepDown, &QPushButton::released, this, &ProgrammingPage::moveStepDown);
    connect(ui->lWProgramScenes, &QListWidget::currentRowChanged, this, &ProgrammingPage::showSceneInfo);
}

ProgrammingPage::~ProgrammingPage()
{
    delete ui;
}

bool ProgrammingPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lWSceneChannels->viewport() && event->type() == QEvent::Resize)
        fitSliders();
    // The event is always passed on, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void ProgrammingPage::fitSliders()
{
    // All 24 faders in sight, in rows of equal length, as tall as the page allows: a longer
    // fader travel makes levels easier to set by hand.
    if (m_sliders.isEmpty())
        return;
    QListWidget *list = ui->lWSceneChannels;
    // A wrapping list keeps room for its vertical scroll bar whether it shows or not.
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    // Example: a viewport 600 by 500 with a 16 pixel scroll bar leaves 582 by 498. A fader at
    // least 60 wide gives fitting 9, rows (24 + 8) / 9 = 3 and perRow (24 + 2) / 3 = 8, so the
    // rows hold 8, 8 and 8 faders rather than 9, 9 and 6. Each item is then 582 / 8 = 72 wide
    // (between 60 and the maximum width) and 498 / 3 = 166 high.
    const int width = list->viewport()->width() - scrollBar - FitSlack;
    const int height = list->viewport()->height() - FitSlack;
    const SliderWidget *slider = m_sliders.first();
    // qMax keeps the divisions below from dividing by zero when the hint is 0.
    const int narrowest = qMax(1, slider->sizeHint().width());
    const int count = m_sliders.size();
    const int fitting = qMax(1, width / narrowest);
    const int rows = (count + fitting - 1) / fitting;
    const int perRow = (count + rows - 1) / rows;
    const QSize itemSize(qBound(narrowest, width / perRow, slider->maximumWidth()),
                         qMax(int(MinSliderItemHeight), height / rows));
    for (int i = 0; i < ui->lWSceneChannels->count(); ++i) {
        QListWidgetItem *item = ui->lWSceneChannels->item(i);
        // Only items whose hint differs are touched, so a resize that changes nothing leaves the
        // items alone.
        if (item->sizeHint() != itemSize)
            item->setSizeHint(itemSize);
    }
}

void ProgrammingPage::setConfigAccess(ConfigAccess access)
{
    m_config = std::move(access);
}

QString ProgrammingPage::stepText(int sceneIndex)
{
    return ConfigFieldNames::programStepText(sceneIndex);
}

DimmerConfig *ProgrammingPage::config() const
{
    return m_config ? m_config() : nullptr;
}

SceneConfig *ProgrammingPage::currentScene() const
{
    DimmerConfig *c = config();
    // The spin box counts scenes from 1; the configuration's list counts from 0.
    const int index = ui->sBCurrEditedScene->value() - 1;
    if (!c || index < 0 || index >= c->scenes.size())
        return nullptr;
    return &c->scenes[index];
}

void ProgrammingPage::reload()
{
    // With no scene to show, the scene widgets keep what they showed before.
    if (const SceneConfig *scene = currentScene())
        showScene(*scene);
    fillProgramList();
}

void ProgrammingPage::showScene(const SceneConfig &scene)
{
    // Blocking the scene page's signals keeps setTime and setValue from reaching the setters,
    // which is how showing a scene writes nothing back.
    const WidgetSignalBlocker block(ui->pageScene);
    ui->tEScFadeIn->setTime(sceneTime(scene.inMin, scene.inSec));
    ui->tEScDuration->setTime(sceneTime(scene.durMin, scene.durSec));
    for (int i = 0; i < m_sliders.size(); ++i)
        m_sliders.at(i)->setValue(i < scene.channels.size() ? scene.channels.at(i) : 0);
}

void ProgrammingPage::editedObjectChanged(int _index)
{
    ui->stackedWidget->setCurrentIndex(_index);
    // The scene number concerns only the scene page. The program page rebuilds its list each time
    // it is entered, so it shows the configuration selected at that moment.
    if (_index != 0) {
        ui->sBCurrEditedScene->hide();
        fillProgramList();
    } else {
        ui->sBCurrEditedScene->show();
    }
}

void ProgrammingPage::setEditedScene(int _index)
{
    const DimmerConfig *c = config();
    // A number outside the selected configuration's scenes leaves the page as it was.
    if (!c || _index < 1 || _index - 1 >= c->scenes.size())
        return;
    showScene(c->scenes.at(_index - 1));
}

void ProgrammingPage::copyScene()
{
    const SceneConfig *scene = currentScene();
    if (!scene)
        return;
    // The clipboard holds its own copy, so later edits to the scene do not change what is pasted.
    m_copiedScene = *scene;
    m_sceneCopied = true;
    ui->pBPasteScn->setEnabled(true);
}

void ProgrammingPage::pasteScene()
{
    // Until a scene was copied the clipboard has no levels to give.
    DimmerConfig *c = config();
    if (!m_sceneCopied || !c)
        return;
    // The paste goes to the scene numbered in the spin box and is then shown, with signals blocked
    // by showScene.
    c->setScene(ui->sBCurrEditedScene->value() - 1, m_copiedScene);
    showScene(m_copiedScene);
}

void ProgrammingPage::setSceneFadeIn(QTime _time)
{
    if (SceneConfig *scene = currentScene()) {
        // The reverse of sceneTime: 01:15:30 is stored as inMin 75 and inSec 30.
        scene->inMin = quint8(_time.hour() * 60 + _time.minute());
        scene->inSec = quint8(_time.second());
    }
}

void ProgrammingPage::setSceneDuration(QTime _time)
{
    if (SceneConfig *scene = currentScene()) {
        scene->durMin = quint8(_time.hour() * 60 + _time.minute());
        scene->durSec = quint8(_time.second());
    }
}

void ProgrammingPage::setChannelValue(int _channel, int _value)
{
    SceneConfig *scene = currentScene();
    // A channel number outside the scene's levels is ignored.
    if (scene && _channel >= 0 && _channel < scene->channels.size())
        scene->channels[_channel] = quint8(_value);
}

void ProgrammingPage::fillProgramList()
{
    {
        // With signals blocked, clearing and refilling the list calls no preview for each row; one
        // preview follows at the end.
        const QSignalBlocker block(ui->lWProgramScenes);
        ui->lWProgramScenes->clear();
        if (const DimmerConfig *c = config()) {
            // Each step holds a 0-based scene index, turned into its text.
            for (quint8 scene : c->programscenes)
                ui->lWProgramScenes->addItem(stepText(scene));
        }
        if (ui->lWProgramScenes->count() > 0)
            ui->lWProgramScenes->setCurrentRow(0);
    }
    // An empty program previews dark cells rather than the previous configuration's step.
    showSceneInfo(ui->lWProgramScenes->currentRow());
}

void ProgrammingPage::addProgramStep()
{
    // The list rows mirror programscenes, so counting the rows counts the steps.
    if (ui->lWProgramScenes->count() >= MaxProgramSteps) {
        QMessageBox::warning(this, tr("Maximum"), tr("Maximum scenes reached. You can not add another one"));
        return;
    }
    DimmerConfig *c = config();
    if (!c)
        return;

    QStringList choices;
    // Maps the chosen text back to its scene index. If two scenes gave the same text, insert would
    // keep the later index.
    QMap<QString, int> sceneOf;
    for (int i = 0; i < c->scenes.size(); ++i) {
        choices.append(stepText(i));
        sceneOf.insert(choices.last(), i);
    }
    if (choices.isEmpty()) {
        QMessageBox::information(this, tr("No enabled scenes"),
                                 tr("There are no available scenes in current configuration"));
        return;
    }

    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(this, tr("Add scene"), tr("Add scene to program"), choices, 0, false, &ok);
    // The dialog runs its own event loop: the selection may have changed meanwhile.
    c = config();
    if (!ok || chosen.isEmpty() || !c || !sceneOf.contains(chosen))
        return;
    // The list and programscenes are appended together, so row n always stands for step n.
    ui->lWProgramScenes->addItem(chosen);
    c->programscenes.append(quint8(sceneOf.value(chosen)));
}

void ProgrammingPage::delProgramStep()
{
    DimmerConfig *c = config();
    if (!c || !ui->lWProgramScenes->currentItem())
        return;
    // The last step cannot be removed: a program keeps at least one scene.
    if (ui->lWProgramScenes->count() <= 1) {
        QMessageBox::warning(this, tr("Minimum"), tr("There must be at least one scene in program."));
        return;
    }
    const int row = ui->lWProgramScenes->currentRow();
    // The guard covers a list that has more rows than the program has steps.
    if (row < c->programscenes.size())
        c->programscenes.removeAt(row);
    {
        // The list reports its new current row while the old one is still counted; preview
        // only once the step is gone.
        const QSignalBlocker block(ui->lWProgramScenes);
        // takeItem hands the item over to the caller, so it is deleted here.
        delete ui->lWProgramScenes->takeItem(row);
    }
    showSceneInfo(ui->lWProgramScenes->currentRow());
}

void ProgrammingPage::moveStep(int from, int to)
{
    DimmerConfig *c = config();
    if (!c || from >= c->programscenes.size() || to >= c->programscenes.size())
        return;
    // The step moves in the configuration and in the list alike, keeping both in the same order.
    c->programscenes.move(from, to);
    {
        // The list passes through intermediate rows while the item moves; preview only the end.
        const QSignalBlocker block(ui->lWProgramScenes);
        QListWidgetItem *item = ui->lWProgramScenes->takeItem(from);
        ui->lWProgramScenes->insertItem(to, item);
        ui->lWProgramScenes->setCurrentRow(to);
    }
    showSceneInfo(to);
}

void ProgrammingPage::moveStepUp()
{
    const int row = ui->lWProgramScenes->currentRow();
    // Row 0 has no step above it, so only rows from 1 move up.
    if (config() && ui->lWProgramScenes->currentItem() && row >= 1)
        moveStep(row, row - 1);
}

void ProgrammingPage::moveStepDown()
{
    const int row = ui->lWProgramScenes->currentRow();
    // The last row has no step below it.
    if (config() && ui->lWProgramScenes->currentItem() && row >= 0 && row < ui->lWProgramScenes->count() - 1)
        moveStep(row, row + 1);
}

void ProgrammingPage::showSceneInfo(int _currIndex)
{
    // 24 zero levels, which show every cell black.
    const QList<quint8> dark = QVector<quint8>(DimmerConfig::ChannelCount, 0).toList();
    // -1 means the list has no current row, as after an empty program is filled.
    if (_currIndex < 0) {
        updateChannelsPrev(dark);
        return;
    }
    const DimmerConfig *c = config();
    // The list's current row picks the step; the argument only decides between dark and a lookup.
    // moveStep passes the row it has just made current, so the two agree there.
    const int row = ui->lWProgramScenes->currentRow();
    if (!c || !ui->lWProgramScenes->currentItem() || row >= c->programscenes.size())
        return;
    const int scene = c->programscenes.at(row);
    // A step naming a scene the configuration lacks (a damaged file) previews dark.
    updateChannelsPrev(scene < c->scenes.size() ? c->scenes.at(scene).channels.toList() : dark);
}

void ProgrammingPage::updateChannelsPrev(QList<quint8> _values)
{
    for (int i = 0; i < _values.size(); ++i) {
        // Levels fill the cells row by row: level 5 goes to row 1, column 1 with 4 columns. Levels
        // beyond the model find no item and are skipped, and cells beyond the levels keep their
        // old look.
        const int row = i / m_preview->columnCount();
        const int column = i % m_preview->columnCount();
        QStandardItem *item = m_preview->item(row, column);
        if (!item)
            continue;
        const int v = _values.at(i);
        // The grey of each cell equals its level: 0 is black and 255 is white.
        item->setBackground(QBrush(QColor(v, v, v)));
        item->setData(v, ChannelViewDelegate::LevelRole);
    }
}
