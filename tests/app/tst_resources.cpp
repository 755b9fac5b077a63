// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled-in bundle: every image loads, and the style sheet parses and finds its images.
#include "resources.h"
#include "stylesheet.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// Every image other parts of the program address by resource path.
const char *const BundleImages[] = {
    "logo", "vl940",
    "check", "combo_box", "spin_box_up", "spin_box_up_n", "spin_box_dn", "spin_box_dn_n",
    "up_arrow", "down_arrow", "left_arrow", "right_arrow",
    "warning_256", "warning_256_n", "back", "back_n", "eye", "eye_n",
    "sequence", "sequence_n",
    "open", "open_n", "save", "save_n", "read_file", "read_file_n", "fullscreen", "fullscreen_n",
    "lock", "lock_n", "sliders", "sliders_n", "background", "background_n",
    "nav_up", "nav_up_n", "nav_dn", "nav_dn_n", "nav_lt", "nav_lt_n", "nav_rt", "nav_rt_n",
    "nav_center", "nav_center_n", "nav_zoomin", "nav_zoomin_n", "nav_zoomout", "nav_zoomout_n",
    "warning", "warning_dark", "unlock", "unlock_n",
};

// Kept at file scope because a QtMessageHandler is a plain function with no place for user data;
// collectWarnings fills it while styleSheetParses has it installed.
QStringList styleSheetWarnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Keeps warnings and worse whose text mentions "stylesheet" in any case; everything else is
    // dropped, not passed on to the previous handler.
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive))
        styleSheetWarnings << message;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void images_data();
    void images();
    void styleSheetResolved();
    void styleSheetImagesExist();
    void styleSheetParses();
};

void TestResources::initTestCase()
{
    // Registers the compiled-in bundle before any test opens a ":/" path.
    initResources();
}

void TestResources::images_data()
{
    QTest::addColumn<QString>("path");
    // Each row is named after its image, so a failure names the image that broke.
    for (const char *name : BundleImages)
        QTest::newRow(name) << QStringLiteral(":/graphics/%1.png").arg(QLatin1String(name));
}

void TestResources::images()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QVERIFY(image.hasAlphaChannel());

    // Both states of a button image swap in place, so they must be the same size.
    if (path.endsWith(QLatin1String("_n.png"))) {
        // Removes "_n.png" (6 characters) and appends ".png": ":/graphics/back_n.png" pairs with
        // ":/graphics/back.png". If that partner is missing, its null size fails the comparison.
        const QString rest = path.left(path.size() - 6) + QLatin1String(".png");
        QCOMPARE(image.size(), QImage(rest).size());
    }
}

void TestResources::styleSheetResolved()
{
    const QString sheet = loadStyleSheet(QStringLiteral(":/style.qss"));
    QVERIFY(sheet.size() > 1000);
    // Outside comments no placeholder may survive; ORANGE only appears in the header comment.
    QString code = sheet;
    code.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    for (const char *name : {"BLUE", "DARKEST_GRAY", "DARK_GRAY", "BRIGHT_GRAY", "BRIGHTEST_GRAY", "ORANGE"})
        QVERIFY2(!code.contains(QLatin1String(name)), name);
    for (const char *selector : {"DeviceWidget", "ChannelWidget", "#lWSceneChannels", "#scrollAreaWidgetContents",
                                 "#pBError", "[asBack=\"true\"]", "#pBShowPass"})
        QVERIFY2(code.contains(QLatin1String(selector)), selector);
}

void TestResources::styleSheetImagesExist()
{
    const QString sheet = loadStyleSheet(QStringLiteral(":/style.qss"));
    // Captures up to the first ")"; the captured path is trimmed, and a quoted path then fails the
    // ":/graphics/" prefix check.
    QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    QSet<QString> seen;
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        const QString path = it.next().captured(1).trimmed();
        QVERIFY2(path.startsWith(QLatin1String(":/graphics/")), qPrintable(path));
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        seen << path;
    }
    // The button states drawn by the sheet itself.
    for (const char *name : {"warning_256", "warning_256_n", "back", "back_n", "eye", "eye_n", "check",
                             "spin_box_up_n", "spin_box_dn_n", "combo_box"})
        QVERIFY2(seen.contains(QStringLiteral(":/graphics/%1.png").arg(QLatin1String(name))), name);
}

// Qt reports a broken sheet only as a warning when the first widget is polished.
void TestResources::styleSheetParses()
{
    styleSheetWarnings.clear();
    // Installed before setStyleSheet, and the previous handler is kept so it can be restored.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    qApp->setStyleSheet(loadStyleSheet(QStringLiteral(":/style.qss")));

    QMainWindow window;
    auto *tabs = new QTabWidget;
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QPushButton(QStringLiteral("button")));
    layout->addWidget(new QSpinBox);
    layout->addWidget(new QTimeEdit);
    layout->addWidget(new QComboBox);
    layout->addWidget(new QCheckBox(QStringLiteral("check")));
    layout->addWidget(new QTreeWidget);
    layout->addWidget(new QProgressBar);
    auto *error = new QPushButton;
    error->setObjectName(QStringLiteral("pBError"));
    error->setProperty("asBack", true);
    layout->addWidget(error);
    tabs->addTab(page, QStringLiteral("page"));
    window.setCentralWidget(tabs);
    window.menuBar()->addMenu(QStringLiteral("menu"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // grab forces a paint, so every widget is polished and the sheet is actually parsed, which is
    // when Qt reports any problems.
    window.grab();

    // The handler is restored and the sheet cleared before the check, because a failing QVERIFY2
    // returns at once and would leave both in place.
    qInstallMessageHandler(previous);
    qApp->setStyleSheet(QString());
    QVERIFY2(styleSheetWarnings.isEmpty(), qPrintable(styleSheetWarnings.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
