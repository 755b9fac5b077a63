// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up steps: settings location, interface language, locale codec.
#include "resources.h"
#include "startup.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTranslator>
#include <QtTest>

// Each slot relies on what initTestCase sets up: the native-format, user-scope QSettings path
// points into settingsDir, and the resources and application identity are in place. Without that,
// the language rows would read and write the real user settings file, and settingsLocation would
// find another file name.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsLocation();
    void language_data();
    void language();
    void localeCodec_data();
    void localeCodec();
    void nonAsciiFileNames();

private:
    // Removed with all its contents when the test object is destroyed. Until then it is the only
    // place a default QSettings in this process can write to.
    QTemporaryDir settingsDir;
};

void TestStartup::initTestCase()
{
    // A folder that could not be created would send the settings to an unusable path, so the run
    // stops before setPath is called.
    QVERIFY(settingsDir.isValid());
    // Never the user's own store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    initResources();
    // settingsLocation expects the default QSettings file to end in TRV/VL940.conf. A default
    // QSettings builds that name from the organization and application names, so this call must
    // come before any default QSettings is made.
    setApplicationIdentity();
}

// The language command writes through a default QSettings as well; both must meet here.
void TestStartup::settingsLocation()
{
    // A default-constructed QSettings uses the native format and the user scope, which is exactly
    // the pair redirected in initTestCase.
    const QString file = QSettings().fileName();
    QVERIFY2(file.startsWith(settingsDir.path()), qPrintable(file));
    QVERIFY2(file.endsWith(QLatin1String("/TRV/VL940.conf")), qPrintable(file));
}

void TestStartup::language_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: no value stored
    QTest::addColumn<bool>("polish");

    // Only the integer 1 selects Polish. An absent key, 0, any other number and a text value all
    // fall back to English.
    QTest::newRow("no value") << QVariant() << false;
    QTest::newRow("0 English") << QVariant(0) << false;
    QTest::newRow("1 Polish") << QVariant(1) << true;
    QTest::newRow("2 unknown") << QVariant(2) << false;
    QTest::newRow("text") << QVariant(QStringLiteral("polish")) << false;
}

void TestStartup::language()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, polish);

    {
        // The writer lives in its own block, so it is destroyed, and its change written out,
        // before the reader below is built.
        QSettings writer;
        // The key is removed rather than left alone, so the "no value" row does not depend on what
        // an earlier row stored.
        if (stored.isValid())
            writer.setValue(QLatin1String(Startup::LanguageKey), stored);
        else
            writer.remove(QLatin1String(Startup::LanguageKey));
    }

    QSettings settings;
    // The translators are local, so they are destroyed at the end of each row. QTranslator removes
    // itself from the application on destruction, so the next row starts again from English.
    Translators translators;
    // The returned bool must equal the expected choice. The same expected bool then drives every
    // comparison below, for the application's catalogue and for Qt's own.
    QCOMPARE(installTranslations(translators, readLanguage(settings)), polish);
    QCOMPARE(translators.own.isEmpty(), !polish);
    // Qt's own texts follow the same choice: the buttons of every question, the file dialog.
    QCOMPARE(translators.qt.isEmpty(), !polish);
    // A real QMessageBox takes its button labels from Qt's translations. Polish labels here show
    // that translators.qt is both loaded and active.
    QMessageBox question(QMessageBox::Question, QStringLiteral("Config"), QStringLiteral("Overwrite?"),
                         QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.button(QMessageBox::Yes)->text(), polish ? QStringLiteral("&Tak") : QStringLiteral("&Yes"));
    QCOMPARE(question.button(QMessageBox::No)->text(), polish ? QStringLiteral("&Nie") : QStringLiteral("&No"));
    QFileDialog files(nullptr, QStringLiteral("Open file"), QDir::tempPath(), QStringLiteral("*.cfg940"));
    // The widget-based dialog is forced because a native dialog's labels do not come from Qt's
    // translations.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(files.labelText(QFileDialog::LookIn), polish ? QStringLiteral("Szukaj w:") : QStringLiteral("Look in:"));
    // Texts in the MainWindow context come from the application's own catalogue, the one kept in
    // translators.own.
    const QString file = QCoreApplication::translate("MainWindow", "&File");
    QCOMPARE(file, polish ? QStringLiteral("&Plik") : QStringLiteral("&File"));
    QCOMPARE(QCoreApplication::translate("MainWindow", "E&xit"),
             polish ? QStringLiteral("Za&kończ") : QStringLiteral("E&xit"));
}

void TestStartup::localeCodec_data()
{
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QByteArray>("expected");

    // The rows show three cases: a UTF-8 locale codec is kept, and both single-byte Western and
    // Central European codecs are replaced by ISO-8859-2.
    QTest::newRow("UTF-8 kept") << QByteArray("UTF-8") << QByteArray("UTF-8");
    QTest::newRow("ISO-8859-1 to Latin-2") << QByteArray("ISO-8859-1") << QByteArray("ISO-8859-2");
    QTest::newRow("windows-1250 to Latin-2") << QByteArray("windows-1250") << QByteArray("ISO-8859-2");
}

void TestStartup::localeCodec()
{
    QFETCH(QByteArray, system);
    QFETCH(QByteArray, expected);

    // The locale codec is process-wide. The original is saved here and put back before QCOMPARE,
    // because a failing QCOMPARE returns from the slot and would otherwise leave later rows and
    // slots with the wrong codec.
    QTextCodec *const original = QTextCodec::codecForLocale();
    QTextCodec *const codec = QTextCodec::codecForName(system);
    // A codec that this Qt build does not provide fails the row here, instead of passing null to
    // setCodecForLocale.
    QVERIFY(codec);
    QTextCodec::setCodecForLocale(codec);
    setLocaleCodec();
    const QByteArray result = QTextCodec::codecForLocale()->name();
    QTextCodec::setCodecForLocale(original);
    QCOMPARE(result, expected);
}

// A configuration saved under a folder with Polish letters must be found again by its name.
void TestStartup::nonAsciiFileNames()
{
    // 106 is the IANA MIB number of UTF-8. With any other locale codec, the Polish file names
    // below may not be encodable.
    if (QTextCodec::codecForLocale()->mibEnum() != 106)
        QSKIP("the system's file names are not UTF-8");
    // The codec is set as at start-up, so the file names pass through the same codec the
    // application itself would use.
    setLocaleCodec();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = QStringLiteral("Konfiguracje główne");
    QVERIFY(QDir(dir.path()).mkdir(folder));
    const QString name = QStringLiteral("Sala żółta.cfg940");
    QFile file(dir.filePath(folder + QLatin1Char('/') + name));
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write("{}");
    file.close();

    // Listing the folder reads the name back from the file system. An exact match shows the name
    // survived encoding in both directions.
    QCOMPARE(QDir(dir.filePath(folder)).entryList(QDir::Files), QStringList{name});
    // QFile::encodeName goes through the locale codec, so equality with toUtf8 shows the names
    // reach the file system as UTF-8.
    QCOMPARE(QFile::encodeName(file.fileName()), file.fileName().toUtf8());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
