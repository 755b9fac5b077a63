// SPDX-License-Identifier: GPL-3.0-or-later
// Channel indicator: label, bar styles by error level and output, tool tip text.
#include "channelwidget.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QProgressBar>
#include <QToolTip>
#include <QtTest>

// Each slot is a separate test case; those with a _data partner run once per row that the partner
// adds, and read the row through QFETCH.
class TestChannelWidget : public QObject
{
    Q_OBJECT
private slots:
    void labelAndStart();
    void barStyle_data();
    void barStyle();
    void sameLevelLeavesStyle();
    void styleKeptWhenOnlyValueChanges();
    void toolTip_data();
    void toolTip();
    void toolTipOnLabelAndBar();
    void clickShowsToolTip();
};

namespace {

// The input value is fixed at 200 so tool tip texts can spell it out, and the default eight inputs
// fill every labelled input line in the tip.
ChannelInfo channel(quint16 output, quint8 source = 0, QVector<quint16> inputs = {11, 22, 33, 44, 55, 66, 77, 88})
{
    ChannelInfo info;
    info.setOutput(output);
    info.setInputValue(200);
    info.setSource(source);
    info.setInputs(inputs);
    return info;
}

QProgressBar *bar(ChannelWidget &w)
{
    // Returns null if the widget holds no progress bar with this object name.
    return w.findChild<QProgressBar *>(QStringLiteral("pBValue"));
}

} // namespace

void TestChannelWidget::labelAndStart()
{
    // The name label shows the channel index plus one: index 0 reads "1" and index 23 reads "24".
    ChannelWidget first(0);
    QCOMPARE(first.findChild<QLabel *>(QStringLiteral("lName"))->text(), QStringLiteral("1"));
    QCOMPARE(first.objectName(), QStringLiteral("ChannelWidget"));
    QCOMPARE(bar(first)->value(), 0);
    // The bar runs from 0 to 1000, so an output is in tenths of a percent; the tool tip uses the
    // same scale, so 555 reads 55.5%.
    QCOMPARE(bar(first)->maximum(), 1000);
    QCOMPARE(bar(first)->orientation(), Qt::Vertical);
    QCOMPARE(first.errorLevel(), uchar(0));

    ChannelWidget last(23);
    QCOMPARE(last.findChild<QLabel *>(QStringLiteral("lName"))->text(), QStringLiteral("24"));
}

void TestChannelWidget::barStyle_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("style");

    // The style depends on the output when the level is set: at 0 there is no chunk to colour, so
    // the empty style colours the whole bar, while a filled bar gets the chunk style.
    QTest::newRow("warning at 0 colours whole bar") << 0 << 1 << QString(ChannelWidget::WarningEmptyStyle);
    QTest::newRow("warning at 300 colours chunk") << 300 << 1 << QString(ChannelWidget::WarningChunkStyle);
    QTest::newRow("error at 0 colours whole bar") << 0 << 2 << QString(ChannelWidget::ErrorEmptyStyle);
    QTest::newRow("error at full colours chunk") << 1000 << 2 << QString(ChannelWidget::ErrorChunkStyle);
    // A level outside 0 to 2 leaves the style sheet as it was, here the empty one of a new widget.
    QTest::newRow("unknown level changes nothing") << 300 << 7 << QString();
}

void TestChannelWidget::barStyle()
{
    QFETCH(int, output);
    QFETCH(int, level);
    QFETCH(QString, style);

    ChannelWidget w(0);
    // The channel info goes in before the level, because the level call is what picks a style from
    // the current output.
    w.setChannelInfo(channel(quint16(output)));
    w.setErrorLevel(uchar(level));
    QCOMPARE(bar(w)->value(), output);
    QCOMPARE(bar(w)->styleSheet(), style);
    QCOMPARE(w.errorLevel(), uchar(level));

    // Back to level 0 always clears the colour.
    w.setErrorLevel(0);
    QCOMPARE(bar(w)->styleSheet(), QString());
}

void TestChannelWidget::sameLevelLeavesStyle()
{
    ChannelWidget w(0);
    w.setErrorLevel(2);
    // A foreign style shows whether the second call touched the bar at all.
    bar(w)->setStyleSheet(QStringLiteral("QProgressBar{}"));
    w.setErrorLevel(2);
    QCOMPARE(bar(w)->styleSheet(), QStringLiteral("QProgressBar{}"));

    // Level 0 at start: the first 0 is a repeat as well.
    ChannelWidget fresh(1);
    bar(fresh)->setStyleSheet(QStringLiteral("QProgressBar{}"));
    fresh.setErrorLevel(0);
    QCOMPARE(bar(fresh)->styleSheet(), QStringLiteral("QProgressBar{}"));
}

void TestChannelWidget::styleKeptWhenOnlyValueChanges()
{
    ChannelWidget w(0);
    w.setChannelInfo(channel(0));
    w.setErrorLevel(1);
    // The output rises from 0 to 500 but the level stays 1; an unchanged level leaves the bar
    // alone, so the empty style chosen at output 0 stays although the bar now has a chunk.
    w.setChannelInfo(channel(500));
    w.setErrorLevel(1);
    QCOMPARE(bar(w)->styleSheet(), QString(ChannelWidget::WarningEmptyStyle));
}

void TestChannelWidget::toolTip_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("fuseOk");
    QTest::addColumn<int>("source");
    QTest::addColumn<QVector<quint16>>("inputs");
    QTest::addColumn<QString>("text");

    // Only the first five inputs are labelled, DMX1, DMX2 and Artnet1 to Artnet3; the last three
    // of the eight never appear.
    const QVector<quint16> eight{11, 22, 33, 44, 55, 66, 77, 88};
    const QString artnet = QStringLiteral("DMX1: \t\t\t11\nDMX2: \t\t\t22\nArtnet1: \t\t33\nArtnet2: \t\t44\nArtnet3: \t\t55");
    // Output 555 reads "55.5%" and 1000 reads "100%"; source 0 reads as DMX1, 8 as Total, 6 as
    // Always on, and a value with no name, such as 12, as its number.
    QTest::newRow("dmx1 at 55.5 %")
        << 555 << true << 0 << eight
        << QStringLiteral("Channel output:\t55.5%\nInput value:\t\t200\nFuse:\t\t\tOK\nMerge mode:\tDMX1\n") + artnet;
    QTest::newRow("full, no fuse, total")
        << 1000 << false << 8 << eight
        << QStringLiteral("Channel output:\t100%\nInput value:\t\t200\nFuse:\t\t\tNO\nMerge mode:\tTotal\n") + artnet;
    QTest::newRow("unknown source as number")
        << 0 << true << 12 << QVector<quint16>{1, 2}
        << QStringLiteral("Channel output:\t0%\nInput value:\t\t200\nFuse:\t\t\tOK\nMerge mode:\t12\n"
                          "DMX1: \t\t\t1\nDMX2: \t\t\t2");
    // With no inputs the text ends right after the merge mode, with no trailing newline; output 1
    // reads "0.1%".
    QTest::newRow("no inputs at all")
        << 1 << true << 6 << QVector<quint16>()
        << QStringLiteral("Channel output:\t0.1%\nInput value:\t\t200\nFuse:\t\t\tOK\nMerge mode:\tAlways on");
}

void TestChannelWidget::toolTip()
{
    QFETCH(int, output);
    QFETCH(bool, fuseOk);
    QFETCH(int, source);
    QFETCH(QVector<quint16>, inputs);
    QFETCH(QString, text);

    ChannelInfo info = channel(quint16(output), quint8(source), inputs);
    info.setFuseOk(fuseOk);
    // The channel index 3 plays no part in the tip text.
    ChannelWidget w(3);
    w.setChannelInfo(info);
    QCOMPARE(w.toolTipText(), text);
}

void TestChannelWidget::toolTipOnLabelAndBar()
{
    ChannelWidget w(0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLabel *name = w.findChild<QLabel *>(QStringLiteral("lName"));
    // What hovering shows over a part of the indicator.
    auto hover = [](QWidget *part) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), part->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(part, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Before any channel info arrives the text is empty, and hovering shows no tip at all.
    QCOMPARE(w.toolTipText(), QString());
    QCOMPARE(hover(bar(w)), QString());

    w.setChannelInfo(channel(300));
    QVERIFY(w.toolTipText().startsWith(QStringLiteral("Channel output:\t30%\n")));
    QCOMPARE(hover(bar(w)), w.toolTipText());
    QCOMPARE(hover(name), w.toolTipText());

    // Every field of the next report counts, down to one input level.
    ChannelInfo next = channel(300);
    QVector<quint16> inputs = next.inputs();
    // Only input 4, the one labelled Artnet3, changes, and both the text and the shown tip must
    // follow it.
    inputs[4] = 999;
    next.setInputs(inputs);
    w.setChannelInfo(next);
    QVERIFY(w.toolTipText().endsWith(QStringLiteral("Artnet3: \t\t999")));
    QCOMPARE(hover(bar(w)), w.toolTipText());
    next.setFuseOk(false);
    w.setChannelInfo(next);
    QVERIFY(w.toolTipText().contains(QStringLiteral("Fuse:\t\t\tNO\n")));
    QCOMPARE(hover(name), w.toolTipText());
}

void TestChannelWidget::clickShowsToolTip()
{
    ChannelWidget w(0);
    w.setChannelInfo(channel(300));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // QTRY_VERIFY polls, because the tip may show only after the event loop has run.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), w.toolTipText());
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot.
QTEST_MAIN(TestChannelWidget)
#include "tst_channelwidget.moc"
