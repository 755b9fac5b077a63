// SPDX-License-Identifier: GPL-3.0-or-later
// Summary tab widget: tool bar entries per page, Lock and Background, picture aspect ratio, full screen, parts.
#include "previewtest.h"

#include "channelswidget.h"
#include "dimmerschannelslistwidget.h"
#include "graphicpreviewview.h"
#include "graphicpreviewwidget.h"
#include "resources.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QtTest>

using namespace PreviewTest;

namespace {

// The fixture is declared before the widget, so it is constructed first and its environment()
// exists when the widget is built. Members are destroyed in reverse, so the widget goes before the
// fixture it uses.
struct Tab
{
    PlanFixture f;
    GraphicPreviewWidget widget{nullptr, f.environment()};
};

// Fills the image so the saved file holds a real picture of the given size. The format is named
// explicitly rather than taken from the suffix, and the result of save() is returned so the caller
// can fail early.
bool writePicture(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image.save(path, "PNG");
}

} // namespace

class TestGraphicPreviewWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsOnSlidersLocked();
    void pagesShowTheirEntries_data();
    void pagesShowTheirEntries();
    void lockAndBackgroundFollowThePlan();
    void layoutCommandsReachThePlan();
    void backgroundTakesAspectRatio_data();
    void backgroundTakesAspectRatio();
    void backgroundIgnoredWhileLocked();
    void fullScreenSignal();
    void partsAndTheirPlaces();
};

void TestGraphicPreviewWidget::initTestCase()
{
    initResources();
}

// Runs the same checks twice: without a stored last layout, then with one pointing at a
// one-channel file. Both passes must start on the sliders page with the plan locked.
void TestGraphicPreviewWidget::startsOnSlidersLocked()
{
    // Also when the last layout was read at start (which locks already).
    PlanFixture f;
    const QString path = f.path(QStringLiteral("last.lay940"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"channels\":[{\"address\":\"10.0.0.1\",\"channel\":1}]}");
    file.close();
    // The order false, true matters: the setting written in the second pass stays in f.settings,
    // so the first pass must come before it.
    for (bool withLayout : {false, true}) {
        if (withLayout)
            f.settings.setValue(QStringLiteral("lastLayout"), path);
        GraphicPreviewWidget widget(nullptr, f.environment());
        QVERIFY(widget.lockAction()->isCheckable());
        QVERIFY(widget.lockAction()->isChecked());
        QVERIFY(widget.view()->isLocked());
        QCOMPARE(widget.pages()->currentIndex(), 0);
        // Switches to the graphic page so Background is judged where it is shown; locked, it must
        // still be disabled.
        widget.graphicViewAction()->trigger();
        QVERIFY(!widget.backgroundAction()->isEnabled());
        // The second pass proves the stored layout was read: its one channel is on the plan.
        QCOMPARE(widget.view()->channelKeys().size(), withLayout ? 1 : 0);
        QVERIFY(widget.fullScreenAction()->isCheckable());
        // Full screen toggles, but the page switch actions are plain commands.
        QVERIFY(!widget.slidersAction()->isCheckable());
    }
}

void TestGraphicPreviewWidget::pagesShowTheirEntries_data()
{
    QTest::addColumn<bool>("graphic");
    QTest::newRow("sliders") << false;
    QTest::newRow("graphic view") << true;
}

void TestGraphicPreviewWidget::pagesShowTheirEntries()
{
    QFETCH(bool, graphic);
    Tab t;
    GraphicPreviewWidget &w = t.widget;
    // The window is shown and exposed so that isVisible() on the widgets reflects the page really
    // on screen.
    w.resize(1000, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (graphic)
        w.graphicViewAction()->trigger();

    QCOMPARE(w.pages()->currentIndex(), graphic ? 1 : 0);
    QCOMPARE(w.slidersAction()->isVisible(), graphic);
    QCOMPARE(w.graphicViewAction()->isVisible(), !graphic);
    QCOMPARE(w.choiceAction()->isVisible(), !graphic);
    // QTRY_COMPARE retries while events are processed, so the combo box may reach its state some
    // time after the page switch returns.
    QTRY_COMPARE(w.dimmerChoice()->isVisible(), !graphic);
    QCOMPARE(w.openLayoutAction()->isVisible(), graphic);
    QCOMPARE(w.saveLayoutAction()->isVisible(), graphic);
    QCOMPARE(w.backgroundAction()->isVisible(), graphic);
    QCOMPARE(w.lockAction()->isVisible(), graphic);
    QVERIFY(w.fullScreenAction()->isVisible());
    // The plan view sits in the second page of the stacked widget, so it is visible only there.
    QCOMPARE(w.view()->isVisible(), graphic);

    // And back.
    (graphic ? w.slidersAction() : w.graphicViewAction())->trigger();
    QCOMPARE(w.pages()->currentIndex(), graphic ? 0 : 1);
    QCOMPARE(w.lockAction()->isVisible(), !graphic);
}

void TestGraphicPreviewWidget::lockAndBackgroundFollowThePlan()
{
    Tab t;
    GraphicPreviewWidget &w = t.widget;
    // Hidden actions are never enabled: Background is judged where it is shown.
    w.graphicViewAction()->trigger();
    QVERIFY(!w.backgroundAction()->isEnabled());
    w.lockAction()->trigger();
    QVERIFY(!w.lockAction()->isChecked());
    QVERIFY(!w.view()->isLocked());
    // Unlocked on the graphic page, Background becomes available.
    QVERIFY(w.backgroundAction()->isEnabled());

    // Opening a layout locks the plan; Lock and Background follow.
    const QString path = t.f.path(QStringLiteral("plan.lay940"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"channels":[]})");
    file.close();
    // Queues the answer the fake open dialog returns. A layout with no channels still locks the
    // plan.
    t.f.dialogs.openAnswers << path;
    w.openLayoutAction()->trigger();
    QVERIFY(w.view()->isLocked());
    QVERIFY(w.lockAction()->isChecked());
    QVERIFY(!w.backgroundAction()->isEnabled());

    // Two triggers take the lock off and back on; Background must be disabled again once locked.
    w.lockAction()->trigger();
    QVERIFY(!w.view()->isLocked());
    w.lockAction()->trigger();
    QVERIFY(w.view()->isLocked());
    QVERIFY(w.lockAction()->isChecked());
    QVERIFY(!w.backgroundAction()->isEnabled());
}

void TestGraphicPreviewWidget::layoutCommandsReachThePlan()
{
    Tab t;
    GraphicPreviewWidget &w = t.widget;
    w.view()->addChannelItem(QHostAddress(QStringLiteral("10.0.0.1")), 3, QPointF(0.5, 0.5));
    const QString path = t.f.path(QStringLiteral("saved.lay940"));
    t.f.dialogs.saveAnswers << path;
    w.saveLayoutAction()->trigger();
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(t.f.settings.value(QStringLiteral("lastLayout")).toString(), path);

    // Removing the channel both changes the plan and makes the later check meaningful. Only the
    // file can bring it back.
    w.view()->removeChannelItem(QHostAddress(QStringLiteral("10.0.0.1")), 3);
    // readLayout() first asks about unsaved changes; Discard lets it go on to the queued open
    // answer.
    t.f.dialogs.unsavedAnswers << PreviewEnvironment::Unsaved::Discard;
    t.f.dialogs.openAnswers << path;
    w.readLayout();
    QVERIFY(w.view()->hasChannelItem(QHostAddress(QStringLiteral("10.0.0.1")), 3));
}

void TestGraphicPreviewWidget::backgroundTakesAspectRatio_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("picture");

    // The ratio is width over height: 1600 / 900 ≈ 1.778, and 300 / 600 = 0.5. Failing rows expect
    // 1.0, the ratio of the square picture seeded below.
    QTest::newRow("1600 x 900") << QStringLiteral("stage.png") << QSize(1600, 900) << 1600.0 / 900 << true;
    QTest::newRow("portrait") << QStringLiteral("tall.png") << QSize(300, 600) << 0.5 << true;
    QTest::newRow("not a picture") << QStringLiteral("notes.txt") << QSize() << 1.0 << false;
    QTest::newRow("no such file") << QStringLiteral("gone.png") << QSize() << 1.0 << false;
}

void TestGraphicPreviewWidget::backgroundTakesAspectRatio()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(bool, picture);

    Tab t;
    GraphicPreviewWidget &w = t.widget;
    const QString path = t.f.path(file);
    // Rows with a size get a real PNG. The .txt row gets text that is no picture, and gone.png is
    // never created.
    if (size.isValid()) {
        QVERIFY(writePicture(path, size));
    } else if (file.endsWith(QLatin1String(".txt"))) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("lamp list");
    }
    // A 10 x 10 picture is seeded so a failed load has something to keep; being square, it gives
    // width 1.0.
    w.view()->setBackgroundSource(QPixmap(10, 10));
    w.view()->addChannelItem(QHostAddress(QStringLiteral("10.0.0.1")), 0, QPointF(0.4, 0.6));
    w.graphicViewAction()->trigger();
    // The plan starts locked, so this trigger unlocks it and enables Background.
    w.lockAction()->trigger();
    QVERIFY(w.backgroundAction()->isEnabled());

    t.f.dialogs.openAnswers << path;
    w.backgroundAction()->trigger();
    // Exactly one file dialog was opened, recorded by the fake as this string.
    QCOMPARE(t.f.dialogs.fileDialogs, QStringList{QStringLiteral("Open background image||")});
    const QRectF rect = w.view()->planRect();
    QCOMPARE(rect.topLeft(), QPointF(0, 0));
    // The plan keeps height 1.0 and takes the picture's aspect ratio as its width, from the
    // origin.
    QCOMPARE(rect.width(), ratio);
    QCOMPARE(rect.height(), 1.0);
    // A file that is no picture keeps the picture the plan had, and says why.
    QCOMPARE(w.view()->backgroundSource().size(), picture ? size : QSize(10, 10));
    QCOMPARE(t.f.dialogs.failures.size(), picture ? 0 : 1);
    if (!picture)
        QCOMPARE(t.f.dialogs.failureDetails.first(), QStringLiteral("File: ") + path);
    // Channels keep their plan positions.
    const ChannelItem *item = w.view()->channelItem(QHostAddress(QStringLiteral("10.0.0.1")), 0);
    // Positions are compared within 1e-9, allowing floating-point rounding after the plan
    // rectangle changes width.
    QVERIFY(qAbs(w.view()->planPosition(item).x() - 0.4) < 1e-9);
    QVERIFY(qAbs(w.view()->planPosition(item).y() - 0.6) < 1e-9);

    // Cancelling changes nothing.
    w.backgroundAction()->trigger();
    QCOMPARE(w.view()->planRect().width(), ratio);
}

void TestGraphicPreviewWidget::backgroundIgnoredWhileLocked()
{
    Tab t;
    GraphicPreviewWidget &w = t.widget;
    QVERIFY(w.view()->isLocked());
    t.f.dialogs.openAnswers << t.f.path(QStringLiteral("any.png"));
    // The action is disabled; the slot itself refuses too.
    QMetaObject::invokeMethod(&w, "slotSize");
    QVERIFY(t.f.dialogs.fileDialogs.isEmpty());
    QCOMPARE(w.view()->planRect(), QRectF(0, 0, 1, 1));
}

void TestGraphicPreviewWidget::fullScreenSignal()
{
    Tab t;
    // The signal must fire on each trigger, whichever page is showing.
    QSignalSpy spy(&t.widget, &GraphicPreviewWidget::fullScreenReleased);
    t.widget.fullScreenAction()->trigger();
    QCOMPARE(spy.size(), 1);
    QVERIFY(t.widget.fullScreenAction()->isChecked());
    t.widget.graphicViewAction()->trigger();
    t.widget.fullScreenAction()->trigger();
    QCOMPARE(spy.size(), 2);
}

void TestGraphicPreviewWidget::partsAndTheirPlaces()
{
    Tab t;
    GraphicPreviewWidget &w = t.widget;
    // The sliders page holds the channels widget; the graphic page holds a horizontal splitter
    // with the list left of the plan.
    QCOMPARE(w.pages()->widget(0), static_cast<QWidget *>(w.channelsWidget()));
    QCOMPARE(w.pages()->widget(1), static_cast<QWidget *>(w.splitter()));
    QCOMPARE(w.splitter()->widget(0), static_cast<QWidget *>(w.list()));
    QCOMPARE(w.splitter()->widget(1), static_cast<QWidget *>(w.view()));
    QCOMPARE(w.splitter()->orientation(), Qt::Horizontal);

    // The status panel fills the dimmer choice of the tool bar.
    QCOMPARE(w.channelsWidget()->selector(), w.dimmerChoice());
    QCOMPARE(w.dimmerChoice()->itemText(0), QStringLiteral("All devices"));
    QCOMPARE(w.dimmerChoice()->maximumWidth(), 350);
    QCOMPARE(w.dimmerChoice()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    QVERIFY(w.list()->header()->isHidden());
    QCOMPARE(w.list()->columnCount(), 1);
    QCOMPARE(w.list()->font().pointSize(), 12);

    const QList<QAction *> actions = w.toolBar()->actions();
    // Entries 2 and 7 have no text and are exempt from the icon check below; entry 2 is the choice
    // action holding the dimmer combo box.
    QCOMPARE(actions.size(), 9);
    QCOMPARE(actions.at(0), w.slidersAction());
    QCOMPARE(actions.at(2), w.choiceAction());
    QCOMPARE(actions.at(6), w.lockAction());
    QCOMPARE(actions.at(8), w.fullScreenAction());
    const QStringList texts{QStringLiteral("Sliders"), QStringLiteral("Graphic view"), QString(),
                            QStringLiteral("Open layout"), QStringLiteral("Save layout"),
                            QStringLiteral("Background"), QStringLiteral("Lock"), QString(),
                            QStringLiteral("Fullscreen")};
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions.at(i)->text(), texts.at(i));
        if (!texts.at(i).isEmpty())
            QVERIFY(!actions.at(i)->icon().isNull());
    }

    // List and plan share their selection.
    const QHostAddress a(QStringLiteral("10.0.0.1"));
    w.view()->addChannelItem(a, 0, QPointF());
    const QList<DeviceInfo> devs{dimmer(QStringLiteral("L"), QStringLiteral("10.0.0.1"), 2)};
    // devicesFound is invoked by name to give the list a dimmer with two channels. This creates
    // the entry that is selected next.
    QVERIFY(QMetaObject::invokeMethod(w.list(), "devicesFound", Q_ARG(QList<DeviceInfo>, devs)));
    w.list()->channelEntry(a, 0)->setSelected(true);
    // Selecting the list entry must select the plan item for the same address and channel.
    QVERIFY(w.view()->channelItem(a, 0)->isSelected());
}

QTEST_MAIN(TestGraphicPreviewWidget)
#include "tst_graphicpreviewwidget.moc"
