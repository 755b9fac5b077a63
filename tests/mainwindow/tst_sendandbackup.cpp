// SPDX-License-Identifier: GPL-3.0-or-later
// What Send changes, shown before it writes; the backup of a whole rig. Against a simulated rig.
#include "backupsummarydialog.h"
#include "channelswidget.h"
#include "configcompare.h"
#include "configdiffdialog.h"
#include "configdiffmodel.h"
#include "configdiffview.h"
#include "configfile.h"
#include "dialoghelper.h"
#include "mainwindow.h"
#include "privatenet.h"
#include "protocol.h"
#include "resources.h"
#include "simulatedrig.h"
#include "windowrig.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

namespace {

using namespace WindowRig;
// Flow waits use the rig's shared timeout; the backup test waits four times this because it reads
// four dimmers.
constexpr int FlowTimeoutMs = WindowRig::TimeoutMs;

// The window with the backup's folder dialog answered by the test.
class TestWindow : public MainWindow
{
public:
    // Folder handed back to the window as the user's choice when the backup asks where to write.
    QString folder;
    // Handed back as the user's choice of also adding the read configurations to the window's
    // list.
    bool addToList = false;
    // What the dialog was opened with.
    QString offeredFolder;
    // Starts true so that a false seen afterwards proves the window itself offered false, as the
    // backup test expects with settings cleared.
    bool offeredAddToList = true;

protected:
    // Replaces the folder dialog: it records what the window proposed, answers with the test's
    // fields and returns true, so the backup goes ahead without user input.
    bool askBackupFolder(QString *chosen, bool *add) override
    {
        offeredFolder = *chosen;
        offeredAddToList = *add;
        *chosen = folder;
        *add = addToList;
        return true;
    }
};

// Sums the configuration writes every simulated dimmer received; a result of 0 proves that no
// dimmer was written at all.
int configWrites(const SimulatedRig &rig)
{
    int n = 0;
    for (int i = 0; i < rig.count(); ++i)
        n += rig.configWritesReceived(i);
    return n;
}

// What a difference dialog showed: heading, summary, column titles, and a line per group
// and per field ("  field | before | after").
struct DiffSeen
{
    QString title;
    QString heading;
    QString summary;
    QStringList columns;
    QStringList lines;
    bool treeShown = false;
};

// Reads the difference dialog's widgets and model into plain strings so a test can compare them
// after the dialog has closed.
DiffSeen describe(QDialog *d)
{
    DiffSeen seen;
    // The static_cast holds only because the scripts hand this function dialogs registered under
    // the name ConfigDiffDialog.
    auto *dialog = static_cast<ConfigDiffDialog *>(d);
    seen.title = d->windowTitle();
    seen.heading = d->findChild<QLabel *>(QStringLiteral("lDiffHeading"))->text();
    seen.summary = dialog->view()->summaryText();
    // isVisibleTo the dialog checks the tree's own visibility, so the result does not depend on
    // whether the dialog is still on screen.
    seen.treeShown = dialog->view()->tree()->isVisibleTo(d);
    const ConfigDiffModel *model = dialog->view()->model();
    for (int c = 0; c < ConfigDiffModel::ColumnCount; ++c)
        seen.columns << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // Top-level rows are groups; their display text already carries a count, such as "Channel 5
    // (1)".
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        seen.lines << group.data().toString();
        // Each child row becomes one line, its cells joined by " | " and indented by two spaces;
        // an empty cell leaves two spaces, as in "Passwords: administrator |  | changed".
        for (int r = 0; r < model->rowCount(group); ++r) {
            QStringList cells;
            for (int c = 0; c < ConfigDiffModel::ColumnCount; ++c)
                cells << model->index(r, c, group).data().toString();
            seen.lines << QStringLiteral("  ") + cells.join(QLatin1String(" | "));
        }
    }
    return seen;
}

// A dialog step that records the difference dialog and then sends or cancels.
std::function<void(QDialog *)> diffStep(DiffSeen *seen, bool send)
{
    // Captures the pointer, so the DiffSeen must outlive the script's run; accept stands for Send
    // and reject for Cancel.
    return [seen, send](QDialog *d) {
        *seen = describe(d);
        if (send)
            d->accept();
        else
            d->reject();
    };
}

} // namespace

// Each slot builds its own simulated rig and window; init clears the settings before every slot,
// so one slot's choices never carry over to another.
class TestSendAndBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void previewShowsTheChangesAndCancelWritesNothing();
    void previewWithoutDifferencesSends();
    void previewTurnedOffSendsAtOnce();
    void failedReadOffersToSendAnyway_data();
    void failedReadOffersToSendAnyway();
    void backupOfARigWithOneRefusing_data();
    void backupOfARigWithOneRefusing();
    void cancelledBackupKeepsWhatWasRead();
};

void TestSendAndBackup::initTestCase()
{
    // Skips the whole case when the private test network the simulated rig needs is not available.
    REQUIRE_PRIVATE_NETWORK();
    initResources();
    // Organization and application names decide where QSettings stores its values, so the window
    // and the checks read the same store.
    QCoreApplication::setOrganizationName(QStringLiteral("TRV"));
    QCoreApplication::setApplicationName(QStringLiteral("VL940"));
}

void TestSendAndBackup::init()
{
    // Clears the preview switch and backup path between slots, since previewTurnedOffSendsAtOnce
    // writes the preview setting and the backup test writes the path.
    QSettings().clear();
}

// The entry differs from the dimmer in one channel, a password and a scene; the dialog lists
// exactly that, and Cancel leaves the dimmer without a single write.
void TestSendAndBackup::previewShowsTheChangesAndCancelWritesNothing()
{
    RigOptions options;
    options.dimmers = 2;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));

    MainWindow w;
    w.show();
    // With settings cleared, the preview is on by default.
    QVERIFY(action(w, "actionPreviewSend")->isChecked());
    // Counts sendDimmerConfig emissions; Cancel must leave it at zero.
    QSignalSpy uploads(&w, &MainWindow::sendDimmerConfig);
    connectDirectly(w, rig);
    const DimmerConfig onDimmer = rig.config(1);
    w.appendDeviceConfig(onDimmer);
    // The entry just appended from the dimmer's own configuration, changed below in three groups.
    DimmerConfig *entry = w.currentConfig();
    // Index 4 is shown as "Channel 5", because the dialog counts channels from one; scene index 2
    // likewise shows as "Scene 3".
    entry->channels[4].maxvoltage = 80;
    entry->admin = QStringLiteral("4711");
    entry->scenes[2].inMin = 101;
    entry->scenes[2].inSec = 30;
    // Builds the expected "before" value as minutes and seconds padded to two digits, for example
    // 5 and 7 giving "05:07"; the "after" value 101:30 shows that minutes above 99 are not cut.
    const QString fadeIn = QStringLiteral("%1:%2").arg(onDimmer.scenes.at(2).inMin, 2, 10, QLatin1Char('0'))
                               .arg(onDimmer.scenes.at(2).inSec, 2, 10, QLatin1Char('0'));

    DiffSeen seen;
    DialogScript script;
    // First the entry's text is typed into the opening dialog, then the difference dialog is
    // recorded and cancelled.
    script.type(entryText(rig, 1)).handle(QStringLiteral("ConfigDiffDialog"), diffStep(&seen, false));
    action(w, "actionSendConfig")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
    QVERIFY(script.unexpected().isEmpty());

    QCOMPARE(seen.title, QStringLiteral("Send configuration"));
    QCOMPARE(seen.heading, QStringLiteral("Sending %1 to %1 (%2) changes this on the dimmer:")
                               .arg(onDimmer.name, rig.address(1).toString()));
    QCOMPARE(seen.summary, QStringLiteral("Differences: 3 (groups: 3)"));
    QCOMPARE(seen.columns, (QStringList{"Field", "On the dimmer", "To be sent"}));
    QCOMPARE(seen.lines, (QStringList{"Channel 5 (1)", "  Channel 5: Max voltage | 100% | 80%", "Scene 3 (1)",
                                      "  Scene 3: fade-in time | " + fadeIn + " | 101:30", "Passwords (1)",
                                      "  Passwords: administrator |  | changed"}));
    // The wait gives any late write after Cancel time to arrive before the counts are checked.
    QTest::qWait(500);
    QCOMPARE(uploads.size(), 0);
    QCOMPARE(configWrites(rig), 0);
    // The dimmer still holds exactly what it held before the preview.
    QCOMPARE(configDifferences(rig.config(1), onDimmer), QStringList());
    // The preview's read is no entry of the list.
    QCOMPARE(w.configurations().size(), 1);
}

// Nothing differs: the dialog says so, and Send sends as ever.
void TestSendAndBackup::previewWithoutDifferencesSends()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));

    MainWindow w;
    w.show();
    QSignalSpy uploads(&w, &MainWindow::sendDimmerConfig);
    connectDirectly(w, rig);
    w.appendDeviceConfig(rig.config(0));

    DiffSeen seen;
    DialogScript script;
    // Same flow as the cancel case, but the difference dialog is accepted, which sends.
    script.type(entryText(rig, 0)).handle(QStringLiteral("ConfigDiffDialog"), diffStep(&seen, true));
    action(w, "actionSendConfig")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
    QCOMPARE(seen.summary, QStringLiteral("No differences"));
    // With nothing to list, the tree is hidden and only the summary is left.
    QVERIFY(!seen.treeShown);
    // Checked without waiting: the upload is requested by the time the dialog is accepted.
    QCOMPARE(uploads.size(), 1);
    // Scenes in four blocks, the program, ten curves and the configuration block.
    QTRY_COMPARE_WITH_TIMEOUT(rig.configWritesReceived(0), 16, FlowTimeoutMs);
}

// The Devices menu's setting turns the preview off, for this window and the next.
void TestSendAndBackup::previewTurnedOffSendsAtOnce()
{
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));
    {
        MainWindow first;
        action(first, "actionPreviewSend")->trigger();
        QVERIFY(!action(first, "actionPreviewSend")->isChecked());
    }
    QCOMPARE(QSettings().value(QLatin1String(MainWindow::PreviewSendKey)).toBool(), false);

    MainWindow w;
    w.show();
    // The new window starts with the preview off, read back from the settings.
    QVERIFY(!action(w, "actionPreviewSend")->isChecked());
    QSignalSpy uploads(&w, &MainWindow::sendDimmerConfig);
    // With the preview off, no configuration is fetched before sending.
    QSignalSpy fetches(&w, &MainWindow::fetchDeviceConfig);
    connectDirectly(w, rig);
    w.appendDeviceConfig(rig.config(0));
    w.currentConfig()->fan.max = 50;
    DialogScript script;
    script.type(entryText(rig, 0));
    action(w, "actionSendConfig")->trigger();
    // Checked at once, since no difference dialog or read stands between the trigger and the send.
    QVERIFY(script.done());
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(fetches.size(), 0);
    // The changed fan maximum reaches the simulated dimmer.
    QTRY_COMPARE_WITH_TIMEOUT(rig.config(0).fan.max, quint8(50), FlowTimeoutMs);
    QVERIFY(script.unexpected().isEmpty());
}

void TestSendAndBackup::failedReadOffersToSendAnyway_data()
{
    QTest::addColumn<bool>("sendAnyway");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

// A dimmer that does not give its configuration: the tool says so and sends only when told;
// No is the default.
void TestSendAndBackup::failedReadOffersToSendAnyway()
{
    QFETCH(bool, sendAnyway);
    RigOptions options;
    options.dimmers = 1;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));

    MainWindow w;
    w.show();
    QSignalSpy uploads(&w, &MainWindow::sendDimmerConfig);
    connectDirectly(w, rig);
    w.appendDeviceConfig(rig.config(0));
    DimmerFaults faults;
    // The dimmer refuses the configuration block, so the read for the preview fails; when sent
    // anyway, the write of that block is refused too.
    faults.faultCode = Protocol::CodeConfig;
    faults.reply = DimmerFaults::Reply::Refusal;
    rig.setFaults(0, faults);

    DialogScript script;
    // After the typed entry text, the warning is answered Yes or No, depending on the data row.
    script.type(entryText(rig, 0)).answer(sendAnyway ? QMessageBox::Yes : QMessageBox::No);
    // Sent anyway, the dimmer refuses the configuration block too.
    if (sendAnyway)
        script.answer(QMessageBox::Ok);
    action(w, "actionSendConfig")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
    QVERIFY(script.unexpected().isEmpty());
    // Index 0 is the typed dialog; index 1 is the warning that asks whether to send anyway.
    const DialogScript::Seen asked = script.seen().at(1);
    QCOMPARE(asked.title, QStringLiteral("Send configuration"));
    QCOMPARE(asked.text, QStringLiteral("The configuration of %1 (%2) could not be read (the dimmer did not send its "
                                        "whole configuration), so what sending changes can not be shown. Send %1 "
                                        "anyway?")
                             .arg(rig.config(0).name, rig.address(0).toString()));
    QCOMPARE(asked.icon, QMessageBox::Warning);
    // No is the default, so pressing Enter does not send a configuration that could not be
    // compared.
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    QCOMPARE(uploads.size(), sendAnyway ? 1 : 0);
    if (sendAnyway) {
        // Index 2 is the error box answered Ok above.
        QCOMPARE(script.seen().at(2).text, QStringLiteral("Error while sending configuration."));
        QVERIFY(configWrites(rig) > 0);
    } else {
        // The wait lets any late write show before it is checked that none happened.
        QTest::qWait(300);
        QCOMPARE(configWrites(rig), 0);
    }
}

void TestSendAndBackup::backupOfARigWithOneRefusing_data()
{
    QTest::addColumn<bool>("addToList");
    QTest::newRow("files only") << false;
    QTest::newRow("also in the list") << true;
}

// Four dimmers, the third refusing to give its configuration, the first with a name that
// would climb out of the folder: three files named NAME-ADDRESS-time, each what its dimmer
// holds and its owner's only, an earlier file left alone, and a summary of all four.
void TestSendAndBackup::backupOfARigWithOneRefusing()
{
    QFETCH(bool, addToList);
    RigOptions options;
    options.dimmers = 4;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));
    // The name holds path separators, markup and a tab, to check that file names and the summary
    // handle it.
    DimmerConfig hostile = rig.config(0);
    hostile.name = QStringLiteral("../../<b>up</b>\tx");
    rig.setConfig(0, hostile);
    DimmerFaults faults;
    // Dimmer 2 refuses its scenes, so its read fails and its backup gets no file.
    faults.faultCode = Protocol::CodeScenes;
    faults.reply = DimmerFaults::Reply::Refusal;
    rig.setFaults(2, faults);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An existing file of four bytes, "kept", must still have the same size after the backup.
    const QString earlier = dir.filePath(QStringLiteral("earlier.cfg940"));
    {
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }

    TestWindow w;
    w.show();
    w.folder = dir.path();
    w.addToList = addToList;
    connectDirectly(w, rig);

    QStringList summaryRows;
    QString heading;
    DialogScript script;
    // Progress dialogs are let through unanswered; only the summary is recorded, one "name |
    // address | result" line per row.
    script.ignore(QStringLiteral("QProgressDialog")).handle(QStringLiteral("BackupSummaryDialog"), [&](QDialog *d) {
        heading = d->findChild<QLabel *>(QStringLiteral("lBackupHeading"))->text();
        const QTreeWidget *table = static_cast<BackupSummaryDialog *>(d)->table();
        for (int i = 0; i < table->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = table->topLevelItem(i);
            summaryRows << item->text(0) + QLatin1String(" | ") + item->text(1) + QLatin1String(" | ") + item->text(2);
        }
        d->accept();
    });
    action(w, "actionBackupAll")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), 4 * FlowTimeoutMs);
    QVERIFY(script.unexpected().isEmpty());
    // The window offered not adding to the list, although the field started out true.
    QCOMPARE(w.offeredAddToList, false);
    // The chosen folder is stored as the next backup path.
    QCOMPARE(QSettings().value(QLatin1String(MainWindow::BackupPathKey)).toString(), dir.path());

    // The files, by dimmer.
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QVERIFY(files.removeOne(QStringLiteral("earlier.cfg940")));
    QCOMPARE(files.size(), 3);
    // Expected name parts per dimmer; dimmer 2 has none because it gets no file, and the others
    // have spaces replaced by underscores.
    const QStringList safeNames{QStringLiteral("_..__b_up__b__x"), rig.config(1).name.replace(QLatin1Char(' '), '_'),
                                QString(), rig.config(3).name.replace(QLatin1Char(' '), '_')};
    QStringList expectedRows;
    for (int i = 0; i < 4; ++i) {
        const QString address = rig.address(i).toString();
        if (i == 2) {
            expectedRows << rig.config(2).name + QStringLiteral(" | %1 | Failed: the dimmer did not send its whole "
                                                                 "configuration").arg(address);
            continue;
        }
        // Name, address, eight digits, six digits, then .cfg940; both parts are escaped because
        // the address contains dots.
        const QRegularExpression pattern(QStringLiteral("^%1-%2-\\d{8}-\\d{6}\\.cfg940$")
                                             .arg(QRegularExpression::escape(safeNames.at(i)),
                                                  QRegularExpression::escape(address)));
        const QStringList matching = files.filter(pattern);
        // On a mismatch the message lists every file, so the failure shows what was written.
        QVERIFY2(matching.size() == 1, qPrintable(files.join(QLatin1Char(' '))));
        const QString path = dir.filePath(matching.first());
        DimmerConfig read;
        const ConfigFile::ReadResult result = ConfigFile::read(path, read);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(configDifferences(read, rig.config(i), true), QStringList());
        // Group and other read bits must both be cleared, leaving the file readable only by its
        // owner.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        expectedRows << rig.config(i).name + QStringLiteral(" | %1 | %2").arg(address, matching.first());
    }
    QCOMPARE(summaryRows, expectedRows);
    // The heading shows the folder with native separators and counts written and failed out of all
    // dimmers.
    QCOMPARE(heading, QStringLiteral("Backup into %1: 3 of 4 written, 1 failed.").arg(QDir::toNativeSeparators(dir.path())));
    QCOMPARE(QFile(earlier).size(), qint64(4));

    // In the list as a Read would add them, or not at all.
    QTRY_COMPARE_WITH_TIMEOUT(w.configurations().size(), addToList ? 3 : 0, FlowTimeoutMs);
    for (const DimmerConfig &config : w.configurations()) {
        QVERIFY(!w.isModified(w.configurations().indexOf(config)));
        // Each entry is matched to its dimmer by IP address and must hold that dimmer's
        // configuration.
        QCOMPARE(configDifferences(config, rig.config(rig.indexOf(config.ip)), true), QStringList());
    }
    // The action is enabled again once the backup has finished.
    QVERIFY(action(w, "actionBackupAll")->isEnabled());
}

// Cancelled at once: the dimmer being read is still written; the others are told as not read.
void TestSendAndBackup::cancelledBackupKeepsWhatWasRead()
{
    RigOptions options;
    options.dimmers = 3;
    SimulatedRig rig(options);
    QString error;
    QVERIFY2(rig.start(&error), qPrintable(error));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    TestWindow w;
    w.show();
    w.folder = dir.path();
    connectDirectly(w, rig);

    QStringList results;
    DialogScript script;
    // Clicks the progress dialog's first push button, its cancel, as soon as the dialog shows.
    script.handle(QStringLiteral("QProgressDialog"), [](QDialog *d) { d->findChild<QPushButton *>()->click(); })
        .handle(QStringLiteral("BackupSummaryDialog"), [&](QDialog *d) {
            const QTreeWidget *table = static_cast<BackupSummaryDialog *>(d)->table();
            for (int i = 0; i < table->topLevelItemCount(); ++i)
                results << table->topLevelItem(i)->text(BackupSummaryDialog::ResultColumn);
            d->accept();
        });
    action(w, "actionBackupAll")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), FlowTimeoutMs);
    QCOMPARE(results.size(), 3);
    // The dimmer being read when the cancel came still gets a file, and its result is the file
    // name.
    QVERIFY2(results.at(0).endsWith(QLatin1String(".cfg940")), qPrintable(results.at(0)));
    QCOMPARE(results.mid(1), (QStringList{"Not read: cancelled", "Not read: cancelled"}));
    // Exactly one file, the one named in the first row.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Builds the application that the widgets need and runs every private slot in declaration order.
QTEST_MAIN(TestSendAndBackup)
#include "tst_sendandbackup.moc"
