// SPDX-License-Identifier: GPL-3.0-or-later
// The Programming page: scene times and levels, scene clipboard, program steps and preview.
#include "channelviewdelegate.h"
#include "findwidget.h"
#include "modalanswer.h"
#include "programmingpage.h"
#include "sliderwidget.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTimeEdit>

// Qt Test runs init before and cleanup after each private slot, so every test starts from a new
// page over freshly filled configurations and never sees another test's edits.
class tst_ProgrammingPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sceneTimes();
    void sliderMoveWritesLevelOnce();
    void loadingWritesNothing();
    void sceneNumberChoosesScene();
    void copyPasteScene();
    void programSwitchHidesSceneNumber();
    void addStep();
    void addRefusedAt64Steps();
    void delStep_data();
    void delStep();
    void delRefusedAtOneStep();
    void moveStep_data();
    void moveStep();
    void previewShowsStepScene();

private:
    // Finds a control inside the page by its object name through findWidget, so the tests drive
    // the page's own widgets rather than its methods.
    template<typename T>
    T *child(const char *name) const
    {
        return findWidget<T>(m_page, name);
    }
    QStringList programTexts() const
    {
        // Row texts top to bottom, compared against labels built by ProgrammingPage::stepText so
        // the expected wording is not duplicated here.
        QStringList texts;
        auto *list = child<QListWidget>("lWProgramScenes");
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // The program as stored and listed, with the step at row current current and previewed.
    void verifyProgram(const QVector<quint8> &expected, int current) const
    {
        // All four views of the program must agree: the stored step list, the labels, the selected
        // row and the preview; a mismatch in any one fails.
        QCOMPARE(m_a.programscenes, expected);
        QStringList texts;
        for (quint8 scene : expected)
            texts << ProgrammingPage::stepText(scene);
        QCOMPARE(programTexts(), texts);
        QCOMPARE(child<QListWidget>("lWProgramScenes")->currentRow(), current);
        // For example, deleting the middle of { 0, 11, 9, 3 } leaves { 0, 9, 3 } with row 1
        // current, so the preview must show levelList(9).
        QCOMPARE(previewLevels(), levelList(expected.at(current)));
    }
    QList<int> previewLevels() const
    {
        // Cells are read in channel order: channel index i sits at row i / PreviewColumns, column
        // i % PreviewColumns, and its level is the LevelRole data rather than the cell text.
        QList<int> levels;
        const QStandardItemModel *model = m_page->previewModel();
        for (int i = 0; i < DimmerConfig::ChannelCount; ++i)
            levels << model->item(i / ProgrammingPage::PreviewColumns, i % ProgrammingPage::PreviewColumns)
                          ->data(ChannelViewDelegate::LevelRole)
                          .toInt();
        return levels;
    }
    static QList<int> levelList(int seed)
    {
        // Same pattern as levels(), converted to QList<int> so it compares directly with
        // previewLevels().
        const QVector<quint8> v = levels(seed);
        return QList<int>(v.cbegin(), v.cend());
    }
    static QVector<quint8> levels(int seed)
    {
        // A distinct, repeatable pattern per seed: channel i of seed s is (31 s + 7 i) mod 256.
        // For seed 11, channel 0 is 341 mod 256 = 85. Because each scene differs, a test that
        // shows or writes the wrong scene fails.
        QVector<quint8> v(DimmerConfig::ChannelCount);
        for (int i = 0; i < v.size(); ++i)
            v[i] = quint8((seed * 31 + i * 7) % 256);
        return v;
    }

    // Two configurations let the tests switch the page between them and check that each keeps only
    // its own data. The page sees whichever one m_current points to.
    DimmerConfig m_a;
    DimmerConfig m_b;
    DimmerConfig *m_current = nullptr;
    // Created in init and deleted in cleanup, once per test.
    ProgrammingPage *m_page = nullptr;
};

void tst_ProgrammingPage::init()
{
    m_a = DimmerConfig();
    m_b = DimmerConfig();
    for (int s = 0; s < DimmerConfig::SceneCount; ++s) {
        // Configuration b uses seeds offset by 1000, so none of its scenes equals a scene of a
        // with the same index.
        m_a.scenes[s].channels = levels(s);
        m_b.scenes[s].channels = levels(s + 1000);
    }
    // Scene 0 gets a fade-in of 75 min 30 s, which does not fit in the minutes field of a time
    // editor and must show as 01:15:30s.
    m_a.scenes[0].inMin = 75;
    m_a.scenes[0].inSec = 30;
    m_a.scenes[0].durMin = 2;
    m_a.scenes[0].durSec = 5;
    m_a.scenes[3].inMin = 4;
    m_a.scenes[3].durSec = 9;
    // Program steps store 0-based scene indexes. The labels are 1-based, so these steps read Scene
    // 1, Scene 12, Scene 10 and Scene 4.
    m_a.programscenes = { 0, 11, 9, 3 };
    m_current = &m_a;
    m_page = new ProgrammingPage;
    // The page reaches the configuration through this lambda. Repointing m_current and calling
    // reload switches the page to the other configuration.
    m_page->setConfigAccess([this] { return m_current; });
    m_page->reload();
}

void tst_ProgrammingPage::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

void tst_ProgrammingPage::sceneTimes()
{
    auto *fadeIn = child<QTimeEdit>("tEScFadeIn");
    auto *duration = child<QTimeEdit>("tEScDuration");
    // The editor shows hours:minutes:seconds, so 75 minutes appears as 1 h 15 min.
    QCOMPARE(fadeIn->text(), QStringLiteral("01:15:30s"));
    QCOMPARE(duration->text(), QStringLiteral("00:02:05s"));

    // Stored back as minutes and seconds.
    fadeIn->setTime(QTime(0, 0));
    fadeIn->setTime(QTime(1, 15, 30));
    QCOMPARE(int(m_a.scenes[0].inMin), 75);
    QCOMPARE(int(m_a.scenes[0].inSec), 30);

    // The editor cannot go above 99 minutes 59 seconds.
    duration->setTime(QTime(3, 0, 0));
    QCOMPARE(duration->text(), QStringLiteral("01:39:59s"));
    QCOMPARE(int(m_a.scenes[0].durMin), 99);
    QCOMPARE(int(m_a.scenes[0].durSec), 59);
}

void tst_ProgrammingPage::sliderMoveWritesLevelOnce()
{
    // This is the slider for channel index 5. After init, scene 0 is the scene being edited.
    SliderWidget *slider = m_page->sliders().at(5);
    QSignalSpy spy(slider, &SliderWidget::valueChanged);
    slider->findChild<QSlider *>(QStringLiteral("vSValue"))->setValue(128);

    // One user move must give exactly one signal, carrying the channel index and the level. The
    // spin box and the grey shade of the label follow, and the level is stored once in the edited
    // scene.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), (QVariantList{ 5, 128 }));
    QCOMPARE(slider->findChild<QSpinBox *>(QStringLiteral("sBValue"))->value(), 128);
    QVERIFY(slider->findChild<QLabel *>(QStringLiteral("lChannel"))->styleSheet().contains(QLatin1String("rgb(128,128,128)")));
    QCOMPARE(int(m_a.scenes[0].channels[5]), 128);

    // The spin box drives the slider the same way.
    spy.clear();
    slider->findChild<QSpinBox *>(QStringLiteral("sBValue"))->setValue(7);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(slider->findChild<QSlider *>(QStringLiteral("vSValue"))->value(), 7);
    QCOMPARE(int(m_a.scenes[0].channels[5]), 7);
}

// Reloading, choosing another scene number and showScene only display data. No slider signal may
// fire, and both configurations must stay byte-identical as JSON.
void tst_ProgrammingPage::loadingWritesNothing()
{
    QList<QSignalSpy *> spies;
    for (SliderWidget *slider : m_page->sliders())
        spies << new QSignalSpy(slider, &SliderWidget::valueChanged);
    const QByteArray a = m_a.toJson();
    const QByteArray b = m_b.toJson();

    m_current = &m_b;
    m_page->reload();
    child<QSpinBox>("sBCurrEditedScene")->setValue(9);
    m_page->showScene(m_a.scenes[3]);

    for (QSignalSpy *spy : qAsConst(spies))
        QCOMPARE(spy->count(), 0);
    // The spies were created with new, so they are deleted here.
    qDeleteAll(spies);
    QCOMPARE(m_a.toJson(), a);
    QCOMPARE(m_b.toJson(), b);
}

void tst_ProgrammingPage::sceneNumberChoosesScene()
{
    // The scene number is 1-based, so 12 shows scene index 11 on the sliders.
    child<QSpinBox>("sBCurrEditedScene")->setValue(12);
    for (int i = 0; i < DimmerConfig::ChannelCount; ++i)
        QCOMPARE(m_page->sliders().at(i)->value(), int(m_a.scenes[11].channels[i]));

    m_page->sliders().at(0)->setValue(1); // shows only
    QCOMPARE(m_a.scenes[11].channels, levels(11));
    // A change through the slider's spin box counts as a user edit and writes to scene 11 only.
    // Scene 0 keeps its seeded level.
    m_page->sliders().at(0)->findChild<QSpinBox *>(QStringLiteral("sBValue"))->setValue(250);
    QCOMPARE(int(m_a.scenes[11].channels[0]), 250);
    QCOMPARE(int(m_a.scenes[0].channels[0]), int(levels(0)[0]));
}

void tst_ProgrammingPage::copyPasteScene()
{
    auto *paste = child<QPushButton>("pBPasteScn");
    // Nothing copied yet: nothing to paste.
    QVERIFY(!paste->isEnabled());
    // The button is forced on to prove that a click with an empty clipboard still changes nothing.
    paste->setEnabled(true);
    QTest::mouseClick(paste, Qt::LeftButton);
    QCOMPARE(m_a.scenes[0].channels, levels(0));
    paste->setEnabled(false);

    // Copies scene 0, the scene being edited after init, and the paste button becomes enabled.
    QTest::mouseClick(child<QPushButton>("pBCopyScn"), Qt::LeftButton);
    QVERIFY(paste->isEnabled());

    // Into another configuration, scene 3.
    m_current = &m_b;
    m_page->reload();
    // Number 3 selects scene index 2 of b.
    child<QSpinBox>("sBCurrEditedScene")->setValue(3);
    QTest::mouseClick(paste, Qt::LeftButton);
    // The whole scene is pasted, times included, not only the channel levels. The neighbouring
    // scene 1 keeps its seed-1001 levels.
    QCOMPARE(m_b.scenes[2], m_a.scenes[0]);
    QCOMPARE(m_b.scenes[1].channels, levels(1001));
    QCOMPARE(m_page->sliders().at(4)->value(), int(m_a.scenes[0].channels[4]));
    QCOMPARE(child<QTimeEdit>("tEScFadeIn")->text(), QStringLiteral("01:15:30s"));
}

void tst_ProgrammingPage::programSwitchHidesSceneNumber()
{
    auto *object = child<QComboBox>("cBCurEditedObject");
    auto *number = child<QSpinBox>("sBCurrEditedScene");
    // Index 1 shows the program page and hides the scene number, and index 0 brings both back.
    // isVisibleTo is used because the page is never shown on screen.
    object->setCurrentIndex(1);
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(), QStringLiteral("pageProgram"));
    QVERIFY(!number->isVisibleTo(m_page));
    object->setCurrentIndex(0);
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(), QStringLiteral("pageScene"));
    QVERIFY(number->isVisibleTo(m_page));
}

void tst_ProgrammingPage::addStep()
{
    QStringList offered;
    // The callback receives the dialog the click opens. It records the scene names offered and
    // accepts Scene 128.
    ModalAnswer answer([&offered](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        offered = input->comboBoxItems();
        input->setTextValue(QStringLiteral("Scene 128"));
        input->accept();
    });
    QTest::mouseClick(child<QPushButton>("pBAddStep"), Qt::LeftButton);

    QVERIFY(answer.seen());
    QCOMPARE(answer.title(), QStringLiteral("Add scene"));
    QCOMPARE(offered.size(), DimmerConfig::SceneCount);
    QCOMPARE(offered.first(), QStringLiteral("Scene 1"));
    // Scene 128 is stored as index 127 and appended after the existing steps.
    QCOMPARE(m_a.programscenes, (QVector<quint8>{ 0, 11, 9, 3, 127 }));
    QCOMPARE(programTexts().last(), QStringLiteral("Scene 128"));

    // Cancelled: nothing added.
    ModalAnswer cancel;
    QTest::mouseClick(child<QPushButton>("pBAddStep"), Qt::LeftButton);
    QVERIFY(cancel.seen());
    QCOMPARE(m_a.programscenes.size(), 5);
    QCOMPARE(programTexts().size(), 5);
}

void tst_ProgrammingPage::addRefusedAt64Steps()
{
    // Fills the program to the step limit with scene index 1. fillProgramList rebuilds the list
    // from the stored steps.
    m_a.programscenes = QVector<quint8>(ProgrammingPage::MaxProgramSteps, 1);
    m_page->fillProgramList();
    ModalAnswer answer;
    QTest::mouseClick(child<QPushButton>("pBAddStep"), Qt::LeftButton);
    QVERIFY(answer.seen());
    QCOMPARE(answer.title(), QStringLiteral("Maximum"));
    QCOMPARE(answer.text(), QStringLiteral("Maximum scenes reached. You can not add another one"));
    QCOMPARE(m_a.programscenes.size(), ProgrammingPage::MaxProgramSteps);
    QCOMPARE(programTexts().size(), ProgrammingPage::MaxProgramSteps);
}

void tst_ProgrammingPage::delStep_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QVector<quint8>>("expected");
    QTest::addColumn<int>("currentAfter");
    // Starting from { 0, 11, 9, 3 }: the row that was deleted stays current, except when the last
    // row is deleted, where the new last row (3 → 2) becomes current.
    QTest::newRow("middle") << 1 << QVector<quint8>{ 0, 9, 3 } << 1;
    QTest::newRow("second to last") << 2 << QVector<quint8>{ 0, 11, 3 } << 2;
    QTest::newRow("last") << 3 << QVector<quint8>{ 0, 11, 9 } << 2;
    QTest::newRow("first") << 0 << QVector<quint8>{ 11, 9, 3 } << 0;
}

void tst_ProgrammingPage::delStep()
{
    QFETCH(int, row);
    QFETCH(QVector<quint8>, expected);
    QFETCH(int, currentAfter);
    auto *list = child<QListWidget>("lWProgramScenes");
    list->setCurrentRow(row);
    QTest::mouseClick(child<QPushButton>("pBDelStep"), Qt::LeftButton);
    // The preview shows the scene of the step now current, not one of a neighbour or the
    // deleted step's.
    verifyProgram(expected, currentAfter);
}

void tst_ProgrammingPage::delRefusedAtOneStep()
{
    // A single step, scene index 7, shown as Scene 8; deleting it is refused.
    m_a.programscenes = { 7 };
    m_page->fillProgramList();
    ModalAnswer answer;
    QTest::mouseClick(child<QPushButton>("pBDelStep"), Qt::LeftButton);
    QVERIFY(answer.seen());
    QCOMPARE(answer.title(), QStringLiteral("Minimum"));
    QCOMPARE(answer.text(), QStringLiteral("There must be at least one scene in program."));
    QCOMPARE(m_a.programscenes, QVector<quint8>{ 7 });
    QCOMPARE(programTexts(), QStringList{ "Scene 8" });
}

void tst_ProgrammingPage::moveStep_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QVector<quint8>>("expected");
    QTest::addColumn<int>("currentAfter");

    // Moving the first step up or the last step down leaves the order and the current row
    // unchanged. Any other move swaps the step with its neighbour, and the step is followed to its
    // new row.
    QTest::newRow("first up") << 0 << "pBStepUp" << QVector<quint8>{ 0, 11, 9, 3 } << 0;
    QTest::newRow("last down") << 3 << "pBStepDown" << QVector<quint8>{ 0, 11, 9, 3 } << 3;
    QTest::newRow("second up") << 1 << "pBStepUp" << QVector<quint8>{ 11, 0, 9, 3 } << 0;
    QTest::newRow("third down") << 2 << "pBStepDown" << QVector<quint8>{ 0, 11, 3, 9 } << 3;
}

void tst_ProgrammingPage::moveStep()
{
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(QVector<quint8>, expected);
    QFETCH(int, currentAfter);

    auto *list = child<QListWidget>("lWProgramScenes");
    list->setCurrentRow(row);
    // The button is picked by the object name in the data row.
    auto *pb = m_page->findChild<QPushButton *>(button);
    QTest::mouseClick(pb, Qt::LeftButton);
    // The moved step stays current, and the preview shows its scene.
    verifyProgram(expected, currentAfter);
}

void tst_ProgrammingPage::previewShowsStepScene()
{
    auto *list = child<QListWidget>("lWProgramScenes");
    // Pointer to the static helper, so expect(n) reads as the levels of scene index n.
    const auto expect = &tst_ProgrammingPage::levelList;
    // The first step is previewed when the list is filled.
    QCOMPARE(previewLevels(), expect(0));
    list->setCurrentRow(1); // scene 12
    QCOMPARE(previewLevels(), expect(11));
    list->setCurrentRow(2); // scene 10
    QCOMPARE(previewLevels(), expect(9));
    const QStandardItem *cell = m_page->previewModel()->item(1, 2); // channel 7
    // Cell (1, 2) holds channel index 6, the seventh. Its level is (31·9 + 7·6) mod 256 = 65, so
    // the background must be grey 65, 65, 65.
    const int v = levels(9)[6];
    QCOMPARE(cell->background().color(), QColor(v, v, v));
    QCOMPARE(cell->data(ChannelViewDelegate::ChannelRole).toInt(), 7);

    // A damaged program naming a scene beyond the list previews dark instead of failing.
    m_a.programscenes = { 200 };
    m_page->fillProgramList();
    QCOMPARE(previewLevels(), QVector<int>(DimmerConfig::ChannelCount, 0).toList());
}

QTEST_MAIN(tst_ProgrammingPage)
#include "tst_programmingpage.moc"
