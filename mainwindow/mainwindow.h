// SPDX-License-Identifier: GPL-3.0-or-later
// The program's only window: the list of configurations, the file commands and the connect flow.
#pragma once

#include "dimmerconfig.h"
#include "discovery.h"

#include <QHostAddress>
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QPointer>
#include <QString>

class BackupRun;
class ChannelsPage;
class ChannelsWidget;
class ConnectionManager;
class GraphicPreviewWidget;
class HistoryPage;
class HistoryService;
class ProgrammingPage;
class QAction;
class QCloseEvent;
class QListWidgetItem;
class QUrl;
class QThread;
class SettingsPage;
class WaitDialog;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Settings key of the folder the file dialogs start in.
    static constexpr char SavePathKey[] = "savePath";
    static constexpr char ConfigFilter[] = "*.cfg940";
    static constexpr char ConfigExtension[] = ".cfg940";
    // Longest dimmer name the dimmer stores.
    static constexpr int MaxNameLength = 32;
    // How long the status bar tells of a configuration sent.
    static constexpr int SentMessageMs = 15000;
    // Marks a list entry changed since it was made, read, opened or saved.
    static constexpr char ModifiedMark[] = " *";
    // The user manuals, in this folder beside the program (a build tree) or in the installed
    // documentation folder.
    static constexpr char ManualFolder[] = "manuals";
    static constexpr char EnglishManual[] = "VL940_M_en.pdf";
    static constexpr char PolishManual[] = "VL940_M_pl.pdf";
    // Settings key of the window's size and position.
    static constexpr char GeometryKey[] = "windowGeometry";
    // Settings keys: whether Send shows what it changes first (default on); the folder and
    // the list choice of the last rig backup.
    static constexpr char PreviewSendKey[] = "previewBeforeSend";
    static constexpr char BackupPathKey[] = "backupPath";
    static constexpr char BackupAddToListKey[] = "backupAddToList";

    // The folders searched for the manuals of a program in programDir, in order.
    static QStringList manualFolders(const QString &programDir);

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The configurations of the list, entry i in row i.
    const QList<DimmerConfig> &configurations() const { return configs; }
    // The configuration of the current row, or nullptr when no row is current. Editing
    // pages change it in place.
    DimmerConfig *currentConfig();
    // The Summary status panel, which also keeps the list of connected dimmers.
    ChannelsWidget *channelsWidget() const { return m_channelsWidget; }
    // The Summary tab's content: status panel, stage plan and channel list.
    GraphicPreviewWidget *previewWidget() const { return m_preview; }
    WaitDialog *waitDialog() const { return m_waitDialog; }
    // The History tab, and the recorder thread that feeds it.
    HistoryPage *historyPage() const { return m_historyPage; }
    HistoryService *historyService() const { return m_history; }

    // The text of a configuration in the list: its name and its address in brackets.
    static QString listText(const DimmerConfig &config);
    // True when entry index changed since it was made, read, opened or saved.
    bool isModified(int index) const;
    // True when an entry or the stage plan has changes not saved.
    bool hasUnsavedWork() const;

    void fillDimmersList();

public slots:
    void addNewLocalConfig();
    void openConfig();
    void saveConfig();
    void loadConfig();
    void copyConfig();
    void pasteConfig();
    void changeDimmerName(QListWidgetItem *item);
    void appendDeviceConfig(DimmerConfig config);
    void currentDimmerChanged(int _index);
    void showError(QString error);
    // Removes the selected entry, asking first when it has unsaved changes.
    void removeConfig();
    void configSent(QHostAddress addr, QString name);
    // Compares the selected entry with another entry or a file.
    void compareConfig();

    void searchDevices();
    void devicesFound(QList<DeviceInfo> _devs, bool wrongPasswds);
    void readConfig();
    void sendConfig();
    // Reads every connected dimmer's configuration into a folder, a file each.
    void backupAll();
    void setPreviewBeforeSend(bool on);
    void showWait(QString _text, int _mstimeout);
    void hideWait();

    void changeLanguage(int _language);
    void showManual();
    void showAbout();
    void showContact();
    void showAsFullScreen();

signals:
    void connectTo(QList<QPair<DeviceInfo, QString>> _devs, bool getConfigs);
    void searchDevs();
    void downloadConfig(QHostAddress addr);
    void sendDimmerConfig(QHostAddress addr, DimmerConfig config);
    // Reads a dimmer's configuration to show what a send would change.
    void fetchDeviceConfig(QHostAddress addr, int request);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The file dialogs; tests replace them. An empty result means the user cancelled.
    virtual QString askOpenFileName(const QString &caption, const QString &dir, const QString &filter);
    virtual QString askSaveFileName(const QString &caption, const QString &dir, const QString &filter);
    // Hands a URL to the desktop (the manual); false when no program took it. Tests replace it.
    virtual bool openUrl(const QUrl &url);
    // Where the manual command looks; tests replace it.
    virtual QStringList manualSearchPath() const;
    // The folder of a rig backup and whether its configurations go into the list too;
    // false when the user cancelled. Tests replace it.
    virtual bool askBackupFolder(QString *folder, bool *addToList);

private:
    // The recorder thread and the History tab, fed by the connection manager.
    void startHistory();
    // What the list keeps beside each configuration: its content when last made, read,
    // opened or saved, and the file it was opened from or saved to.
    struct Entry
    {
        DimmerConfig saved;
        QString fileName;
    };

    int currentIndex() const;
    // Asks for a configuration file and stores its folder; empty when cancelled.
    QString chooseConfigFile();
    // A critical box: the main text, and below it where (file name, place in the file).
    void showFileError(const QString &error, const QString &detail);
    // Warns once about what a dimmer could not take in a configuration just read.
    // changes: what reading changed (a program cut, numbers that did not fit).
    void warnAboutProblems(const QString &fileName, const DimmerConfig &config, const QStringList &changes);
    // Writes entry index to fileName, or to a file asked for under caption when fileName is
    // empty; false when cancelled or failed (then the user was told).
    bool saveEntry(int index, QString fileName, const QString &caption);
    // Asks once about all unsaved work, and saves it when asked to; false to stop.
    bool settleUnsavedWork();
    QString rowText(int index) const;
    void refreshRow(int index);
    // Refreshes the modified mark of the selected entry once the current edit is done.
    void scheduleMarkRefresh();
    void takeDeviceConfig(const DimmerConfig &config);
    // Runs the wait dialog while the connection manager works, unless a dialog that asks
    // for input is open: then the wait is shown in the status bar until that one closes.
    void runWait();
    QString savePath() const;
    void storeSavePath(const QString &fileName);
    // Index of the first configuration equal to config (same name, address and ip), or -1.
    int indexOfEqual(const DimmerConfig &config) const;
    bool askOverwrite(const DimmerConfig &config);
    void appendAndSelect(const DimmerConfig &config, const QString &fileName = QString());
    // Loads the current configuration into the editor pages.
    void refreshEditorPages();
    // Lets the user pick one connected dimmer, the one at preferred offered first; false
    // when cancelled.
    bool chooseDevice(const QString &label, const QHostAddress &preferred, DeviceInfo *chosen);
    bool warnIfNotConnected();
    bool previewBeforeSend() const;
    // What a send waits for while the dimmer's configuration is read for its preview.
    struct PendingSend
    {
        int request = 0;  // 0: none
        DeviceInfo device;
        DimmerConfig config;
    };
    void previewFetched(int request, const QHostAddress &addr, const DimmerConfig &current, const QString &error);
    // Shows what sending changes (or that the dimmer could not be read) and sends when asked.
    void confirmSend(const PendingSend &pending, const DimmerConfig &current, const QString &error);
    void backupFinished(BackupRun *run, bool addToList);
    void storeGeometry();
    void leaveFullScreen();

    Ui::MainWindow *ui;
    QList<DimmerConfig> configs;
    QList<Entry> entries;
    DimmerConfig copiedConfig;
    QThread *workerThread;
    ConnectionManager *manager = nullptr;
    GraphicPreviewWidget *m_preview = nullptr;
    ChannelsWidget *m_channelsWidget = nullptr;
    ChannelsPage *m_channelsPage = nullptr;
    ProgrammingPage *m_programmingPage = nullptr;
    SettingsPage *m_settingsPage = nullptr;
    WaitDialog *m_waitDialog = nullptr;
    HistoryService *m_history = nullptr;
    HistoryPage *m_historyPage = nullptr;
    QAction *m_fullScreen = nullptr;
    QAction *m_leaveFullScreen = nullptr;
    QAction *m_removeAction = nullptr;
    QAction *m_compareAction = nullptr;
    QAction *m_previewAction = nullptr;
    QAction *m_backupAction = nullptr;
    PendingSend m_pendingSend;
    QPointer<BackupRun> m_backup;
    // True while the wait dialog runs its modal loop.
    bool waitRunning = false;
    // The connection manager is working (between showWait and hideWait).
    bool m_waitWanted = false;
    QString m_waitText;
    int m_waitTimeout = 0;
    // The dialog the wait is held back for.
    QPointer<QWidget> m_waitBlocker;
    // Configurations read from dimmers, taken one at a time: each may ask a question.
    QList<DimmerConfig> m_incoming;
    bool m_takingIncoming = false;
    bool m_markRefreshPending = false;
};
