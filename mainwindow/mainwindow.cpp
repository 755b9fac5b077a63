// SPDX-License-Identifier: GPL-3.0-or-later
// The program's only window: the list of configurations, the file commands and the connect flow.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "channelspage.h"
#include "channelswidget.h"
#include "connectionmanager.h"
#include "contactwindow.h"
#include "devicesdialog.h"
#include "graphicpreviewwidget.h"
#include "historypage.h"
#include "historyrecorder.h"
#include "programmingpage.h"
#include "settingspage.h"
#include "startup.h"
#include "waitdialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QSignalMapper>
#include <QTabBar>
#include <QThread>
#include <QUrl>

namespace {

QString dotted(const QHostAddress &address)
{
    return QHostAddress(address.toIPv4Address()).toString();
}

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , workerThread(new QThread(this))
{
    ui->setupUi(this);
    qRegisterMetaType<DimmerConfig>("DimmerConfig");

    m_preview = new GraphicPreviewWidget(ui->tabSummary);
    ui->summaryLayout->addWidget(m_preview);
    m_channelsWidget = m_preview->channelsWidget();

    // The editor pages change the selected configuration of the list in place.
    const ConfigAccess selected = [this] { return currentConfig(); };
    m_channelsPage = new ChannelsPage(ui->tabChannels);
    m_programmingPage = new ProgrammingPage(ui->tabProgramming);
    m_settingsPage = new SettingsPage(ui->tabSettings);
    ui->channelsLayout->addWidget(m_channelsPage);
    ui->programmingLayout->addWidget(m_programmingPage);
    ui->settingsLayout->addWidget(m_settingsPage);
    m_channelsPage->setConfigAccess(selected);
    m_programmingPage->setConfigAccess(selected);
    m_settingsPage->setConfigAccess(selected);
    connect(m_settingsPage, &SettingsPage::listTextChanged, this, [this](const QString &text) {
        if (QListWidgetItem *item = ui->lWDimmers->currentItem())
            item->setText(text);
    });

    // Without parent: an object with a parent cannot move to another thread.
    manager = ConnectionManager::instance();
    connect(this, &MainWindow::searchDevs, manager, &ConnectionManager::searchDevices);
    connect(this, &MainWindow::connectTo, manager, &ConnectionManager::connectTo);
    connect(this, &MainWindow::downloadConfig, manager, &ConnectionManager::downloadConfig);
    connect(this, &MainWindow::sendDimmerConfig, manager, &ConnectionManager::sendConfig);
    connect(manager, &ConnectionManager::showWait, this, &MainWindow::showWait);
    connect(manager, &ConnectionManager::devicesFound, this, &MainWindow::devicesFound);
    connect(manager, &ConnectionManager::appendConfig, this, &MainWindow::appendDeviceConfig);
    connect(manager, &ConnectionManager::createInfoWidgets, m_channelsWidget, &ChannelsWidget::createDeviceWidgets);
    manager->moveToThread(workerThread);
    connect(workerThread, &QThread::finished, manager, &QObject::deleteLater);
    connect(manager, &ConnectionManager::errorOccured, this, &MainWindow::showError);
    workerThread->start(QThread::InheritPriority);

    startHistory();

    m_waitDialog = new WaitDialog(this);
    connect(manager, &ConnectionManager::hideWait, m_waitDialog, &QDialog::reject);

    connect(ui->actionNew, &QAction::triggered, this, &MainWindow::addNewLocalConfig);
    connect(ui->actionOpen, &QAction::triggered, this, &MainWindow::openConfig);
    connect(ui->actionSave, &QAction::triggered, this, &MainWindow::saveConfig);
    connect(ui->pBSaveConfig, &QPushButton::released, this, &MainWindow::saveConfig);
    connect(ui->pBLoadConfig, &QPushButton::released, this, &MainWindow::loadConfig);
    connect(ui->pBCopyConfig, &QPushButton::released, this, &MainWindow::copyConfig);
    connect(ui->pBPasteConfig, &QPushButton::released, this, &MainWindow::pasteConfig);
    connect(ui->actionExit, &QAction::triggered, this, &QWidget::close);
    connect(ui->lWDimmers, &QListWidget::itemDoubleClicked, this, &MainWindow::changeDimmerName);
    connect(ui->lWDimmers, &QListWidget::currentRowChanged, this, &MainWindow::currentDimmerChanged);

    connect(ui->actionDiscover, &QAction::triggered, this, &MainWindow::searchDevices);
    connect(ui->actionReadConfig, &QAction::triggered, this, &MainWindow::readConfig);
    connect(ui->pBReadConfig, &QPushButton::released, this, &MainWindow::readConfig);
    connect(ui->actionSendConfig, &QAction::triggered, this, &MainWindow::sendConfig);
    connect(ui->pBSendConfig, &QPushButton::released, this, &MainWindow::sendConfig);

    connect(ui->actionOpen_layout, &QAction::triggered, m_preview, &GraphicPreviewWidget::readLayout);
    connect(ui->actionSave_layout, &QAction::triggered, m_preview, &GraphicPreviewWidget::saveLayout);
    connect(m_preview, &GraphicPreviewWidget::fullScreenReleased, this, &MainWindow::showAsFullScreen);
    connect(m_channelsWidget, &ChannelsWidget::fullScreenReleased, this, &MainWindow::showAsFullScreen);

    auto *languages = new QSignalMapper(this);
    languages->setMapping(ui->actionEnglish, 0);
    languages->setMapping(ui->actionPolish, 1);
    connect(ui->actionEnglish, &QAction::triggered, languages, qOverload<>(&QSignalMapper::map));
    connect(ui->actionPolish, &QAction::triggered, languages, qOverload<>(&QSignalMapper::map));
    connect(languages, &QSignalMapper::mappedInt, this, &MainWindow::changeLanguage);
    connect(ui->actionManual, &QAction::triggered, this, &MainWindow::showManual);
    connect(ui->actionContact, &QAction::triggered, this, &MainWindow::showContact);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::showAbout);
    connect(ui->actionAbout_Qt, &QAction::triggered, qApp, &QApplication::aboutQt);
}

MainWindow::~MainWindow()
{
    delete ui;
    // The thread's end deletes the connection manager, which closes every socket.
    if (workerThread->isRunning()) {
        workerThread->quit();
        workerThread->wait();
    }
    // Then the recorder writes what the manager last reported.
    delete m_history;
}

void MainWindow::startHistory()
{
    m_history = new HistoryService(HistoryDatabase::defaultPath(), HistoryRecorder::storedRetentionDays());
    HistoryRecorder *recorder = m_history->recorder();
    recorder->listenTo(manager);
    m_historyPage = new HistoryPage(HistoryDatabase::defaultPath(), ui->tabHistory);
    ui->historyLayout->addWidget(m_historyPage);
    connect(recorder, &HistoryRecorder::eventsRecorded, m_historyPage, &HistoryPage::addLiveEvents);
    connect(recorder, &HistoryRecorder::minutesRecorded, m_historyPage, &HistoryPage::minutesRecorded);
    connect(m_historyPage, &HistoryPage::retentionChanged, recorder, &HistoryRecorder::setRetentionDays);
    connect(recorder, &HistoryRecorder::failed, this, [this](const QString &message) {
        m_historyPage->setRecordingFailed(message);
        // Told once and without waiting for an answer: monitoring goes on meanwhile.
        auto *box = new QMessageBox(QMessageBox::Warning, tr("History"), message, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    });
    connect(m_channelsWidget, &ChannelsWidget::historyRequested, this, [this](const QHostAddress &addr, const QString &name) {
        ui->tabWidget->setCurrentWidget(ui->tabHistory);
        m_historyPage->showDimmer(addr, name);
    });
    m_history->start();
}

DimmerConfig *MainWindow::currentConfig()
{
    const int index = currentIndex();
    return index >= 0 ? &configs[index] : nullptr;
}

QString MainWindow::listText(const DimmerConfig &config)
{
    return config.name + QStringLiteral(" [%1]").arg(dotted(config.address));
}

int MainWindow::currentIndex() const
{
    const int row = ui->lWDimmers->currentRow();
    return row >= 0 && row < configs.size() ? row : -1;
}

QString MainWindow::savePath() const
{
    return QSettings().value(QLatin1String(SavePathKey), QDir::homePath()).toString();
}

void MainWindow::storeSavePath(const QString &fileName)
{
    QSettings().setValue(QLatin1String(SavePathKey), QFileInfo(fileName).absolutePath());
}

QString MainWindow::askOpenFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(this, caption, dir, filter);
}

QString MainWindow::askSaveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(this, caption, dir, filter);
}

int MainWindow::indexOfEqual(const DimmerConfig &config) const
{
    return configs.indexOf(config);
}

bool MainWindow::askOverwrite(const DimmerConfig &config)
{
    return QMessageBox::question(this, tr("Config"),
                                 tr("Configuration %1 exists on list. Overwrite?").arg(config.name),
                                 QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void MainWindow::appendAndSelect(const DimmerConfig &config)
{
    configs.append(config);
    ui->lWDimmers->addItem(listText(config));
    ui->lWDimmers->setCurrentRow(ui->lWDimmers->count() - 1);
}

void MainWindow::fillDimmersList()
{
    ui->lWDimmers->clear();
    for (const DimmerConfig &config : qAsConst(configs))
        ui->lWDimmers->addItem(listText(config));
}

void MainWindow::addNewLocalConfig()
{
    configs.append(DimmerConfig());
    fillDimmersList();
    ui->lWDimmers->setCurrentRow(ui->lWDimmers->count() - 1);
}

bool MainWindow::readChosenFile(QByteArray *content)
{
    const QString fileName = askOpenFileName(tr("Open file"), savePath(), QLatin1String(ConfigFilter));
    if (fileName.isEmpty())
        return false;
    storeSavePath(fileName);

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(this, tr("Error"), tr("There was an error while opening file."));
        return false;
    }
    *content = file.readAll();
    return true;
}

void MainWindow::openConfig()
{
    QByteArray content;
    if (!readChosenFile(&content))
        return;
    DimmerConfig config;
    QString error;
    if (!config.fromJson(content, error)) {
        QMessageBox::critical(this, tr("Error"), error);
        return;
    }

    const int existing = indexOfEqual(config);
    if (existing < 0) {
        appendAndSelect(config);
        return;
    }
    if (!askOverwrite(config))
        return;
    configs[existing] = config;
    // The replaced entry may be the one the editor pages show.
    if (existing == currentIndex())
        refreshEditorPages();
}

void MainWindow::loadConfig()
{
    QByteArray content;
    if (!readChosenFile(&content))
        return;
    const int index = currentIndex();
    if (index < 0)
        return;

    const DimmerConfig kept = configs.at(index);
    QString error;
    if (!configs[index].fromJson(content, error)) {
        configs[index] = kept;
        QMessageBox::critical(this, tr("Error"), error);
        return;
    }
    ui->lWDimmers->item(index)->setText(listText(configs.at(index)));
    currentDimmerChanged(index);
    QMessageBox::information(this, tr("Success"), tr("Configuration successfuly loaded."));
}

void MainWindow::saveConfig()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    QString fileName = askSaveFileName(tr("Save As..."), savePath(), QLatin1String(ConfigFilter));
    if (fileName.isEmpty())
        return;
    if (!fileName.contains(QLatin1String(ConfigExtension)))
        fileName.append(QLatin1String(ConfigExtension));
    storeSavePath(fileName);

    // Written beside the target and renamed over it at the end, so a failed or
    // interrupted save leaves the previous file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        QMessageBox::critical(this, tr("Error"), tr("Error while opening file."));
        return;
    }
    const QByteArray data = configs.at(index).toJson();
    if (file.write(data) != data.size() || !file.commit()) {
        file.cancelWriting();
        QMessageBox::critical(this, tr("Error"), tr("Error while writing file."));
    }
}

void MainWindow::copyConfig()
{
    const int index = currentIndex();
    if (index >= 0)
        copiedConfig = configs.at(index);
}

void MainWindow::pasteConfig()
{
    // The entry is the one current now: a configuration arriving while the question is
    // open becomes the current one.
    const int index = currentIndex();
    if (index < 0)
        return;
    // No is the default: two dimmers with one address would both drop off the network.
    const bool network = QMessageBox::question(this, tr("Network settings"),
                                               tr("Change network settings from copied configuration?"),
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                         == QMessageBox::Yes;

    DimmerConfig &config = configs[index];
    const QString name = config.name;
    const QHostAddress ip = config.ip;
    const QHostAddress netmask = config.netmask;
    const QHostAddress gateway = config.gateway;

    config = copiedConfig;
    if (!network) {
        config.ip = ip;
        config.address = ip;
        config.netmask = netmask;
        config.gateway = gateway;
    }
    config.name = name;

    ui->lWDimmers->item(index)->setText(listText(config));
    currentDimmerChanged(index);
}

void MainWindow::changeDimmerName(QListWidgetItem *item)
{
    if (!item)
        return;
    const int index = ui->lWDimmers->row(item);
    if (index < 0 || index >= configs.size())
        return;

    bool ok = false;
    QString name = QInputDialog::getText(this, tr("Change name"), tr("Set new name"), QLineEdit::Normal,
                                         configs.at(index).name, &ok);
    if (!ok || name.isEmpty())
        return;
    bool told = false;
    while (name.size() > MaxNameLength) {
        if (!told) {
            QMessageBox::information(this, tr("To long name"), tr("You can set only 32 characters"));
            told = true;
        }
        name = QInputDialog::getText(this, tr("Change name"), tr("Set new name"), QLineEdit::Normal,
                                     name.left(MaxNameLength), &ok);
        if (!ok || name.isEmpty())
            return;
    }
    if (!isAscii(name)) {
        QMessageBox::information(this, tr("Wrong character"), tr("You can only use ASCII characters in name."));
        return;
    }
    configs[index].name = name;
    item->setText(listText(configs.at(index)));
}

void MainWindow::appendDeviceConfig(DimmerConfig config)
{
    const int existing = indexOfEqual(config);
    if (existing < 0) {
        appendAndSelect(config);
        return;
    }
    if (!askOverwrite(config))
        return;
    configs[existing] = config;
    refreshEditorPages();
}

void MainWindow::currentDimmerChanged(int _index)
{
    if (_index < 0) {
        ui->tabEdit->setEnabled(false);
        return;
    }
    if (!ui->tabEdit->isEnabled())
        ui->tabEdit->setEnabled(true);
    refreshEditorPages();
}

void MainWindow::refreshEditorPages()
{
    // The order of a selection change: the first channel current, the curves and
    // settings, then the edited scene and the program.
    m_channelsPage->reload();
    m_settingsPage->fillSettings();
    m_programmingPage->reload();
}

void MainWindow::showError(QString error)
{
    QMessageBox::critical(this, tr("Error"), error, QMessageBox::Ok);
}

// --- connect flow ---

void MainWindow::searchDevices()
{
    if (m_channelsWidget->hasDevices()) {
        // No is the default: Yes drops every downloaded configuration not yet saved.
        const auto answer = QMessageBox::question(
            this, tr("Clear connections"),
            tr("This operation will clear all current connections and downloaded configs. Are you sure?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        m_channelsWidget->clear();

        // Only configurations not addressed to a dimmer stay. They are put back as they
        // are: two equal ones (say two made by New) must not ask to overwrite each other.
        const QHostAddress local(QHostAddress::LocalHost);
        QList<DimmerConfig> kept;
        for (const DimmerConfig &config : qAsConst(configs)) {
            if (config.address.toIPv4Address() == local.toIPv4Address())
                kept.append(config);
        }
        configs = kept;
        fillDimmersList();
        if (!configs.isEmpty())
            ui->lWDimmers->setCurrentRow(configs.size() - 1);
    }
    emit searchDevs();
}

void MainWindow::devicesFound(QList<DeviceInfo> _devs, bool wrongPasswds)
{
    if (_devs.isEmpty()) {
        QMessageBox::information(this, tr("No devices"), tr("No devices found"));
        return;
    }
    const QString message =
        wrongPasswds ? tr("You inserted wrong passwords to those devices. Try another one or cancel.") : QString();

    QList<QPair<DeviceInfo, QString>> selected;
    {
        DevicesDialog dialog(_devs, message, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        selected = dialog.selectedDevices();
    }
    if (selected.isEmpty()) {
        QMessageBox::warning(this, tr("No devices"), tr("No selected devices."));
        return;
    }
    const bool getConfigs = QMessageBox::question(this, tr("Get configs"),
                                                  tr("Would you like to get configs from devices?"),
                                                  QMessageBox::Yes | QMessageBox::No)
                            == QMessageBox::Yes;
    emit connectTo(selected, getConfigs);
}

bool MainWindow::warnIfNotConnected()
{
    if (m_channelsWidget->hasDevices())
        return false;
    QMessageBox::warning(this, tr("Connection error"),
                         tr("You are not connected with any dimmer. Try to connect first"));
    return true;
}

bool MainWindow::chooseDevice(const QString &label, DeviceInfo *chosen)
{
    const QList<DeviceInfo> devices = m_channelsWidget->connectedDevices();
    QStringList entries;
    for (const DeviceInfo &device : devices)
        entries.append(device.name + QStringLiteral(" (%1)").arg(dotted(device.address)));

    bool ok = false;
    const QString choice = QInputDialog::getItem(this, tr("Device"), label, entries, 0, false, &ok);
    if (!ok || choice.isEmpty())
        return false;
    const int index = entries.indexOf(choice);
    if (index < 0)
        return false;
    *chosen = devices.at(index);
    return true;
}

void MainWindow::readConfig()
{
    if (warnIfNotConnected())
        return;
    DeviceInfo device;
    if (!chooseDevice(tr("Select device to download config."), &device))
        return;
    emit downloadConfig(device.address);
}

void MainWindow::sendConfig()
{
    if (warnIfNotConnected())
        return;
    const int index = currentIndex();
    if (index < 0)
        return;
    // Taken now: a configuration arriving while the choice is open becomes the current one.
    const DimmerConfig config = configs.at(index);
    DeviceInfo device;
    if (!chooseDevice(tr("Select device to upload config."), &device))
        return;
    if (device.address.toIPv4Address() != config.ip.toIPv4Address()) {
        // No is the default: a hasty Enter must not give a dimmer another one's address.
        const auto answer = QMessageBox::warning(this, tr("Different IP"),
                                                 tr("Device IP and config's IP are different. Continue?"),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    emit sendDimmerConfig(device.address, config);
}

void MainWindow::showWait(QString _text, int _mstimeout)
{
    m_waitDialog->show(_text, _mstimeout);
    // A second request while the dialog already runs its loop only changes the text.
    if (waitRunning)
        return;
    waitRunning = true;
    m_waitDialog->exec();
    waitRunning = false;
}

// --- help, language and window commands ---

void MainWindow::changeLanguage(int _language)
{
    QSettings settings;
    if (settings.value(QLatin1String(Startup::LanguageKey), 0).toInt() == _language)
        return;
    settings.setValue(QLatin1String(Startup::LanguageKey), _language);
    QMessageBox::information(this, tr("Program's language"),
                             tr("You have to restart the application so that this change takes effect."),
                             QMessageBox::Ok);
}

void MainWindow::showManual()
{
    const quint8 language = quint8(QSettings().value(QLatin1String(Startup::LanguageKey), 0).toInt());
    const char *file = language == 0 ? EnglishManual : language == 1 ? PolishManual : nullptr;
    if (!file)
        return;
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(ManualFolder)
                         + QLatin1Char('/') + QLatin1String(file);
    openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void MainWindow::showAbout()
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName() + QStringLiteral("-About"),
                    tr("Program name: %1\nProgram version: %2\n")
                        .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()),
                    QMessageBox::Ok);
    box.exec();
}

void MainWindow::showContact()
{
    ContactWindow contact;
    contact.exec();
}

void MainWindow::showAsFullScreen()
{
    if (isFullScreen()) {
        showNormal();
        ui->menuBar->show();
        ui->tabWidget->tabBar()->show();
    } else {
        showFullScreen();
        ui->menuBar->hide();
        ui->tabWidget->tabBar()->hide();
    }
}
