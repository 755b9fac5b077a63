// SPDX-License-Identifier: GPL-3.0-or-later
// The user manuals built beside the program, and the renderer that makes them from HTML.
#include <QtTest>

#include <cctype>

namespace {

// The build supplies these paths as compile definitions. They name the directory the manuals are
// built into, the directory of their HTML sources, and the generator program that the screenshot
// and bad-input tests run.
const QString ManualsDir = QStringLiteral(VL940_MANUALS_DIR);
const QString SourcesDir = QStringLiteral(VL940_MANUALS_SOURCES);
const QString Generator = QStringLiteral(VL940_MANUALGEN);

// Gives an empty array when the file cannot be opened. A missing file then fails the content
// checks that follow rather than stopping the test here.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page objects, not the page tree ("/Type /Pages").
int pages(const QByteArray &pdf)
{
    // The key is also the start of "/Type /Pages". A hit counts only when the byte after the key
    // is not a letter, or when the data ends there: "/Type /Page>>" counts, "/Type /Pages" does
    // not. Each new search starts just past the previous hit's key.
    const QByteArray key("/Type /Page");
    int n = 0;
    for (int at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + key.size())) {
        const int after = at + key.size();
        if (after >= pdf.size() || !std::isalpha(static_cast<unsigned char>(pdf.at(after))))
            ++n;
    }
    return n;
}

// The page text is compressed and set in subset fonts; the chapter titles travel in the
// uncompressed XMP metadata, one <rdf:li> per chapter.
QString xmpPacket(const QByteArray &pdf)
{
    // The packet runs from the opening tag up to, but not including, the closing one. When either
    // tag is missing it is an empty string, and every pattern applied to it then finds nothing.
    const int begin = pdf.indexOf("<x:xmpmeta");
    const int end = pdf.indexOf("</x:xmpmeta>", begin);
    return begin < 0 || end < 0 ? QString() : QString::fromUtf8(pdf.mid(begin, end - begin));
}

// Takes the items of the dc:subject bag in order and turns "&amp;" back into "&", so they compare
// directly with sourceChapters. A PDF without that bag gives an empty list.
QStringList chapterTitles(const QByteArray &pdf)
{
    const QString xml = xmpPacket(pdf);
    const QRegularExpression subject(QStringLiteral("<dc:subject><rdf:Bag>(.*?)</rdf:Bag></dc:subject>"));
    const QString bag = subject.match(xml).captured(1);
    QStringList titles;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("<rdf:li>(.*?)</rdf:li>")).globalMatch(bag);
    while (it.hasNext())
        titles << it.next().captured(1).replace(QLatin1String("&amp;"), QLatin1String("&"));
    return titles;
}

// Each <h1> of the source becomes one title: inner tags are removed, "&amp;" becomes "&" and runs
// of white space shrink to one space. So "<h1>1. Wprowadzenie &amp; cel</h1>" yields "1.
// Wprowadzenie & cel", the same form chapterTitles reads from the PDF.
QStringList sourceChapters(const QString &html)
{
    QStringList titles;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("<h1>(.*?)</h1>")).globalMatch(html);
    while (it.hasNext()) {
        QString title = it.next().captured(1);
        title.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        titles << title.replace(QLatin1String("&amp;"), QLatin1String("&")).simplified();
    }
    return titles;
}

// Only the first entry of the dc:language bag is read. It is empty when the PDF has no XMP packet.
QString xmpLanguage(const QByteArray &pdf)
{
    return QRegularExpression(QStringLiteral("<dc:language><rdf:Bag><rdf:li>([^<]*)</rdf:li>"))
        .match(xmpPacket(pdf)).captured(1);
}

// A header at the start and "%%EOF" at the end, after trailing white space is trimmed, show the
// file was written to its end.
void checkPdfFrame(const QByteArray &pdf)
{
    QVERIFY2(pdf.startsWith("%PDF-"), "no PDF header");
    QVERIFY2(pdf.trimmed().endsWith("%%EOF"), "the PDF is cut short");
}

struct Run
{
    // Stays -1 when the generator timed out or did not exit normally, so neither case can pass as
    // success.
    int exitCode = -1;
    QString errors;
};

// Runs the generator on the offscreen platform, set both in the environment and as arguments, so
// it needs no display. If it has not finished after 60 seconds it is killed and waited for, and
// the result carries a fixed message instead of its output. Otherwise the result holds the exit
// code and all of standard error, which the tests search for file names and messages.
Run runGenerator(const QStringList &args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(Generator, QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} + args);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.errors = QStringLiteral("the generator did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Fails when the file cannot be opened or when fewer bytes were written than given.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A two-chapter source in Polish where each <h1> starts a new page. The first title holds an
// escaped ampersand. Of its two images, the test creates only images/present.png.
const QByteArray SmallManual = R"(<!DOCTYPE html>
<html lang="pl"><head><meta charset="utf-8"><title>Próba</title>
<meta name="vl940-page" content="Strona %1 z %2"><meta name="vl940-pending" content="Brak zrzutu">
<style>h1 { page-break-before: always; }</style></head>
<body><!--TOC-->
<h1>1. Wprowadzenie &amp; cel</h1><p>Zażółć gęślą jaźń.</p>
<p><img src="images/present.png"></p>
<h1>2. Ekran</h1><p><img src="images/absent.png"></p>
</body></html>
)";

} // namespace

class TestManuals : public QObject
{
    Q_OBJECT

private slots:
    void builtManual_data();
    void builtManual();
    void missingScreenshotIsMarked();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
};

void TestManuals::builtManual_data()
{
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QString>("language");
    // Each row pairs a built PDF with the HTML it was made from and the language its XMP must
    // name.
    QTest::newRow("English") << "VL940_M_en.pdf" << "manual_en.html" << "en";
    QTest::newRow("Polish") << "VL940_M_pl.pdf" << "manual_pl.html" << "pl";
}

// What Help > Manual opens: a complete PDF in "manuals" beside the program, with every chapter of its source.
void TestManuals::builtManual()
{
    QFETCH(QString, pdfName);
    QFETCH(QString, sourceName);
    QFETCH(QString, language);

    const QString path = QDir(ManualsDir).filePath(pdfName);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path + QStringLiteral(" was not built")));
    const QByteArray pdf = readAll(path);
    checkPdfFrame(pdf);
    // A title page, contents and ten chapters each starting on a page of its own.
    QVERIFY2(pages(pdf) > 15, qPrintable(QStringLiteral("only %1 pages").arg(pages(pdf))));
    QVERIFY2(pdf.size() > 100 * 1024, qPrintable(QStringLiteral("only %1 bytes").arg(pdf.size())));
    QCOMPARE(xmpLanguage(pdf), language);

    // The expected chapters come from the same HTML the manual was built from. The PDF must
    // therefore list every <h1> in order, with none missing and none extra.
    const QStringList expected = sourceChapters(QString::fromUtf8(readAll(QDir(SourcesDir).filePath(sourceName))));
    QVERIFY(expected.size() >= 10);
    QCOMPARE(chapterTitles(pdf), expected);
}

void TestManuals::missingScreenshotIsMarked()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("images")));
    // A plain grey picture is enough, since the checks below only look at which image files are
    // reported missing.
    QImage shot(1200, 300, QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QVERIFY(shot.save(dir.filePath(QStringLiteral("images/present.png"))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("manual.html")), SmallManual));
    const QString output = dir.filePath(QStringLiteral("manual.pdf"));

    const Run run = runGenerator({dir.filePath(QStringLiteral("manual.html")), output});
    // A missing screenshot does not make the generator fail: it still exits with 0 and writes the
    // PDF.
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // The missing screenshot is named; the present one is not.
    QVERIFY2(run.errors.contains(QLatin1String("images/absent.png")), qPrintable(run.errors));
    QVERIFY2(!run.errors.contains(QLatin1String("images/present.png")), qPrintable(run.errors));

    const QByteArray pdf = readAll(output);
    checkPdfFrame(pdf);
    // Title page, contents, and each chapter on a page of its own.
    QCOMPARE(pages(pdf), 4);
    // The "&amp;" in the source heading comes out as "&" once chapterTitles has decoded it.
    QCOMPARE(chapterTitles(pdf), (QStringList{QStringLiteral("1. Wprowadzenie & cel"), QStringLiteral("2. Ekran")}));
    QCOMPARE(xmpLanguage(pdf), QStringLiteral("pl"));
}

void TestManuals::badInputWritesNothing_data()
{
    QTest::addColumn<QByteArray>("source");  // empty: no source file at all
    QTest::addColumn<bool>("badEmblem");
    QTest::addColumn<QString>("message");
    // The first row writes no file, the second writes text without any HTML, and the third pairs a
    // valid source with an emblem file whose bytes are not a picture.
    QTest::newRow("no source") << QByteArray() << false << "cannot read";
    QTest::newRow("not HTML") << QByteArray("just text\n") << false << "is not an HTML document";
    QTest::newRow("unreadable emblem") << SmallManual << true << "cannot read the emblem";
}

void TestManuals::badInputWritesNothing()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, badEmblem);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString html = dir.filePath(QStringLiteral("manual.html"));
    // An empty source leaves the path absent, so the generator fails when it tries to read it.
    if (!source.isEmpty())
        QVERIFY(writeFile(html, source));
    const QString output = dir.filePath(QStringLiteral("manual.pdf"));
    QStringList args;
    if (badEmblem) {
        QVERIFY(writeFile(dir.filePath(QStringLiteral("emblem.png")), "not a picture"));
        args << QStringLiteral("--emblem") << dir.filePath(QStringLiteral("emblem.png"));
    }
    args << html << output;

    const Run run = runGenerator(args);
    // Each bad input must give a nonzero exit, the expected message on standard error, and no PDF,
    // not even a partial one.
    QVERIFY2(run.exitCode != 0, "a bad input was accepted");
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    QVERIFY2(!QFileInfo::exists(output), "a PDF was written anyway");
}

QTEST_GUILESS_MAIN(TestManuals)
#include "tst_manuals.moc"
