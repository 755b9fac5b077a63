// SPDX-License-Identifier: GPL-3.0-or-later
// The Channels page: selection label, patch offsets, series numbering and channel parameters.
#include "channelspage.h"
#include "findwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

// Drives a ChannelsPage against two DimmerConfig values that differ per channel, reaching its
// widgets by object name and changing the grid selection the way a user would. init builds a new
// page for each test, and its config access returns whatever m_current points to, so pointing
// m_current at m_b or at null exercises reload and the no-configuration path. The tests check that
// offsets and series numbering reach every selected channel, while curve, voltage, precision and
// merge reach only the current cell. They also check that merge texts map back to values,
// including when they are translated.
class tst_ChannelsPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selectionLabelAndShownChannel();
    void emptySelectionDisablesEditors();
    void offsetsGoToSelectionParametersToCurrentCell();
    void series_data();
    void series();
    void mergeComboOrder();
    void mergeValueWithoutText();
    void reloadShowsNewConfigurationAndWritesNothing();
    void noConfigurationChangesNothing();
    void translatedMergeTextsMapBack();

private:
    template<typename T>
    T *child(const char *name) const
    {
        return findWidget<T>(m_page, name);
    }
    QModelIndex cell(int channel) const
    {
        // Maps a 0-based channel to its grid cell in row-major order; the reload test shows
        // GridColumns is 6, so channel 23 is row 3, column 5.
        return m_grid->model()->index(channel / ChannelsPage::GridColumns, channel % ChannelsPage::GridColumns);
    }
    // Adds a channel (0-based) to the selection as a control-click does; the last one is current.
    void addToSelection(int channel)
    {
        // Select with setCurrentIndex extends the selection without clearing it, so callers clear
        // the grid first.
        m_grid->selectionModel()->setCurrentIndex(cell(channel), QItemSelectionModel::Select);
    }

    DimmerConfig m_a;
    DimmerConfig m_b;
    // Read by the page through the lambda on every access; null stands for no configuration.
    DimmerConfig *m_current = nullptr;
    ChannelsPage *m_page = nullptr;
    QTableWidget *m_grid = nullptr;
};

void tst_ChannelsPage::init()
{
    m_a = DimmerConfig();
    m_b = DimmerConfig();
    // Distinct values per channel so that the editors show which channel they loaded.
    for (int i = 0; i < DimmerConfig::ChannelCount; ++i) {
        // DMX1 offsets of 100+i in m_a and 300+i in m_b let a spin box value identify both the
        // channel and the configuration.
        m_a.channels[i].offsets[ChannelConfig::DMX1] = quint16(100 + i);
        // Wraps at 16 so every channel's max current stays in 1..16.
        m_a.channels[i].maxcurrent = quint8(1 + i % 16);
        m_b.channels[i].offsets[ChannelConfig::DMX1] = quint16(300 + i);
    }
    m_current = &m_a;
    m_page = new ChannelsPage;
    // The lambda captures this, so a later change to m_current is seen on the next reload without
    // a new page.
    m_page->setConfigAccess([this] { return m_current; });
    m_grid = child<QTableWidget>("tWChannels");
}

void tst_ChannelsPage::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

void tst_ChannelsPage::selectionLabelAndShownChannel()
{
    m_grid->clearSelection();
    addToSelection(2);
    addToSelection(0);
    addToSelection(1);

    // The label lists 1-based channel numbers in channel order, each followed by ", ", whatever
    // the click order was.
    QCOMPARE(child<QLabel>("lSelectedChannels")->text(), QStringLiteral("1, 2, 3, "));
    QVERIFY(child<QFrame>("fchannelConfig")->isEnabled());
    // The editors show the channel the grid lists last among its selected items.
    const QList<QTableWidgetItem *> listed = m_grid->selectedItems();
    // Converts the grid's last selected item back to a 0-based channel; here that is 1, so the
    // editors show 100+1 for DMX1 and 1+1 for max current.
    const int last = listed.last()->row() * ChannelsPage::GridColumns + listed.last()->column();
    QCOMPARE(last, 1); // channel 2, clicked last
    QCOMPARE(child<QSpinBox>("sBDMX1")->value(), 100 + last);
    QCOMPARE(child<QSpinBox>("sBMaxCurrent")->value(), 1 + last % 16);
}

void tst_ChannelsPage::emptySelectionDisablesEditors()
{
    // A reload with no earlier selection selects channel 1, which is why the frame is enabled and
    // the label reads "1, ".
    m_page->reload();
    QVERIFY(child<QFrame>("fchannelConfig")->isEnabled());
    QCOMPARE(child<QLabel>("lSelectedChannels")->text(), QStringLiteral("1, "));

    m_grid->clearSelection();
    QVERIFY(!child<QFrame>("fchannelConfig")->isEnabled());
    QVERIFY(child<QLabel>("lSelectedChannels")->text().isEmpty());
}

void tst_ChannelsPage::offsetsGoToSelectionParametersToCurrentCell()
{
    m_grid->clearSelection();
    const QList<int> selected = { 0, 1, 2, 6, 7, 8 };
    for (int channel : selected)
        addToSelection(channel);
    // Snapshot taken after selecting, so selecting itself must not have written anything.
    const DimmerConfig before = m_a;

    child<QSpinBox>("sBDMX1")->setValue(42);
    child<QSpinBox>("sBArt2")->setValue(7);
    child<QComboBox>("cBChCurve")->setCurrentIndex(ChannelConfig::CurveUser3);
    child<QSpinBox>("sBMaxVoltage")->setValue(55);
    child<QCheckBox>("cBDoublePrec")->setChecked(true);

    for (int i = 0; i < DimmerConfig::ChannelCount; ++i) {
        const ChannelConfig &channel = m_a.channels.at(i);
        const bool inSelection = selected.contains(i);
        // Channel 8 was added last, so it is the current cell that per-channel parameters go to.
        const bool current = i == 8;
        QCOMPARE(channel.offsets.at(ChannelConfig::DMX1), inSelection ? quint16(42) : before.channels.at(i).offsets.at(0));
        QCOMPARE(channel.offsets.at(ChannelConfig::Artnet2), inSelection ? quint16(7) : before.channels.at(i).offsets.at(3));
        QCOMPARE(channel.offsets.at(ChannelConfig::DMX2), before.channels.at(i).offsets.at(ChannelConfig::DMX2));
        // Unselected channels and the other selected ones keep the defaults CurveLinear, 100 V and
        // precision 0.
        QCOMPARE(channel.curve, current ? ChannelConfig::CurveUser3 : ChannelConfig::CurveLinear);
        QCOMPARE(int(channel.maxvoltage), current ? 55 : 100);
        QCOMPARE(int(channel.precision), current ? 1 : 0);
    }
}

void tst_ChannelsPage::series_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("spinBox");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("clicked");  // 1-based, in click order
    QTest::addColumn<QList<int>>("expected"); // in channel order

    // Numbering clamps at 512: 510, 511, 512 and then 512 again for the fourth channel.
    QTest::newRow("510 over four stops at 512")
        << "pBDMX1Serie" << "sBDMX1" << int(ChannelConfig::DMX1) << 510 << QList<int>{ 1, 2, 3, 4 }
        << QList<int>{ 510, 511, 512, 512 };
    QTest::newRow("512 over five")
        << "pBDMX2Serie" << "sBDMX2" << int(ChannelConfig::DMX2) << 512 << QList<int>{ 5, 6, 7, 8, 9 }
        << QList<int>{ 512, 512, 512, 512, 512 };
    // Clicks 24, 2, 7 sort to 2, 7, 24, which get 100, 101, 102 in that order.
    QTest::newRow("channel order, not click order")
        << "pBArtnet1Serie" << "sBArt1" << int(ChannelConfig::Artnet1) << 100 << QList<int>{ 24, 2, 7 }
        << QList<int>{ 100, 101, 102 };
    // Channels 1, 3, 4 get consecutive values even though channel 2 lies between them unselected.
    QTest::newRow("gaps are not skipped")
        << "pBArtnet3Serie" << "sBArt3" << int(ChannelConfig::Artnet3) << 10 << QList<int>{ 4, 1, 3 }
        << QList<int>{ 10, 11, 12 };
    QTest::newRow("hidden analog row still works")
        << "pBAnalogSerie" << "sBAnalog" << int(ChannelConfig::Analog) << 1 << QList<int>{ 20, 21 }
        << QList<int>{ 1, 2 };
}

void tst_ChannelsPage::series()
{
    QFETCH(QString, button);
    QFETCH(QString, spinBox);
    QFETCH(int, source);
    QFETCH(int, start);
    QFETCH(QList<int>, clicked);
    QFETCH(QList<int>, expected);

    m_grid->clearSelection();
    for (int channel : clicked)
        addToSelection(channel - 1);
    auto *box = m_page->findChild<QSpinBox *>(spinBox);
    QVERIFY(box);
    // Typing the start value writes it to the selection; the series then overwrites it.
    box->setValue(start);
    const DimmerConfig before = m_a;

    auto *pb = m_page->findChild<QPushButton *>(button);
    QVERIFY(pb);
    if (pb->isHidden())
        pb->click(); // the analog row is hidden but keeps numbering
    else
        QTest::mouseClick(pb, Qt::LeftButton);

    // expected is in channel order, so the clicked list is sorted to find each channel's position
    // in it.
    QList<int> sorted = clicked;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < DimmerConfig::ChannelCount; ++i) {
        // Example for "channel order, not click order": channel 7 sits at index 1 of sorted, so it
        // must hold 101; unselected channels must match the snapshot.
        const int at = sorted.indexOf(i + 1);
        const quint16 want = at >= 0 ? quint16(expected.at(at)) : before.channels.at(i).offsets.at(source);
        QCOMPARE(m_a.channels.at(i).offsets.at(source), want);
    }
    // The series leaves the spin box alone.
    QCOMPARE(box->value(), start);
}

void tst_ChannelsPage::mergeComboOrder()
{
    // Matches a plain case-sensitive sort, which puts the lowercase "is" entries after all
    // uppercase ones.
    const QStringList expected = { "ALWAYS ON",       "DMX1",         "DMX2",
                                   "HIGH",            "LAST",         "UNIVERSE 1",
                                   "UNIVERSE 2",      "UNIVERSE 3",   "is DMX1/DMX2",
                                   "is DMX1/DMX2 CAPTURE", "is DMX1/UNVRS 1", "is DMX1/UNVRS1 CAPT.",
                                   "is DMX2/DMX1",    "is DMX2/DMX1 CAPTURE", "is UNVRS 1/DMX1",
                                   "is UNVRS 1/DMX1 CAPT." };
    auto *combo = child<QComboBox>("cBChMerge");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, expected);
    QCOMPARE(ChannelsPage::mergeTextMap().value("is UNVRS 1/DMX1 CAPT."), int(ChannelConfig::MERGE_UNIVERSEA_DMX1_SMOOTH));
    // MERGE_ANALOG has no display text, which mergeValueWithoutText depends on.
    QVERIFY(ChannelsPage::mergeText(ChannelConfig::MERGE_ANALOG).isEmpty());
}

void tst_ChannelsPage::mergeValueWithoutText()
{
    m_a.channels[0].merge = ChannelConfig::MERGE_HIGH;
    m_a.channels[1].merge = ChannelConfig::MERGE_ANALOG;
    auto *combo = child<QComboBox>("cBChMerge");

    m_grid->setCurrentCell(0, 0);
    QCOMPARE(combo->currentText(), QStringLiteral("HIGH"));
    // Cell (0,1) is channel 1, whose MERGE_ANALOG has no entry in the combo.
    m_grid->setCurrentCell(0, 1);
    // No text for the analog merge: the box keeps the previous channel's text and writes nothing.
    QCOMPARE(combo->currentText(), QStringLiteral("HIGH"));
    QCOMPARE(m_a.channels.at(1).merge, ChannelConfig::MERGE_ANALOG);
    QCOMPARE(m_a.channels.at(0).merge, ChannelConfig::MERGE_HIGH);

    // Choosing a text writes only to the current channel, 1, and leaves channel 0 alone.
    combo->setCurrentText(QStringLiteral("is DMX2/DMX1"));
    QCOMPARE(m_a.channels.at(1).merge, ChannelConfig::MERGE_ISB);
    QCOMPARE(m_a.channels.at(0).merge, ChannelConfig::MERGE_HIGH);
}

void tst_ChannelsPage::reloadShowsNewConfigurationAndWritesNothing()
{
    m_page->reload();
    QCOMPARE(child<QSpinBox>("sBDMX1")->value(), 100);
    const QByteArray a = m_a.toJson();
    const QByteArray b = m_b.toJson();

    // Channel 1 was already the selection: the editors must still follow the new configuration.
    m_current = &m_b;
    // Reload has to refresh the editors from m_b even though the selection, channel 1 at (0,0),
    // stays as it was.
    m_page->reload();
    QCOMPARE(child<QSpinBox>("sBDMX1")->value(), 300);
    QCOMPARE(m_grid->selectedItems().size(), 1);
    QCOMPARE(m_grid->currentRow(), 0);
    QCOMPARE(m_grid->currentColumn(), 0);

    // Selecting a cell loads its values; neither that nor the reload writes anything back.
    m_grid->setCurrentCell(3, 5);
    // Cell (3,5) is channel 3*6+5 = 23, and m_b holds 300+23 there.
    QCOMPARE(child<QSpinBox>("sBDMX1")->value(), 323);
    QCOMPARE(m_a.toJson(), a);
    QCOMPARE(m_b.toJson(), b);
}

void tst_ChannelsPage::noConfigurationChangesNothing()
{
    m_grid->setCurrentCell(0, 0);
    const QByteArray a = m_a.toJson();
    // With no configuration, edits, a series click and a reload must all leave m_a byte-identical
    // in JSON.
    m_current = nullptr;
    child<QSpinBox>("sBDMX1")->setValue(77);
    child<QComboBox>("cBChCurve")->setCurrentIndex(ChannelConfig::CurveUser1);
    QTest::mouseClick(child<QPushButton>("pBDMX1Serie"), Qt::LeftButton);
    m_page->reload();
    QCOMPARE(m_a.toJson(), a);
}

namespace {

// Stands in for a catalogue: marks every merge text so that a missed translation shows.
class MarkingTranslator : public QTranslator
{
public:
    // Reporting non-empty makes Qt consult this translator rather than skip it.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        // Only the QObject context is marked; an empty result for the others leaves their texts
        // untranslated.
        if (qstrcmp(context, "QObject") == 0)
            return QStringLiteral("pl ") + QString::fromLatin1(sourceText);
        return QString();
    }
};

} // namespace

void tst_ChannelsPage::translatedMergeTextsMapBack()
{
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Built after installing the translator so that its merge combo is filled with the marked
    // texts.
    ChannelsPage page;
    page.setConfigAccess([this] { return m_current; });
    auto *grid = page.findChild<QTableWidget *>(QStringLiteral("tWChannels"));
    auto *combo = page.findChild<QComboBox *>(QStringLiteral("cBChMerge"));
    // Cell (0,2) is channel 2, whose default merge shows as the marked "pl DMX1".
    grid->setCurrentCell(0, 2);
    QCOMPARE(combo->currentText(), QStringLiteral("pl DMX1"));

    // The marked text has to be looked up back to its value rather than compared with the
    // untranslated source.
    combo->setCurrentText(QStringLiteral("pl UNIVERSE 3"));
    QCOMPARE(m_a.channels.at(2).merge, ChannelConfig::MERGE_UNIVERSC);
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(tst_ChannelsPage)
#include "tst_channelspage.moc"
