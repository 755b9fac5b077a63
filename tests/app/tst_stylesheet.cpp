// SPDX-License-Identifier: GPL-3.0-or-later
// loadStyleSheet: placeholder replacement, zero-byte cut, Latin-1 decoding, unreadable files.
#include "stylesheet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Every load row writes its bytes to the same style.qss inside dir and reads them back through
// loadStyleSheet, so each write must replace whatever an earlier row left.
class TestStyleSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void load_data();
    void load();
    void missingFile();

private:
    QTemporaryDir dir;
};

void TestStyleSheet::initTestCase()
{
    QVERIFY(dir.isValid());
}

void TestStyleSheet::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    // Every placeholder in upper case is replaced by its colour. The rows that follow check
    // several on a line, shared prefixes, other case, zero bytes and Latin-1.
    QTest::newRow("each placeholder")
        << QByteArray("a{color:BLUE}\nb{color:DARKEST_GRAY}\nc{color:DARK_GRAY}\n"
                      "d{color:BRIGHT_GRAY}\ne{color:BRIGHTEST_GRAY}\nf{color:ORANGE}\n")
        << QStringLiteral("a{color:#52B1EE}\nb{color:#323232}\nc{color:#5a5a5a}\n"
                          "d{color:#969696}\ne{color:#c8c8c8}\nf{color:#FF7E22}\n");
    QTest::newRow("several on one line")
        << QByteArray("QWidget { color: BRIGHTEST_GRAY; background: DARKEST_GRAY; border: 1px solid BLUE; "
                      "selection-color: BLUE; }")
        << QStringLiteral("QWidget { color: #c8c8c8; background: #323232; border: 1px solid #52B1EE; "
                          "selection-color: #52B1EE; }");
    // DARK_GRAY is a prefix of DARKEST_GRAY, and BRIGHT_GRAY a prefix of BRIGHTEST_GRAY. Each name
    // must still get its own colour, so a longer name is never half-replaced by the shorter one.
    QTest::newRow("names that share a prefix")
        << QByteArray("DARK_GRAY DARKEST_GRAY BRIGHT_GRAY BRIGHTEST_GRAY")
        << QStringLiteral("#5a5a5a #323232 #969696 #c8c8c8");
    QTest::newRow("gradient stops")
        << QByteArray("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 DARK_GRAY, stop:1 DARKEST_GRAY)")
        << QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5a5a5a, stop:1 #323232)");
    // Matching is case-sensitive: lower-case and mixed-case names stay exactly as written.
    QTest::newRow("other case kept")
        << QByteArray("blue Blue dark_gray Bright_Gray orange")
        << QStringLiteral("blue Blue dark_gray Bright_Gray orange");
    // The explicit size 33 keeps the zero bytes inside the array: 13 bytes of text, a zero, 15
    // bytes, a zero and 3 more. Only the first 13 bytes count.
    QTest::newRow("cut at the first zero byte")
        << QByteArray("a{color:BLUE}\0b{color:ORANGE}\0c{}", 33)
        << QStringLiteral("a{color:#52B1EE}");
    // With the zero byte first, nothing precedes it, so the result is empty even though a
    // placeholder follows.
    QTest::newRow("zero byte first") << QByteArray("\0BLUE", 5) << QString();
    // Bytes above 0x7F decode as Latin-1, one byte to one code point. For example, 0xE9 becomes é.
    QTest::newRow("latin-1 bytes")
        << QByteArray("/* \xe9t\xe9 \xb3 */ a{}")
        << QStringLiteral("/* \u00e9t\u00e9 \u00b3 */ a{}");
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestStyleSheet::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    const QString path = dir.filePath(QStringLiteral("style.qss"));
    QFile file(path);
    // Truncate drops a longer file left by an earlier row, so the empty-file row really reads zero
    // bytes.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The written count is checked so that a short write cannot pass as a parse result.
    QCOMPARE(file.write(content), qint64(content.size()));
    file.close();

    QCOMPARE(loadStyleSheet(path), expected);
}

void TestStyleSheet::missingFile()
{
    const QString sheet = loadStyleSheet(dir.filePath(QStringLiteral("no-such.qss")));
    QVERIFY(sheet.isEmpty());
    // A directory opens as no readable file, so loadStyleSheet gives the same empty result as for
    // a missing file.
    QVERIFY(loadStyleSheet(dir.path()).isEmpty()); // a folder cannot be read either
}

QTEST_GUILESS_MAIN(TestStyleSheet)
#include "tst_stylesheet.moc"
