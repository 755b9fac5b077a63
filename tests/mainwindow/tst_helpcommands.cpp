// SPDX-License-Identifier: GPL-3.0-or-later
// The Help and Language menus, the contact window and the full-screen switch.
#include "channelswidget.h"
#include "contactwindow.h"
#include "dialoghelper.h"
#include "graphicpreviewwidget.h"
#include "mainwindow.h"

#include <QAction>
#include <QMenuBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QtTest>

namespace {

class TestWindow : public MainWindow
{
public:
    QList<QUrl> opened;

protected:
    void openUrl(const QUrl &url) override { opened.append(url); }
};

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
    void aboutNamesProgramAndVersion();
    void contactWindow();
    void fullScreenHidesMenuAndTabs();
};

void TestHelpCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TRV"));
    QCoreApplication::setApplicationName(QStringLiteral("VL940"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
}

void TestHelpCommands::init()
{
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
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        action(w, "actionPolish")->trigger();
        QCOMPARE(QSettings().value(QStringLiteral("Language")).toInt(), 1);
        action(w, "actionEnglish")->trigger();
        QCOMPARE(QSettings().value(QStringLiteral("Language")).toInt(), 0);
        QVERIFY(script.done());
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
    QTest::newRow("none stored") << QVariant() << "VL940_M_en.pdf";
    QTest::newRow("English") << QVariant(0) << "VL940_M_en.pdf";
    QTest::newRow("Polish") << QVariant(1) << "VL940_M_pl.pdf";
    QTest::newRow("other") << QVariant(2) << "";
    QTest::newRow("low 8 bits of 257") << QVariant(257) << "VL940_M_pl.pdf";
}

void TestHelpCommands::manualFollowsTheLanguage()
{
    QFETCH(QVariant, language);
    QFETCH(QString, file);
    if (language.isValid())
        QSettings().setValue(QStringLiteral("Language"), language);
    TestWindow w;
    action(w, "actionManual")->trigger();
    if (file.isEmpty()) {
        QVERIFY(w.opened.isEmpty());
        return;
    }
    QCOMPARE(w.opened.size(), 1);
    QCOMPARE(w.opened.first(),
             QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/manuals/") + file));
}

void TestHelpCommands::aboutNamesProgramAndVersion()
{
    TestWindow w;
    DialogScript script;
    script.answer(QMessageBox::Ok);
    action(w, "actionAbout")->trigger();
    QVERIFY(script.done());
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
    contact.show();
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!contact.isVisible());
}

void TestHelpCommands::fullScreenHidesMenuAndTabs()
{
    TestWindow w;
    w.show();
    auto *tabBar = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabBar();
    QVERIFY(w.menuBar()->isVisible());

    // Entered from the preview's tool bar, left from the status panel.
    emit w.previewWidget()->fullScreenReleased();
    QVERIFY(w.isFullScreen());
    QVERIFY(!w.menuBar()->isVisible());
    QVERIFY(!tabBar->isVisible());

    emit w.channelsWidget()->fullScreenReleased();
    QVERIFY(!w.isFullScreen());
    QVERIFY(w.menuBar()->isVisible());
    QVERIFY(tabBar->isVisible());
}

QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
