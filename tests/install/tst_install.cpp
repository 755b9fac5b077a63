// SPDX-License-Identifier: GPL-3.0-or-later
// An installation into a temporary prefix, checked as a desktop and a shell would use it.
#include "mainwindow.h"
#include "privatenet.h"
#include "processrun.h"
#include "resources.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cstdio>

namespace {

// ProcessResult as a copy inside the prefix, the test program plays the installed window (see main).
constexpr char ManualCheckArgument[] = "--installed-manual";

// Fails the current test unless the process exited with code 0. describe(r) becomes the failure
// message.
#define VERIFY_RUN(r) QVERIFY2((r).code == 0, qPrintable(describe(r)))

// The window whose manual command reports the file it would open instead of opening it.
class ManualProbe : public MainWindow
{
protected:
    // The manual action prints the local file path as one line on stdout and reports success
    // without opening anything. The parent process compares that line.
    bool openUrl(const QUrl &url) override
    {
        std::printf("%s\n", qPrintable(url.toLocalFile()));
        return true;
    }
};

// Runs in the child process. Language is stored as an int through QSettings; the data rows use 0
// for the English manual and 1 for the Polish one. The child then loads resources, builds the
// probe window and triggers actionManual, whose openUrl prints the path. It returns 0 so the
// parent's VERIFY_RUN passes.
int installedManualCheck(const QString &language)
{
    QCoreApplication::setOrganizationName(QStringLiteral("TRV"));
    QCoreApplication::setApplicationName(QStringLiteral("VL940"));
    // The child runs under isolated(), so this setting is written inside the temporary home, never
    // the user's.
    QSettings().setValue(QStringLiteral("Language"), language.toInt());
    initResources();
    ManualProbe window;
    window.findChild<QAction *>(QStringLiteral("actionManual"))->trigger();
    return 0;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void layout_data();
    void layout();
    void desktopEntryIsValid();
    void metainfoIsValid();
    void iconsHaveTheirSizes();
    void installedCtlRuns();
    void manPageDocumentsEveryCommand();
    void completionOffersEveryOption_data();
    void completionOffersEveryOption();
    void installedWindowStarts();
    void installedWindowFindsItsManual_data();
    void installedWindowFindsItsManual();

private:
    // Joins a path relative to the install onto the temporary prefix. ctl() is the installed
    // command line tool.
    QString path(const QString &relative) const { return QDir(prefix.path()).filePath(relative); }
    QString ctl() const { return path(QStringLiteral(VL940_INSTALL_BINDIR "/vl940ctl")); }
    // An environment with a settings folder of its own, never the user's.
    QProcessEnvironment isolated() const;

    // prefix holds the installation; home holds the HOME and configuration folders given to child
    // processes.
    QTemporaryDir prefix;
    QTemporaryDir home;
};

// Installs the build once into the prefix with cmake --install --prefix. Every test then checks
// that one installation.
void TestInstall::initTestCase()
{
    REQUIRE_PRIVATE_NETWORK();
    QVERIFY(prefix.isValid() && home.isValid());
    const ProcessResult installed = runProcess(QStringLiteral(VL940_CMAKE),
                              {QStringLiteral("--install"), QStringLiteral(VL940_BUILD_DIR), QStringLiteral("--prefix"),
                               prefix.path()});
    VERIFY_RUN(installed);
}

void TestInstall::cleanupTestCase()
{
    prefix.setAutoRemove(!QTest::currentTestFailed());
}

// HOME and XDG_CONFIG_HOME point into the temporary home, so QSettings in the child lands there.
// The offscreen platform lets windows start without a display.
QProcessEnvironment TestInstall::isolated() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Each row is a path relative to the prefix, built from the configured install folders and the app
// id. layout requires each to be a non-empty file, and files under the bin folder to be
// executable.
void TestInstall::layout_data()
{
    QTest::addColumn<QString>("file");
    const QString data = QStringLiteral(VL940_INSTALL_DATADIR "/");
    const QString id = QStringLiteral(VL940_APP_ID);
    QTest::newRow("window") << QStringLiteral(VL940_INSTALL_BINDIR "/vl940");
    QTest::newRow("vl940ctl") << QStringLiteral(VL940_INSTALL_BINDIR "/vl940ctl");
    QTest::newRow("desktop entry") << data + QStringLiteral("applications/") + id + QStringLiteral(".desktop");
    QTest::newRow("metainfo") << data + QStringLiteral("metainfo/") + id + QStringLiteral(".metainfo.xml");
    QTest::newRow("scalable icon") << data + QStringLiteral("icons/hicolor/scalable/apps/") + id + QStringLiteral(".svg");
    QTest::newRow("English manual") << QStringLiteral(VL940_INSTALL_DOCDIR "/VL940_M_en.pdf");
    QTest::newRow("Polish manual") << QStringLiteral(VL940_INSTALL_DOCDIR "/VL940_M_pl.pdf");
    QTest::newRow("man page") << QStringLiteral(VL940_INSTALL_MANDIR "/man1/vl940ctl.1");
    QTest::newRow("bash completion") << data + QStringLiteral("bash-completion/completions/vl940ctl");
}

void TestInstall::layout()
{
    QFETCH(QString, file);
    const QFileInfo info(path(file));
    QVERIFY2(info.isFile() && info.size() > 0, qPrintable(info.filePath()));
    if (file.startsWith(QLatin1String(VL940_INSTALL_BINDIR)))
        QVERIFY(info.isExecutable());
}

void TestInstall::desktopEntryIsValid()
{
    const QString entry = path(QStringLiteral(VL940_INSTALL_DATADIR "/applications/" VL940_APP_ID ".desktop"));
    const ProcessResult r = runProcess(QStringLiteral("desktop-file-validate"), {entry});
    VERIFY_RUN(r);
    // desktop-file-validate reports hints and errors on stdout and still exits 0 for hints.
    QVERIFY2(r.out.trimmed().isEmpty(), qPrintable(r.out));
    // What it names is there: the program on the prefix's bin and the icon in the theme.
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(desktop.value(QStringLiteral("Exec")).toString(), QStringLiteral("vl940"));
    QCOMPARE(desktop.value(QStringLiteral("Icon")).toString(), QStringLiteral(VL940_APP_ID));
}

void TestInstall::metainfoIsValid()
{
    // --no-net keeps validation offline. An exit code of 0 is not enough: lines marked W: or E:
    // must be absent too.
    const ProcessResult r = runProcess(QStringLiteral("appstreamcli"),
                      {QStringLiteral("validate"), QStringLiteral("--no-net"),
                       path(QStringLiteral(VL940_INSTALL_DATADIR "/metainfo/" VL940_APP_ID ".metainfo.xml"))});
    VERIFY_RUN(r);
    QVERIFY2(!r.out.contains(QLatin1String("W:")) && !r.out.contains(QLatin1String("E:")), qPrintable(r.out));
}

void TestInstall::iconsHaveTheirSizes()
{
    // VL940_ICON_SIZES is split on commas, and 48 must be among the sizes. Each size N needs a PNG
    // under NxN that loads and measures N by N.
    const QStringList sizes = QStringLiteral(VL940_ICON_SIZES).split(QLatin1Char(','));
    QVERIFY(sizes.contains(QStringLiteral("48")));
    for (const QString &size : sizes) {
        const QString file = path(QStringLiteral(VL940_INSTALL_DATADIR "/icons/hicolor/%1x%1/apps/" VL940_APP_ID ".png").arg(size));
        const QImage icon(file);
        QVERIFY2(!icon.isNull(), qPrintable(file));
        QCOMPARE(icon.size(), QSize(size.toInt(), size.toInt()));
        // Drawn, not blank: the emblem's corners are transparent, its middle is not.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QVERIFY(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)) > 0);
    }
    QFile svg(path(QStringLiteral(VL940_INSTALL_DATADIR "/icons/hicolor/scalable/apps/" VL940_APP_ID ".svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.contains("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    // The scalable icon is checked as text: it must declare the SVG namespace and contain at least
    // eight path elements.
    QVERIFY(text.count("<path ") >= 8);
}

void TestInstall::installedCtlRuns()
{
    const ProcessResult help = runProcess(ctl(), {QStringLiteral("--help")}, isolated());
    VERIFY_RUN(help);
    QVERIFY2(help.out.startsWith(QLatin1String("Usage: vl940ctl COMMAND")), qPrintable(help.out));
    const ProcessResult version = runProcess(ctl(), {QStringLiteral("--version")}, isolated());
    VERIFY_RUN(version);
    // The version line must match exactly, including the trailing newline.
    QCOMPARE(version.out, QStringLiteral("vl940ctl 2.1\n"));
}

void TestInstall::manPageDocumentsEveryCommand()
{
    QFile page(path(QStringLiteral(VL940_INSTALL_MANDIR "/man1/vl940ctl.1")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    // The man page must begin a section 1 page titled VL940CTL and have one .SS subsection per
    // command.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("^\\.TH VL940CTL \"1\""), QRegularExpression::MultilineOption)),
             qPrintable(text.left(300)));
    for (const char *command : {"discover", "backup", "restore", "status", "clear-errors", "label", "check"})
        QVERIFY2(text.contains(QStringLiteral(".SS %1\n").arg(QLatin1String(command))), command);
    // The commands' own help, field by field, in English whatever the build machine's language.
    for (const char *words : {"frequencyHz", "extra16, extra32", "ADDRESS.cfg940.old", "VL940_PASSWORD"})
        QVERIFY2(text.contains(QLatin1String(words)), words);
}

void TestInstall::completionOffersEveryOption_data()
{
    QTest::addColumn<QString>("command");
    // Same seven commands as the man page check, one data row each.
    for (const char *command : {"discover", "backup", "restore", "status", "clear-errors", "label", "check"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestInstall::completionOffersEveryOption()
{
    QFETCH(QString, command);
    const ProcessResult help = runProcess(ctl(), {command, QStringLiteral("--help")}, isolated());
    VERIFY_RUN(help);
    QSet<QString> options;
    // Long options are read from lines of the command's --help that start with two spaces, an
    // optional "-x, " and then --name. The completion replies must equal this set exactly, so an
    // option missing on either side fails.
    const QRegularExpression longOption(QStringLiteral("^  (?:-\\w, )?(--[\\w-]+)"), QRegularExpression::MultilineOption);
    for (auto it = longOption.globalMatch(help.out); it.hasNext();)
        options.insert(it.next().captured(1));
    QVERIFY(options.contains(QStringLiteral("--help")));

    // bash -c receives the script, "bash" as $0 and the completion file as $1. COMP_WORDS and
    // COMP_CWORD put the cursor on the word "--". _vl940ctl fills COMPREPLY, which is printed one
    // entry per line.
    const QString script = QStringLiteral("source \"$1\"; COMP_WORDS=(vl940ctl %1 --); COMP_CWORD=2; _vl940ctl; "
                                          "printf '%s\\n' \"${COMPREPLY[@]}\"")
                               .arg(command);
    const ProcessResult completed = runProcess(QStringLiteral("bash"),
                              {QStringLiteral("-c"), script, QStringLiteral("bash"),
                               path(QStringLiteral(VL940_INSTALL_DATADIR "/bash-completion/completions/vl940ctl"))});
    VERIFY_RUN(completed);
    const QStringList offered = completed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(QSet<QString>(offered.begin(), offered.end()), options);

    // The first word completes to the commands.
    const ProcessResult first = runProcess(QStringLiteral("bash"),
                          {QStringLiteral("-c"),
                           QStringLiteral("source \"$1\"; COMP_WORDS=(vl940ctl %1); COMP_CWORD=1; _vl940ctl; "
                                          "printf '%s\\n' \"${COMPREPLY[@]}\"")
                               .arg(command.left(3)),
                           QStringLiteral("bash"),
                           path(QStringLiteral(VL940_INSTALL_DATADIR "/bash-completion/completions/vl940ctl"))});
    VERIFY_RUN(first);
    QVERIFY2(first.out.split(QLatin1Char('\n')).contains(command), qPrintable(first.out));
}

void TestInstall::installedWindowStarts()
{
    // Starts the installed window under the isolated environment.
    QProcess window;
    window.setProcessEnvironment(isolated());
    window.start(path(QStringLiteral(VL940_INSTALL_BINDIR "/vl940")), QStringList());
    QVERIFY2(window.waitForStarted(), qPrintable(window.errorString()));
    // Still up once the event loop runs: it did not fail at start-up. The window runs until
    // closed, so the test ends it.
    QVERIFY2(!window.waitForFinished(1500), qPrintable(window.readAllStandardError()));
    window.terminate();
    QVERIFY(window.waitForFinished(10000));
}

void TestInstall::installedWindowFindsItsManual_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << "0" << "VL940_M_en.pdf";
    QTest::newRow("Polish") << "1" << "VL940_M_pl.pdf";
}

void TestInstall::installedWindowFindsItsManual()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    // A copy of this program in the prefix's bin has the installed window's folder.
    const QString copy = path(QStringLiteral(VL940_INSTALL_BINDIR "/tst_install"));
    // The copy is made by the first data row and reused by the next.
    if (!QFile::exists(copy))
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    const ProcessResult r = runProcess(copy, {QLatin1String(ManualCheckArgument), language}, isolated());
    VERIFY_RUN(r);
    // cleanPath normalises the expected path, so a trailing slash or dot segment in the configured
    // doc folder does not break the comparison with the printed path.
    QCOMPARE(r.out.trimmed(), QDir::cleanPath(path(QStringLiteral(VL940_INSTALL_DOCDIR "/")) + file));
}

// QApplication comes first. When argument 1 is the manual check argument, the process is the child
// run and exits with installedManualCheck's result without running any test. Otherwise TestInstall
// runs through qExec.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String(ManualCheckArgument))
        return installedManualCheck(app.arguments().value(2));
    TestInstall test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_install.moc"
