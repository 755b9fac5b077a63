// SPDX-License-Identifier: GPL-3.0-or-later
// Backup files of a rig: names made safe from what dimmers send, and files never replaced.
#include "configcompare.h"
#include "configfile.h"
#include "dimmerconfig.h"
#include "rigbackup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each test gets a fresh temporary folder from init and gives it up in cleanup.
class tst_RigBackup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void safeName_data();
    void safeName();
    void fileName();
    void writeNewNeverReplaces();
    void unwritableFolderFails();

private:
    // Held by pointer so cleanup can destroy the folder, and its files with it, before the next
    // test's init makes a new one.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_RigBackup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_RigBackup::cleanup()
{
    // A failed test's folder stays on disk for inspection; a passing test's folder is removed when
    // the pointer is reset.
    m_dir->setAutoRemove(!QTest::currentTestFailed());
    m_dir.reset();
}

void tst_RigBackup::safeName_data()
{
    // Spaces, slashes, control and reserved characters and '%' become '_', while parentheses stay.
    // Leading dots are dropped, an empty result becomes "dimmer", and the result is cut to 32
    // characters.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "VL940-FOH_2" << "VL940-FOH_2";
    QTest::newRow("spaces") << "Stage left 1" << "Stage_left_1";
    // Leading dots go first and the slashes are replaced after: "../../etc/passwd" loses ".." to
    // become "/../etc/passwd", which then becomes "_.._etc_passwd".
    QTest::newRow("path") << "../../etc/passwd" << "_.._etc_passwd";
    QTest::newRow("backslash") << "a\\b" << "a_b";
    QTest::newRow("hidden") << ".profile" << "profile";
    QTest::newRow("dots only") << "..." << "dimmer";
    QTest::newRow("empty") << "" << "dimmer";
    // Each control character and the '[' after the escape become one '_' apiece, while the
    // printable "31m" stays.
    QTest::newRow("control characters") << "a\nb\tc\x1b[31m\x7f" << "a_b_c__31m_";
    QTest::newRow("characters file systems refuse") << "a:b*c?d\"e<f>g|h" << "a_b_c_d_e_f_g_h";
    // Non-ASCII letters are kept; only the space is replaced.
    QTest::newRow("Latin-1 letters") << QStringLiteral("Sc\u00e9na g\u00f3ra") << QStringLiteral("Sc\u00e9na_g\u00f3ra");
    QTest::newRow("too long") << QString(40, QLatin1Char('x')) << QString(32, QLatin1Char('x'));
    QTest::newRow("percent") << "100% (%1)" << "100__(_1)";
}

void tst_RigBackup::safeName()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(RigBackup::safeName(name), safe);
}

void tst_RigBackup::fileName()
{
    // A fixed local time makes the timestamp part of the name known in advance.
    const QDateTime time(QDate(2026, 3, 14), QTime(21, 40, 5), Qt::LocalTime);
    // The name joins the safe name, the address text and the time as date digits and time digits
    // with dashes, then adds the backup extension.
    QCOMPARE(RigBackup::fileName(QStringLiteral("Stage 1"), QHostAddress(QStringLiteral("127.0.0.2")), time),
             QStringLiteral("Stage_1-127.0.0.2-20260314-214005.cfg940"));
    // A dimmer reached over an IPv4-mapped address is named by its IPv4 address.
    QCOMPARE(RigBackup::fileName(QStringLiteral("../x"), QHostAddress(QStringLiteral("::ffff:10.0.0.7")), time),
             QStringLiteral("_x-10.0.0.7-20260314-214005.cfg940"));
}

// A second backup of the same name in the same second goes beside the first; the first and
// any other file stay as they were; every file is its owner's only and nothing else is left.
void tst_RigBackup::writeNewNeverReplaces()
{
    const QString folder = m_dir->path();
    const QString name = QStringLiteral("FOH-127.0.0.2-20260314-214005.cfg940");
    DimmerConfig first;
    first.name = QStringLiteral("FOH");
    DimmerConfig second = first;
    second.channels[3].maxvoltage = 70;

    QString path, error;
    // The first write takes the requested name as it is and reports the full path it wrote.
    QVERIFY2(RigBackup::writeNew(folder, name, first, &path, &error), qPrintable(error));
    QCOMPARE(path, QDir(folder).filePath(name));
    QString secondPath;
    // The same name again gets "-2" before the extension and a third write gets "-3", so no
    // earlier backup is replaced.
    QVERIFY2(RigBackup::writeNew(folder, name, second, &secondPath, &error), qPrintable(error));
    QCOMPARE(secondPath, QDir(folder).filePath(QStringLiteral("FOH-127.0.0.2-20260314-214005-2.cfg940")));
    QString thirdPath;
    QVERIFY2(RigBackup::writeNew(folder, name, second, &thirdPath, &error), qPrintable(error));
    QCOMPARE(QFileInfo(thirdPath).fileName(), QStringLiteral("FOH-127.0.0.2-20260314-214005-3.cfg940"));

    // Each written file reads back to exactly the configuration written to it, and neither group
    // nor others may read or write it.
    for (const auto &[file, config] : {std::make_pair(path, first), std::make_pair(secondPath, second)}) {
        DimmerConfig read;
        const ConfigFile::ReadResult result = ConfigFile::read(file, read);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(configDifferences(read, config, true), QStringList());
        QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }
    // No temporary file stays behind, hidden or not.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void tst_RigBackup::unwritableFolderFails()
{
    QString path, error;
    const QString missing = m_dir->filePath(QStringLiteral("missing"));
    // Writing into a folder that does not exist fails without creating it. The error names the
    // folder with native separators, and the returned path stays empty.
    QVERIFY(!RigBackup::writeNew(missing, QStringLiteral("a.cfg940"), DimmerConfig(), &path, &error));
    QVERIFY(error.contains(QDir::toNativeSeparators(missing)));
    QVERIFY(path.isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
}

QTEST_GUILESS_MAIN(tst_RigBackup)
#include "tst_rigbackup.moc"
