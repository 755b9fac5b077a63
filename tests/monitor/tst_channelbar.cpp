// SPDX-License-Identifier: GPL-3.0-or-later
// The channel bar paints, pixel for pixel, what its style paints for a plain progress bar.
#include "channelbar.h"
#include "channelwidget.h"
#include "devicewidget.h"
#include "imagecompare.h"
#include "resources.h"
#include "stylesheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <QtTest>

class TestChannelBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void paintsAsTheStyle_data();
    void paintsAsTheStyle();
    void followsItsStyleSheet();
    void chunkRect_data();
    void chunkRect();
};

namespace {

// Both bars side by side in a status box's style, alike in all but their class.
struct Pair
{
    // Declared first so it exists before the bars; the layout reparents both bars into it, so
    // destroying the box deletes them.
    QGroupBox box;
    ChannelBar *fast = new ChannelBar;
    QProgressBar *plain = new QProgressBar;

    Pair()
    {
        box.setStyleSheet(QLatin1String(DeviceWidget::BoxStyle));
        auto *layout = new QHBoxLayout(&box);
        // The cast gives the initializer list a single element type; both bars then get identical
        // settings.
        for (QProgressBar *bar : {static_cast<QProgressBar *>(fast), plain}) {
            bar->setObjectName(QStringLiteral("pBValue"));
            bar->setOrientation(Qt::Vertical);
            // A range of 0..1000 with the "%p%" format shows the per-mille value as a whole
            // percentage.
            bar->setRange(0, 1000);
            bar->setFormat(QStringLiteral("%p%"));
            bar->setFixedSize(36, 160);
            layout->addWidget(bar);
        }
        box.show();
    }
    // Value and sheet go to both bars, so the only difference left between them is the class.
    void set(int value, const QString &sheet)
    {
        for (QProgressBar *bar : {static_cast<QProgressBar *>(fast), plain}) {
            bar->setValue(value);
            bar->setStyleSheet(sheet);
        }
    }
};

// The bar's pictures are made on a transparent ground and laid over the bar's own, so the
// anti-aliased pixels of its rounded corners may round one or two steps apart from those
// drawn in place.
constexpr int RoundingSteps = 3;

} // namespace

// Fixing one style and the application's style sheet makes both bars paint through the same style,
// whatever the platform default is.
void TestChannelBar::initTestCase()
{
    initResources();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setStyleSheet(loadStyleSheet(QStringLiteral(":/style.qss")));
}

void TestChannelBar::paintsAsTheStyle_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("sheet");
    // Five sheets times eight values give 40 rows. The values sit at the ends of the range and one
    // step inside them, where the chunk size is most likely to round differently.
    const QList<QPair<const char *, QString>> sheets{
        {"normal", QString()},
        {"warning", QLatin1String(ChannelWidget::WarningChunkStyle)},
        {"warning at 0", QLatin1String(ChannelWidget::WarningEmptyStyle)},
        {"error", QLatin1String(ChannelWidget::ErrorChunkStyle)},
        {"error at 0", QLatin1String(ChannelWidget::ErrorEmptyStyle)},
    };
    for (const auto &sheet : sheets) {
        for (int value : {0, 1, 7, 333, 500, 994, 999, 1000})
            QTest::addRow("%s, %d", sheet.first, value) << value << sheet.second;
    }
}

void TestChannelBar::paintsAsTheStyle()
{
    QFETCH(int, value);
    QFETCH(QString, sheet);
    Pair pair;
    pair.set(value, sheet);
    const QImage fast = pair.fast->grab().toImage();
    const QImage plain = pair.plain->grab().toImage();
    QCOMPARE(fast.size(), plain.size());
    // On a mismatch both pictures are saved before failing, so the difference can be inspected
    // after the run.
    if (largestDifference(fast, plain) > RoundingSteps) {
        fast.save(QDir::temp().filePath(QStringLiteral("tst_channelbar-fast.png")));
        plain.save(QDir::temp().filePath(QStringLiteral("tst_channelbar-plain.png")));
        QFAIL("the bars differ; both pictures are in the temporary folder");
    }
}

// Pictures are shared by bars that look alike, and never by bars that do not.
void TestChannelBar::followsItsStyleSheet()
{
    Pair first;
    Pair second;
    // Same value, different sheets: the two fast bars must look clearly different.
    first.set(600, QString());
    second.set(600, QLatin1String(ChannelWidget::ErrorChunkStyle));
    const QImage normal = first.fast->grab().toImage();
    const QImage error = second.fast->grab().toImage();
    QVERIFY(largestDifference(normal, error) > RoundingSteps);
    // The error picture must still match what the plain bar paints under the same sheet.
    QVERIFY(largestDifference(error, second.plain->grab().toImage()) <= RoundingSteps);
    // Switching the first bar to the error sheet must give exactly the second bar's picture, and
    // switching back must give exactly its first. A picture kept from the old sheet fails the
    // exact comparison.
    first.set(600, QLatin1String(ChannelWidget::ErrorChunkStyle));
    QCOMPARE(first.fast->grab().toImage(), error);
    first.set(600, QString());
    QCOMPARE(first.fast->grab().toImage(), normal);
}

void TestChannelBar::chunkRect_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("expected");
    // The rows below use this 30 by 100 rectangle at (2, 3).
    const QRect contents(2, 3, 30, 100);
    QTest::newRow("vertical, empty") << Qt::Vertical << false << 0 << QRect(2, 103, 30, 0);
    // A vertical bar fills from the bottom: 250 of 1000 over 100 pixels is 25, so the top is 3 +
    // 100 − 25 = 78.
    QTest::newRow("vertical, a quarter from the bottom") << Qt::Vertical << false << 250 << QRect(2, 78, 30, 25);
    QTest::newRow("vertical, full") << Qt::Vertical << false << 1000 << contents;
    // 9 of 1000 over 100 pixels is 0.9, which rounds down to 0, leaving an empty rectangle on the
    // bottom edge at y = 103.
    QTest::newRow("vertical, 0.9 % rounds down") << Qt::Vertical << false << 9 << QRect(2, 103, 30, 0);
    QTest::newRow("vertical inverted, from the top") << Qt::Vertical << true << 250 << QRect(2, 3, 30, 25);
    QTest::newRow("horizontal, from the left") << Qt::Horizontal << false << 500 << QRect(2, 3, 15, 100);
    // An inverted horizontal bar fills from the right: half of 30 is 15, so x = 2 + 30 − 15 = 17.
    QTest::newRow("horizontal inverted, from the right") << Qt::Horizontal << true << 500 << QRect(17, 3, 15, 100);
}

void TestChannelBar::chunkRect()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, inverted);
    QFETCH(int, value);
    QFETCH(QRect, expected);
    QStyleOptionProgressBar option;
    option.minimum = 0;
    option.maximum = 1000;
    option.progress = value;
    option.invertedAppearance = inverted;
    // The option marks a horizontal bar only through State_Horizontal; without that flag the bar
    // counts as vertical.
    if (orientation == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    QCOMPARE(ChannelBar::chunkRect(QRect(2, 3, 30, 100), option), expected);
}

QTEST_MAIN(TestChannelBar)
#include "tst_channelbar.moc"
