// SPDX-License-Identifier: GPL-3.0-or-later
// The program's only window: the list of configurations, the file commands and the connect flow.
#pragma once

#include "dimmerconfig.h"
#include "discovery.h"

#include <QHostAddress>
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QString>

class ChannelsPage;
class ChannelsWidget;
class ConnectionManager;
class GraphicPreviewWidget;
class HistoryPage;
class HistoryService;
class ProgrammingPage;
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
    // The user manuals, in this folder beside the program.
    static constexpr char ManualFolder[] = "manuals";
    static constexpr char EnglishManual[] = "VL940_M_en.pdf";
    static constexpr char PolishManual[] = "VL940_M_pl.pdf";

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

    void searchDevices();
    void devicesFound(QList<DeviceInfo> _devs, bool wrongPasswds);
    void readConfig();
    void sendConfig();
    void showWait(QString _text, int _mstimeout);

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

protected:
    // The file dialogs; tests replace them. An empty result means the user cancelled.
    virtual QString askOpenFileName(const QString &caption, const QString &dir, const QString &filter);
    virtual QString askSaveFileName(const QString &caption, const QString &dir, const QString &filter);
    // Hands a URL to the desktop (the manual); tests replace it.
    virtual void openUrl(const QUrl &url);

private:
    // The recorder thread and the History tab, fed by the connection manager.
    void startHistory();
    int currentIndex() const;
    // Asks for a configuration file, remembers its folder and reads it; false when the
    // user cancelled or the file could not be opened (then the user was told).
    bool readChosenFile(QByteArray *content);
    QString savePath() const;
    void storeSavePath(const QString &fileName);
    // Index of the first configuration equal to config (same name, address and ip), or -1.
    int indexOfEqual(const DimmerConfig &config) const;
    bool askOverwrite(const DimmerConfig &config);
    void appendAndSelect(const DimmerConfig &config);
    // Loads the current configuration into the editor pages.
    void refreshEditorPages();
    // Lets the user pick one connected dimmer; false when cancelled.
    bool chooseDevice(const QString &label, DeviceInfo *chosen);
    bool warnIfNotConnected();

    Ui::MainWindow *ui;
    QList<DimmerConfig> configs;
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
    // True while the wait dialog runs its modal loop.
    bool waitRunning = false;
};
