// SPDX-License-Identifier: GPL-3.0-or-later
// The Help and Language menus, the contact window and the full-screen switch.
#include "channelswidget.h"
#include "contactwindow.h"
#include "dialoghelper.h"
#include "graphicpreviewwidget.h"
#include "mainwindow.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSet>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QtTest>

namespace {

// Replaces the window's two manual hooks: opening a URL is only recorded, and the folders searched
// for the manual come from the test, so no PDF viewer starts and no installed manual is picked up.
class TestWindow : public MainWindow
{
public:
    // Every URL handed to openUrl, in call order; a test reads its size to learn whether the
    // manual command got as far as opening a file.
    QList<QUrl> opened;
    bool opens = true;  // whether a PDF viewer takes the manual

protected:
    // The URL is recorded before the answer is given, so a false answer still leaves an entry;
    // manualMissingOrNoViewer relies on that when it expects one URL next to the no-viewer
    // message.
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return opens;
    }
    // Returns folders as the test set them; left empty, the manual command has nowhere to look.
    QStringList manualSearchPath() const override { return folders; }

public:
    // The order matters: the manual is taken from the first folder in this list that holds it.
    QStringList folders;
};

// Finds the action by its object name; the result is null when no action has that name.
QAction *action(const MainWindow &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

} // namespace

class TestHelpCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void languageIsStoredAndAnnouncedOnlyOnChange();
    void manualFollowsTheLanguage_data();
    void manualFollowsTheLanguage();
    void manualMissingOrNoViewer();
    void aboutNamesProgramAndVersion();
    void contactWindow();
    void fullScreenHidesMenuAndTabs();
    void shortcuts_data();
    void shortcuts();
    void menusHaveMnemonics();
    void windowRemembersItsPlace();
};

// The organization and application names decide where QSettings keeps its values, and the version
// set here is the one the About box must report.
void TestHelpCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TRV"));
    QCoreApplication::setApplicationName(QStringLiteral("VL940"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
}

void TestHelpCommands::init()
{
    // Runs before each test, so a language or window place stored by an earlier test can not
    // change the next one's result.
    QSettings().clear();
}

void TestHelpCommands::languageIsStoredAndAnnouncedOnlyOnChange()
{
    TestWindow w;
    {
        // The language in use: no message, nothing written.
        DialogScript script;
        action(w, "actionEnglish")->trigger();
        QCOMPARE(script.unexpected().size(), 0);
        QVERIFY(!QSettings().contains(QStringLiteral("Language")));
    }
    {
        DialogScript script;
        // One Ok for each real change, Polish and then back to English; script.done() fails if
        // either message does not appear.
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        action(w, "actionPolish")->trigger();
        // Polish is stored as 1 and English as 0, the same numbers manualFollowsTheLanguage writes
        // back in.
        QCOMPARE(QSettings().value(QStringLiteral("Language")).toInt(), 1);
        action(w, "actionEnglish")->trigger();
        QCOMPARE(QSettings().value(QStringLiteral("Language")).toInt(), 0);
        QVERIFY(script.done());
        // Two messages, not three: the no-change trigger in the block above added none.
        QCOMPARE(script.seen().size(), 2);
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Program's language"));
        QCOMPARE(script.seen().at(0).text,
                 QStringLiteral("You have to restart the application so that this change takes effect."));
    }
}

void TestHelpCommands::manualFollowsTheLanguage_data()
{
    QTest::addColumn<QVariant>("language");
    QTest::addColumn<QString>("file");  // empty: nothing opened
    // An invalid QVariant means the key is never written, so this row checks the default, which
    // picks the English manual.
    QTest::newRow("none stored") << QVariant() << "VL940_M_en.pdf";
    QTest::newRow("English") << QVariant(0) << "VL940_M_en.pdf";
    QTest::newRow("Polish") << QVariant(1) << "VL940_M_pl.pdf";
    // A stored 2 names no manual: nothing is opened, and the test also checks that no message
    // appears.
    QTest::newRow("other") << QVariant(2) << "";
    // Only the low byte of the stored number counts: 257 is 0x101, its low 8 bits give 1, so the
    // Polish manual is chosen.
    QTest::newRow("low 8 bits of 257") << QVariant(257) << "VL940_M_pl.pdf";
}

void TestHelpCommands::manualFollowsTheLanguage()
{
    QFETCH(QVariant, language);
    QFETCH(QString, file);
    // Only valid values are written, which leaves the "none stored" row with no Language key at
    // all.
    if (language.isValid())
        QSettings().setValue(QStringLiteral("Language"), language);
    // Found in the first folder that has it: beside the program, then the installed one.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("doc")));
    // Both manuals are created as empty files in doc; opening each one for writing creates it, and
    // the QFile closes it when it goes out of scope.
    for (const char *name : {"VL940_M_en.pdf", "VL940_M_pl.pdf"}) {
        QFile manual(dir.filePath(QStringLiteral("doc/")) + QLatin1String(name));
        QVERIFY(manual.open(QIODevice::WriteOnly));
    }
    TestWindow w;
    // The first folder, manuals, does not exist here, so a manual that is found proves the search
    // moved on to the second folder.
    w.folders = QStringList{dir.filePath(QStringLiteral("manuals")), dir.filePath(QStringLiteral("doc"))};
    DialogScript script;
    action(w, "actionManual")->trigger();
    QCOMPARE(script.unexpected().size(), 0);
    if (file.isEmpty()) {
        QVERIFY(w.opened.isEmpty());
        return;
    }
    QCOMPARE(w.opened.size(), 1);
    // The manual is handed over as a local file URL built from the doc path and the file name the
    // row expects.
    QCOMPARE(w.opened.first(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("doc/")) + file));
}

void TestHelpCommands::manualMissingOrNoViewer()
{
    QTemporaryDir dir;
    TestWindow w;
    // Neither folder exists yet, so the first trigger finds no manual anywhere.
    w.folders = QStringList{dir.filePath(QStringLiteral("manuals")), dir.filePath(QStringLiteral("doc"))};
    {
        // Missing everywhere: the user learns where it was looked for.
        DialogScript script;
        script.answer(QMessageBox::Ok);
        action(w, "actionManual")->trigger();
        QVERIFY(script.done());
        QVERIFY(w.opened.isEmpty());
        QCOMPARE(script.seen().at(0).title, QStringLiteral("Manual"));
        // The message lists every searched folder, one per line, in search order.
        QCOMPARE(script.seen().at(0).text, QStringLiteral("The manual VL940_M_en.pdf was not found. It is looked for in:\n")
                                               + w.folders.join(QLatin1Char('\n')));
    }
    // From here the manual exists in the first folder, so the second trigger reaches openUrl,
    // which answers false below.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("manuals")));
    QFile manual(w.folders.first() + QStringLiteral("/VL940_M_en.pdf"));
    QVERIFY(manual.open(QIODevice::WriteOnly));
    manual.close();
    {
        // No PDF viewer: the path, to open the file by hand.
        w.opens = false;
        DialogScript script;
        script.answer(QMessageBox::Ok);
        action(w, "actionManual")->trigger();
        QVERIFY(script.done());
        // One URL in total: the first trigger opened nothing, and this one tried and failed.
        QCOMPARE(w.opened.size(), 1);
        // The path in the message uses the platform's native separators.
        QCOMPARE(script.seen().at(0).text, QStringLiteral("No program to show PDF files could be started. The manual is "
                                                          "here:\n")
                                               + QDir::toNativeSeparators(w.folders.first() + QStringLiteral("/VL940_M_en.pdf")));
    }
}

void TestHelpCommands::aboutNamesProgramAndVersion()
{
    TestWindow w;
    DialogScript script;
    script.answer(QMessageBox::Ok);
    action(w, "actionAbout")->trigger();
    QVERIFY(script.done());
    // Title and text are built from the application name and the version set in initTestCase, and
    // the box carries no icon.
    QCOMPARE(script.seen().first().title, QStringLiteral("VL940-About"));
    QCOMPARE(script.seen().first().text, QStringLiteral("Program name: VL940\nProgram version: 2.1\n"));
    QCOMPARE(script.seen().first().icon, QMessageBox::NoIcon);
}

void TestHelpCommands::contactWindow()
{
    ContactWindow contact;
    QCOMPARE(contact.windowTitle(), QStringLiteral("VL940 - Contact"));
    auto *ok = contact.findChild<QPushButton *>(QStringLiteral("okButton"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    // Shown first, so that the click's effect can be seen as the window being hidden.
    contact.show();
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!contact.isVisible());
}

void TestHelpCommands::fullScreenHidesMenuAndTabs()
{
    TestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *tabBar = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabBar();
    QAction *toolBarSwitch = w.previewWidget()->fullScreenAction();
    QVERIFY(w.menuBar()->isVisible());

    // Entered from the preview's tool bar, left from the status panel.
    toolBarSwitch->trigger();
    // After the tool bar's switch, the window is full screen and both the menu bar and the tab bar
    // are hidden.
    QVERIFY(w.isFullScreen());
    QVERIFY(!w.menuBar()->isVisible());
    QVERIFY(!tabBar->isVisible());

    // Emitting the status panel's signal directly is enough to leave full screen; the panel's own
    // button is not clicked.
    emit w.channelsWidget()->fullScreenReleased();
    QVERIFY(!w.isFullScreen());
    QVERIFY(w.menuBar()->isVisible());
    QVERIFY(tabBar->isVisible());
    // The tool bar's switch shows the state however it was reached.
    QVERIFY(!toolBarSwitch->isChecked());

    // F11 toggles, Esc only leaves.
    QTest::keyClick(&w, Qt::Key_Escape);
    // Escape while not in full screen changed nothing.
    QVERIFY(!w.isFullScreen());
    QTest::keyClick(&w, Qt::Key_F11);
    QVERIFY(w.isFullScreen());
    // A switch made with the keyboard also checks the tool bar's action.
    QVERIFY(toolBarSwitch->isChecked());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isFullScreen());
    QVERIFY(!toolBarSwitch->isChecked());
    // Two F11 presses in a row end where they started.
    QTest::keyClick(&w, Qt::Key_F11);
    QTest::keyClick(&w, Qt::Key_F11);
    QVERIFY(!w.isFullScreen());
}

void TestHelpCommands::shortcuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("fullScreen");  // pressed in full screen, where the menu bar is hidden
    QTest::newRow("new") << "actionNew" << QKeySequence(Qt::CTRL | Qt::Key_N) << false;
    QTest::newRow("open") << "actionOpen" << QKeySequence(Qt::CTRL | Qt::Key_O) << false;
    QTest::newRow("save") << "actionSave" << QKeySequence(Qt::CTRL | Qt::Key_S) << false;
    QTest::newRow("exit") << "actionExit" << QKeySequence(Qt::CTRL | Qt::Key_Q) << false;
    QTest::newRow("manual") << "actionManual" << QKeySequence(Qt::Key_F1) << false;
    QTest::newRow("full screen") << "actionFullScreen" << QKeySequence(Qt::Key_F11) << false;
    // These rows repeat keys in full screen, where the menu bar is hidden, and add Escape, which
    // is only listed for full screen.
    QTest::newRow("manual in full screen") << "actionManual" << QKeySequence(Qt::Key_F1) << true;
    QTest::newRow("save in full screen") << "actionSave" << QKeySequence(Qt::CTRL | Qt::Key_S) << true;
    QTest::newRow("leave full screen") << "actionLeaveFullScreen" << QKeySequence(Qt::Key_Escape) << true;
}

void TestHelpCommands::shortcuts()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, fullScreen);
    TestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (fullScreen)
        w.showAsFullScreen();
    QAction *a = w.findChild<QAction *>(action);
    QVERIFY(a);
    // The action's shortcut must equal the row's keys before the key press itself is tried.
    QCOMPARE(a->shortcut(), keys);
    // Only whether the key reaches the command; what the command does is tested elsewhere.
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    // The spy is connected after the disconnect, so it is the only receiver left and still counts
    // each emission.
    QSignalSpy triggered(a, &QAction::triggered);
    QTest::keySequence(&w, keys);
    // Exactly one emission: a key that is lost or delivered twice fails the row.
    QCOMPARE(triggered.count(), 1);
}

void TestHelpCommands::menusHaveMnemonics()
{
    TestWindow w;
    // Every menu and entry has one, and no two entries of a menu share it.
    QSet<QChar> titles;
    for (QAction *menu : w.menuBar()->actions()) {
        // QKeySequence::mnemonic turns "&File" into Alt+F, and masking the Alt bit leaves the key
        // F; a text without an ampersand gives an empty sequence whose first key is 0, so the null
        // check fails for it.
        const QChar key = QKeySequence::mnemonic(menu->text())[0] & ~Qt::ALT;
        // Menu titles share one set, so two menus on the bar can not use the same letter.
        QVERIFY2(!key.isNull() && !titles.contains(key), qPrintable(menu->text()));
        titles.insert(key);
        // A fresh set for each menu: the same letter may appear in two different menus.
        QSet<QChar> entries;
        for (QAction *entry : menu->menu()->actions()) {
            // Separators have no text and so no mnemonic.
            if (entry->isSeparator())
                continue;
            const QChar k = QKeySequence::mnemonic(entry->text())[0] & ~Qt::ALT;
            QVERIFY2(!k.isNull() && !entries.contains(k), qPrintable(entry->text()));
            entries.insert(k);
        }
    }
}

void TestHelpCommands::windowRemembersItsPlace()
{
    const QRect place(QPoint(40, 30), QSize(1000, 800));
    {
        TestWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The place is set once the window is on screen, and the window is then closed, which is
        // where the place is expected to be kept.
        w.setGeometry(place);
        w.close();
    }
    // A new window, built after the first one is gone, must start at the same place, so the place
    // outlives the window object.
    TestWindow again;
    QCOMPARE(again.geometry(), place);
}

// QTEST_MAIN creates the application object and runs each private slot in declaration order,
// calling init before each one.
QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
