// SPDX-License-Identifier: GPL-3.0-or-later
// The program's only window: the list of configurations, the file commands and the connect flow.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "backupfolderdialog.h"
#include "backuprun.h"
#include "backupsummarydialog.h"
#include "channelspage.h"
#include "channelswidget.h"
#include "configcheck.h"
#include "configdiff.h"
#include "configdiffdialog.h"
#include "configfile.h"
#include "connectionmanager.h"
#include "contactwindow.h"
#include "devicesdialog.h"
#include "graphicpreviewview.h"
#include "graphicpreviewwidget.h"
#include "historypage.h"
#include "historyrecorder.h"
#include "plainmessage.h"
#include "programmingpage.h"
#include "settingspage.h"
#include "startup.h"
#include "waitdialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSettings>
#include <QSignalMapper>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

// Keeps two parallel lists in the order of the list widget's rows: configs, which the editor pages
// change in place, and entries, each holding its config's copy as last saved or read along with
// its file. A row is marked modified while the two differ. File commands go through ConfigFile.
// The connect flow signals a ConnectionManager running on workerThread and takes its answers back
// as slots. A wait dialog runs in a loop that yields to other modal dialogs, a send may first
// fetch the dimmer's configuration to show what changes, and a backup run reads every connected
// dimmer in turn.
QString dotted(const QHostAddress &address)
{
    // Going through the IPv4 number gives the dotted form also for an address held as IPv4-mapped
    // IPv6.
    return QHostAddress(address.toIPv4Address()).toString();
}

bool isAscii(const QString &text)
{
    // Any code unit above 127 fails the name; an empty text passes.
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
    // Registered by name so a DimmerConfig can travel through queued connections to and from the
    // manager's thread.
    qRegisterMetaType<DimmerConfig>("DimmerConfig");

    m_preview = new GraphicPreviewWidget(ui->tabSummary);
    ui->summaryLayout->addWidget(m_preview);
    // The channels widget belongs to the preview; the window only keeps a pointer to wire its
    // signals.
    m_channelsWidget = m_preview->channelsWidget();

    // The editor pages change the selected configuration of the list in place; whatever
    // they do with it, its modified mark is brought up to date once they are done.
    const ConfigAccess selected = [this] {
        // Called on every access by a page. The refresh is deferred so the page first finishes its
        // change, and many accesses in one pass cost only one refresh.
        scheduleMarkRefresh();
        // Null while no row is selected, so the pages must allow for it.
        return currentConfig();
    };
    m_channelsPage = new ChannelsPage(ui->tabChannels);
    m_programmingPage = new ProgrammingPage(ui->tabProgramming);
    m_settingsPage = new SettingsPage(ui->tabSettings);
    ui->channelsLayout->addWidget(m_channelsPage);
    ui->programmingLayout->addWidget(m_programmingPage);
    ui->settingsLayout->addWidget(m_settingsPage);
    m_channelsPage->setConfigAccess(selected);
    m_programmingPage->setConfigAccess(selected);
    m_settingsPage->setConfigAccess(selected);
    // The settings page changes what the row shows, so that row is refreshed at once rather than
    // on the deferred pass.
    connect(m_settingsPage, &SettingsPage::listTextChanged, this, [this] { refreshRow(currentIndex()); });

    // Without parent: an object with a parent cannot move to another thread.
    manager = ConnectionManager::instance();
    // Requests of the window to the manager; the connections that follow carry the manager's
    // answers back.
    connect(this, &MainWindow::searchDevs, manager, &ConnectionManager::searchDevices);
    connect(this, &MainWindow::connectTo, manager, &ConnectionManager::connectTo);
    connect(this, &MainWindow::downloadConfig, manager, &ConnectionManager::downloadConfig);
    connect(this, &MainWindow::sendDimmerConfig, manager, &ConnectionManager::sendConfig);
    connect(manager, &ConnectionManager::showWait, this, &MainWindow::showWait);
    connect(manager, &ConnectionManager::devicesFound, this, &MainWindow::devicesFound);
    connect(manager, &ConnectionManager::appendConfig, this, &MainWindow::appendDeviceConfig);
    connect(manager, &ConnectionManager::createInfoWidgets, m_channelsWidget, &ChannelsWidget::createDeviceWidgets);
    connect(manager, &ConnectionManager::configSent, this, &MainWindow::configSent);
    connect(this, &MainWindow::fetchDeviceConfig, manager, &ConnectionManager::fetchConfig);
    connect(manager, &ConnectionManager::configFetched, this, &MainWindow::previewFetched);
    // Moved after its connections are made. Automatic connections are resolved at each emission,
    // so from here on every signal between window and manager is queued across the two threads.
    manager->moveToThread(workerThread);
    // The manager has no parent, so this connection is what frees it.
    connect(workerThread, &QThread::finished, manager, &QObject::deleteLater);
    connect(manager, &ConnectionManager::errorOccured, this, &MainWindow::showError);
    workerThread->start(QThread::InheritPriority);

    // Started after the manager exists, because the recorder listens to it.
    startHistory();

    m_waitDialog = new WaitDialog(this);
    connect(manager, &ConnectionManager::hideWait, this, &MainWindow::hideWait);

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

    // Delete acts on the list only: elsewhere it edits text or deletes channels of the plan.
    m_removeAction = new QAction(tr("Re&move configuration"), this);
    m_removeAction->setObjectName(QStringLiteral("actionRemoveConfig"));
    m_removeAction->setToolTip(tr("Remove the selected configuration from the list"));
    m_removeAction->setShortcut(QKeySequence::Delete);
    m_removeAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ui->lWDimmers->addAction(m_removeAction);
    const QList<QAction *> fileActions = ui->menuFile->actions();
    const int afterSave = fileActions.indexOf(ui->actionSave) + 1;
    // The before-action comes from the list taken before either insert, so both go in front of the
    // action that followed Save, giving Save, Remove, Compare. When Save is last, value() gives
    // null and insertAction appends.
    ui->menuFile->insertAction(fileActions.value(afterSave), m_removeAction);
    connect(m_removeAction, &QAction::triggered, this, &MainWindow::removeConfig);
    m_compareAction = new QAction(tr("&Compare with…"), this);
    m_compareAction->setObjectName(QStringLiteral("actionCompareConfig"));
    m_compareAction->setToolTip(tr("Compare the selected configuration with another one or with a file"));
    ui->menuFile->insertAction(fileActions.value(afterSave), m_compareAction);
    connect(m_compareAction, &QAction::triggered, this, &MainWindow::compareConfig);

    // Devices: after Send, whether it shows its changes first; then the rig backup.
    m_previewAction = new QAction(tr("&Preview changes before sending"), this);
    m_previewAction->setObjectName(QStringLiteral("actionPreviewSend"));
    m_previewAction->setToolTip(tr("Before sending, read the dimmer and show what sending changes"));
    m_previewAction->setCheckable(true);
    // The tick starts from the stored setting, which is on by default.
    m_previewAction->setChecked(previewBeforeSend());
    connect(m_previewAction, &QAction::toggled, this, &MainWindow::setPreviewBeforeSend);
    m_backupAction = new QAction(tr("&Back up all…"), this);
    m_backupAction->setObjectName(QStringLiteral("actionBackupAll"));
    m_backupAction->setToolTip(tr("Save the configuration of every connected dimmer into a folder"));
    connect(m_backupAction, &QAction::triggered, this, &MainWindow::backupAll);
    ui->menuDevices->addAction(m_previewAction);
    ui->menuDevices->addSeparator();
    ui->menuDevices->addAction(m_backupAction);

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
    // Index 0 and 1 are the values changeLanguage stores and showManual reads as English and
    // Polish.
    languages->setMapping(ui->actionEnglish, 0);
    languages->setMapping(ui->actionPolish, 1);
    connect(ui->actionEnglish, &QAction::triggered, languages, qOverload<>(&QSignalMapper::map));
    connect(ui->actionPolish, &QAction::triggered, languages, qOverload<>(&QSignalMapper::map));
    connect(languages, &QSignalMapper::mappedInt, this, &MainWindow::changeLanguage);
    connect(ui->actionManual, &QAction::triggered, this, &MainWindow::showManual);
    connect(ui->actionContact, &QAction::triggered, this, &MainWindow::showContact);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::showAbout);
    connect(ui->actionAbout_Qt, &QAction::triggered, qApp, &QApplication::aboutQt);

    // F11 switches full screen as the plan's Fullscreen button does; Esc only leaves it.
    m_fullScreen = new QAction(tr("Full screen"), this);
    m_fullScreen->setObjectName(QStringLiteral("actionFullScreen"));
    m_fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    connect(m_fullScreen, &QAction::triggered, this, &MainWindow::showAsFullScreen);
    m_leaveFullScreen = new QAction(tr("Leave full screen"), this);
    m_leaveFullScreen->setObjectName(QStringLiteral("actionLeaveFullScreen"));
    m_leaveFullScreen->setShortcut(QKeySequence(Qt::Key_Escape));
    m_leaveFullScreen->setEnabled(false);
    connect(m_leaveFullScreen, &QAction::triggered, this, &MainWindow::leaveFullScreen);
    // Added to the window so their shortcuts work whatever widget has focus.
    addAction(m_fullScreen);
    addAction(m_leaveFullScreen);
    // The menu bar is hidden in full screen; the menus' shortcuts keep working there.
    for (QAction *menu : ui->menuBar->actions())
        addActions(menu->menu()->actions());

    // On a first start the key is empty, restoreGeometry fails, and the window keeps its designed
    // size.
    restoreGeometry(QSettings().value(QLatin1String(GeometryKey)).toByteArray());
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
    // Opened with the retention days stored from earlier runs.
    m_history = new HistoryService(HistoryDatabase::defaultPath(), HistoryRecorder::storedRetentionDays());
    HistoryRecorder *recorder = m_history->recorder();
    // The recorder takes its data from the manager's reports.
    recorder->listenTo(manager);
    // The page reads the same database file on its own, while the recorder feeds it new events and
    // minutes through the signals below.
    m_historyPage = new HistoryPage(HistoryDatabase::defaultPath(), ui->tabHistory);
    ui->historyLayout->addWidget(m_historyPage);
    connect(recorder, &HistoryRecorder::eventsRecorded, m_historyPage, &HistoryPage::addLiveEvents);
    connect(recorder, &HistoryRecorder::minutesRecorded, m_historyPage, &HistoryPage::minutesRecorded);
    // Days chosen on the page go back to the recorder.
    connect(m_historyPage, &HistoryPage::retentionChanged, recorder, &HistoryRecorder::setRetentionDays);
    connect(recorder, &HistoryRecorder::failed, this, [this](const QString &message) {
        m_historyPage->setRecordingFailed(message);
        // Told once and without waiting for an answer: monitoring goes on meanwhile.
        auto *box = new QMessageBox(QMessageBox::Warning, tr("History"), message, QMessageBox::Ok, this);
        // Freed when dismissed, rather than only when the window goes.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    });
    connect(m_channelsWidget, &ChannelsWidget::historyRequested, this, [this](const QHostAddress &addr, const QString &name) {
        // The History tab becomes current before the page is given the dimmer.
        ui->tabWidget->setCurrentWidget(ui->tabHistory);
        m_historyPage->showDimmer(addr, name);
    });
    // Started only once every connection to the recorder is in place.
    m_history->start();
}

DimmerConfig *MainWindow::currentConfig()
{
    const int index = currentIndex();
    // Points into configs, so callers must not keep it across changes to the list, which may move
    // its items.
    return index >= 0 ? &configs[index] : nullptr;
}

QString MainWindow::listText(const DimmerConfig &config)
{
    // A config named Stage shows as Stage followed by its dotted address in brackets; the address
    // tells equal names apart.
    return config.name + QStringLiteral(" [%1]").arg(dotted(config.address));
}

bool MainWindow::isModified(int index) const
{
    // An index outside the list is never modified; otherwise the config is compared with the copy
    // last saved or read.
    return index >= 0 && index < configs.size() && !configs.at(index).sameContent(entries.at(index).saved);
}

bool MainWindow::hasUnsavedWork() const
{
    for (int i = 0; i < configs.size(); ++i) {
        if (isModified(i))
            return true;
    }
    // The stage plan counts as unsaved work as well.
    return m_preview->view()->isModified();
}

QString MainWindow::rowText(int index) const
{
    return listText(configs.at(index)) + (isModified(index) ? QLatin1String(ModifiedMark) : QLatin1String(""));
}

void MainWindow::refreshRow(int index)
{
    if (index < 0 || index >= configs.size())
        return;
    QListWidgetItem *item = ui->lWDimmers->item(index);
    const QString text = rowText(index);
    // The text is set only when it differs, so the frequent refreshes from page accesses touch the
    // item only on a real change.
    if (item && item->text() != text)
        item->setText(text);
}

void MainWindow::scheduleMarkRefresh()
{
    // Any number of calls before the event loop runs give a single refresh.
    if (m_markRefreshPending)
        return;
    m_markRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_markRefreshPending = false;
        // This is the row current when the timer fires, which may differ from the one current at
        // scheduling.
        refreshRow(currentIndex());
    });
}

int MainWindow::currentIndex() const
{
    const int row = ui->lWDimmers->currentRow();
    // Gives -1 both with no selection and when the widget has a row that configs does not.
    return row >= 0 && row < configs.size() ? row : -1;
}

QString MainWindow::savePath() const
{
    // The folder of the last opened or saved config file, or the home folder at first.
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
    // Gives the first entry equal to config by DimmerConfig's operator==, or -1 if none. That
    // equality decides when opening or reading asks to overwrite.
    return configs.indexOf(config);
}

bool MainWindow::askOverwrite(const DimmerConfig &config)
{
    // Named with its address: several dimmers may carry the same name.
    return plainMessage(this, QMessageBox::Question, tr("Config"),
                        tr("Configuration %1 exists on list. Overwrite?").arg(listText(config)),
                        QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void MainWindow::appendAndSelect(const DimmerConfig &config, const QString &fileName)
{
    // configs, entries and rows grow together, so one index names the same entry in all three.
    configs.append(config);
    entries.append(Entry{config, fileName});
    ui->lWDimmers->addItem(listText(config));
    // Making it current fires currentRowChanged, which loads it into the editor pages.
    ui->lWDimmers->setCurrentRow(ui->lWDimmers->count() - 1);
}

void MainWindow::fillDimmersList()
{
    // Rows are rebuilt with their modified marks; the current row is lost, so callers choose one
    // afterwards.
    ui->lWDimmers->clear();
    for (int i = 0; i < configs.size(); ++i)
        ui->lWDimmers->addItem(rowText(i));
}

void MainWindow::addNewLocalConfig()
{
    configs.append(DimmerConfig());
    // The saved copy is the new config itself, so it starts unmodified and with no file.
    entries.append(Entry{configs.last(), QString()});
    fillDimmersList();
    ui->lWDimmers->setCurrentRow(ui->lWDimmers->count() - 1);
}

QString MainWindow::chooseConfigFile()
{
    const QString fileName = askOpenFileName(tr("Open file"), savePath(), QLatin1String(ConfigFilter));
    // Only a chosen file moves the remembered folder; an empty name means the dialog was
    // cancelled.
    if (!fileName.isEmpty())
        storeSavePath(fileName);
    return fileName;
}

void MainWindow::showFileError(const QString &error, const QString &detail)
{
    plainMessage(this, QMessageBox::Critical, tr("Error"), error, QMessageBox::Ok, QMessageBox::NoButton, QString(),
                 detail);
}

void MainWindow::warnAboutProblems(const QString &fileName, const DimmerConfig &config, const QStringList &changes)
{
    const QStringList problems = ConfigFile::problems(config);
    // Nothing is shown when the file was read as written and all of its values are in range.
    if (problems.isEmpty() && changes.isEmpty())
        return;
    QStringList details = changes;
    // The out-of-range fields come after the read changes, with blocks separated by a blank line.
    if (!problems.isEmpty())
        details << tr("Out of range:") + QLatin1Char('\n') + ConfigCheck::fieldList(problems);
    plainMessage(this, QMessageBox::Warning, tr("Config"),
                 problems.isEmpty()
                     ? tr("%1 was read with a change.").arg(QFileInfo(fileName).fileName())
                     : tr("%1 holds values that a dimmer can not take. They are kept so that you can correct "
                          "them; the configuration can not be sent until then.")
                           .arg(QFileInfo(fileName).fileName()),
                 QMessageBox::Ok, QMessageBox::NoButton, QString(), details.join(QLatin1String("\n\n")));
}

void MainWindow::openConfig()
{
    const QString fileName = chooseConfigFile();
    if (fileName.isEmpty())
        return;
    DimmerConfig config;
    const ConfigFile::ReadResult read = ConfigFile::read(fileName, config);
    // A failed read leaves the list untouched and shows the error with the file's detail.
    if (!read.ok) {
        showFileError(read.error, read.detail(fileName));
        return;
    }

    // An equal config on the list is replaced only after the user agrees; otherwise the file's
    // config is added and selected.
    const int existing = indexOfEqual(config);
    if (existing < 0) {
        appendAndSelect(config, fileName);
    } else {
        if (!askOverwrite(config))
            return;
        configs[existing] = config;
        // Its saved copy and file become the opened ones, so the row reads unmodified.
        entries[existing] = Entry{config, fileName};
        refreshRow(existing);
        // The replaced entry may be the one the editor pages show.
        if (existing == currentIndex())
            refreshEditorPages();
    }
    // The warning comes after the config is on the list, where it can be corrected.
    warnAboutProblems(fileName, config, ConfigFile::readWarnings(read));
}

void MainWindow::loadConfig()
{
    const QString fileName = chooseConfigFile();
    if (fileName.isEmpty())
        return;
    const int index = currentIndex();
    // Reads into the selected entry itself; with no entry selected, the chosen file is dropped.
    if (index < 0)
        return;

    // The reader leaves the configuration as it was when it fails.
    const ConfigFile::ReadResult read = ConfigFile::read(fileName, configs[index]);
    if (!read.ok) {
        showFileError(read.error, read.detail(fileName));
        return;
    }
    // The entry now holds what the file holds: nothing of it is unsaved.
    entries[index] = Entry{configs.at(index), fileName};
    refreshRow(index);
    // Reloads the editor pages with what was read.
    currentDimmerChanged(index);
    QMessageBox::information(this, tr("Success"), tr("Configuration successfuly loaded."));
    warnAboutProblems(fileName, configs.at(index), ConfigFile::readWarnings(read));
}

void MainWindow::saveConfig()
{
    const int index = currentIndex();
    // An empty name makes saveEntry ask for one, even when the entry already has a file.
    if (index >= 0)
        saveEntry(index, QString(), tr("Save As..."));
}

bool MainWindow::saveEntry(int index, QString fileName, const QString &caption)
{
    if (fileName.isEmpty()) {
        fileName = askSaveFileName(caption, savePath(), QLatin1String(ConfigFilter));
        if (fileName.isEmpty())
            return false;
        // A name lacking ConfigExtension gets it appended; a name holding it anywhere is kept as
        // typed.
        if (!fileName.contains(QLatin1String(ConfigExtension)))
            fileName.append(QLatin1String(ConfigExtension));
        storeSavePath(fileName);
    }

    QString error;
    // On failure the entry keeps its old saved copy and file, so it stays marked.
    if (!ConfigFile::write(fileName, configs.at(index), &error)) {
        showFileError(error, tr("File: %1").arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    // The written content becomes the saved copy and the file becomes its file, which clears the
    // mark.
    entries[index] = Entry{configs.at(index), fileName};
    refreshRow(index);
    return true;
}

void MainWindow::copyConfig()
{
    const int index = currentIndex();
    // Kept by value, so a later paste gives this content even after the source changes or is
    // removed.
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
    // Kept before the copy overwrites them: the name always, and the network fields unless Yes was
    // chosen.
    const QString name = config.name;
    const QHostAddress ip = config.ip;
    const QHostAddress netmask = config.netmask;
    const QHostAddress gateway = config.gateway;

    config = copiedConfig;
    if (!network) {
        config.ip = ip;
        // The address follows the kept IP, so the row keeps showing this dimmer's address.
        config.address = ip;
        config.netmask = netmask;
        config.gateway = gateway;
    }
    config.name = name;

    // The saved copy is untouched, so the pasted entry shows as modified until it is saved.
    refreshRow(index);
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
    // Cancel or an empty name leaves the name unchanged.
    if (!ok || name.isEmpty())
        return;
    bool told = false;
    // Asks again until the name fits, each time offering the typed name cut to MaxNameLength; the
    // explaining note appears only once.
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
    // A non-ASCII name is refused outright, without asking again.
    if (!isAscii(name)) {
        QMessageBox::information(this, tr("Wrong character"), tr("You can only use ASCII characters in name."));
        return;
    }
    configs[index].name = name;
    refreshRow(index);
}

void MainWindow::appendDeviceConfig(DimmerConfig config)
{
    // Configurations arriving while a question about an earlier one is open wait their turn,
    // so that every question stays on top and its answer goes to the configuration it names.
    m_incoming.append(config);
    // A nested call, made from the event loop of a question below, only queues its config, and the
    // outer call takes it. If A and B arrive while A's question is open, B waits and is taken
    // after A's answer.
    if (m_takingIncoming)
        return;
    m_takingIncoming = true;
    while (!m_incoming.isEmpty())
        takeDeviceConfig(m_incoming.takeFirst());
    m_takingIncoming = false;
}

void MainWindow::takeDeviceConfig(const DimmerConfig &config)
{
    const int existing = indexOfEqual(config);
    if (existing < 0) {
        // A config new to the list is added and selected, with no file.
        appendAndSelect(config);
        return;
    }
    if (!askOverwrite(config))
        return;
    // The list may have changed while the question was open.
    const int index = indexOfEqual(config);
    if (index < 0) {
        appendAndSelect(config);
        return;
    }
    configs[index] = config;
    // Read from the dimmer: nothing of it is unsaved, and no file holds it.
    entries[index] = Entry{config, QString()};
    refreshRow(index);
    refreshEditorPages();
}

void MainWindow::currentDimmerChanged(int _index)
{
    // With no row, the edit tab is disabled until one is selected.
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
    // Messages of the connection manager carry dimmer names: shown as typed.
    plainMessage(this, QMessageBox::Critical, tr("Error"), error, QMessageBox::Ok);
}

void MainWindow::removeConfig()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    // Only an entry with unsaved changes asks first; No is the default.
    if (isModified(index)
        && plainMessage(this, QMessageBox::Question, tr("Remove configuration"),
                        tr("Configuration %1 has unsaved changes. Remove it from the list anyway?")
                            .arg(listText(configs.at(index))),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // Entries read while the question was open come at the end and become the current one:
    // the entry asked about keeps its row.
    configs.removeAt(index);
    entries.removeAt(index);
    {
        // The list passes through a row that no longer matches the configurations.
        const QSignalBlocker blocker(ui->lWDimmers);
        // takeItem leaves the item to the caller, hence the delete.
        delete ui->lWDimmers->takeItem(index);
        // The row that took its place stays current, or the last row when the last one went:
        // removing index 2 of three selects index 1, and an empty list gives -1.
        ui->lWDimmers->setCurrentRow(qMin(index, configs.size() - 1));
    }
    // The blocked signals left the pages unrefreshed; this reloads them once for the final row.
    currentDimmerChanged(ui->lWDimmers->currentRow());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing is refused when the user cancels or a save does not happen.
    if (!settleUnsavedWork()) {
        event->ignore();
        return;
    }
    // Full-screen geometry is not stored; showAsFullScreen stored the normal geometry on entering.
    if (!isFullScreen())
        storeGeometry();
    QMainWindow::closeEvent(event);
}

bool MainWindow::settleUnsavedWork()
{
    QStringList unsaved;
    for (int i = 0; i < configs.size(); ++i) {
        if (isModified(i))
            unsaved << QStringLiteral("- ") + listText(configs.at(i));
    }
    GraphicPreviewView *plan = m_preview->view();
    if (plan->isModified())
        unsaved << QStringLiteral("- ") + tr("the stage plan");
    if (unsaved.isEmpty())
        return true;

    // Save is the default, on a button labelled Save all.
    const int answer = plainMessage(this, QMessageBox::Warning, tr("Unsaved changes"),
                                    tr("These have unsaved changes:\n%1\n\nSave them before closing?")
                                        .arg(unsaved.join(QLatin1Char('\n'))),
                                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                    QMessageBox::Save, tr("Save all…"));
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save)
        return false;
    // Entries with a file are written there without asking; those without one, made new or read
    // from a dimmer, ask for a name.
    for (int i = 0; i < configs.size(); ++i) {
        // A cancelled or failed save keeps the window open; what was saved stays saved.
        if (isModified(i)
            && !saveEntry(i, entries.at(i).fileName, tr("Save %1 as...").arg(listText(configs.at(i)))))
            return false;
    }
    if (plan->isModified()) {
        // If the plan is still modified after saveLayout, it was not saved and closing is refused.
        plan->saveLayout();
        if (plan->isModified())
            return false;
    }
    return true;
}

void MainWindow::configSent(QHostAddress addr, QString name)
{
    // Shown in the status bar for SentMessageMs, then cleared.
    statusBar()->showMessage(tr("Configuration %1 sent to %2.").arg(name, dotted(addr)), SentMessageMs);
}

// --- connect flow ---

void MainWindow::searchDevices()
{
    // The question comes only when dimmers are connected; otherwise the search starts at once.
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
        QList<Entry> keptEntries;
        for (int i = 0; i < configs.size(); ++i) {
            // Kept are the entries whose address equals the IPv4 loopback address.
            if (configs.at(i).address.toIPv4Address() == local.toIPv4Address()) {
                kept.append(configs.at(i));
                keptEntries.append(entries.at(i));
            }
        }
        // Both lists are replaced together, so each kept entry keeps its saved copy and file.
        configs = kept;
        entries = keptEntries;
        fillDimmersList();
        // The last kept entry becomes current.
        if (!configs.isEmpty())
            ui->lWDimmers->setCurrentRow(configs.size() - 1);
    }
    // The search runs on the manager's thread, and its result comes back through devicesFound.
    emit searchDevs();
}

void MainWindow::devicesFound(QList<DeviceInfo> _devs, bool wrongPasswds)
{
    // An empty search result ends the flow here.
    if (_devs.isEmpty()) {
        QMessageBox::information(this, tr("No devices"), tr("No devices found"));
        return;
    }
    // The message is shown above the rows only after a connect with wrong passwords.
    const QString message =
        wrongPasswds ? tr("You inserted wrong passwords to those devices. Try another one or cancel.") : QString();

    QList<QPair<DeviceInfo, QString>> selected;
    {
        // Scoped so the dialog is gone before the next question opens.
        DevicesDialog dialog(_devs, message, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        selected = dialog.selectedDevices();
    }
    // An accepted dialog with nothing ticked connects to nothing.
    if (selected.isEmpty()) {
        QMessageBox::warning(this, tr("No devices"), tr("No selected devices."));
        return;
    }
    const bool getConfigs = QMessageBox::question(this, tr("Get configs"),
                                                  tr("Would you like to get configs from devices?"),
                                                  QMessageBox::Yes | QMessageBox::No)
                            == QMessageBox::Yes;
    // Each pair carries the device and its typed password; with getConfigs set, the configurations
    // come back through appendConfig.
    emit connectTo(selected, getConfigs);
}

bool MainWindow::warnIfNotConnected()
{
    // Returns true only when it warned, so callers stop on true.
    if (m_channelsWidget->hasDevices())
        return false;
    QMessageBox::warning(this, tr("Connection error"),
                         tr("You are not connected with any dimmer. Try to connect first"));
    return true;
}

bool MainWindow::chooseDevice(const QString &label, const QHostAddress &preferred, DeviceInfo *chosen)
{
    const QList<DeviceInfo> devices = m_channelsWidget->connectedDevices();
    QStringList choices;
    int offered = -1;
    for (const DeviceInfo &device : devices) {
        // Preselects the first dimmer whose IPv4 number matches preferred; a null preferred or no
        // match preselects the first dimmer.
        if (offered < 0 && !preferred.isNull() && device.address.toIPv4Address() == preferred.toIPv4Address())
            offered = choices.size();
        choices.append(device.name + QStringLiteral(" (%1)").arg(dotted(device.address)));
    }

    bool ok = false;
    // The list is not editable, so the choice is one of the texts built above and is mapped back
    // to its device by position.
    const QString choice = QInputDialog::getItem(this, tr("Device"), label, choices, qMax(0, offered), false, &ok);
    // Cancel, or an empty choice as with no connected dimmers, chooses nothing.
    if (!ok || choice.isEmpty())
        return false;
    const int index = choices.indexOf(choice);
    if (index < 0)
        return false;
    *chosen = devices.at(index);
    return true;
}

void MainWindow::readConfig()
{
    if (warnIfNotConnected())
        return;
    // The dimmer of the selected configuration is the likely one.
    const DimmerConfig *selected = currentConfig();
    DeviceInfo device;
    // The IP of the selected config, if any, is offered first.
    if (!chooseDevice(tr("Select device to download config."), selected ? selected->ip : QHostAddress(), &device))
        return;
    // The config read arrives later through appendConfig and appendDeviceConfig.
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
    // A dimmer takes whatever it is sent; values it cannot hold leave it in an unknown state.
    const QStringList problems = ConfigFile::problems(config);
    if (!problems.isEmpty()) {
        plainMessage(this, QMessageBox::Critical, tr("Error"),
                     tr("The configuration %1 can not be sent: these values are out of range. Correct them first.")
                         .arg(config.name),
                     QMessageBox::Ok, QMessageBox::NoButton, QString(), ConfigCheck::fieldList(problems));
        return;
    }
    DeviceInfo device;
    if (!chooseDevice(tr("Select device to upload config."), config.ip, &device))
        return;
    // Compared by IPv4 number; sending to a dimmer whose IP differs from the config's asks first.
    if (device.address.toIPv4Address() != config.ip.toIPv4Address()) {
        // No is the default: a hasty Enter must not give a dimmer another one's address.
        const auto answer = QMessageBox::warning(this, tr("Different IP"),
                                                 tr("Device IP and config's IP are different. Continue?"),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    if (!previewBeforeSend()) {
        // With preview off, the config is sent at once, without reading the dimmer.
        emit sendDimmerConfig(device.address, config);
        return;
    }
    // One preview at a time: the wait dialog keeps a second Send from starting meanwhile.
    if (m_pendingSend.request != 0)
        return;
    // The request number ties the fetch to its answer: previewFetched ignores any other, such as
    // those of a backup run on the same signal.
    m_pendingSend = PendingSend{BackupRun::nextRequest(), device, config};
    emit fetchDeviceConfig(device.address, m_pendingSend.request);
    // Timeout 0 means the wait has no time limit and lasts until hideWait.
    showWait(tr("Reading the configuration of %1 (%2) to show what sending changes. Please wait")
                 .arg(device.name, dotted(device.address)),
             0);
}

bool MainWindow::previewBeforeSend() const
{
    // On unless the user turned it off.
    return QSettings().value(QLatin1String(PreviewSendKey), true).toBool();
}

void MainWindow::setPreviewBeforeSend(bool on)
{
    QSettings().setValue(QLatin1String(PreviewSendKey), on);
    // Keeps the menu tick in step when the setting is changed from elsewhere; the check avoids a
    // toggled signal calling back here.
    if (m_previewAction->isChecked() != on)
        m_previewAction->setChecked(on);
}

void MainWindow::previewFetched(int request, const QHostAddress &, const DimmerConfig &current, const QString &error)
{
    // Answers with request 0 or any other number, from a stale fetch or a backup, are ignored.
    if (request == 0 || request != m_pendingSend.request)
        return;
    const PendingSend pending = m_pendingSend;
    // Cleared before the wait dialog closes, so a second answer is ignored and a new Send may
    // start.
    m_pendingSend = PendingSend();
    hideWait();
    // Once the wait dialog's loop has returned.
    QTimer::singleShot(0, this, [this, pending, current, error] { confirmSend(pending, current, error); });
}

void MainWindow::confirmSend(const PendingSend &pending, const DimmerConfig &current, const QString &error)
{
    // Name and dotted address, used in both messages below.
    const QString where = QStringLiteral("%1 (%2)").arg(pending.device.name, dotted(pending.device.address));
    // With the read failed, no diff can be built, but the user may still send.
    if (!error.isEmpty()) {
        // No is the default: sending unseen is what the preview is there to avoid.
        const int answer = plainMessage(
            this, QMessageBox::Warning, tr("Send configuration"),
            tr("The configuration of %1 could not be read (%2), so what sending changes can not be shown. Send "
               "%3 anyway?")
                .arg(where, error, pending.config.name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            emit sendDimmerConfig(pending.device.address, pending.config);
        return;
    }
    // Differences run from what the dimmer holds to what would be sent.
    const QList<ConfigDifferenceGroup> groups = ConfigDiff::compare(current, pending.config);
    ConfigDiffDialog dialog(ConfigDiffDialog::Purpose::Send, tr("Send configuration"),
                            tr("Sending %1 to %2 changes this on the dimmer:").arg(pending.config.name, where), groups,
                            tr("On the dimmer"), tr("To be sent"), this);
    // Sent only on acceptance; otherwise the dimmer is left as it was read.
    if (dialog.exec() == QDialog::Accepted)
        emit sendDimmerConfig(pending.device.address, pending.config);
}

void MainWindow::compareConfig()
{
    const int index = currentIndex();
    if (index < 0) {
        QMessageBox::information(this, tr("Compare configurations"), tr("Select a configuration in the list first."));
        return;
    }
    // Taken now: an entry read while the choice is open changes the list.
    const DimmerConfig selected = configs.at(index);
    const QString selectedText = rowText(index);
    QStringList choices;
    QList<DimmerConfig> others;
    for (int i = 0; i < configs.size(); ++i) {
        // The selected entry is left out of the choices.
        if (i == index)
            continue;
        QString text = rowText(i);
        // Two entries may read alike; the row number tells them apart.
        if (choices.contains(text))
            text += QStringLiteral(" (%1)").arg(tr("row %1").arg(i + 1));
        choices << text;
        others << configs.at(i);
    }
    // The file choice is always last; every other position maps to others by the same index.
    choices << tr("A file…");

    bool ok = false;
    const QString choice = QInputDialog::getItem(this, tr("Compare configurations"),
                                                 tr("Compare %1 with:").arg(selectedText), choices, 0, false, &ok);
    // Because duplicate texts were made unique above, the chosen text's index matches its entry in
    // others.
    const int chosen = choices.indexOf(choice);
    if (!ok || chosen < 0)
        return;
    DimmerConfig other;
    QString otherText;
    // A file is read fresh and compared as read; it is not added to the list.
    if (chosen == choices.size() - 1) {
        const QString fileName = chooseConfigFile();
        if (fileName.isEmpty())
            return;
        const ConfigFile::ReadResult read = ConfigFile::read(fileName, other);
        if (!read.ok) {
            showFileError(read.error, read.detail(fileName));
            return;
        }
        otherText = QFileInfo(fileName).fileName();
    } else {
        other = others.at(chosen);
        // The choice's text, including any row number, names the other side in the dialog.
        otherText = choice;
    }
    // The diff runs from the selected config to the other one.
    ConfigDiffDialog dialog(ConfigDiffDialog::Purpose::Compare, tr("Compare configurations"),
                            tr("From %1 to %2:").arg(selectedText, otherText), ConfigDiff::compare(selected, other),
                            selectedText, otherText, this);
    dialog.exec();
}

bool MainWindow::askBackupFolder(QString *folder, bool *addToList)
{
    BackupFolderDialog dialog(*folder, *addToList, this);
    // The values are written back only on acceptance with a folder.
    if (dialog.exec() != QDialog::Accepted || dialog.folder().isEmpty())
        return false;
    *folder = dialog.folder();
    *addToList = dialog.addToList();
    return true;
}

void MainWindow::backupAll()
{
    // Only one backup runs at a time: none starts while m_backup holds a run.
    if (warnIfNotConnected() || m_backup)
        return;
    QSettings settings;
    // The backup folder defaults to the folder of the last config file.
    QString folder = settings.value(QLatin1String(BackupPathKey), savePath()).toString();
    bool addToList = settings.value(QLatin1String(BackupAddToListKey), false).toBool();
    if (!askBackupFolder(&folder, &addToList))
        return;
    // Stored before the folder is checked, so an unusable folder is offered again next time.
    settings.setValue(QLatin1String(BackupPathKey), folder);
    settings.setValue(QLatin1String(BackupAddToListKey), addToList);
    const QFileInfo info(folder);
    // The folder must exist and be writable before any dimmer is read.
    if (!info.isDir() || !info.isWritable()) {
        plainMessage(this, QMessageBox::Critical, tr("Error"),
                     tr("The folder %1 can not be written into. Choose another one.")
                         .arg(QDir::toNativeSeparators(folder)),
                     QMessageBox::Ok);
        return;
    }

    const QList<DeviceInfo> devices = m_channelsWidget->connectedDevices();
    // The dimmers connected as of now; one that connects during the run is not read.
    auto *run = new BackupRun(devices, folder, this);
    m_backup = run;
    connect(run, &BackupRun::fetchConfig, manager, &ConnectionManager::fetchConfig);
    // previewFetched skips the run's answers by their request number.
    connect(manager, &ConnectionManager::configFetched, run, &BackupRun::configFetched);

    // Lives until the run ends, whatever the user does with it meanwhile.
    QPointer<QProgressDialog> progress = new QProgressDialog(this);
    progress->setObjectName(QStringLiteral("backupProgress"));
    progress->setWindowTitle(tr("Back up all"));
    // Names from dimmers are shown as typed.
    auto *label = new QLabel(progress);
    label->setTextFormat(Qt::PlainText);
    progress->setLabel(label);
    // The value counts dimmers done: reading 3 of 5 sets it to 2.
    progress->setRange(0, devices.size());
    // The dialog neither closes nor resets itself at the maximum; the finished handler hides it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    // Shown at once, rather than after the default delay.
    progress->setMinimumDuration(0);
    progress->setWindowModality(Qt::WindowModal);
    // The dialog is the context, so these updates stop if it goes before the run ends.
    connect(run, &BackupRun::reading, progress, [progress](int index, int total, const DeviceInfo &device) {
        progress->setValue(index);
        progress->setLabelText(tr("Reading %1 of %2: %3 (%4)")
                                   .arg(index + 1)
                                   .arg(total)
                                   .arg(device.name, dotted(device.address)));
    });
    // The Cancel button, and Esc, stop the run after the dimmer being read.
    connect(progress, &QProgressDialog::canceled, run, &BackupRun::cancel);
    connect(progress, &QDialog::rejected, run, &BackupRun::cancel);
    // progress is a QPointer: if the dialog was deleted first it is null and skipped here.
    connect(run, &BackupRun::finished, this, [this, run, progress, addToList] {
        if (progress) {
            // Closed without telling the run: it is over.
            progress->disconnect(run);
            progress->hide();
            progress->deleteLater();
        }
        // Once the progress dialog is gone.
        QTimer::singleShot(0, this, [this, run, addToList] { backupFinished(run, addToList); });
    });
    // Re-enabled by backupFinished, so the menu cannot start a second run meanwhile.
    m_backupAction->setEnabled(false);
    progress->show();
    run->start();
}

void MainWindow::backupFinished(BackupRun *run, bool addToList)
{
    // Enabled again first, before the summary opens.
    m_backupAction->setEnabled(true);
    const QList<BackupRun::Result> results = run->results();
    // Results and folder are taken before deleteLater.
    const QString folder = run->folder();
    run->deleteLater();
    {
        // Scoped so the summary is closed before any configs are added.
        BackupSummaryDialog summary(folder, results, this);
        summary.exec();
    }
    if (!addToList)
        return;
    // As a Read adds them: each may ask before it replaces an entry.
    for (const BackupRun::Result &result : results) {
        if (result.read)
            appendDeviceConfig(result.config);
    }
}

void MainWindow::showWait(QString _text, int _mstimeout)
{
    // Kept in members so runWait, which may run later from eventFilter, shows the latest text and
    // limit.
    m_waitWanted = true;
    m_waitText = _text;
    m_waitTimeout = _mstimeout;
    // The status bar tells of the wait even while another dialog keeps the wait dialog away.
    statusBar()->showMessage(_text);
    // A second request while the dialog already runs its loop only changes the text; it
    // comes to the top unless a dialog opened since sits there.
    if (waitRunning) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_waitDialog)
            m_waitDialog->show(_text, _mstimeout);
        else
            m_waitDialog->setText(_text);
        return;
    }
    // When not running, this starts the loop, which returns only when the wait ends or another
    // dialog blocks it.
    runWait();
}

void MainWindow::runWait()
{
    if (waitRunning)
        return;
    waitRunning = true;
    // A wait without a limit whose dialog closes while still wanted opens again, until hideWait
    // clears m_waitWanted.
    while (m_waitWanted) {
        // A dialog that asks for input never ends up under the wait dialog: the wait is
        // told in the status bar and the wait dialog follows when that dialog closes.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != m_waitDialog) {
            // Only one blocker is watched at a time; a new one replaces the previous.
            if (m_waitBlocker != modal) {
                if (m_waitBlocker)
                    m_waitBlocker->removeEventFilter(this);
                m_waitBlocker = modal;
                modal->installEventFilter(this);
            }
            break;
        }
        // Shown with the latest text and limit on each pass.
        m_waitDialog->show(m_waitText, m_waitTimeout);
        // Returns when hideWait rejects the dialog or when it closes in some other way.
        m_waitDialog->exec();
        // A wait with a time limit ends with it.
        if (m_waitTimeout != 0)
            m_waitWanted = false;
    }
    // Cleared on every exit, including the break for a blocker.
    waitRunning = false;
}

void MainWindow::hideWait()
{
    m_waitWanted = false;
    // Cleared only if the status bar still shows the wait text, so a later message such as a sent
    // notice stays.
    if (statusBar()->currentMessage() == m_waitText)
        statusBar()->clearMessage();
    // Rejecting ends the exec in runWait, whose loop then sees m_waitWanted false.
    m_waitDialog->reject();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The blocker hiding means it closed, and the wait resumes if it is still wanted.
    if (watched == m_waitBlocker && event->type() == QEvent::Hide) {
        m_waitBlocker->removeEventFilter(this);
        m_waitBlocker = nullptr;
        // Once the closing dialog's loop has returned.
        QTimer::singleShot(0, this, &MainWindow::runWait);
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- help, language and window commands ---

void MainWindow::changeLanguage(int _language)
{
    QSettings settings;
    // Choosing the current language stores nothing and shows no message.
    if (settings.value(QLatin1String(Startup::LanguageKey), 0).toInt() == _language)
        return;
    settings.setValue(QLatin1String(Startup::LanguageKey), _language);
    QMessageBox::information(this, tr("Program's language"),
                             tr("You have to restart the application so that this change takes effect."),
                             QMessageBox::Ok);
}

QStringList MainWindow::manualFolders(const QString &programDir)
{
    const QDir dir(programDir);
    // Searched in this order: ManualFolder beside the program, then the doc folder relative to it;
    // showManual takes the first folder holding the file.
    QStringList folders{dir.filePath(QLatin1String(ManualFolder)),
                        QDir::cleanPath(dir.filePath(QLatin1String(VL940_DOCDIR_FROM_BINDIR)))};
    // An installed program that was moved after installing still finds them where they went.
    const QString installed = QDir::cleanPath(QLatin1String(VL940_DOCDIR));
    // The installed folder is added last, and not twice when the relative one resolves to it.
    if (!folders.contains(installed))
        folders << installed;
    return folders;
}

QStringList MainWindow::manualSearchPath() const
{
    return manualFolders(QCoreApplication::applicationDirPath());
}

void MainWindow::showManual()
{
    // 0 and 1 are the values the language actions map to; any other stored value opens nothing.
    const quint8 language = quint8(QSettings().value(QLatin1String(Startup::LanguageKey), 0).toInt());
    const char *file = language == 0 ? EnglishManual : language == 1 ? PolishManual : nullptr;
    if (!file)
        return;
    const QStringList folders = manualSearchPath();
    QString path;
    for (const QString &folder : folders) {
        const QString candidate = QDir(folder).filePath(QLatin1String(file));
        // The first folder holding the file wins.
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    // Paths the user may want to copy into a file manager or a terminal.
    const auto tell = [this](QMessageBox::Icon icon, const QString &text) {
        QMessageBox box(icon, tr("Manual"), text, QMessageBox::Ok, this);
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        box.exec();
    };
    if (path.isEmpty()) {
        QStringList places;
        for (const QString &folder : folders)
            places << QDir::toNativeSeparators(folder);
        tell(QMessageBox::Warning, tr("The manual %1 was not found. It is looked for in:\n%2")
                                       .arg(QLatin1String(file), places.join(QLatin1Char('\n'))));
        return;
    }
    // Without a PDF viewer the user can still open the file from where it lies.
    if (!openUrl(QUrl::fromLocalFile(path)))
        tell(QMessageBox::Information, tr("No program to show PDF files could be started. The manual is here:\n%1")
                                           .arg(QDir::toNativeSeparators(path)));
}

bool MainWindow::openUrl(const QUrl &url)
{
    // Returns false when no program could be started for the URL.
    return QDesktopServices::openUrl(url);
}

void MainWindow::showAbout()
{
    // Titled with the application name followed by -About.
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
    // Leaving full screen restores the menu bar and tab bar hidden on entering.
    if (isFullScreen()) {
        showNormal();
        ui->menuBar->show();
        ui->tabWidget->tabBar()->show();
    } else {
        // The size and place to come back to at the next start, should it end in full screen.
        storeGeometry();
        showFullScreen();
        ui->menuBar->hide();
        ui->tabWidget->tabBar()->hide();
    }
    // The preview's full-screen button follows the state, whichever way it was changed.
    m_preview->fullScreenAction()->setChecked(isFullScreen());
    // Esc acts only in full screen, so elsewhere it reaches dialogs and editors.
    m_leaveFullScreen->setEnabled(isFullScreen());
}

void MainWindow::leaveFullScreen()
{
    // Only leaves full screen; unlike F11 it never enters it.
    if (isFullScreen())
        showAsFullScreen();
}

void MainWindow::storeGeometry()
{
    // The constructor restores this at the next start.
    QSettings().setValue(QLatin1String(GeometryKey), saveGeometry());
}

