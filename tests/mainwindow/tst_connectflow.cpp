// SPDX-License-Identifier: GPL-3.0-or-later
// The connect flow of the main window, end to end against a simulated rig.
#include "channelswidget.h"
#include "connectionmanager.h"
#include "configcompare.h"
#include "devicesdialog.h"
#include "devicewidget.h"
#include "dimmerschannelslistwidget.h"
#include "dialoghelper.h"
#include "loginwidget.h"
#include "channelitem.h"
#include "graphicpreviewview.h"
#include "graphicpreviewwidget.h"
#include "mainwindow.h"
#include "privatenet.h"
#include "resources.h"
#include "simulatedrig.h"
#include "statusinfo.h"
#include "waitdialog.h"
#include "windowrig.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

namespace {

using DevicePairs = QList<QPair<DeviceInfo, QString>>;

using namespace WindowRig;
constexpr int FlowTimeoutMs = WindowRig::TimeoutMs;
const QString RigPassword = QStringLiteral("1234");

QListWidget *list(const MainWindow &w)
{
    return w.findChild<QListWidget *>(QStringLiteral("lWDimmers"));
}

QStringList rowTexts(const MainWindow &w)
{
    QStringList out;
    for (int i = 0; i < list(w)->count(); ++i)
        out << list(w)->item(i)->text();
    return out;
}

QPushButton *buttonWithText(const QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// What one devices dialog showed.
struct DialogView
{
    QString message;            // empty when the message label is hidden
    QStringList rows;           // "ip name" per row
    QList<bool> passwordFields; // whether each row offers a password field
};

DialogView viewOf(QDialog *d)
{
    DialogView view;
    auto *label = d->findChild<QLabel *>(QStringLiteral("lMessage"));
    if (label->isVisibleTo(d))
        view.message = label->text();
    for (LoginWidget *row : static_cast<DevicesDialog *>(d)->rows()) {
        view.rows << row->findChild<QLabel *>(QStringLiteral("lIp"))->text() + QLatin1Char(' ')
                         + row->findChild<QLabel *>(QStringLiteral("lName"))->text();
        view.passwordFields << row->findChild<QLineEdit *>(QStringLiteral("lEPasswd"))->isVisibleTo(d);
    }
    return view;
}

// A devices dialog step: ticks "Check all" (or nothing), types password into every
// password field, records what it saw and presses OK.
std::function<void(QDialog *)> tickAll(QList<DialogView> *views, const QString &password, bool tick = true)
{
    return [views, password, tick](QDialog *d) {
        views->append(viewOf(d));
        if (tick)
            d->findChild<QCheckBox *>(QStringLiteral("cBCheckAll"))->setChecked(true);
        for (QLineEdit *field : d->findChildren<QLineEdit *>(QStringLiteral("lEPasswd"))) {
            if (field->isVisibleTo(d))
                field->setText(password);
        }
        buttonWithText(d, QStringLiteral("OK"))->click();
    };
}

// What a text shows where the toolkit decides between plain text and markup by itself.
QString shownAsAuto(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Whether a label shows its text as typed.
bool showsAsTyped(const QLabel *label, const QString &text)
{
    return label->text() == text && (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(text));
}

} // namespace

class TestConnectFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void discoverWithPasswordsFillsTheList();
    void readAndSendConfiguration();
    void sendToAnotherAddressMovesTheDimmer();
    void cancelPathsEmitNothing();
    void confirmedSearchKeepsOnlyLocalConfigurations();
    void nothingFound();
    void hostileNamesAreShownAsTyped();
    void rebootedDimmerComesBackByItself();
};

void TestConnectFlow::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("TRV"));
    QCoreApplication::setApplicationName(QStringLiteral("VL940"));
}

// Discover, tick all, a wrong password first: the dialog comes back with only the
// protected dimmer and the wrong-password message, and stays usable while the dimmers
// accepted already are read (the wait is told in the status bar, no wait dialog covers
// it). The retry reads only the dimmer it connects, so no question about overwriting
// comes up; every status box appears and follows its dimmer, and the channel list beside
// the plan keeps all three.
void TestConnectFlow::discoverWithPasswordsFillsTheList()
{
    RigOptions options;
    options.dimmers = 3;
    options.passwordProtected = {1};
    options.password = RigPassword;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));

    MainWindow w;
    w.show();
    QSignalSpy connects(&w, &MainWindow::connectTo);
    QList<DialogView> views;
    bool waitShownOverRetry = true;
    QString statusDuringRetry;
    DialogScript script;
    script.handle(QStringLiteral("DevicesDialog"), tickAll(&views, QStringLiteral("0000")))
        .answer(QMessageBox::Yes)
        .handle(QStringLiteral("DevicesDialog"), [&](QDialog *d) {
            // Held open past the start of the download of the two dimmers accepted.
            QTimer::singleShot(2500, d, [&, d] {
                waitShownOverRetry = w.waitDialog()->isVisible();
                statusDuringRetry = w.statusBar()->currentMessage();
                tickAll(&views, RigPassword)(d);
            });
        })
        .answer(QMessageBox::Yes);

    action(w, "actionDiscover")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(w.configurations().size(), 3, FlowTimeoutMs);
    QVERIFY(script.done());
    QTest::qWait(3000);
    QCOMPARE(w.configurations().size(), 3);
    QCOMPARE(script.unexpected().size(), 0);
    QVERIFY(!waitShownOverRetry);
    QCOMPARE(statusDuringRetry, QStringLiteral("Downloading configurations. Please wait"));

    QCOMPARE(views.size(), 2);
    QCOMPARE(views.at(0).message, QString());
    QCOMPARE(views.at(0).rows, (QStringList{rig.address(0).toString() + ' ' + dimmerName(rig, 0),
                                            rig.address(1).toString() + ' ' + dimmerName(rig, 1),
                                            rig.address(2).toString() + ' ' + dimmerName(rig, 2)}));
    QCOMPARE(views.at(0).passwordFields, (QList<bool>{false, true, false}));
    QCOMPARE(views.at(1).message,
             QStringLiteral("You inserted wrong passwords to those devices. Try another one or cancel."));
    QCOMPARE(views.at(1).rows, QStringList{rig.address(1).toString() + ' ' + dimmerName(rig, 1)});

    QCOMPARE(script.seen().at(1).title, QStringLiteral("Get configs"));
    QCOMPARE(script.seen().at(1).text, QStringLiteral("Would you like to get configs from devices?"));

    // The pairs sent: no password for dimmers without, the typed one for the other.
    QCOMPARE(connects.size(), 2);
    const DevicePairs first = connects.at(0).at(0).value<DevicePairs>();
    QCOMPARE(first.size(), 3);
    QCOMPARE(first.at(0).second, QString());
    QCOMPARE(first.at(1).second, QStringLiteral("0000"));
    QCOMPARE(first.at(2).second, QString());
    QCOMPARE(connects.at(0).at(1).toBool(), true);
    const DevicePairs second = connects.at(1).at(0).value<DevicePairs>();
    QCOMPARE(second.size(), 1);
    QCOMPARE(second.at(0).first.address, rig.address(1));
    QCOMPARE(second.at(0).second, RigPassword);
    QCOMPARE(connects.at(1).at(1).toBool(), true);

    // One entry per dimmer, each its dimmer's configuration, none marked as changed.
    QStringList expectedRows;
    for (int i = 0; i < 3; ++i)
        expectedRows << dimmerName(rig, i) + QStringLiteral(" [%1]").arg(rig.address(i).toString());
    QStringList rows = rowTexts(w);
    rows.sort();
    expectedRows.sort();
    QCOMPARE(rows, expectedRows);
    for (const DimmerConfig &config : w.configurations()) {
        const int i = rig.indexOf(config.ip);
        QVERIFY(i >= 0);
        QCOMPARE(configDifferences(config, rig.config(i), true), QStringList());
    }

    // Status boxes and channel list entries for all three, and the boxes follow their dimmers.
    ChannelsWidget *panel = w.channelsWidget();
    QCOMPARE(panel->connectedDevices().size(), 3);
    QCOMPARE(w.previewWidget()->list()->topLevelItemCount(), 3);
    DeviceWidget *box = panel->deviceWidget(rig.address(2));
    QVERIFY(box);
    QVERIFY(!box->hasAlarmBorder());
    rig.setStatusFault(2, StatusFault::Overload, 4);
    QTRY_VERIFY_WITH_TIMEOUT(!box->errorLines().isEmpty(), FlowTimeoutMs);
    QVERIFY(box->isBlinking());
    QVERIFY(!panel->deviceWidget(rig.address(0))->isBlinking());
}

void TestConnectFlow::readAndSendConfiguration()
{
    RigOptions options;
    options.dimmers = 2;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));

    MainWindow w;
    w.show();
    QSignalSpy downloads(&w, &MainWindow::downloadConfig);
    QSignalSpy uploads(&w, &MainWindow::sendDimmerConfig);
    connectDirectly(w, rig, false);
    QVERIFY(w.configurations().isEmpty());

    // Read configuration: pick the second dimmer.
    {
        DialogScript script;
        script.type(entryText(rig, 1));
        action(w, "actionReadConfig")->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Device"));
        QCOMPARE(script.seen().at(0).text, QStringLiteral("Select device to download config."));
        QCOMPARE(script.seen().at(0).items, (QStringList{entryText(rig, 0), entryText(rig, 1)}));
        QCOMPARE(script.seen().at(0).value, entryText(rig, 0));
    }
    QCOMPARE(downloads.size(), 1);
    QCOMPARE(downloads.at(0).at(0).value<QHostAddress>(), rig.address(1));
    QTRY_COMPARE_WITH_TIMEOUT(w.configurations().size(), 1, FlowTimeoutMs);
    QCOMPARE(configDifferences(w.configurations().at(0), rig.config(1), true), QStringList());
    QCOMPARE(list(w)->currentRow(), 0);

    // Reading it again asks before overwriting the entry.
    DimmerConfig changedOnDimmer = rig.config(1);
    changedOnDimmer.fan.max = quint8(changedOnDimmer.fan.max == 60 ? 61 : 60);
    rig.setConfig(1, changedOnDimmer);
    {
        DialogScript script;
        script.type(entryText(rig, 1)).answer(QMessageBox::Yes);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pBReadConfig")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
        QCOMPARE(script.seen().at(1).title, QStringLiteral("Config"));
        QCOMPARE(script.seen().at(1).text,
                 QStringLiteral("Configuration %1 [%2] exists on list. Overwrite?")
                     .arg(dimmerName(rig, 1), rig.address(1).toString()));
    }
    QCOMPARE(w.configurations().size(), 1);
    QCOMPARE(w.configurations().at(0).fan.max, changedOnDimmer.fan.max);

    // Values a dimmer cannot hold are refused before any dimmer is chosen.
    DimmerConfig *entry = w.currentConfig();
    entry->channels[4].maxvoltage = 0;
    entry->artnet[1].subnet = 200;
    {
        DialogScript script;
        script.answer(QMessageBox::Ok);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pBSendConfig")), Qt::LeftButton);
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Error"));
        QCOMPARE(script.seen().at(0).icon, QMessageBox::Critical);
        QCOMPARE(script.seen().at(0).informativeText,
                 QStringLiteral("Channel 5: Max voltage\nArt-Net universe 2: subnet"));
    }
    QCOMPARE(uploads.size(), 0);
    entry->channels[4].maxvoltage = 100;
    entry->artnet[1].subnet = 0;

    // Send configuration to the same dimmer: its ip matches, so no question; only the
    // changes it makes are shown before it is sent.
    entry->scenes[5].channels[3] = 77;
    entry->fan.min = 33;
    entry->programscenes = {3, 1, 2};
    const DimmerConfig sent = *entry;
    {
        DialogScript script;
        script.type(entryText(rig, 1)).handle(QStringLiteral("ConfigDiffDialog"), [](QDialog *d) { d->accept(); });
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pBSendConfig")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
        QCOMPARE(script.seen().at(0).text, QStringLiteral("Select device to upload config."));
        // The dimmer at the configuration's ip is offered first.
        QCOMPARE(script.seen().at(0).value, entryText(rig, 1));
        QCOMPARE(script.seen().size(), 2);
        QVERIFY(script.unexpected().isEmpty());
    }
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.at(0).at(0).value<QHostAddress>(), rig.address(1));
    QTRY_COMPARE_WITH_TIMEOUT(rig.config(1).scenes.at(5).channels.at(3), quint8(77), FlowTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(configDifferences(rig.config(1), sent, true), QStringList(), FlowTimeoutMs);
    // The end of the upload is told.
    QTRY_COMPARE_WITH_TIMEOUT(w.statusBar()->currentMessage(),
                              QStringLiteral("Configuration %1 sent to %2.").arg(sent.name, rig.address(1).toString()),
                              FlowTimeoutMs);
    // Reading again offers the dimmer of the selected configuration first.
    {
        DialogScript script;
        script.reject(QStringLiteral("QInputDialog"));
        action(w, "actionReadConfig")->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).value, entryText(rig, 1));
    }
}

// Sending a configuration whose ip differs from the chosen dimmer asks first; No sends
// nothing, Yes moves the dimmer to the configuration's ip and its box follows it.
void TestConnectFlow::sendToAnotherAddressMovesTheDimmer()
{
    RigOptions options;
    options.dimmers = 2;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));

    MainWindow w;
    w.show();
    QSignalSpy uploads(&w, &MainWindow::sendDimmerConfig);
    connectDirectly(w, rig, true);
    QTRY_COMPARE_WITH_TIMEOUT(w.configurations().size(), 2, FlowTimeoutMs);

    list(w)->setCurrentRow(w.configurations().at(0).ip == rig.address(0) ? 0 : 1);
    const QHostAddress moved(QStringLiteral("127.0.0.9"));
    w.currentConfig()->ip = moved;
    const QString chosen = entryText(rig, 0);
    {
        DialogScript script;
        script.type(chosen).answer(QMessageBox::No);
        action(w, "actionSendConfig")->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(1).title, QStringLiteral("Different IP"));
        QCOMPARE(script.seen().at(1).text, QStringLiteral("Device IP and config's IP are different. Continue?"));
        QCOMPARE(script.seen().at(1).icon, QMessageBox::Warning);
        QCOMPARE(script.seen().at(1).defaultButton, QMessageBox::No);
    }
    QCOMPARE(uploads.size(), 0);

    {
        DialogScript script;
        script.type(chosen).answer(QMessageBox::Yes).handle(QStringLiteral("ConfigDiffDialog"),
                                                             [](QDialog *d) { d->accept(); });
        action(w, "actionSendConfig")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
    }
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.at(0).at(1).value<DimmerConfig>().ip, moved);
    QTRY_COMPARE_WITH_TIMEOUT(rig.address(0), moved, FlowTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(w.channelsWidget()->deviceWidget(moved), FlowTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!w.channelsWidget()->deviceWidget(QHostAddress(QStringLiteral("127.0.0.2"))),
                             FlowTimeoutMs);
}

void TestConnectFlow::cancelPathsEmitNothing()
{
    RigOptions options;
    options.dimmers = 2;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));

    MainWindow w;
    w.show();
    QSignalSpy searches(&w, &MainWindow::searchDevs);
    QSignalSpy connects(&w, &MainWindow::connectTo);
    QSignalSpy downloads(&w, &MainWindow::downloadConfig);
    QSignalSpy uploads(&w, &MainWindow::sendDimmerConfig);

    // Not connected: reading and sending only warn.
    for (const char *name : {"actionReadConfig", "actionSendConfig"}) {
        DialogScript script;
        script.answer(QMessageBox::Ok);
        action(w, name)->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Connection error"));
        QCOMPARE(script.seen().at(0).text,
                 QStringLiteral("You are not connected with any dimmer. Try to connect first"));
        QCOMPARE(script.seen().at(0).icon, QMessageBox::Warning);
    }

    // Discover with nothing shown asks nothing; the devices dialog cancelled connects nothing.
    {
        DialogScript script;
        script.reject(QStringLiteral("DevicesDialog"));
        action(w, "actionDiscover")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
        QVERIFY(script.unexpected().isEmpty());
    }
    // OK with no row ticked warns and connects nothing.
    {
        QList<DialogView> views;
        DialogScript script;
        script.handle(QStringLiteral("DevicesDialog"), tickAll(&views, QString(), false)).answer(QMessageBox::Ok);
        action(w, "actionDiscover")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
        QCOMPARE(script.seen().at(1).title, QStringLiteral("No devices"));
        QCOMPARE(script.seen().at(1).text, QStringLiteral("No selected devices."));
        QCOMPARE(script.seen().at(1).icon, QMessageBox::Warning);
    }
    QCOMPARE(searches.size(), 2);
    QTest::qWait(200);
    QCOMPARE(connects.size(), 0);
    QVERIFY(!w.channelsWidget()->hasDevices());

    connectDirectly(w, rig, false);
    const int connectsBefore = connects.size();

    // Read configuration cancelled.
    {
        DialogScript script;
        script.reject(QStringLiteral("QInputDialog"));
        action(w, "actionReadConfig")->trigger();
        QVERIFY(script.done());
    }
    // Send configuration with nothing selected stops without a word; cancelled it sends nothing.
    {
        DialogScript script;
        action(w, "actionSendConfig")->trigger();
        QTest::qWait(50);
        QVERIFY(script.unexpected().isEmpty());
    }
    action(w, "actionNew")->trigger();
    {
        DialogScript script;
        script.reject(QStringLiteral("QInputDialog"));
        action(w, "actionSendConfig")->trigger();
        QVERIFY(script.done());
    }
    // A search declined keeps connections and list.
    {
        DialogScript script;
        script.answer(QMessageBox::No);
        action(w, "actionDiscover")->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Clear connections"));
        QCOMPARE(script.seen().at(0).text,
                 QStringLiteral("This operation will clear all current connections and downloaded configs. "
                                "Are you sure?"));
        QCOMPARE(script.seen().at(0).defaultButton, QMessageBox::No);
    }
    QTest::qWait(200);
    QCOMPARE(searches.size(), 2);
    QCOMPARE(connects.size(), connectsBefore);
    QCOMPARE(downloads.size(), 0);
    QCOMPARE(uploads.size(), 0);
    QCOMPARE(w.channelsWidget()->connectedDevices().size(), 2);
    QCOMPARE(w.configurations().size(), 1);
}

// With two configurations made by New (equal to each other), one opened from a file and
// one downloaded, a confirmed search keeps the two New ones without asking anything.
void TestConnectFlow::confirmedSearchKeepsOnlyLocalConfigurations()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));

    MainWindow w;
    w.show();
    connectDirectly(w, rig, true);
    QTRY_COMPARE_WITH_TIMEOUT(w.configurations().size(), 1, FlowTimeoutMs);
    action(w, "actionNew")->trigger();
    w.currentConfig()->fan.min = 11;
    DimmerConfig fromFile;  // as the open command makes it: its address is its ip
    fromFile.name = QStringLiteral("From file");
    fromFile.address = fromFile.ip;
    w.appendDeviceConfig(fromFile);
    action(w, "actionNew")->trigger();
    w.currentConfig()->fan.min = 22;
    QCOMPARE(w.configurations().size(), 4);

    QSignalSpy searches(&w, &MainWindow::searchDevs);
    DialogScript script;
    script.answer(QMessageBox::Yes).reject(QStringLiteral("DevicesDialog"));
    action(w, "actionDiscover")->trigger();
    QCOMPARE(searches.size(), 1);
    QVERIFY(!w.channelsWidget()->hasDevices());
    QCOMPARE(rowTexts(w), (QStringList{"Vl940 dimmer [127.0.0.1] *", "Vl940 dimmer [127.0.0.1] *"}));
    QCOMPARE(w.configurations().at(0).fan.min, quint8(11));
    QCOMPARE(w.configurations().at(1).fan.min, quint8(22));
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
    QVERIFY(script.unexpected().isEmpty());
}

void TestConnectFlow::nothingFound()
{
    MainWindow w;
    w.show();
    QSignalSpy connects(&w, &MainWindow::connectTo);
    DialogScript script;
    script.answer(QMessageBox::Ok);
    action(w, "actionDiscover")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
    QCOMPARE(script.seen().at(0).title, QStringLiteral("No devices"));
    QCOMPARE(script.seen().at(0).text, QStringLiteral("No devices found"));
    QCOMPARE(script.seen().at(0).icon, QMessageBox::Information);
    QCOMPARE(connects.size(), 0);
}

// Names come from the network and from files: every place that shows one shows it as
// typed, whatever markup it looks like. Four dimmers carry the names of the table.
void TestConnectFlow::hostileNamesAreShownAsTyped()
{
    // A tall picture where a name that is rendered as markup would load it from.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage tall(16, 900, QImage::Format_RGB32);
    tall.fill(Qt::red);
    QVERIFY(tall.save(dir.filePath(QStringLiteral("t.png"))));
    struct Restore
    {
        QString home = QDir::currentPath();
        ~Restore() { QDir::setCurrent(home); }
    } restore;
    QDir::setCurrent(dir.path());

    const QStringList names{QStringLiteral("<b>x</b>"), QStringLiteral("<img src=t.png>"), QStringLiteral("&amp; <i>"),
                            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ<br>34")};
    RigOptions options;
    options.dimmers = names.size();
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));
    for (int i = 0; i < names.size(); ++i) {
        DimmerConfig config = rig.config(i);
        config.name = names.at(i);
        rig.setConfig(i, config);
    }
    QCOMPARE(names.last().size(), 32);

    MainWindow w;
    w.show();
    QStringList rowProblems;
    {
        DialogScript script;
        script
            .handle(QStringLiteral("DevicesDialog"),
                    [&](QDialog *d) {
                        for (LoginWidget *row : static_cast<DevicesDialog *>(d)->rows()) {
                            const QString name = row->deviceInfo().name;
                            auto *label = row->findChild<QLabel *>(QStringLiteral("lName"));
                            if (!showsAsTyped(label, name) || row->sizeHint().height() > 60)
                                rowProblems << name;
                        }
                        d->findChild<QCheckBox *>(QStringLiteral("cBCheckAll"))->setChecked(true);
                        buttonWithText(d, QStringLiteral("OK"))->click();
                    })
            .answer(QMessageBox::Yes);
        action(w, "actionDiscover")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(w.configurations().size(), names.size(), FlowTimeoutMs);
        QVERIFY(script.done());
    }
    QCOMPARE(rowProblems, QStringList());

    GraphicPreviewWidget *preview = w.previewWidget();
    GraphicPreviewView *plan = preview->view();
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i);
        const QHostAddress addr = rig.address(i);
        const QString dotted = addr.toString();
        // The list of configurations and the status box with its selector entry.
        QVERIFY2(rowTexts(w).contains(name + QStringLiteral(" [%1]").arg(dotted)), qPrintable(name));
        DeviceWidget *box = w.channelsWidget()->deviceWidget(addr);
        QVERIFY2(box, qPrintable(name));
        QCOMPARE(box->title(), QString(name).replace(QLatin1Char('&'), QLatin1String("&&")));
        QVERIFY2(preview->dimmerChoice()->findText(name + QStringLiteral(" (%1)").arg(dotted)) > 0, qPrintable(name));
        // The channel list and the plan's square with its tool tip.
        QCOMPARE(preview->list()->dimmerEntry(addr)->text(0), name + QStringLiteral(" [%1]").arg(dotted));
        plan->addChannelItem(addr, 0, QPointF(0.1 * i, 0.5));
        const ChannelItem *item = plan->channelItem(addr, 0);
        QCOMPARE(item->label(), name);
        const QString tip = shownAsAuto(GraphicPreviewView::toolTipForDisplay(plan->channelToolTip(item)));
        QVERIFY2(tip.startsWith(name + QLatin1Char('\n') + dotted), qPrintable(tip));
    }

    // The questions that name an entry: overwrite on reading again, removal of a changed one.
    struct Asked
    {
        Qt::TextFormat format;
        QString text;
    };
    QList<Asked> asked;
    const auto record = [&asked](QMessageBox::StandardButton button) {
        return [&asked, button](QDialog *d) {
            auto *box = static_cast<QMessageBox *>(d);
            asked.append(Asked{box->textFormat(), box->text()});
            box->button(button)->click();
        };
    };
    for (int i = 0; i < names.size(); ++i) {
        asked.clear();
        {
            DialogScript questions;
            questions.handle(QStringLiteral("QMessageBox"), record(QMessageBox::No))
                .handle(QStringLiteral("QMessageBox"), record(QMessageBox::No));
            w.appendDeviceConfig(w.configurations().at(i));
            w.findChild<QListWidget *>(QStringLiteral("lWDimmers"))->setCurrentRow(i);
            w.currentConfig()->fan.min = 7;
            w.removeConfig();
            QVERIFY(questions.done());
        }
        const QString entry = MainWindow::listText(w.configurations().at(i));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).format, Qt::PlainText);
        QCOMPARE(asked.at(0).text, QStringLiteral("Configuration %1 exists on list. Overwrite?").arg(entry));
        QCOMPARE(asked.at(1).format, Qt::PlainText);
        QVERIFY(asked.at(1).text.contains(entry));
    }
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lWaitText"))->textFormat(), Qt::PlainText);
}

// A dimmer that reboots: its box says it is reconnecting, goes at the eleventh error, and
// box, channel list entry and live squares come back by themselves once it answers again.
// REMOVE during a later outage ends the search for it.
void TestConnectFlow::rebootedDimmerComesBackByItself()
{
    RigOptions options;
    options.dimmers = 2;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));
    MainWindow w;
    w.show();
    connectDirectly(w, rig, false);
    const QHostAddress steady = rig.address(0);
    const QHostAddress rebooting = rig.address(1);
    GraphicPreviewWidget *preview = w.previewWidget();
    GraphicPreviewView *plan = preview->view();
    plan->addChannelItem(rebooting, 2, QPointF(0.5, 0.5));
    const ChannelItem *square = plan->channelItem(rebooting, 2);
    QTRY_VERIFY_WITH_TIMEOUT(square->hasReport, FlowTimeoutMs);

    rig.stopDimmer(1);
    DeviceWidget *box = w.channelsWidget()->deviceWidget(rebooting);
    auto *info = box->findChild<QLabel *>(QStringLiteral("lDeviceInfo"));
    QTRY_VERIFY_WITH_TIMEOUT(info->isVisibleTo(box) && box->errorCount() >= 3, FlowTimeoutMs);
    QVERIFY2(info->text().endsWith(QStringLiteral("TRYING TO RECONNECT")), qPrintable(info->text()));
    QVERIFY(!square->hasReport);
    QTRY_VERIFY_WITH_TIMEOUT(!w.channelsWidget()->deviceWidget(rebooting), FlowTimeoutMs);
    QVERIFY(!preview->list()->dimmerEntry(rebooting));
    QVERIFY(preview->list()->dimmerEntry(steady));
    QCOMPARE(w.channelsWidget()->connectedDevices().size(), 1);

    QVERIFY(rig.startDimmer(1));
    QTRY_VERIFY_WITH_TIMEOUT(w.channelsWidget()->deviceWidget(rebooting), FlowTimeoutMs);
    QCOMPARE(w.channelsWidget()->connectedDevices().size(), 2);
    QVERIFY(preview->list()->dimmerEntry(rebooting));
    QCOMPARE(preview->list()->topLevelItemCount(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(square->hasReport, FlowTimeoutMs);
    QVERIFY(preview->dimmerChoice()->findText(entryText(rig, 1)) > 0);

    // Away again; REMOVE while it is being reconnected ends the search for it.
    rig.stopDimmer(1);
    box = w.channelsWidget()->deviceWidget(rebooting);
    auto *remove = box->findChild<QPushButton *>(QStringLiteral("pBRemoveDevice"));
    QTRY_VERIFY_WITH_TIMEOUT(remove->isVisibleTo(box), FlowTimeoutMs);
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_VERIFY(!w.channelsWidget()->deviceWidget(rebooting));
    QVERIFY(rig.startDimmer(1));
    QTest::qWait(ConnectionManager::RemovedRetryMs + 1500);
    QVERIFY(!w.channelsWidget()->deviceWidget(rebooting));
    QVERIFY(!preview->list()->dimmerEntry(rebooting));
    QCOMPARE(rig.openConnections(1), 0);
}

QTEST_MAIN(TestConnectFlow)
#include "tst_connectflow.moc"
