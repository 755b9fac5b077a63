// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's form, its configuration list and its file commands.
#include "channelswidget.h"
#include "channelwidget.h"
#include "configcompare.h"
#include "configjson.h"
#include "devicewidget.h"
#include "dialoghelper.h"
#include "graphicpreviewwidget.h"
#include "mainwindow.h"
#include "randomconfig.h"
#include "resources.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// The window with its file dialogs answered by the test.
class TestWindow : public MainWindow
{
public:
    // One file dialog as the window asked for it: its caption, its starting folder and its name
    // filter.
    struct Asked
    {
        QString caption;
        QString dir;
        QString filter;
    };

    QString answer;        // what the next file dialog returns
    // Every file dialog in order, open and save alike; tests clear it to count only the dialogs of
    // one step.
    QList<Asked> asked;

protected:
    // Records the request and returns answer without showing anything; an empty answer makes the
    // window act as if the dialog had been cancelled, which closingAsksAboutUnsavedWork relies on.
    QString askOpenFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        asked.append(Asked{caption, dir, filter});
        return answer;
    }
    // Save requests go through the same recorder, so asked also holds save captions such as "Save
    // As...".
    QString askSaveFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        return askOpenFileName(caption, dir, filter);
    }
};

// The configuration list, found by its object name; every row helper below reads it through this
// lookup.
QListWidget *list(const MainWindow &w)
{
    return w.findChild<QListWidget *>(QStringLiteral("lWDimmers"));
}

// Row texts in list order, modified marks included, so one comparison checks names, addresses and
// marks together.
QStringList rowTexts(const MainWindow &w)
{
    QStringList out;
    for (int i = 0; i < list(w)->count(); ++i)
        out << list(w)->item(i)->text();
    return out;
}

QPushButton *button(const MainWindow &w, const char *name)
{
    return w.findChild<QPushButton *>(QLatin1String(name));
}

QAction *action(const MainWindow &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

// The editing tabs are enabled only while an entry is selected; the empty-list and remove tests
// check that they are switched off.
bool editorEnabled(const MainWindow &w)
{
    return w.findChild<QTabWidget *>(QStringLiteral("tabEdit"))->isEnabled();
}

// A file that can not be opened reads as "(unreadable)", a text no configuration has, so a
// comparison with expected content fails instead of matching an empty array.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// True only when the file opened and every byte of data was written.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A configuration file whose "version" member is replaced.
QByteArray withVersion(const DimmerConfig &config, double version)
{
    // Round-trips the configuration through JSON and replaces only the version, so the result
    // differs from a good file in that member alone.
    QJsonObject root = QJsonDocument::fromJson(config.toJson()).object();
    root.insert(QStringLiteral("version"), version);
    return QJsonDocument(root).toJson();
}

// Lowers this process's largest writable file size for its lifetime; writes beyond it
// fail with EFBIG, also for root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The current limits are kept so that the destructor can put them back.
        getrlimit(RLIMIT_FSIZE, &saved);
        // SIGXFSZ ends the process by default when a write crosses the limit; ignoring it lets the
        // write fail with EFBIG, so the window gets to report the failure.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can
        // raise the soft limit back.
        limited.rlim_cur = bytes;
        // ok is false when setrlimit refuses; the test checks it before it saves.
        ok = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        // Puts back the limit and the earlier handler, so later writes in the run are not capped.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    bool ok = false;

private:
    // The limits as they were read in the constructor.
    rlimit saved{};
    // The SIGXFSZ handler that was in place before, as returned by std::signal.
    void (*previousHandler)(int) = nullptr;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void formAndMenus();
    void newSaveOpenAndOverwrite();
    void saveNamesTheFile_data();
    void saveNamesTheFile();
    void saveFailureKeepsTheOldFile_data();
    void saveFailureKeepsTheOldFile();
    void loadReplacesTheSelectedEntry();
    void loadFailureChangesNothing_data();
    void loadFailureChangesNothing();
    void valuesOutOfRangeAreReadAndWarned();
    void paste_data();
    void paste();
    void rename_data();
    void rename();
    void emptyListCommandsDoNothing();
    void deviceConfigAppendsOrOverwrites();
    void editorPagesEditTheSelectedEntry();
    void closingAsksAboutUnsavedWork_data();
    void closingAsksAboutUnsavedWork();
    void removeEntry();
    void compareWithAnEntryOrAFile();
    void statusBoxFitsTheDefaultWidth();

private:
    // One folder for the whole run; files written here by one test stay for later ones, unlike the
    // QTemporaryDir a test makes for itself.
    QTemporaryDir dir;
};

void TestMainWindow::initTestCase()
{
    initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("TRV"));
    QCoreApplication::setApplicationName(QStringLiteral("VL940"));
    // Checked once, since every test that writes into dir depends on it.
    QVERIFY(dir.isValid());
}

void TestMainWindow::init()
{
    // Clears stored values such as savePath before each test, so a first save dialog starts in the
    // home folder.
    QSettings().clear();
}

void TestMainWindow::formAndMenus()
{
    // A plain MainWindow with its own file dialogs, since nothing in this test opens one.
    MainWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("VL940"));
    // The default size, and a minimum width equal to the default width.
    QCOMPARE(w.size(), QSize(900, 767));
    QCOMPARE(w.minimumWidth(), 900);
    QCOMPARE(w.font().family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(!w.windowIcon().isNull());

    // Menus in order; "-" is a separator, then "name:text:tool tip".
    QStringList menus;
    // One string per menu: its title, " = ", then its entries joined by " | ", so the whole menu
    // bar compares as one list.
    for (QAction *menuAction : w.menuBar()->actions()) {
        QStringList entries;
        for (QAction *a : menuAction->menu()->actions())
            entries << (a->isSeparator() ? QStringLiteral("-")
                                         : a->objectName() + QLatin1Char(':') + a->text() + QLatin1Char(':')
                                               + a->toolTip());
        menus << menuAction->text() + QLatin1String(" = ") + entries.join(QLatin1String(" | "));
    }
    const QStringList expected{
        "&File = actionNew:&New:New | - | actionOpen:&Open:Open | actionSave:&Save:Save | "
        "actionRemoveConfig:Re&move configuration:Remove the selected configuration from the list | "
        "actionCompareConfig:&Compare with…:Compare the selected configuration with another one or with a file | - | "
        "actionOpen_layout:Open &layout:Open layout | actionSave_layout:Save l&ayout:Save layout | - | "
        "actionExit:E&xit:Exit",
        "&Devices = actionDiscover:&Discover:Discover devices | - | "
        "actionReadConfig:&Read configuration:Read configuration | "
        "actionSendConfig:&Send configuration:Send configuration | "
        "actionPreviewSend:&Preview changes before sending:Before sending, read the dimmer and show what sending "
        "changes | - | "
        "actionBackupAll:&Back up all…:Save the configuration of every connected dimmer into a folder",
        "&Language = actionEnglish:&English:English language | actionPolish:&Polish:Polish language",
        "&Help = actionManual:&Manual:Show manual | actionContact:&Contact:Contact | "
        "actionAbout:&About:About application | actionAbout_Qt:About &Qt:About Qt"};
    // Comparing the full list checks menu order, entry order, separator places, object names,
    // texts and tool tips at once.
    QCOMPARE(menus, expected);

    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("tabSummary"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Summary"));
    QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("tabDevices"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Devices"));
    QCOMPARE(tabs->widget(2)->objectName(), QStringLiteral("tabHistory"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("History"));
    // The Summary tab is the one shown first.
    QCOMPARE(tabs->currentIndex(), 0);
    // The Summary tab holds the preview widget, which holds the status panel.
    auto *preview = tabs->widget(0)->findChild<GraphicPreviewWidget *>();
    QVERIFY(preview);
    // The window's channelsWidget is the very panel inside the preview, not a second one.
    QCOMPARE(preview->channelsWidget(), w.channelsWidget());

    auto *edit = w.findChild<QTabWidget *>(QStringLiteral("tabEdit"));
    QStringList pages;
    for (int i = 0; i < edit->count(); ++i)
        pages << edit->widget(i)->objectName() + QLatin1Char(':') + edit->tabText(i);
    QCOMPARE(pages, (QStringList{"tabChannels:Channels", "tabProgramming:Programming", "tabSettings:Settings"}));
    // No entry exists yet, so the editor starts disabled.
    QVERIFY(!edit->isEnabled());
    QVERIFY(edit->minimumWidth() >= 310);

    QVERIFY(list(w)->minimumWidth() >= 230);
    QCOMPARE(list(w)->font().pointSize(), 12);
    // Names can not be edited in place in the list; renaming goes through the dialog that rename()
    // opens with a double click.
    QCOMPARE(list(w)->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QList<QPair<const char *, QString>> buttons{
        {"pBReadConfig", "Read configuration"},           {"pBSendConfig", "Send configuration"},
        {"pBLoadConfig", "Load configuration from file"}, {"pBSaveConfig", "Save configuration to file"},
        {"pBCopyConfig", "Copy configuration"},           {"pBPasteConfig", "Paste configuration"}};
    for (const auto &b : buttons) {
        // The button's object name is the failure message, so a missing button is named in the
        // output.
        QVERIFY2(button(w, b.first), b.first);
        QCOMPARE(button(w, b.first)->text(), b.second);
        QVERIFY(button(w, b.first)->minimumHeight() >= 30);
    }
}

// New, Save, Open: the file's entry takes its address from its ip and so is a second
// entry; opening it once more asks before overwriting it.
void TestMainWindow::newSaveOpenAndOverwrite()
{
    TestWindow w;
    action(w, "actionNew")->trigger();
    // New adds one default entry, shown by name and local address, and selects it, which enables
    // the editor.
    QCOMPARE(rowTexts(w), QStringList{"Vl940 dimmer [127.0.0.1]"});
    QCOMPARE(list(w)->currentRow(), 0);
    QVERIFY(editorEnabled(w));

    const QString path = dir.filePath(QStringLiteral("new.cfg940"));
    w.answer = path;
    QTest::mouseClick(button(w, "pBSaveConfig"), Qt::LeftButton);
    QCOMPARE(w.asked.size(), 1);
    QCOMPARE(w.asked.at(0).caption, QStringLiteral("Save As..."));
    // Settings were cleared in init, so with no stored savePath the first dialog starts in the
    // home folder.
    QCOMPARE(w.asked.at(0).dir, QDir::homePath());
    QCOMPARE(w.asked.at(0).filter, QStringLiteral("*.cfg940"));
    // The new entry was never edited, so the file holds exactly a default configuration's JSON.
    QCOMPARE(readFile(path), DimmerConfig().toJson());
    // The folder of the saved file is stored as savePath, and the next dialog, Open below, starts
    // there.
    QCOMPARE(QSettings().value(QStringLiteral("savePath")).toString(), dir.path());

    action(w, "actionOpen")->trigger();
    QCOMPARE(w.asked.at(1).caption, QStringLiteral("Open file"));
    QCOMPARE(w.asked.at(1).dir, dir.path());
    QCOMPARE(w.asked.at(1).filter, QStringLiteral("*.cfg940"));
    QCOMPARE(rowTexts(w), (QStringList{"Vl940 dimmer [127.0.0.1]", "Vl940 dimmer [2.0.0.2]"}));
    QCOMPARE(list(w)->currentRow(), 1);

    // An edit of the opened entry, then No keeps it and Yes puts the file back.
    w.currentConfig()->fan.min = 7;
    {
        DialogScript script;
        // No keeps the edited entry as it is.
        script.answer(QMessageBox::No);
        action(w, "actionOpen")->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Config"));
        QCOMPARE(script.seen().at(0).text, QStringLiteral("Configuration Vl940 dimmer [2.0.0.2] exists on list. Overwrite?"));
        // fan.min still holds the edit, 7.
        QCOMPARE(w.configurations().at(1).fan.min, quint8(7));
    }
    {
        DialogScript script;
        // Yes replaces the entry with the file's content.
        script.answer(QMessageBox::Yes);
        action(w, "actionOpen")->trigger();
        QVERIFY(script.done());
        QVERIFY(script.unexpected().isEmpty());
    }
    // Still two rows: an overwrite does not add a duplicate.
    QCOMPARE(rowTexts(w).size(), 2);
    QCOMPARE(w.configurations().at(1).fan.min, DimmerConfig().fan.min);
    // The first entry kept its address through both opens.
    QCOMPARE(w.configurations().at(0).address, QHostAddress(QStringLiteral("127.0.0.1")));
}

void TestMainWindow::saveNamesTheFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // The extension is added to a bare name.
    QTest::newRow("no extension") << "plan" << "plan.cfg940";
    QTest::newRow("extension") << "plan.cfg940" << "plan.cfg940";
    // A name that already holds ".cfg940" inside it, not at its end, is kept as typed.
    QTest::newRow("extension inside") << "plan.cfg940.old" << "plan.cfg940.old";
    // The check is case sensitive: "plan.CFG940" counts as having no extension and gets ".cfg940"
    // added.
    QTest::newRow("other case") << "plan.CFG940" << "plan.CFG940.cfg940";
}

void TestMainWindow::saveNamesTheFile()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // A folder of its own, so the listing below shows only what this save wrote.
    QTemporaryDir here;
    TestWindow w;
    action(w, "actionNew")->trigger();
    w.answer = here.filePath(typed);
    // No answers are queued, so any message box would be recorded as unexpected.
    DialogScript script;
    action(w, "actionSave")->trigger();
    // Exactly one file, with the expected name, and nothing left beside it.
    QCOMPARE(QDir(here.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(readFile(here.filePath(written)), DimmerConfig().toJson());
    QVERIFY(script.unexpected().isEmpty());  // a good save says nothing
}

// Tests run as root, who may write into read-only folders; these failures hold for root too.
void TestMainWindow::saveFailureKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    // The chosen path runs through a regular file, so the file can not even be opened.
    QTest::newRow("folder is a file") << "parent-file" << "Error while opening file.";
    // The chosen name is an existing folder, and opening a folder for writing fails.
    QTest::newRow("target is a folder") << "target-dir" << "Error while opening file.";
    // Opening works, but the write runs into the file size limit, so the message is about writing.
    QTest::newRow("disk takes no more") << "size-limit" << "Error while writing file.";
}

void TestMainWindow::saveFailureKeepsTheOldFile()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    QTemporaryDir here;
    const QByteArray old("{ \"previous\": true }\n");
    // target starts as an existing file with known content, which every row expects to find
    // unchanged afterwards.
    QString target = here.filePath(QStringLiteral("old.cfg940"));
    QVERIFY(writeFile(target, old));
    // For parent-file the old file becomes a path component, a folder that is really a file; for
    // target-dir the folder's name already ends in .cfg940, so no extension is added and the save
    // aims at the folder itself.
    if (how == QLatin1String("parent-file"))
        target = here.filePath(QStringLiteral("old.cfg940/plan.cfg940"));
    else if (how == QLatin1String("target-dir"))
        QVERIFY(QDir(here.path()).mkdir(QStringLiteral("folder.cfg940")));

    TestWindow w;
    action(w, "actionNew")->trigger();
    w.answer = how == QLatin1String("target-dir") ? here.filePath(QStringLiteral("folder.cfg940")) : target;
    DialogScript script;
    script.answer(QMessageBox::Ok);
    {
        // The configuration is far larger than the limit; the old file is smaller.
        FileSizeLimit limit(how == QLatin1String("size-limit") ? 64 : RLIM_INFINITY);
        QVERIFY(limit.ok);
        // Other rows get RLIM_INFINITY, so the same code runs without a cap; the block ends right
        // after the save, so reading the files back below is not capped.
        action(w, "actionSave")->trigger();
    }
    QVERIFY(script.done());
    QCOMPARE(script.seen().at(0).title, QStringLiteral("Error"));
    QCOMPARE(script.seen().at(0).text, message);
    QCOMPARE(script.seen().at(0).icon, QMessageBox::Critical);
    // In every row the old file keeps its bytes, even in the size-limit row, where the save was
    // aimed at it.
    QCOMPARE(readFile(here.filePath(QStringLiteral("old.cfg940"))), old);
    // No half-written file is left behind.
    QStringList left = QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The folder made for one row is dropped, so every row expects the same listing.
    left.removeAll(QStringLiteral("folder.cfg940"));
    QCOMPARE(left, QStringList{"old.cfg940"});
}

void TestMainWindow::loadReplacesTheSelectedEntry()
{
    // A fixed seed gives the same random configuration on every run.
    QRandomGenerator rng(940);
    DimmerConfig file = randomConfig(rng);
    // Network settings a dimmer can hold: no warning follows the load.
    file.netmask = QHostAddress(QStringLiteral("255.255.0.0"));
    file.ip = QHostAddress(QStringLiteral("10.1.2.3"));
    file.gateway = QHostAddress(QStringLiteral("10.1.0.1"));
    file.address = file.ip;
    const QString path = dir.filePath(QStringLiteral("random.cfg940"));
    QVERIFY(writeFile(path, file.toJson()));

    TestWindow w;
    action(w, "actionNew")->trigger();
    // Two entries with the first selected, so the load must replace it and leave the second alone.
    action(w, "actionNew")->trigger();
    list(w)->setCurrentRow(0);
    w.answer = path;
    DialogScript script;
    script.answer(QMessageBox::Ok);
    // The Load button fills the selected entry; unlike Open, it does not append.
    QTest::mouseClick(button(w, "pBLoadConfig"), Qt::LeftButton);
    QVERIFY(script.done());
    QCOMPARE(script.seen().size(), 1);
    QCOMPARE(script.seen().at(0).title, QStringLiteral("Success"));
    QCOMPARE(script.seen().at(0).text, QStringLiteral("Configuration successfuly loaded."));
    QCOMPARE(w.asked.at(0).caption, QStringLiteral("Open file"));

    // No field differs between the loaded entry and the file.
    QCOMPARE(configDifferences(w.configurations().at(0), file, true), QStringList());
    // The entry's address is taken from the file's ip.
    QCOMPARE(w.configurations().at(0).address, file.ip);
    // Row 0 shows the loaded configuration with no modified mark, and row 1 is still the second
    // New entry.
    QCOMPARE(rowTexts(w), (QStringList{MainWindow::listText(file), "Vl940 dimmer [127.0.0.1]"}));
    QCOMPARE(configDifferences(w.configurations().at(1), DimmerConfig()), QStringList());
}

void TestMainWindow::loadFailureChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("where");  // the details after the file's name
    // A default configuration is enough; each row changes only the version, the content or one
    // key.
    DimmerConfig any;
    // Both 1.5 and 3.0 are refused with the same message and no further details.
    QTest::newRow("older version") << withVersion(any, 1.5) << "Different version of config file" << "";
    QTest::newRow("newer version") << withVersion(any, 3.0) << "Different version of config file" << "";
    // Empty content means the test writes no file at all, so opening fails.
    QTest::newRow("no file") << QByteArray() << "There was an error while opening file." << "";
    QJsonParseError parseError;
    const QByteArray broken("{\n  \"name\": \"Rack\",\n  \"ip\": \n");
    // The expected message comes from Qt's own parser on the same bytes, so the row does not
    // depend on its wording.
    QJsonDocument::fromJson(broken, &parseError);
    QTest::newRow("not JSON") << broken << parseError.errorString() << "\nPlace: line 4, column 1";
    QJsonObject root = QJsonDocument::fromJson(any.toJson()).object();
    root.remove(QStringLiteral("netmask"));
    // One required key is removed, and the details name it in quotes.
    QTest::newRow("missing key") << QJsonDocument(root).toJson() << "Missing config section."
                                 << "\nMissing key: \"netmask\"";
}

void TestMainWindow::loadFailureChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, where);
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("bad.cfg940"));
    // Empty content skips the write, which is how the "no file" row gets a missing file.
    if (!content.isEmpty())
        QVERIFY(writeFile(path, content));

    QRandomGenerator rng(17);
    TestWindow w;
    action(w, "actionNew")->trigger();
    *w.currentConfig() = randomConfig(rng);
    // Random content differs from a default entry, so the row is marked as changed before the load
    // is tried.
    const DimmerConfig before = *w.currentConfig();
    // The entry shows its changed content, marked as not saved.
    const QStringList rowsBefore{MainWindow::listText(before) + QLatin1String(MainWindow::ModifiedMark)};
    // QTRY_COMPARE polls, so the row text need not be updated at once.
    QTRY_COMPARE(rowTexts(w), rowsBefore);

    w.answer = path;
    DialogScript script;
    script.answer(QMessageBox::Ok);
    QTest::mouseClick(button(w, "pBLoadConfig"), Qt::LeftButton);
    QVERIFY(script.done());
    QCOMPARE(script.seen().at(0).title, QStringLiteral("Error"));
    QCOMPARE(script.seen().at(0).text, message);
    // The details begin with the file's path and end with the row's own text, which is empty for
    // three of the rows.
    QCOMPARE(script.seen().at(0).informativeText, QStringLiteral("File: ") + path + where);
    QCOMPARE(script.seen().at(0).icon, QMessageBox::Critical);
    // A failed load leaves both the entry's content and its modified mark as they were.
    QCOMPARE(configDifferences(*w.currentConfig(), before), QStringList());
    QCOMPARE(rowTexts(w), rowsBefore);
}

// Values a dimmer cannot hold are read, so that they can be mended, and warned about once.
void TestMainWindow::valuesOutOfRangeAreReadAndWarned()
{
    // Starts from a default configuration's JSON and puts three values out of range.
    QJsonObject root = ConfigJson::of(DimmerConfig());
    // Index 4 is the fifth channel, which the details report as "Channel 5".
    ConfigJson::setInArray(root, "channels", 4, "maxvoltage", 0);
    root.insert(QStringLiteral("user"), QStringLiteral("abc"));
    root.insert(QStringLiteral("programscenes"), ConfigJson::program(100));
    const QString path = dir.filePath(QStringLiteral("odd.cfg940"));
    QVERIFY(writeFile(path, QJsonDocument(root).toJson()));
    const QString details = QStringLiteral("The program has 100 steps; a dimmer holds 64. Only the first 64 are kept.\n\n"
                                           "Out of range:\nChannel 5: Max voltage\nPasswords: user");

    TestWindow w;
    w.answer = path;
    {
        DialogScript script;
        script.answer(QMessageBox::Ok);
        // Open appends the file as a new entry and shows one warning that carries the details.
        action(w, "actionOpen")->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.seen().size(), 1);
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Config"));
        QCOMPARE(script.seen().at(0).icon, QMessageBox::Warning);
        QVERIFY2(script.seen().at(0).text.startsWith(QStringLiteral("odd.cfg940 holds values that a dimmer can not take.")),
                 qPrintable(script.seen().at(0).text));
        QCOMPARE(script.seen().at(0).informativeText, details);
    }
    QCOMPARE(w.configurations().size(), 1);
    // The out-of-range 0 is kept as read, not replaced.
    QCOMPARE(int(w.configurations().at(0).channels.at(4).maxvoltage), 0);
    // The program is cut to its first 64 steps.
    QCOMPARE(w.configurations().at(0).programscenes.size(), 64);

    // Load into an entry: the success, then the same warning.
    action(w, "actionNew")->trigger();
    {
        DialogScript script;
        // Two Oks: the success message first, then the same warning; the answer still points at
        // the odd file.
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QTest::mouseClick(button(w, "pBLoadConfig"), Qt::LeftButton);
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Success"));
        QCOMPARE(script.seen().at(1).informativeText, details);
    }
    // The out-of-range user value is kept in this loaded entry as well.
    QCOMPARE(w.currentConfig()->user, QStringLiteral("abc"));
}

void TestMainWindow::paste_data()
{
    QTest::addColumn<bool>("copyFirst");
    QTest::addColumn<int>("answer");
    QTest::newRow("copy, keep network") << true << int(QMessageBox::No);
    QTest::newRow("copy, take network") << true << int(QMessageBox::Yes);
    // Without a copy, Paste pastes a default configuration; the last two rows check that case.
    QTest::newRow("nothing copied, keep network") << false << int(QMessageBox::No);
    QTest::newRow("nothing copied, take network") << false << int(QMessageBox::Yes);
}

void TestMainWindow::paste()
{
    QFETCH(bool, copyFirst);
    QFETCH(int, answer);
    // A fixed seed gives the same source configuration on every run.
    QRandomGenerator rng(5);
    TestWindow w;
    action(w, "actionNew")->trigger();
    *w.currentConfig() = randomConfig(rng);
    const DimmerConfig source = *w.currentConfig();
    // Copy takes the whole selected entry.
    if (copyFirst)
        QTest::mouseClick(button(w, "pBCopyConfig"), Qt::LeftButton);
    const DimmerConfig copied = copyFirst ? source : DimmerConfig();

    // A second New becomes the paste target and is selected.
    action(w, "actionNew")->trigger();
    DimmerConfig &target = *w.currentConfig();
    // The name and network values differ from both possible sources, so each expected field shows
    // where it came from.
    target.name = QStringLiteral("Stage left");
    target.ip = QHostAddress(QStringLiteral("10.1.2.3"));
    // address differs from ip, so the No case shows which of the two survives.
    target.address = QHostAddress(QStringLiteral("127.0.0.1"));
    target.netmask = QHostAddress(QStringLiteral("255.255.0.0"));
    target.gateway = QHostAddress(QStringLiteral("10.1.0.1"));
    const DimmerConfig before = target;

    DialogScript script;
    script.answer(QMessageBox::StandardButton(answer));
    QTest::mouseClick(button(w, "pBPasteConfig"), Qt::LeftButton);
    QVERIFY(script.done());
    QCOMPARE(script.seen().at(0).title, QStringLiteral("Network settings"));
    QCOMPARE(script.seen().at(0).text, QStringLiteral("Change network settings from copied configuration?"));
    // No is the default button, so Enter keeps the target's network settings.
    QCOMPARE(script.seen().at(0).defaultButton, QMessageBox::No);

    DimmerConfig expected = copied;
    // The target's name survives in every row.
    expected.name = before.name;
    if (answer == QMessageBox::No) {
        expected.ip = before.ip;
        expected.address = before.ip;
        expected.netmask = before.netmask;
        expected.gateway = before.gateway;
    }
    QCOMPARE(configDifferences(w.configurations().at(1), expected), QStringList());
    // A paste is a change not saved yet.
    const QString mark = expected.sameContent(before) ? QString() : QLatin1String(MainWindow::ModifiedMark);
    QCOMPARE(rowTexts(w).at(1), MainWindow::listText(expected) + mark);
    // The source of the copy is untouched.
    QCOMPARE(configDifferences(w.configurations().at(0), source), QStringList());
}

void TestMainWindow::rename_data()
{
    // Forty characters, eight more than the 32 a name may hold.
    const QString forty = QStringLiteral("0123456789012345678901234567890123456789");
    QTest::addColumn<QStringList>("typed");      // what is typed into each input dialog; "<cancel>" cancels
    QTest::addColumn<QStringList>("boxes");      // titles of the dialogs seen, in order
    QTest::addColumn<QStringList>("offered");    // text offered by each input dialog
    QTest::addColumn<QString>("name");           // the name afterwards

    QTest::newRow("plain") << QStringList{"Front truss"} << QStringList{"Change name"}
                           << QStringList{"Vl940 dimmer"} << "Front truss";
    // Exactly 32 characters are accepted in one step.
    QTest::newRow("32 characters") << QStringList{forty.left(32)} << QStringList{"Change name"}
                                   << QStringList{"Vl940 dimmer"} << forty.left(32);
    // Too long: a warning, then the dialog comes back offering the first 32 characters, and
    // accepting that offer keeps them.
    QTest::newRow("40 characters, first 32 taken")
        << QStringList{forty, "<ok>", "<accept>"} << QStringList{"Change name", "To long name", "Change name"}
        << QStringList{"Vl940 dimmer", "", forty.left(32)} << forty.left(32);
    // A second name that is too long, typed after the warning, gets no second warning; its dialog
    // offers its first 32 characters, and "short" is typed there.
    QTest::newRow("40 characters twice")
        << QStringList{forty, "<ok>", forty + "x", "short"}
        << QStringList{"Change name", "To long name", "Change name", "Change name"}
        << QStringList{"Vl940 dimmer", "", forty.left(32), (forty + "x").left(32)} << "short";
    // Cancelling the dialog that came back keeps the old name.
    QTest::newRow("40 characters, then cancel")
        << QStringList{forty, "<ok>", "<cancel>"} << QStringList{"Change name", "To long name", "Change name"}
        << QStringList{"Vl940 dimmer", "", forty.left(32)} << "Vl940 dimmer";
    // A non-ASCII character gets its own warning and no second dialog, and the name stays as it
    // was.
    QTest::newRow("not ASCII") << QStringList{"Sc\u00e9ne", "<ok>"} << QStringList{"Change name", "Wrong character"}
                               << QStringList{"Vl940 dimmer", ""} << "Vl940 dimmer";
    QTest::newRow("cancel") << QStringList{"<cancel>"} << QStringList{"Change name"}
                            << QStringList{"Vl940 dimmer"} << "Vl940 dimmer";
    // An empty name is ignored without any message.
    QTest::newRow("empty") << QStringList{""} << QStringList{"Change name"} << QStringList{"Vl940 dimmer"}
                           << "Vl940 dimmer";
}

void TestMainWindow::rename()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, offered);
    QFETCH(QString, name);

    TestWindow w;
    w.show();
    w.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    action(w, "actionNew")->trigger();
    action(w, "actionNew")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    DialogScript script;
    // Queues one step for each token, in the order the dialogs will come.
    for (const QString &t : typed) {
        if (t == QLatin1String("<cancel>"))
            script.reject(QStringLiteral("QInputDialog"));
        else if (t == QLatin1String("<ok>"))
            script.answer(QMessageBox::Ok);
        else if (t == QLatin1String("<accept>"))
            script.acceptInput();
        else
            script.type(t);
    }
    // A double click on the first row; the second row stays as it is.
    QListWidget *l = list(w);
    const QRect rect = l->visualItemRect(l->item(0));
    // The single click selects row 0, since the two News left row 1 selected; the double click
    // then opens the rename dialog for row 0.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // QTRY_VERIFY waits for the dialogs, which may open only once the event loop runs.
    QTRY_VERIFY(script.done());
    QVERIFY(script.unexpected().isEmpty());

    QStringList titles;
    QStringList values;
    // Titles and offered texts are gathered into two lists, so both the order and the content of
    // the dialogs are compared.
    for (const DialogScript::Seen &s : script.seen()) {
        titles << s.title;
        values << s.value;
    }
    QCOMPARE(titles, boxes);
    QCOMPARE(values, offered);
    for (const DialogScript::Seen &s : script.seen()) {
        if (s.title == QLatin1String("Change name"))
            QCOMPARE(s.text, QStringLiteral("Set new name"));
        else if (s.title == QLatin1String("To long name"))
            QCOMPARE(s.text, QStringLiteral("You can set only 32 characters"));
        else
            QCOMPARE(s.text, QStringLiteral("You can only use ASCII characters in name."));
    }
    QCOMPARE(w.configurations().at(0).name, name);
    // A new name is a change not saved yet.
    const QString mark = name == QLatin1String("Vl940 dimmer") ? QString() : QLatin1String(MainWindow::ModifiedMark);
    QCOMPARE(rowTexts(w), (QStringList{name + " [127.0.0.1]" + mark, "Vl940 dimmer [127.0.0.1]"}));
}

void TestMainWindow::emptyListCommandsDoNothing()
{
    QTemporaryDir here;
    const QString path = here.filePath(QStringLiteral("good.cfg940"));
    QVERIFY(writeFile(path, DimmerConfig().toJson()));

    TestWindow w;
    // An answer is ready, so a save that asked for a file would create new.cfg940; the check below
    // finds none.
    w.answer = here.filePath(QStringLiteral("new.cfg940"));
    DialogScript script;
    action(w, "actionSave")->trigger();
    // Copy and Paste with no entry do nothing and show nothing.
    QTest::mouseClick(button(w, "pBCopyConfig"), Qt::LeftButton);
    QTest::mouseClick(button(w, "pBPasteConfig"), Qt::LeftButton);
    QVERIFY(w.asked.isEmpty());  // Save asks for no file
    w.answer = path;
    QTest::mouseClick(button(w, "pBLoadConfig"), Qt::LeftButton);
    QCOMPARE(w.asked.size(), 1);  // Load asks, then stops
    // A short wait lets a message posted for later still show up before the check.
    QTest::qWait(50);
    QVERIFY(script.unexpected().isEmpty());
    QVERIFY(w.configurations().isEmpty());
    QCOMPARE(list(w)->count(), 0);
    QVERIFY(!QFile::exists(here.filePath(QStringLiteral("new.cfg940"))));
    QVERIFY(!editorEnabled(w));
    // With no entry there is no current configuration.
    QCOMPARE(w.currentConfig(), nullptr);
}

void TestMainWindow::deviceConfigAppendsOrOverwrites()
{
    QRandomGenerator rng(99);
    // A fixed seed gives the same device configuration on every run.
    DimmerConfig fromDimmer = randomConfig(rng);
    TestWindow w;
    action(w, "actionNew")->trigger();
    // The device's configuration is appended and selected.
    w.appendDeviceConfig(fromDimmer);
    QCOMPARE(rowTexts(w), (QStringList{"Vl940 dimmer [127.0.0.1]", MainWindow::listText(fromDimmer)}));
    QCOMPARE(list(w)->currentRow(), 1);

    // Row 0 is selected before the repeats, so the test can see that an overwrite keeps the
    // selection.
    list(w)->setCurrentRow(0);
    DimmerConfig again = fromDimmer;
    // The cast keeps the value a byte: 255 + 1 becomes 0, which still differs from the original.
    again.fan.max = quint8(fromDimmer.fan.max + 1);
    {
        DialogScript script;
        script.answer(QMessageBox::No);
        // The same dimmer a second time: the question names the existing entry by its list text.
        w.appendDeviceConfig(again);
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).text,
                 QStringLiteral("Configuration %1 exists on list. Overwrite?").arg(MainWindow::listText(fromDimmer)));
        // No keeps row 1's old fan.max.
        QCOMPARE(w.configurations().at(1).fan.max, fromDimmer.fan.max);
    }
    {
        DialogScript script;
        script.answer(QMessageBox::Yes);
        w.appendDeviceConfig(again);
        QVERIFY(script.done());
        // Yes writes the new value in.
        QCOMPARE(w.configurations().at(1).fan.max, again.fan.max);
    }
    QCOMPARE(w.configurations().size(), 2);
    // Still two entries, and row 0 is still selected.
    QCOMPARE(list(w)->currentRow(), 0);
}

void TestMainWindow::editorPagesEditTheSelectedEntry()
{
    TestWindow w;
    w.show();
    action(w, "actionNew")->trigger();
    action(w, "actionNew")->trigger();
    auto *dmx1 = w.findChild<QSpinBox *>(QStringLiteral("sBDMX1"));
    auto *ip = w.findChild<QLineEdit *>(QStringLiteral("lEIp"));
    QVERIFY(dmx1 && ip);

    // The last New is selected: an edit lands in its entry only.
    list(w)->setCurrentRow(1);
    // The first DMX spin box writes the first offset of channel 0.
    dmx1->setValue(300);
    QCOMPARE(int(w.configurations().at(1).channels.at(0).offsets.at(0)), 300);
    // Row 0 keeps its default 1.
    QCOMPARE(int(w.configurations().at(0).channels.at(0).offsets.at(0)), 1);
    // The edited entry is marked as changed; an edit undone by hand takes the mark away.
    QTRY_COMPARE(rowTexts(w), (QStringList{"Vl940 dimmer [127.0.0.1]", "Vl940 dimmer [127.0.0.1] *"}));
    QVERIFY(w.isModified(1) && !w.isModified(0));
    // Setting the value back removes the mark: the mark follows the content, not the edits made.
    dmx1->setValue(1);
    QTRY_COMPARE(rowTexts(w), (QStringList{"Vl940 dimmer [127.0.0.1]", "Vl940 dimmer [127.0.0.1]"}));
    // 300 again, for the switching checks below.
    dmx1->setValue(300);

    // Switching entries loads them without writing anything back.
    const QByteArray first = w.configurations().at(0).toJson();
    // Row 0's JSON is taken before the switches, to prove that they write nothing into it.
    list(w)->setCurrentRow(0);
    // The spin box shows each entry's own value as the selection moves.
    QCOMPARE(dmx1->value(), 1);
    QCOMPARE(w.configurations().at(0).toJson(), first);
    list(w)->setCurrentRow(1);
    QCOMPARE(dmx1->value(), 300);

    // A new ip renames the list entry.
    ip->selectAll();
    // The old text was selected first, so the typed address replaces it.
    QTest::keyClicks(ip, QStringLiteral("2.0.0.7"));
    // Return commits the field.
    QTest::keyClick(ip, Qt::Key_Return);
    QCOMPARE(rowTexts(w).at(1), QStringLiteral("Vl940 dimmer [2.0.0.7] *"));
    QCOMPARE(w.configurations().at(1).ip, QHostAddress(QStringLiteral("2.0.0.7")));
}

void TestMainWindow::closingAsksAboutUnsavedWork_data()
{
    QTest::addColumn<int>("answer");
    // Whether the file dialog for the new entry returns a path or, with an empty answer, counts as
    // cancelled.
    QTest::addColumn<bool>("chooseFile");
    // Whether close() is expected to succeed.
    QTest::addColumn<bool>("closed");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("discard") << int(QMessageBox::Discard) << false << true;
    QTest::newRow("save all") << int(QMessageBox::Save) << true << true;
    // Save followed by a cancelled file dialog keeps the window open.
    QTest::newRow("save all, file dialog cancelled") << int(QMessageBox::Save) << false << false;
}

// Two changed entries, one opened from a file, one new: closing asks once. Save all writes
// the opened one back to its file and asks a file name for the other.
void TestMainWindow::closingAsksAboutUnsavedWork()
{
    QFETCH(int, answer);
    QFETCH(bool, chooseFile);
    QFETCH(bool, closed);
    QTemporaryDir here;
    const QString opened = here.filePath(QStringLiteral("opened.cfg940"));
    const QString chosen = here.filePath(QStringLiteral("chosen.cfg940"));
    DimmerConfig onDisk;
    onDisk.name = QStringLiteral("Opened");
    // The file's entry is named "Opened", so the question lists it apart from the New entry.
    QVERIFY(writeFile(opened, onDisk.toJson()));

    TestWindow w;
    w.show();
    // Nothing changed: no question.
    QVERIFY(w.close());
    // Shown again, so isVisible below tells whether the next close went through.
    w.show();
    action(w, "actionNew")->trigger();
    w.answer = opened;
    // Appended as row 1 and selected.
    action(w, "actionOpen")->trigger();
    QCOMPARE(w.configurations().size(), 2);
    // A freshly opened entry counts as saved.
    QVERIFY(!w.hasUnsavedWork());
    // Changes row 1, the opened entry.
    w.currentConfig()->fan.min = 11;
    list(w)->setCurrentRow(0);
    // Changes row 0, the new entry.
    w.currentConfig()->fan.min = 22;
    QVERIFY(w.isModified(0) && w.isModified(1));

    // An empty answer makes the file dialog count as cancelled.
    w.answer = chooseFile ? chosen : QString();
    // Cleared so that asked holds only what closing requested.
    w.asked.clear();
    DialogScript script;
    script.answer(QMessageBox::StandardButton(answer));
    // close() returns whether the window closed.
    const bool wasClosed = w.close();
    QVERIFY(script.done());
    QCOMPARE(wasClosed, closed);
    QCOMPARE(w.isVisible(), !closed);
    QCOMPARE(script.seen().at(0).title, QStringLiteral("Unsaved changes"));
    QCOMPARE(script.seen().at(0).text, QStringLiteral("These have unsaved changes:\n- Vl940 dimmer [127.0.0.1]\n"
                                                      "- Opened [2.0.0.2]\n\nSave them before closing?"));
    // Save is the default button.
    QCOMPARE(script.seen().at(0).defaultButton, QMessageBox::Save);

    if (answer != QMessageBox::Save) {
        // Cancel and Discard open no file dialog and leave the opened file's bytes as they were.
        QVERIFY(w.asked.isEmpty());
        QCOMPARE(readFile(opened), onDisk.toJson());
        return;
    }
    // The entry without a file is asked for one, named in the dialog's caption.
    QCOMPARE(w.asked.size(), 1);
    // One file dialog only, for the entry that has no file; the opened entry goes back to its own
    // path without asking.
    QCOMPARE(w.asked.at(0).caption, QStringLiteral("Save Vl940 dimmer [127.0.0.1] as..."));
    QCOMPARE(QFile::exists(chosen), chooseFile);
    if (!chooseFile) {
        // Stopped at the first entry: the other is not written either.
        QCOMPARE(readFile(opened), onDisk.toJson());
        // Both entries are still marked as changed.
        QVERIFY(w.isModified(0) && w.isModified(1));
        return;
    }
    // The new entry went to the chosen file, and the opened one back to its own file.
    QCOMPARE(readFile(chosen), w.configurations().at(0).toJson());
    QCOMPARE(readFile(opened), w.configurations().at(1).toJson());
    QVERIFY(!w.hasUnsavedWork());
    // Both marks are gone after the saves.
    QCOMPARE(rowTexts(w), (QStringList{"Vl940 dimmer [127.0.0.1]", "Opened [2.0.0.2]"}));
}

// Remove configuration (Delete in the list) takes the selected entry away, asking first
// only when it has unsaved changes.
void TestMainWindow::removeEntry()
{
    TestWindow w;
    w.show();
    // The window must be active so that key clicks reach the focused widget.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    action(w, "actionNew")->trigger();
    action(w, "actionNew")->trigger();
    // Three entries, with the last New selected.
    action(w, "actionNew")->trigger();
    QAction *remove = action(w, "actionRemoveConfig");
    QCOMPARE(remove->shortcut(), QKeySequence(QKeySequence::Delete));
    // Delete elsewhere edits, it removes no entry.
    auto *dmx1 = w.findChild<QSpinBox *>(QStringLiteral("sBDMX1"));
    dmx1->setFocus();
    QTest::keyClick(dmx1, Qt::Key_Delete);
    // Delete in the spin box left all three entries in place.
    QCOMPARE(w.configurations().size(), 3);

    list(w)->setCurrentRow(1);
    // Changes row 1, which makes its removal ask first.
    w.currentConfig()->fan.min = 5;
    {
        DialogScript script;
        script.answer(QMessageBox::No);
        list(w)->setFocus();
        // Delete while the list has focus starts the removal.
        QTest::keyClick(list(w), Qt::Key_Delete);
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Remove configuration"));
        QCOMPARE(script.seen().at(0).text, QStringLiteral("Configuration Vl940 dimmer [127.0.0.1] has unsaved "
                                                          "changes. Remove it from the list anyway?"));
        QCOMPARE(script.seen().at(0).defaultButton, QMessageBox::No);
    }
    // No keeps all three entries.
    QCOMPARE(w.configurations().size(), 3);
    {
        DialogScript script;
        script.answer(QMessageBox::Yes);
        // Triggering the action directly asks the same question, and Yes removes row 1.
        remove->trigger();
        QVERIFY(script.done());
    }
    // The next entry is selected and shown.
    QCOMPARE(w.configurations().size(), 2);
    QCOMPARE(list(w)->count(), 2);
    // The entry that followed, formerly row 2, now sits in row 1 and is selected.
    QCOMPARE(list(w)->currentRow(), 1);
    // The changed entry was the one removed, so neither remaining entry is marked.
    QVERIFY(!w.isModified(0) && !w.isModified(1));

    // Unchanged: no question. The last one removed leaves the editor disabled.
    DialogScript none;
    // No answers are queued, so any message box from here on is unexpected; this removes row 1,
    // the last one, and the selection moves back to row 0.
    remove->trigger();
    QCOMPARE(list(w)->currentRow(), 0);
    // Removes the only entry left.
    remove->trigger();
    QCOMPARE(list(w)->count(), 0);
    QVERIFY(!editorEnabled(w));
    // A removal with an empty list does nothing.
    remove->trigger();
    // A short wait so that a message posted for later would still be seen.
    QTest::qWait(50);
    QVERIFY(none.seen().isEmpty() && none.unexpected().isEmpty());
}

// At the default width a status box's information button and REMOVE are in sight without
// scrolling; only the channel indicators may scroll, within the box.
// Compare with…: the selected entry against another entry or a file, in the difference view;
// a file that can not be read says why and shows nothing.
void TestMainWindow::compareWithAnEntryOrAFile()
{
    TestWindow w;
    // Nothing selected: nothing to compare.
    {
        DialogScript script;
        script.answer(QMessageBox::Ok);
        action(w, "actionCompareConfig")->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).text, QStringLiteral("Select a configuration in the list first."));
    }
    // Two entries; the second is selected when the curve of its third channel is changed.
    w.addNewLocalConfig();
    w.addNewLocalConfig();
    w.currentConfig()->channels[2].curve = ChannelConfig::CurveUser2;
    const QString file = dir.filePath(QStringLiteral("compare.cfg940"));
    DimmerConfig inFile;
    inFile.name = QStringLiteral("FOH");
    // The file differs from a default configuration only by its name.
    QVERIFY(writeFile(file, inFile.toJson()));
    // Row 0 is the side compared from.
    list(w)->setCurrentRow(0);

    // What one difference dialog showed: title, heading, columns, groups and fields.
    QStringList shown;
    // Records the title, the heading, the column headers, the group titles and each row as field,
    // from and to joined by " | ", then rejects the dialog so the script can finish.
    const auto record = [&shown](QDialog *d) {
        auto *model = d->findChild<QTreeView *>(QStringLiteral("tVDifferences"))->model();
        shown = QStringList{d->windowTitle(), d->findChild<QLabel *>(QStringLiteral("lDiffHeading"))->text()};
        for (int c = 0; c < model->columnCount(); ++c)
            shown << model->headerData(c, Qt::Horizontal).toString();
        for (int g = 0; g < model->rowCount(); ++g) {
            const QModelIndex group = model->index(g, 0);
            shown << group.data().toString();
            for (int r = 0; r < model->rowCount(group); ++r) {
                shown << model->index(r, 0, group).data().toString() + QLatin1String(" | ")
                             + model->index(r, 1, group).data().toString() + QLatin1String(" | ")
                             + model->index(r, 2, group).data().toString();
            }
        }
        d->reject();
    };

    const QString entry = QStringLiteral("Vl940 dimmer [127.0.0.1]");
    {
        DialogScript script;
        // The choice dialog offers row 1 with its modified mark; typing that text picks it, and
        // the difference dialog is then handled by record.
        script.type(entry + QStringLiteral(" *")).handle(QStringLiteral("ConfigDiffDialog"), record);
        action(w, "actionCompareConfig")->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Compare configurations"));
        QCOMPARE(script.seen().at(0).text, QStringLiteral("Compare %1 with:").arg(entry));
        // The choices are the other entry, not the selected one, followed by "A file…".
        QCOMPARE(script.seen().at(0).items, (QStringList{entry + QStringLiteral(" *"), QStringLiteral("A file…")}));
    }
    // One difference: channel index 2 is shown as "Channel 3", Linear on the selected side and
    // User2 on the other; each group here holds one row and its title ends in (1).
    QCOMPARE(shown, (QStringList{"Compare configurations", "From " + entry + " to " + entry + " *:", "Field", entry,
                                 entry + " *", "Channel 3 (1)", "Channel 3: Curve | Linear | User2"}));

    w.answer = file;
    {
        DialogScript script;
        // Picking "A file…" asks for a file with the Open caption and compares the entry with it.
        script.type(QStringLiteral("A file…")).handle(QStringLiteral("ConfigDiffDialog"), record);
        action(w, "actionCompareConfig")->trigger();
        QVERIFY(script.done());
    }
    QCOMPARE(w.asked.last().caption, QStringLiteral("Open file"));
    // The file's side is named by its file name, and only Name differs.
    QCOMPARE(shown, (QStringList{"Compare configurations", "From " + entry + " to compare.cfg940:", "Field", entry,
                                 "compare.cfg940", "Name (1)", "Name | Vl940 dimmer | FOH"}));

    // The same file rewritten with version 3.0, which a load refuses.
    QVERIFY(writeFile(file, withVersion(inFile, 3.0)));
    {
        DialogScript script;
        script.type(QStringLiteral("A file…")).answer(QMessageBox::Ok);
        action(w, "actionCompareConfig")->trigger();
        QVERIFY(script.done());
        // The second message, after the choice, is the load error, and no difference dialog
        // appears.
        QCOMPARE(script.seen().at(1).title, QStringLiteral("Error"));
        QCOMPARE(script.seen().at(1).text, QStringLiteral("Different version of config file"));
        QVERIFY(script.unexpected().isEmpty());
    }
    // Comparing changes nothing.
    QCOMPARE(w.configurations().size(), 2);
    QCOMPARE(w.configurations().at(1).channels.at(2).curve, ChannelConfig::CurveUser2);
}

void TestMainWindow::statusBoxFitsTheDefaultWidth()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The window opens at its default width, and the fit is checked at exactly that width.
    QCOMPARE(w.width(), 900);
    DeviceInfo dimmer;
    dimmer.name = QStringLiteral("VL940 Stage 1");
    dimmer.address = QHostAddress(QStringLiteral("10.0.0.5"));
    // 24 channels, enough indicators to need scrolling at this width.
    dimmer.channelCount = 24;
    ChannelsWidget *panel = w.channelsWidget();
    // One status box per device, looked up below by its address.
    panel->createDeviceWidgets({dimmer});
    DeviceWidget *box = panel->deviceWidget(dimmer.address);
    StatusInfo info;
    info.setName(dimmer.name);
    StatusErrors errors = info.errors();
    // An error flag in the status, after which the test expects the box's information button,
    // pBError, in sight.
    errors.setErrorFlag(1);
    info.setErrors(errors);
    box->setStatus(info);

    auto *scroll = panel->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    QWidget *viewport = scroll->viewport();
    // In sight means visible and lying wholly inside the outer viewport once mapped into its
    // coordinates.
    const auto inSight = [viewport](const QWidget *widget) {
        const QRect place(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        return widget->isVisible() && viewport->rect().contains(place);
    };
    // QTRY_VERIFY allows for a layout that settles only after events are processed.
    QTRY_VERIFY(inSight(box->findChild<QPushButton *>(QStringLiteral("pBError"))));
    // The outer panel needs no sideways scrolling.
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    // The indicators scroll within the box.
    auto *strip = box->findChild<QScrollArea *>(QStringLiteral("channelsScroll"));
    // The channel strip scrolls instead, with its own bar.
    QVERIFY(strip->horizontalScrollBar()->isVisible());
    // The first indicator is in sight within that strip.
    QVERIFY(inSight(box->channelWidgets().first()));

    // A refused connection brings the REMOVE button, and it and the device label must fit as well.
    box->setConnectionError(QAbstractSocket::ConnectionRefusedError);
    QTRY_VERIFY(inSight(box->findChild<QPushButton *>(QStringLiteral("pBRemoveDevice"))));
    QVERIFY(inSight(box->findChild<QLabel *>(QStringLiteral("lDeviceInfo"))));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
